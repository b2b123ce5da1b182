#include "core/async/detach.h"
#include "data/repositories/repositories.h"
#include "features/common/party/page/customer_notes_card.h"
#include "standin_commercial_routes.h"
#include "standin_fault.h"
#include "support/signed_in_session.h"
#include "theme/pv_fonts.h"
#include "theme/pv_theme_host.h"
#include "ui/components/badge.h"
#include "ui/components/button.h"
#include "ui/components/motion.h"
#include "ui/components/toast.h"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimeZone>
#include <gtest/gtest.h>

using namespace pv;
using namespace pv::party;

namespace customer_notes_card_test {

class CustomerNotesCardTest : public pv::test::SignedInFixture
{
protected:
    void SetUp() override
    {
        SignedInFixture::SetUp();
        signIn();
        standinInstallCommercialRoutes(server);
        PvMotion::setReduced(true);
        server.collection(QStringLiteral("customers")).insert(Json{{"id", 5}, {"display_name", "Garage Peeters BV"}});
        server.collection(QStringLiteral("customers")).insert(Json{{"id", 6}, {"display_name", "Atelier Lambert"}});
        notes().insert(Json{{"id", 1}, {"customer_id", 5}, {"body", "Rappeler lundi"}, {"source", "app"},
                            {"author", "Anne"}, {"created_at", "2026-12-01T09:05:00+01:00"}});
        notes().insert(Json{{"id", 2}, {"customer_id", 5}, {"body", "Préfère les factures par courrier"}, {"source", "siri"}});
        notes().insert(Json{{"id", 3}, {"customer_id", 6}, {"body", "Client de Lambert"}});
        repos = std::make_unique<Repositories>(*client);
        window.resize(800, 700);
        session->provideTo(&window);
    }
    void TearDown() override
    {
        PvToast::discardAll();
        card = nullptr;
        repos.reset();
        SignedInFixture::TearDown();
    }
    StandinCollection &notes() { return server.collection(QStringLiteral("customer-notes")); }
    CustomerNotesCard &shown(bool embedded = false, qint64 customer = 5)
    {
        card = new CustomerNotesCard(*repos->customers, customer, embedded, &window);
        card->resize(760, 600);
        window.show();
        EXPECT_TRUE(QTest::qWaitFor([this] { return !card->loading() && (card->notes() || card->error()); }, 5000));
        QCoreApplication::processEvents();
        return *card;
    }
    // Presses the confirmation's button labelled `label`.
    bool answerConfirm(const QString &label)
    {
        for (int i = 0; i < 50; ++i) {
            for (PvButton *b : window.findChildren<PvButton *>()) {
                if (b->label() == label && b->isVisible()) {
                    b->click();
                    return true;
                }
            }
            QTest::qWait(10);
        }
        return false;
    }
    QStringList bodies() const
    {
        QStringList out;
        if (card->notes())
            for (const CustomerNote &n : *card->notes())
                out << n.body;
        return out;
    }

    QWidget window;
    std::unique_ptr<Repositories> repos;
    CustomerNotesCard *card = nullptr;
};

TEST(CustomerNotesTexts, MetaLineTimeAndConfirmation)
{
    const QDateTime at(QDate(2026, 3, 4), QTime(7, 8), QTimeZone::systemTimeZone());
    struct Row
    {
        const char *name;
        CustomerNote note;
        QString meta;
    };
    const std::vector<Row> rows{
        {"author, time and Siri", {1, 5, QStringLiteral("x"), QStringLiteral("siri"), QStringLiteral("  Anne "), at},
         QStringLiteral("Anne · 04-03-2026 07:08 · Siri")},
        {"time only", {2, 5, QStringLiteral("x"), QStringLiteral("app"), std::nullopt, at}, QStringLiteral("04-03-2026 07:08")},
        {"blank author, no time", {3, 5, QStringLiteral("x"), std::nullopt, QStringLiteral("  "), std::nullopt}, QString()},
        {"Siri alone", {4, 5, QStringLiteral("x"), QStringLiteral("siri"), std::nullopt, std::nullopt}, QStringLiteral("Siri")},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(CustomerNotesCard::metaLine(r.note), r.meta);
    }
    EXPECT_EQ(CustomerNotesCard::timeText(std::nullopt), QString());
    const QString exact(160, QLatin1Char('a'));
    EXPECT_EQ(CustomerNotesCard::confirmMessage(exact), exact);
    EXPECT_EQ(CustomerNotesCard::confirmMessage(exact + QStringLiteral("bc")), exact + QStringLiteral("…"));
}

TEST_F(CustomerNotesCardTest, AddPutsTheNoteFirstWithoutReloadAndGuardsTheInput)
{
    CustomerNotesCard &c = shown();
    EXPECT_EQ(bodies(), (QStringList{QStringLiteral("Rappeler lundi"), QStringLiteral("Préfère les factures par courrier")}));
    ASSERT_NE(c.countBadge(), nullptr);
    EXPECT_EQ(c.countBadge()->label(), QStringLiteral("2"));
    struct Row
    {
        const char *name;
        QString typed;
        bool enabled;
    };
    for (const Row &r : {Row{"empty", QString(), false}, Row{"spaces and line breaks", QStringLiteral("  \n \n "), false},
                         Row{"text", QStringLiteral(" Devis envoyé "), true}}) {
        SCOPED_TRACE(r.name);
        c.input()->setPlainText(r.typed);
        EXPECT_EQ(c.addButton()->isActive(), r.enabled);
    }
    // The input keeps at most 2,000 characters; exactly 2,000 are sent.
    c.input()->setPlainText(QString(2100, QLatin1Char('n')));
    EXPECT_EQ(c.input()->toPlainText().size(), CustomerNotesCard::kMaxLength);
    c.input()->setPlainText(QStringLiteral("  Devis envoyé  "));
    c.addButton()->click();
    ASSERT_TRUE(QTest::qWaitFor([&c] { return !c.adding() && c.input()->toPlainText().isEmpty(); }, 5000));
    EXPECT_EQ(bodies().value(0), QStringLiteral("Devis envoyé"));
    EXPECT_EQ(bodies().size(), 3);
    const auto posts = server.journalFor("POST", QStringLiteral("/customers/5/notes"));
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(Json::parse(posts[0].body.toStdString()), (Json{{"body", "Devis envoyé"}, {"source", "app"}}));
    EXPECT_EQ(server.journalFor("GET", QStringLiteral("/customers/5/notes")).size(), 1u) << "no reload after an add";
    EXPECT_EQ(c.countBadge()->label(), QStringLiteral("3"));
}

TEST_F(CustomerNotesCardTest, DeleteAsksFirstAndTheLastNoteLeavesTheEmptyLine)
{
    notes().remove(2);
    CustomerNotesCard &c = shown();
    ASSERT_EQ(bodies(), QStringList{QStringLiteral("Rappeler lundi")});
    struct Row
    {
        const char *name;
        QString answer;
        size_t deletes;
    };
    for (const Row &r : {Row{"cancelled", QStringLiteral("Annuler"), 0}, Row{"confirmed", QStringLiteral("Supprimer"), 1}}) {
        SCOPED_TRACE(r.name);
        detach(c.remove(1), QStringLiteral("test delete"));
        ASSERT_TRUE(answerConfirm(r.answer));
        EXPECT_TRUE(QTest::qWaitFor([&c] { return !c.busyId(); }, 5000));
        QTest::qWait(20);
        EXPECT_EQ(server.journalFor("DELETE", QStringLiteral("/customer-notes/1")).size(), r.deletes);
    }
    EXPECT_TRUE(bodies().isEmpty());
    EXPECT_EQ(c.countBadge(), nullptr);
    auto *empty = c.findChild<QLabel *>(QStringLiteral("notesEmpty"));
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->text(), pv::tr(QStringLiteral("Aucune note pour ce client.")));
}

TEST_F(CustomerNotesCardTest, FailuresKeepTheListAndTheTypedText)
{
    // A load that fails without a list shows the error; the retry brings the list.
    server.addFault("GET", QStringLiteral("/customers/5/notes"), [] {
        StandinFault f = StandinFault::answer(500, Json{{"message", "Base indisponible."}});
        f.remaining = 1;
        return f;
    }());
    CustomerNotesCard &c = shown();
    EXPECT_EQ(c.error().value_or(QString()), QStringLiteral("Base indisponible."));
    detach(c.reload(), QStringLiteral("test retry"));
    ASSERT_TRUE(QTest::qWaitFor([&c] { return c.notes().has_value(); }, 5000));
    EXPECT_FALSE(c.error());

    struct Row
    {
        const char *name;
        StandinFault fault;
    };
    for (const Row &r : {Row{"refused", StandinFault::answer(422, Json{{"message", "Note refusée."}})}, Row{"dropped", StandinFault::dropped()}}) {
        SCOPED_TRACE(r.name);
        server.clearFaults();
        server.addFault("POST", QStringLiteral("/customers/5/notes"), r.fault);
        c.input()->setPlainText(QStringLiteral("À garder"));
        detach(c.add(), QStringLiteral("test add"));
        ASSERT_TRUE(QTest::qWaitFor([&c] { return !c.adding(); }, 5000));
        EXPECT_EQ(c.input()->toPlainText(), QStringLiteral("À garder"));
        EXPECT_EQ(bodies().size(), 2);
    }
    // A failed reload over a shown list keeps it without an error.
    server.clearFaults();
    server.addFault("GET", QStringLiteral("/customers/5/notes"), StandinFault::answer(500));
    detach(c.reload(), QStringLiteral("test reload"));
    EXPECT_TRUE(QTest::qWaitFor([&c] { return !c.loading(); }, 5000));
    QTest::qWait(50);
    EXPECT_EQ(bodies().size(), 2);
    EXPECT_FALSE(c.error());
}

TEST_F(CustomerNotesCardTest, AnotherCustomerShowsOnlyItsNotesEvenAfterALateAnswer)
{
    StandinFault slow;
    slow.delay = std::chrono::milliseconds(300);
    server.addFault("GET", QStringLiteral("/customers/5/notes"), slow);
    card = new CustomerNotesCard(*repos->customers, 5, true, &window);
    window.show();
    EXPECT_TRUE(card->loading());
    card->setCustomerId(6);
    ASSERT_TRUE(QTest::qWaitFor([this] { return card->notes().has_value(); }, 5000));
    QTest::qWait(400); // the slow answer for the first customer arrives meanwhile
    EXPECT_EQ(bodies(), QStringList{QStringLiteral("Client de Lambert")});
}

// The stand-alone and embedded cards, light and dark, wide and narrow.
TEST_F(CustomerNotesCardTest, Gallery)
{
    PvFonts::loadBundled();
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/gallery_partykit");
    QDir().mkpath(folder);
    for (const bool dark : {false, true}) {
        PvThemeHost::instance().apply(dark);
        for (const auto &[name, size] : std::vector<std::pair<QString, QSize>>{{QStringLiteral("wide"), QSize(1280, 800)},
                                                                               {QStringLiteral("narrow"), QSize(390, 844)}}) {
            const QString suffix = QLatin1Char('_') + name + (dark ? QStringLiteral("_dark") : QStringLiteral("_light"));
            SCOPED_TRACE(suffix.toStdString());
            QWidget frame;
            frame.resize(size);
            frame.setAutoFillBackground(true);
            QPalette pal = frame.palette();
            pal.setColor(QPalette::Window, PvTheme::forDark(dark).background);
            frame.setPalette(pal);
            session->provideTo(&frame);
            auto *c = new CustomerNotesCard(*repos->customers, 5, size.width() < 600, &frame);
            c->setGeometry(16, 16, size.width() - 32, 420);
            frame.show();
            ASSERT_TRUE(QTest::qWaitFor([c] { return c->notes().has_value(); }, 5000));
            QCoreApplication::processEvents();
            EXPECT_TRUE(frame.grab().save(QDir(folder).filePath(QStringLiteral("customer_notes") + suffix + QStringLiteral(".png"))));
        }
    }
    PvThemeHost::instance().apply(false);
}

} // namespace customer_notes_card_test
