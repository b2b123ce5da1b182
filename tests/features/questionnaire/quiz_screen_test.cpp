#include "quiz_fixture.h"

#include "core/i18n/pv_i18n.h"
#include "core/i18n/pv_i18n.h"
#include "core/links/url_launcher.h"
#include "core/links/web_addresses.h"
#include "core/session/app_session.h"
#include "features/common/terms/cgv_label.h"
#include "core/media/media_urls.h"
#include "features/questionnaire/quiz_kit.h"
#include "features/questionnaire/quiz_sparkle.h"
#include "ui/views/cards/dashboard_lists.h"
#include "features/questionnaire/quiz_screen.h"
#include "features/questionnaire/quiz_steps.h"
#include "theme/pv_fonts.h"
#include "theme/pv_theme_host.h"
#include "ui/components/auth.h"
#include "ui/components/motion.h"

#include <QApplication>
#include "data/models/reference/country.h"
#include "ui/components/overlay_host.h"
#include "ui/components/select.h"
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace pv::test {
namespace {

using questionnaire::AuthQuizScreen;
using questionnaire::QuizOptCard;

class QuizScreenTest : public QuizFixture
{
protected:
    void SetUp() override
    {
        QuizFixture::SetUp();
        PvMotion::setReduced(true);
        PvFonts::loadBundled();
        runTask(session->logout());
        screen = std::make_unique<AuthQuizScreen>(*repos, session.get(), std::nullopt, [this] { ++done; },
                                                  [this] { ++left; });
        screen->resize(1280, 800);
        screen->show();
        ASSERT_TRUE(waitFor([this] { return screen->controller().referenceLoaded(); }));
    }
    void TearDown() override
    {
        screen.reset();
        PvThemeHost::instance().apply(false);
        QuizFixture::TearDown();
    }
    QString step() const { return screen->controller().currentStep(); }
    QList<QLineEdit *> fields() const { return screen->currentView()->findChildren<QLineEdit *>(); }
    void type(int index, const QString &text)
    {
        QLineEdit *input = fields().at(index);
        input->setFocus();
        QTest::keyClicks(input, text);
    }
    void pick(const QString &label)
    {
        for (QuizOptCard *card : screen->currentView()->findChildren<QuizOptCard *>()) {
            if (card->label() == label) {
                QTest::mouseClick(card, Qt::LeftButton);
                return;
            }
        }
        ADD_FAILURE() << "no card " << label.toStdString();
    }
    // Enter with the focus on the screen itself, as after a step change.
    void enter()
    {
        screen->setFocus();
        QTest::keyClick(screen.get(), Qt::Key_Return);
        processEvents();
    }
    void shoot()
    {
        const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/gallery_questionnaire");
        QDir().mkpath(folder);
        for (const bool dark : {false, true}) {
            PvThemeHost::instance().apply(dark);
            for (const auto &[name, size] : {std::pair{"wide", QSize(1280, 800)}, std::pair{"narrow", QSize(390, 844)}}) {
                screen->resize(size);
                processEvents();
                const QString file = QStringLiteral("%1/quiz_%2_%3_%4.png")
                                         .arg(folder, step(), dark ? QStringLiteral("dark") : QStringLiteral("light"),
                                              QLatin1String(name));
                EXPECT_TRUE(screen->grab().save(file)) << file.toStdString();
            }
        }
        PvThemeHost::instance().apply(false);
        screen->resize(1280, 800);
        processEvents();
    }

    std::unique_ptr<AuthQuizScreen> screen;
    int done = 0;
    int left = 0;
};

TEST_F(QuizScreenTest, EnterDrivesEveryStepToTheDashboard)
{
    struct Row
    {
        const char *step;
        std::function<void()> answer;
    };
    const std::vector<Row> rows = {
        {"welcome", [] {}},
        {"personal", [this] { type(0, QStringLiteral("Lea")); type(1, QStringLiteral("Lambert")); }},
        {"contact", [this] {
             type(0, QStringLiteral("Lea@Quiz.be"));
             type(2, QStringLiteral("long-enough"));
             type(3, QStringLiteral("long-enough"));
         }},
        {"greeting", [] {}},
        {"country", [] {}},
        {"vat", [] {}},
        {"company", [this] {
             type(0, QStringLiteral("Lambert SRL"));
             // The shared dropdown: its list opens over the screen and the
             // first form is picked from it.
             auto *forms = screen->currentView()->findChild<PvSelect *>();
             ASSERT_NE(forms, nullptr);
             forms->open();
             processEvents();
             PvOverlayEntry *list = PvOverlayHost::of(forms)->top();
             ASSERT_NE(list, nullptr);
             const QList<LegalForm> offered = screen->controller().legalFormsForCountry();
             ASSERT_FALSE(offered.isEmpty());
             list->pop(QVariantMap{{QStringLiteral("value"), offered.first().id}});
             processEvents();
             ASSERT_NE(forms->chosen(), nullptr);
         }},
        {"address", [this] { type(0, QStringLiteral("Rue Haute 1")); type(2, QStringLiteral("Bruxelles")); }},
        {"establishment", [] {}},
        {"sector", [this] { pick(QStringLiteral("Conseil")); }},
        {"website", [this] { pick(pv::tr(QStringLiteral("Non, pas encore"))); }},
        {"size", [this] { pick(pv::tr(QStringLiteral("Juste moi"))); }},
        {"bank", [] {}},
        {"vatregime", [this] { pick(pv::tr(QStringLiteral("0 · 25 000 €"))); }},
        {"counter", [this] { pick(QStringLiteral("Guichet Partena")); }},
        {"fiduciary", [] {}},
        {"volume", [] {}},
        {"recap", [this] {
             auto *terms = screen->currentView()->findChild<AuthCheckbox *>();
             ASSERT_NE(terms, nullptr);
             QTest::mouseClick(terms, Qt::LeftButton, {}, QPoint(8, terms->height() / 2));
         }},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.step);
        ASSERT_EQ(step().toStdString(), row.step);
        // A disabled main button ignores Enter: nothing moves before the answer.
        const int serial = screen->controller().stepSerial();
        row.answer();
        shoot();
        enter();
        if (std::string(row.step) != "recap") {
            EXPECT_GT(screen->controller().stepSerial(), serial);
        }
    }
    ASSERT_TRUE(waitFor([this] { return done == 1; }));
    EXPECT_EQ(requests("POST", "/register"), 1u);
    EXPECT_EQ(requests("POST", "/shops"), 1u);
    EXPECT_EQ(session->state(), SessionState::signedIn);
    const Json shop = Json::parse(server.journalFor("POST", "/shops").front().body.toStdString());
    EXPECT_EQ(shop["name"], "Lambert SRL");
    EXPECT_EQ(shop["email"], "lea@quiz.be");
    EXPECT_EQ(shop["shop_category"], 30);
    EXPECT_EQ(shop["vat_regime_slug"], "franchise");
    EXPECT_EQ(shop["enterprise_counter_id"], 2);
    EXPECT_EQ(left, 0);
}

TEST_F(QuizScreenTest, EnterIsInertWhileTheStepIsIncompleteOrAFieldHasFocus)
{
    enter();
    ASSERT_EQ(step(), QStringLiteral("personal"));
    // Incomplete: Enter shows the errors and stays.
    enter();
    EXPECT_EQ(step(), QStringLiteral("personal"));
    const auto inputs = screen->currentView()->findChildren<questionnaire::QuizInput *>();
    ASSERT_EQ(inputs.size(), 2);
    EXPECT_EQ(inputs[0]->error(), pv::tr(QStringLiteral("Requis")));
    // Spaces only still count as empty; the stored value keeps them.
    type(0, QStringLiteral("  "));
    type(1, QStringLiteral("Lambert"));
    enter();
    EXPECT_EQ(step(), QStringLiteral("personal"));
    EXPECT_EQ(screen->controller().data().firstName, QStringLiteral("  "));
    // The leave button goes back to sign-in on the first step only after asking.
    screen->controller().goBack();
    ASSERT_EQ(step(), QStringLiteral("welcome"));
    EXPECT_EQ(screen->leaveLabel(), pv::tr(QStringLiteral("Retour à la connexion")));
}

TEST_F(QuizScreenTest, WelcomeGreetingTurnsUntilALanguageIsPicked)
{
    PvI18n::instance().setPreferenceStore(prefs.get());
    struct Reset
    {
        ~Reset() { PvI18n::instance().resetToSource(); }
    } reset;
    auto *greeting = screen->currentView()->findChild<QLabel *>(QStringLiteral("quiz-greeting"));
    ASSERT_NE(greeting, nullptr);
    const QStringList expected = {QStringLiteral("Bonjour"), QStringLiteral("Hello"), QStringLiteral("Hallo"),
                                  QStringLiteral("Hola")};
    for (int i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(greeting->text(), expected[i]);
        elapse(std::chrono::milliseconds(1600));
    }
    for (int i = 4; i < 12; ++i)
        elapse(std::chrono::milliseconds(1600));
    EXPECT_EQ(greeting->text(), QStringLiteral("Bonjour")); // twelve words, then again
    pick(QStringLiteral("Deutsch"));
    EXPECT_EQ(greeting->text(), QStringLiteral("Hallo"));
    EXPECT_EQ(screen->controller().data().languageCode, QStringLiteral("de"));
    EXPECT_EQ(screen->controller().data().languageId, 3);
    ASSERT_TRUE(waitFor([] { return PvI18n::instance().language() == QLatin1String("de"); }));
    EXPECT_EQ(pv::tr(QStringLiteral("Continuer")), QStringLiteral("Weiter"));
    elapse(std::chrono::milliseconds(3200));
    EXPECT_EQ(greeting->text(), QStringLiteral("Hallo")); // the rotation stopped for good
}

TEST_F(QuizScreenTest, WaitingListAndAFailedFinishHandOverToTheWeb)
{
    QList<QUrl> opened;
    // The opener and the web base go back to their defaults whatever happens below.
    struct Restore
    {
        ~Restore()
        {
            UrlLauncher::setBackend(nullptr);
            WebAddresses::setWebBase(QUrl());
        }
    } restore;
    UrlLauncher::setBackend([&opened](const QUrl &url) {
        opened.append(url);
        return true;
    });
    ASSERT_TRUE(WebAddresses::setWebBase(QUrl(QStringLiteral("https://app.pelvaro.example"))));
    const QUrl quizOnWeb(QStringLiteral("https://app.pelvaro.example/registration/quiz"));
    for (int i = 0; i < 4; ++i)
        screen->controller().goNext();
    ASSERT_EQ(step(), QStringLiteral("country"));
    screen->controller().update([](questionnaire::QuizData &d) {
        d.email = QStringLiteral("lea@quiz.be");
        d.waitlistOptIn = true;
    });
    const int serial = screen->controller().stepSerial();
    enter();
    EXPECT_EQ(screen->controller().stepSerial(), serial); // Enter is inert on the waiting list
    const auto buttons = screen->currentView()->findChildren<questionnaire::QuizNextButton *>();
    questionnaire::QuizNextButton *waitlist = nullptr;
    for (auto *button : buttons) {
        if (button->isVisible() && button->isEnabledAction())
            waitlist = button;
    }
    ASSERT_NE(waitlist, nullptr);
    waitlist->click();
    ASSERT_TRUE(waitFor([&] { return opened.size() == 1; }));
    EXPECT_EQ(opened.first(), quizOnWeb);
    const auto emails = screen->currentView()->findChildren<QLineEdit *>();
    EXPECT_TRUE(std::any_of(emails.begin(), emails.end(), [](QLineEdit *e) { return e->text() == QStringLiteral("lea@quiz.be"); }));

    // A company creation that fails after the account exists: the web finishes.
    screen->controller().update([](questionnaire::QuizData &d) {
        d.waitlistOptIn = false;
        d.firstName = QStringLiteral("Lea");
        d.lastName = QStringLiteral("Lambert");
        d.email = QStringLiteral("web@quiz.be");
        d.password = d.passwordConfirmation = QStringLiteral("long-enough");
        d.companyName = QStringLiteral("Lambert SRL");
        d.legalFormId = 1;
        d.companyEmail = QStringLiteral("web@quiz.be");
        d.acceptTerms = true;
    });
    server.accounts().signup.shopFailures = 1;
    for (int guard = 0; step() != QLatin1String("recap") && guard < 30; ++guard)
        screen->controller().goNext();
    ASSERT_EQ(step(), QStringLiteral("recap"));
    enter();
    ASSERT_TRUE(waitFor([this] { return screen->controller().submitError().has_value(); }));
    processEvents();
    EXPECT_TRUE(screen->controller().accountCreated());
    enter();
    ASSERT_TRUE(waitFor([&] { return opened.size() == 2; }));
    EXPECT_EQ(opened.last(), quizOnWeb);
    EXPECT_EQ(requests("POST", "/shops"), 1u);
    EXPECT_EQ(done, 0);
}

// Submitting without the terms sends nothing and outlines the box in red
// for two seconds; the sentence's link sits inside the box's label.
TEST_F(QuizScreenTest, UnacceptedTermsAreHighlightedForTwoSeconds)
{
    screen->controller().update([](questionnaire::QuizData &d) {
        d.firstName = QStringLiteral("Lea");
        d.lastName = QStringLiteral("Lambert");
        d.email = QStringLiteral("terms@quiz.be");
        d.password = d.passwordConfirmation = QStringLiteral("long-enough");
        d.companyName = QStringLiteral("Lambert SRL");
        d.legalFormId = 1;
        d.companyEmail = QStringLiteral("terms@quiz.be");
        d.acceptTerms = false;
    });
    for (int guard = 0; step() != QLatin1String("recap") && guard < 30; ++guard)
        screen->controller().goNext();
    ASSERT_EQ(step(), QStringLiteral("recap"));
    auto *box = screen->currentView()->findChild<AuthCheckbox *>();
    ASSERT_NE(box, nullptr);
    auto *sentence = screen->currentView()->findChild<terms::CgvLabel *>();
    ASSERT_NE(sentence, nullptr);
    EXPECT_TRUE(sentence->text().contains(QStringLiteral("href=\"cgv\"")));
    EXPECT_FALSE(box->hasError());
    enter();
    const struct
    {
        int after;
        bool red;
    } rows[] = {{0, true}, {1999, true}, {1, false}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.after);
        clock.advance(std::chrono::milliseconds(row.after));
        processEvents();
        EXPECT_EQ(box->hasError(), row.red);
    }
    EXPECT_EQ(requests("POST", "/register"), 0u);

    // The words around the link tick the box as its label.
    QTest::mouseClick(sentence, Qt::LeftButton, {}, QPoint(3, sentence->height() / 2));
    processEvents();
    EXPECT_TRUE(screen->controller().data().acceptTerms);
}

// Each counter shows its logo from the web server (a path with or without
// its leading slash); a logo that does not load leaves the bank icon.
TEST_F(QuizScreenTest, CounterLogosComeFromTheWebServer)
{
    const QString savedWeb = MediaSettings::instance().webServer;
    MediaSettings::instance().webServer = MediaSettings::webServerOfApiBase(server.baseUrlText());
    const QString web = MediaSettings::instance().webServer;
    screen->controller().update([](questionnaire::QuizData &d) {
        d.firstName = QStringLiteral("Lea");
        d.lastName = QStringLiteral("Lambert");
        d.email = QStringLiteral("logos@quiz.be");
        d.password = d.passwordConfirmation = QStringLiteral("long-enough");
        d.companyName = QStringLiteral("Lambert SRL");
        d.legalFormId = 1;
        d.companyEmail = QStringLiteral("logos@quiz.be");
    });
    for (int guard = 0; step() != QLatin1String("counter") && guard < 30; ++guard)
        screen->controller().goNext();
    ASSERT_EQ(step(), QStringLiteral("counter"));
    const struct
    {
        const char *name;
        const char *path;
        bool fallback;
    } rows[] = {
        {"Guichet Acerta", "/storage/images/banks/kbc.svg", false},
        {"Guichet Partena", "/images/banks/belfius.png", false},
        {"Guichet Xerius", "/images/banks/missing.png", true},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        QuizOptCard *card = nullptr;
        for (QuizOptCard *c : screen->currentView()->findChildren<QuizOptCard *>())
            if (c->label() == QString::fromUtf8(row.name))
                card = c;
        ASSERT_NE(card, nullptr);
        ASSERT_NE(card->leading(), nullptr);
        auto *logo = card->leading()->findChild<PvRemoteImage *>();
        ASSERT_NE(logo, nullptr);
        EXPECT_EQ(logo->address().value_or(QString()), web + QString::fromLatin1(row.path));
        if (row.fallback)
            EXPECT_TRUE(waitFor([logo] { return logo->showsFallback(); }));
        else
            QTest::qWait(300); // the picture arrives; a failed one would show the icon
        processEvents();
        EXPECT_EQ(logo->showsFallback(), row.fallback);
    }
    shoot();
    MediaSettings::instance().webServer = savedWeb;
}

// With motion, each new step fades in over 500 ms and, except on the first
// and last steps, a sparkle shows for one second.
TEST_F(QuizScreenTest, StepChangesFadeInWithASparkle)
{
    PvMotion::setReduced(false);
    screen->controller().update([](questionnaire::QuizData &d) {
        d.firstName = QStringLiteral("Lea");
        d.lastName = QStringLiteral("Lambert");
    });
    for (int guard = 0; step() == QLatin1String("welcome") && guard < 5; ++guard)
        screen->controller().goNext();
    ASSERT_NE(step(), QStringLiteral("welcome"));
    ASSERT_TRUE(screen->sparkle());
    EXPECT_TRUE(QStringList({"✨", "🚀", "💜", "⭐", "🎯", "💡", "🔥"}).contains(screen->sparkle()->emoji()));
    const QPointF at = screen->sparkle()->at();
    EXPECT_TRUE(at.x() >= 0.15 && at.x() <= 0.85 && at.y() >= 0.15 && at.y() <= 0.65);
    QPointer<questionnaire::QuizSparkle> sparkle = screen->sparkle();
    const struct
    {
        int after;
        qreal low, high;
        bool sparkling;
    } rows[] = {{0, 0.0, 0.01, true}, {100, 0.5, 0.95, true}, {400, 0.99, 1.0, true}, {520, 1.0, 1.0, false}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.after);
        clock.advance(std::chrono::milliseconds(row.after));
        FakeClock::settle();
        processEvents();
        EXPECT_GE(screen->stepOpacity(), row.low);
        EXPECT_LE(screen->stepOpacity(), row.high);
        EXPECT_EQ(bool(sparkle) && sparkle->isVisible(), row.sparkling);
        if (row.low > 0 && row.high < 0.99) {
            EXPECT_GT(screen->stepOffset(), 0) << "rising from below while going forward";
        } else {
            EXPECT_LE(screen->stepOffset(), 1);
        }
    }
    const struct
    {
        qreal v, opacity;
    } fades[] = {{0, 0}, {0.15, 0.5}, {0.3, 1}, {0.65, 0.5}, {1, 0}};
    for (const auto &row : fades) {
        SCOPED_TRACE(row.v);
        EXPECT_NEAR(questionnaire::QuizSparkle::opacityAt(row.v), row.opacity, 1e-9);
    }
    PvMotion::setReduced(true);
}

// Country lists show each country's flag: Belgium's three bands.
TEST(QuizFlags, CountryItemsCarryTheirFlag)
{
    Country belgium;
    belgium.id = 21;
    belgium.name = QStringLiteral("Belgique");
    belgium.code = QStringLiteral("BE");
    const PvSelectItem item = questionnaire::quizCountryItem(belgium);
    EXPECT_EQ(item.id, QVariant(qint64(21)));
    EXPECT_EQ(item.name, QStringLiteral("Belgique"));
    ASSERT_TRUE(item.leading);
    std::unique_ptr<QWidget> flag(item.leading());
    flag->resize(20, 14);
    const QImage be = flag->grab().toImage();
    ASSERT_FALSE(be.isNull());
    const struct
    {
        int x;
        const char *band;
        QColor near;
    } rows[] = {{3, "black", QColor(0, 0, 0)}, {10, "yellow", QColor(0xFD, 0xDA, 0x24)}, {16, "red", QColor(0xEF, 0x33, 0x40)}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.band);
        const QColor at = be.pixelColor(be.width() * row.x / 20, be.height() / 2);
        EXPECT_LT(std::abs(at.red() - row.near.red()) + std::abs(at.green() - row.near.green()) + std::abs(at.blue() - row.near.blue()), 90)
            << qPrintable(at.name());
    }
}

// The sector chat takes the typed description without any request; the
// first message of a visit brings the assistant's notice and reopens the
// manual choice, a blank one is ignored.
TEST_F(QuizScreenTest, SectorChatEndsInTheManualChoice)
{
    screen->controller().update([](questionnaire::QuizData &d) {
        d.firstName = QStringLiteral("Lea");
        d.lastName = QStringLiteral("Lambert");
        d.email = QStringLiteral("chat@quiz.be");
        d.password = d.passwordConfirmation = QStringLiteral("long-enough");
        d.companyName = QStringLiteral("Lambert SRL");
        d.legalFormId = 1;
        d.companyEmail = QStringLiteral("chat@quiz.be");
    });
    for (int guard = 0; step() != QLatin1String("sector") && guard < 30; ++guard)
        screen->controller().goNext();
    ASSERT_EQ(step(), QStringLiteral("sector"));
    const size_t before = server.journal().size();
    auto *message = screen->currentView()->findChild<questionnaire::QuizInput *>(QStringLiteral("quiz-sector-message"));
    auto *manual = screen->currentView()->findChild<AuthTextLink *>(QStringLiteral("quiz-sector-manual"));
    ASSERT_TRUE(message && manual);
    manual->activate();
    processEvents();
    const QString notice = QStringLiteral("assistant:")
                           + pv::tr(QStringLiteral("L'assistant est momentanément indisponible 🙏 Choisissez simplement votre secteur ci-dessous 👇"));
    const struct
    {
        const char *typed;
        QStringList chat;
    } rows[] = {
        {"   ", {}},
        {" coiffeur à domicile ", {QStringLiteral("user:coiffeur à domicile"), notice}},
        {"et barbier", {QStringLiteral("user:coiffeur à domicile"), notice, QStringLiteral("user:et barbier")}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.typed);
        message = screen->currentView()->findChild<questionnaire::QuizInput *>(QStringLiteral("quiz-sector-message"));
        message->input()->setFocus();
        message->input()->insert(QString::fromUtf8(row.typed)); // keyClicks cannot type "à"
        QTest::keyClick(message->input(), Qt::Key_Return);
        processEvents();
        EXPECT_EQ(screen->controller().data().sectorChat, row.chat);
    }
    EXPECT_EQ(screen->currentView()->findChildren<QWidget *>(QStringLiteral("quiz-chat-user")).size(), 2);
    EXPECT_EQ(screen->currentView()->findChildren<QWidget *>(QStringLiteral("quiz-chat-assistant")).size(), 1);
    EXPECT_TRUE(screen->currentView()->findChild<QuizOptCard *>()->isVisible()) << "the manual choice is open again";
    EXPECT_EQ(server.journal().size(), before) << "no request";
    shoot();
}

// A field glows while its text has the focus, never once locked.
TEST(QuizInputGlow, FollowsTheFocusAndTheLock)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *field = new questionnaire::QuizInput({.placeholder = QStringLiteral("Nom")}, &window);
    auto *other = new QLineEdit(&window);
    layout->addWidget(field);
    layout->addWidget(other);
    window.show();
    QApplication::setActiveWindow(&window);
    const struct
    {
        const char *name;
        std::function<void()> act;
        bool glows;
    } rows[] = {
        {"another field focused", [other] { other->setFocus(); }, false},
        {"focused", [field] { field->input()->setFocus(); }, true},
        {"focus elsewhere", [other] { other->setFocus(); }, false},
        {"focused again", [field] { field->input()->setFocus(); }, true},
        {"locked while focused", [field] { field->setLocked(true); }, false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        row.act();
        QApplication::processEvents();
        EXPECT_EQ(field->glows(), row.glows);
    }
}

// A category's icon comes from its icon class, else its icon name, by the
// first listed word it contains.
TEST(QuizCategoryIcon, FirstMatchingWordWins)
{
    const PvIconData fallback{0xE0AF};
    const struct
    {
        const char *name;
        std::optional<QString> iconClass, icon;
        char32_t code;
    } rows[] = {
        {"restaurant", QStringLiteral("fa-utensils restaurant"), std::nullopt, 0xE56C},
        {"icon name when no class", std::nullopt, QStringLiteral("shopping-bag shop"), 0xEA12},
        {"card holds car", QStringLiteral("fa-id-card"), std::nullopt, 0xE531},
        {"upper case", QStringLiteral("FA-HEART"), std::nullopt, 0xE87E},
        {"food before shop", QStringLiteral("food-shop"), std::nullopt, 0xE56C},
        {"empty class wins over the name", QString(), QStringLiteral("home"), 0xE0AF},
        {"nothing matches", QStringLiteral("fa-star"), std::nullopt, 0xE0AF},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(questionnaire::quizCategoryIcon(row.iconClass, row.icon, fallback).codePoint, row.code);
    }
}

} // namespace
} // namespace pv::test
