#include "demo_fixture.h"

#include "core/i18n/pv_i18n.h"

#include "features/common/demo/demo_tour_registry.h"
#include "features/demo/demo_entry_page.h"
#include "features/demo/demo_launcher_parts.h"
#include "ui/components/fa_icons.h"
#include "theme/pv_fonts.h"
#include "theme/pv_theme_host.h"
#include "ui/components/button.h"
#include "ui/components/count_up.h"
#include "ui/components/motion.h"

#include <QCoreApplication>
#include <QDir>

namespace pv::test {
namespace {

// A tour card shows the tour's own icon when the font knows it, else its group's.
TEST(DemoTourIcon, ClassStringsAndFallbacks)
{
    const PvIconData group = demo::demoGroupIcon(QStringLiteral("Ventes"));
    struct Row
    {
        const char *icon;
        std::optional<PvIconData> expected; // none: the group's icon
    };
    const Row rows[] = {
        {"fa-solid fa-user-plus", FaIcons::byName(QStringLiteral("user-plus"), QStringLiteral("solid"))},
        {"fa-regular fa-file", FaIcons::byName(QStringLiteral("file"), QStringLiteral("regular"))},
        {"fa-file-invoice", FaIcons::byName(QStringLiteral("file-invoice"), QStringLiteral("solid"))},
        {"person_add", std::nullopt},
        {"", std::nullopt},
        {"fa-solid fa-no-such-glyph", std::nullopt},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.icon);
        const PvIconData got = demo::demoTourIcon(QString::fromLatin1(row.icon), QStringLiteral("Ventes"));
        const PvIconData want = row.expected.value_or(group);
        EXPECT_EQ(got.codePoint, want.codePoint);
        EXPECT_EQ(got.font, want.font);
    }
    EXPECT_TRUE(FaIcons::byName(QStringLiteral("user-plus")).has_value());
}

using demo::DemoEntryPage;
using demo::DemoStep;
using demo::DemoTour;

class DemoEntryPageTest : public DemoFixture
{
protected:
    void SetUp() override
    {
        DemoFixture::SetUp();
        PvMotion::setReduced(true);
        PvFonts::loadBundled();
        DemoTour injected;
        injected.id = QStringLiteral("injected");
        injected.title = QStringLiteral("Créer une facture");
        injected.description = QStringLiteral("Une visite de test.");
        injected.group = QStringLiteral("Ventes");
        DemoStep step;
        step.title = QStringLiteral("Créer une facture");
        step.delay = std::chrono::milliseconds(0);
        step.onEnter = [this](demo::DemoStepContext) -> QCoro::Task<void> {
            ++entered;
            co_return;
        };
        injected.steps = {step};
        DemoTour other = injected;
        other.id = QStringLiteral("bank-sync");
        other.title = QStringLiteral("Bank Sync");
        other.group.clear();
        other.writes = true;
        demo::DemoTourRegistry::inject({injected, other});
    }
    std::unique_ptr<DemoEntryPage> open(std::optional<QString> tour)
    {
        auto page = std::make_unique<DemoEntryPage>(*demo, std::move(tour));
        page->resize(1280, 800);
        page->show();
        processEvents();
        return page;
    }
    int entered = 0;
};

TEST_F(DemoEntryPageTest, SignedOutVisitorLandsInTheLauncherAndThePendingTourStarts)
{
    auto page = open(QStringLiteral("injected"));
    ASSERT_TRUE(waitFor([&] { return page->shows() == DemoEntryPage::Shows::launcher; }));
    const auto logins = server.journalFor("POST", "/login");
    ASSERT_EQ(logins.size(), 1u);
    EXPECT_EQ(Json::parse(logins.front().body.toStdString())["email"], "demo@pelvaro.be");
    processEvents();
    elapse(std::chrono::milliseconds(599));
    EXPECT_FALSE(demo->tour().has_value());
    elapse(std::chrono::milliseconds(1));
    ASSERT_TRUE(waitFor([&] { return entered == 1; }));
    ASSERT_TRUE(demo->tour().has_value());
    EXPECT_EQ(demo->tour()->id, QStringLiteral("injected"));
}

TEST_F(DemoEntryPageTest, AnotherUserStaysSignedInUntilTheSwitchIsConfirmed)
{
    signIn();
    auto page = open(std::nullopt);
    processEvents(6);
    EXPECT_EQ(page->shows(), DemoEntryPage::Shows::switchAccount);
    EXPECT_EQ(requests("POST", "/login"), 0u);
    EXPECT_EQ(session->state(), SessionState::signedIn);
    EXPECT_FALSE(demo->isDemoAccount());
    PvButton *confirm = nullptr;
    for (PvButton *button : page->findChildren<PvButton *>()) {
        if (button->accessibleName() == pv::tr(QStringLiteral("Passer en mode démo")) || button->isActive())
            confirm = button;
    }
    ASSERT_NE(confirm, nullptr);
    QTest::mouseClick(confirm, Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return page->shows() == DemoEntryPage::Shows::launcher; }));
    EXPECT_TRUE(demo->isDemoAccount());
    EXPECT_EQ(requests("POST", "/login"), 1u);
}

TEST_F(DemoEntryPageTest, LauncherGallery)
{
    signInDemo();
    runTask(demo->enterDemo());
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/gallery_demo");
    QDir().mkpath(folder);
    auto page = open(std::nullopt);
    ASSERT_EQ(page->shows(), DemoEntryPage::Shows::launcher);
    for (const bool dark : {false, true}) {
        PvThemeHost::instance().apply(dark);
        for (const auto &[name, size] : {std::pair{"wide", QSize(1280, 800)}, std::pair{"narrow", QSize(390, 844)}}) {
            page->resize(size);
            page->setQuery(QString());
            processEvents();
            EXPECT_TRUE(page->grab().save(QStringLiteral("%1/demo_launcher_%2_%3.png")
                                              .arg(folder, dark ? QStringLiteral("dark") : QStringLiteral("light"),
                                                   QLatin1String(name))));
        }
    }
    PvThemeHost::instance().apply(false);
    page->setQuery(QStringLiteral("zzz"));
    EXPECT_FALSE(page->launcher()->findChild<QWidget *>(QStringLiteral("demo-group-Ventes")));
    page->setQuery(QStringLiteral("bank"));
    EXPECT_TRUE(page->launcher()->findChild<QWidget *>(QStringLiteral("demo-group-Banque et trésorerie")));
}

// With motion, the launcher's blocks enter one after the other on the first
// build (the search row at 40 ms, the footer last at 240 ms); a search that
// rebuilds it shows the blocks at once.
TEST_F(DemoEntryPageTest, LauncherBlocksEnterOnce)
{
    signInDemo();
    runTask(demo->enterDemo());
    PvMotion::setReduced(false);
    auto page = open(std::nullopt);
    ASSERT_EQ(page->shows(), DemoEntryPage::Shows::launcher);
    const auto reveals = page->launcher()->findChildren<PvReveal *>();
    ASSERT_GE(reveals.size(), 5) << "search, two headers, two cards, footer";
    for (PvReveal *reveal : reveals)
        EXPECT_LT(reveal->progress(), 1);
    elapse(std::chrono::milliseconds(40 * 10 + 300));
    for (PvReveal *reveal : page->launcher()->findChildren<PvReveal *>())
        EXPECT_EQ(reveal->progress(), 1);
    page->setQuery(QStringLiteral("bank"));
    processEvents();
    EXPECT_TRUE(page->launcher()->findChildren<PvReveal *>().isEmpty());
    PvMotion::setReduced(true);
}

} // namespace
} // namespace pv::test
