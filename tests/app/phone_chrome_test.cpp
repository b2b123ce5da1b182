#include "app/navigation/plus_nav.h"
#include "app/navigation/sidebar_model.h"
#include "app/routing/app_routes.h"
#include "app/routing/router.h"
#include "app/shell/app_shell.h"
#include "app/shell/mobile/mobile_headers.h"
#include "app/shell/mobile/mobile_tab_bar.h"
#include "app/shell/mobile/phone_chrome_rules.h"
#include "app/shell/page_host.h"
#include "app/shell/sidebar/sidebar_install.h"
#include "features/common/search/universal_search_panel.h"
#include "features/tags/mobile_search_entry.h"
#include "shell_controller_fixture.h"
#include "theme/pv_fonts.h"
#include "theme/pv_theme_host.h"
#include "ui/components/motion.h"
#include "ui/components/overlay_host.h"
#include "ui/navigation/overlay_counters.h"
#include "ui/navigation/page_registry.h"
#include "ui/navigation/tour_targets.h"
#include "widgets/plasma_orb.h"

#include <QApplication>
#include <QDir>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace pv {
namespace {

using namespace std::chrono_literals;
using Header = PhoneChrome::Header;

TEST(PhoneChromeRules, ParentOfALocation)
{
    struct Row
    {
        const char *location;
        const char *parent;
    };
    const Row rows[] = {
        {"/customers/12/edit", "/customers/12"},
        {"/documents/invoices/12/edit", "/documents/invoices/12"},
        {"/products/12/edit", "/products"},
        {"/settings/shop/edit", "/settings"},
        {"/customers/create", "/customers"},
        {"/documents/invoices/12", "/documents/invoices"},
        {"/documents/invoices/new", "/documents/invoices"},
        {"/customers", "/dashboard"},
        {"/profile/edit", "/dashboard"},
        {"/documents/invoices", "/dashboard"},
        {"/tags?q=rouge#x", "/products"},
        {"/messenger/blocked", "/messenger"},
        {"/customers/12?tab=notes", "/customers"},
        {"/", "/dashboard"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.location);
        EXPECT_EQ(pvMobileParentOf(QString::fromLatin1(row.location)), QString::fromLatin1(row.parent));
    }
}

TEST(PhoneChromeRules, HeaderAndTabBarByLocation)
{
    struct Row
    {
        const char *location;
        bool fromPlus;
        Header header;
        bool tabBar;
    };
    const Row rows[] = {
        {"/documents/invoices/new", false, Header::none, false},
        {"/documents/invoices/12/edit", false, Header::none, false},
        {"/documents/invoices/12", false, Header::none, true},
        {"/documents/invoices/new/x", false, Header::secondary, true},
        {"/documents/invoices", false, Header::none, true},
        {"/customers/12", false, Header::none, true},
        {"/customers/abc", false, Header::secondary, true},
        {"/messenger", false, Header::none, true},
        {"/messenger/7", false, Header::none, false},
        {"/daily-journal/encode", false, Header::none, false},
        {"/settings", false, Header::settings, false},
        {"/settings/shop/bank", false, Header::settings, false},
        {"/settings/documents", false, Header::secondary, true},
        {"/profile/edit", false, Header::none, false},
        {"/dashboard", false, Header::topBar, true},
        {"/dashboard", true, Header::topBar, true},
        {"/expenses/report", true, Header::plusPushed, true},
        {"/expenses/report", false, Header::secondary, true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.location);
        const PhoneChrome chrome = phoneChromeFor(QString::fromLatin1(row.location), row.fromPlus);
        EXPECT_EQ(chrome.header, row.header);
        EXPECT_EQ(chrome.tabBar, row.tabBar);
    }
}

TEST(PhoneChromeRules, TitlesOfSecondaryAndSettingsPages)
{
    SidebarModel model;
    SidebarNode parent;
    parent.slug = QStringLiteral("reports");
    parent.label = QStringLiteral("Rapports maison");
    parent.route = QStringLiteral("/house-reports");
    SidebarNode child;
    child.slug = QStringLiteral("reports-vat");
    child.label = QStringLiteral("Rapport TVA maison");
    child.route = QStringLiteral("/house-reports/vat?period=q1");
    parent.children.append(child);
    model.top.append(parent);
    struct Row
    {
        const char *location;
        const SidebarModel *model;
        QString title;
    };
    const Row rows[] = {
        {"/customers", &model, AppRoutes::titleFor(QStringLiteral("/customers"), {})},
        {"/house-reports", &model, QStringLiteral("Rapports maison")},
        {"/house-reports/vat", &model, QStringLiteral("Rapport TVA maison")},
        {"/nowhere/at-all", &model, QStringLiteral("Pelvaro")},
        {"/house-reports", nullptr, QStringLiteral("Pelvaro")},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.location);
        EXPECT_EQ(mobileSecondaryTitle(row.model, QString::fromLatin1(row.location)), row.title);
    }
    EXPECT_EQ(settingsHeaderTitle(QStringLiteral("/profile/security")), QStringLiteral("Profil"));
    EXPECT_EQ(settingsHeaderTitle(QStringLiteral("/sync")), QStringLiteral("Synchronisation"));
    EXPECT_EQ(settingsHeaderTitle(QStringLiteral("/settings/shop/bank")), QStringLiteral("Réglages"));
}

// The composed frame on a phone-sized window, with its header and tab bar.
class PhoneChrome_ : public test::ShellControllerFixture
{
protected:
    void SetUp() override
    {
        ShellControllerFixture::SetUp();
        PvFonts::loadBundled();
        PvMotion::setReduced(false);
        start();
        PlusNav::instance().clear();
        router = std::make_unique<Router>([](const QString &) { return std::optional<QString>(); });
        router->go(QStringLiteral("/dashboard"));
        pages = new PageHost(*router, registry);
        frame = std::make_unique<AppShell>(*shell, pages);
        PvOverlayCounters::instance().observe(PvOverlayHost::of(frame.get()));
        installShellNavigation(*frame, *shell, *router, *pages, *client, prefs.get());
        resizeTo(QSize(390, 844));
    }
    void TearDown() override
    {
        closeUniversalSearch();
        for (PvOverlayEntry *entry : PvOverlayHost::of(frame.get())->entries())
            entry->pop();
        QApplication::processEvents();
        frame.reset();
        router.reset();
        PlusNav::instance().clear();
        PvThemeHost::instance().apply(false);
        ShellControllerFixture::TearDown();
    }
    void resizeTo(const QSize &size)
    {
        frame->resize(size);
        frame->show();
        settle();
    }
    void settle()
    {
        QApplication::processEvents();
        // The page replaced goes as it would in the running loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (int i = 0; i < 40; ++i) {
            clock.advance(16ms);
            QApplication::processEvents();
        }
    }
    void go(const char *location)
    {
        router->go(QString::fromLatin1(location));
        settle();
    }
    QPoint tabCentre(int tab) const
    {
        const QRectF strip = frame->tabBar()->stripRect();
        const qreal w = strip.width() / MobileTabBar::kTabs;
        return QPointF(strip.left() + (tab + 0.5) * w, strip.center().y()).toPoint();
    }

    PageRegistry registry;
    std::unique_ptr<Router> router;
    PageHost *pages = nullptr;
    std::unique_ptr<AppShell> frame;
};

// The page lies between the header and the tab bar, and what frames it
// follows the location; the desktop layout has neither.
TEST_F(PhoneChrome_, FrameFollowsTheLocation)
{
    MobilePhoneHeader *header = frame->phoneHeader();
    MobileTabBar *bar = frame->tabBar();
    ASSERT_NE(header, nullptr);
    ASSERT_NE(bar, nullptr);
    struct Row
    {
        const char *location;
        Header face;
        bool tabBar;
        int contentTop;
        int tabActive;
        QString title;
    };
    const int barHeight = MobileTabBar::kRowHeight + MobileTabBar::kBottom;
    const Row rows[] = {
        {"/dashboard", Header::topBar, true, 62, MobileTabBar::home, {}},
        {"/customers", Header::none, true, 0, MobileTabBar::customers, {}},
        {"/customers/abc", Header::secondary, true, 62, MobileTabBar::customers, {}},
        {"/nowhere/at-all", Header::secondary, true, 62, -1, QStringLiteral("Pelvaro")},
        {"/documents/invoices/new", Header::none, false, 0, MobileTabBar::documents, {}},
        {"/settings/shop/bank", Header::settings, false, 64, -1, QStringLiteral("Réglages")},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.location);
        go(row.location);
        EXPECT_EQ(header->face(), row.face);
        EXPECT_EQ(header->isVisible(), row.face != Header::none);
        EXPECT_EQ(bar->isVisible(), row.tabBar);
        EXPECT_EQ(bar->activeIndex(), row.tabActive);
        EXPECT_EQ(frame->content()->y(), row.contentTop);
        EXPECT_EQ(frame->content()->geometry().bottom() + 1, row.tabBar ? 844 - barHeight : 844);
        if (!row.title.isEmpty()) {
            EXPECT_EQ(header->title(), row.title);
        }
    }
    resizeTo(QSize(1280, 800));
    EXPECT_FALSE(header->isVisible());
    EXPECT_FALSE(bar->isVisible());
    EXPECT_EQ(AppShell::drawerWidth(390), 334);
    EXPECT_EQ(AppShell::drawerWidth(300), 282);
}

// Back leads to the page's parent; on settings pages to the dashboard.
TEST_F(PhoneChrome_, BackGoesToTheParent)
{
    struct Row
    {
        const char *location;
        const char *after;
    };
    const Row rows[] = {
        {"/products/12", "/products"},
        {"/customers/abc", "/dashboard"},
        {"/products/12/edit", "/products"},
        {"/settings/shop/bank", "/dashboard"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.location);
        go(row.location);
        frame->phoneHeader()->back();
        settle();
        EXPECT_EQ(router->currentLocation(), QString::fromLatin1(row.after));
    }
}

// A tab acts on release, on the tab under the finger: sliding from the
// customers tab to the home tab goes home; the lens never leaves the strip by
// more than 6 pixels. The more tab opens the plus menu over the pages.
TEST_F(PhoneChrome_, TabBarFollowsTheFinger)
{
    go("/customers/abc");
    MobileTabBar *bar = frame->tabBar();
    auto finger = [bar](QEvent::Type type, QPointF at) {
        QMouseEvent event(type, at, bar->mapToGlobal(at), type == QEvent::MouseButtonRelease ? Qt::LeftButton : Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(bar, &event);
    };
    finger(QEvent::MouseButtonPress, tabCentre(MobileTabBar::customers));
    EXPECT_EQ(bar->hoverIndex(), MobileTabBar::customers);
    finger(QEvent::MouseMove, QPointF(tabCentre(MobileTabBar::documents).x(), tabCentre(0).y()));
    EXPECT_EQ(bar->hoverIndex(), MobileTabBar::documents);
    finger(QEvent::MouseMove, QPointF(-40, tabCentre(0).y()));
    EXPECT_EQ(bar->hoverIndex(), MobileTabBar::home);
    EXPECT_GE(bar->lensLeft(), -6.0);
    EXPECT_TRUE(bar->dragging());
    finger(QEvent::MouseButtonRelease, QPointF(2, tabCentre(0).y()));
    settle();
    EXPECT_EQ(router->currentLocation(), QStringLiteral("/dashboard"));
    EXPECT_FALSE(bar->dragging());
    EXPECT_EQ(bar->hoverIndex(), -1);
    EXPECT_EQ(bar->activeIndex(), MobileTabBar::home);

    // A tap on the active tab goes to its root all the same and forgets the
    // page opened from the plus menu.
    go("/customers/12");
    PlusNav::instance().mark(QStringLiteral("/suppliers"));
    QTest::mouseClick(bar, Qt::LeftButton, {}, tabCentre(MobileTabBar::customers));
    settle();
    EXPECT_EQ(router->currentLocation(), QStringLiteral("/customers"));
    EXPECT_FALSE(PlusNav::instance().pushedPath().has_value());

    PlusNav::instance().mark(QStringLiteral("/suppliers"));
    QTest::mouseClick(bar, Qt::LeftButton, {}, tabCentre(MobileTabBar::more));
    settle();
    PvOverlayEntry *top = PvOverlayHost::of(frame.get())->top();
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->objectName(), QStringLiteral("pv-bar-menu"));
    EXPECT_TRUE(PlusNav::instance().pushedPath().has_value());
    EXPECT_TRUE(bar->opaquePill());
    EXPECT_FALSE(bar->covered());
    top->pop();
    settle();
    EXPECT_FALSE(bar->opaquePill());

    // Under a full-window page the bar takes no input.
    auto *page = new PvOverlayEntry(frame.get());
    page->setProperty("pvFullscreen", true);
    PvOverlayHost::of(frame.get())->push(page);
    settle();
    EXPECT_TRUE(bar->covered());
    EXPECT_TRUE(bar->testAttribute(Qt::WA_TransparentForMouseEvents));
    page->pop();
    settle();
    EXPECT_FALSE(bar->covered());

    // The orb: a long press opens the assistant; a tap opens its quick menu,
    // whose rows close it and act once.
    PlasmaOrb *orb = bar->orb();
    ASSERT_FALSE(shell->assistantOpen());
    QTest::mousePress(orb, Qt::LeftButton, {}, orb->rect().center());
    clock.advance(std::chrono::milliseconds(PlasmaOrb::kLongPressMs));
    QApplication::processEvents();
    EXPECT_TRUE(shell->assistantOpen()) << "the long press opens the assistant";
    QTest::mouseRelease(orb, Qt::LeftButton, {}, orb->rect().center());
    EXPECT_EQ(PvOverlayHost::of(frame.get())->top(), nullptr) << "the release after a long press is no tap";
    shell->closeIntelligence();
    QTest::mouseClick(orb, Qt::LeftButton, {}, orb->rect().center());
    settle();
    QPointer<PvOverlayEntry> menu = PvOverlayHost::of(frame.get())->top();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->objectName(), QStringLiteral("pv-bar-menu"));
    QWidget *cards = menu->findChild<QWidget *>(QStringLiteral("pv-intel-cards"));
    ASSERT_NE(cards, nullptr);
    EXPECT_LE(cards->geometry().bottom(), bar->geometry().top() + bar->orb()->y()) << "the cards rise above the orb";
    QDir().mkpath(QStringLiteral("shots"));
    EXPECT_TRUE(frame->grab().toImage().save(QStringLiteral("shots/assistant_menu_light_narrow.png")));
    QWidget *row = menu->findChild<QWidget *>(QStringLiteral("pv-intel-/customers/create"));
    ASSERT_NE(row, nullptr);
    QTest::mouseClick(row, Qt::LeftButton, {}, row->rect().center());
    QTest::mouseClick(row, Qt::LeftButton, {}, row->rect().center());
    settle();
    EXPECT_EQ(router->currentLocation(), QStringLiteral("/customers/create"));
    EXPECT_TRUE(menu == nullptr || menu->isClosed());

    go("/dashboard");
    PvThemeHost::instance().apply(true);
    settle();
    QTest::mouseClick(bar->orb(), Qt::LeftButton, {}, bar->orb()->rect().center());
    settle();
    EXPECT_TRUE(frame->grab().toImage().save(QStringLiteral("shots/assistant_menu_dark_narrow.png")));
    QPointer<PvOverlayEntry> dark = PvOverlayHost::of(frame.get())->top();
    ASSERT_NE(dark, nullptr);
    QWidget *close = dark->findChild<QWidget *>(QStringLiteral("pv-intel-close"));
    ASSERT_NE(close, nullptr);
    QTest::mouseClick(close, Qt::LeftButton, {}, close->rect().center());
    settle();
    EXPECT_TRUE(dark == nullptr || dark->isClosed());
    EXPECT_EQ(router->currentLocation(), QStringLiteral("/dashboard"));
}

// The top bar's buttons: search opens the phone search page over the frame
// once its feature installed it (the desktop panel before), messages move
// the router, the company opens the drawer.
TEST_F(PhoneChrome_, TopBarButtons)
{
    QWidget *topBar = frame->phoneHeader()->topBar();
    ASSERT_TRUE(topBar->isVisible());
    QWidget *search = pvFindTourTarget(topBar, QStringLiteral("mobile.search"));
    ASSERT_NE(search, nullptr);
    for (const bool phonePage : {false, true}) {
        SCOPED_TRACE(phonePage);
        setMobileSearchOpener(phonePage ? MobileSearchOpener(&tags::openMobileSearch) : MobileSearchOpener());
        QTest::mouseClick(search, Qt::LeftButton);
        settle();
        PvOverlayEntry *top = PvOverlayHost::of(frame.get())->top();
        ASSERT_NE(top, nullptr);
        EXPECT_EQ(top->objectName(), phonePage ? QStringLiteral("pv-mobile-search") : QStringLiteral("pv-universal-search"));
        EXPECT_EQ(UniversalSearchOpen::instance().value(), !phonePage);
        EXPECT_EQ(router->currentLocation(), QStringLiteral("/dashboard"));
        top->pop();
        settle();
        EXPECT_FALSE(UniversalSearchOpen::instance().value());
    }
    setMobileSearchOpener({});
    EXPECT_FALSE(frame->drawerOpen());
    for (QWidget *child : topBar->findChildren<QWidget *>()) {
        if (child->accessibleName() == QLatin1String("Menuiserie Dupont")) {
            QTest::mouseClick(child, Qt::LeftButton);
            break;
        }
    }
    settle();
    EXPECT_TRUE(frame->drawerOpen());
    frame->openDrawer(false);
}

// A finger dragged from the left edge to the right opens the drawer; a short
// drag does not, and the cash journal's pages have no edge at all.
TEST_F(PhoneChrome_, TheLeftEdgeSwipeOpensTheDrawer)
{
    const struct
    {
        const char *location;
        int drag;
        bool edge;
        bool opens;
    } rows[] = {
        {"/dashboard", 60, true, true},
        {"/dashboard", 30, true, false},
        {"/customers", 45, true, true},
        {"/daily-journal", 60, false, false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(std::string(row.location) + " " + std::to_string(row.drag));
        go(row.location);
        QWidget *edge = frame->drawerEdge();
        ASSERT_NE(edge, nullptr);
        EXPECT_EQ(edge->isVisible(), row.edge);
        if (row.edge) {
            // Beside the page only, below the floating header.
            EXPECT_GE(edge->y(), frame->content()->y());
            const QPoint from(4, edge->height() / 2);
            QTest::mousePress(edge, Qt::LeftButton, {}, from);
            QMouseEvent move(QEvent::MouseMove, QPointF(from + QPoint(row.drag, 0)), edge->mapToGlobal(QPointF(from + QPoint(row.drag, 0))),
                             Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(edge, &move);
            QTest::mouseRelease(edge, Qt::LeftButton, {}, from + QPoint(row.drag, 0));
            settle();
        }
        EXPECT_EQ(frame->drawerOpen(), row.opens);
        EXPECT_EQ(edge->isVisible(), row.edge && !row.opens);
        frame->openDrawer(false);
        settle();
    }
}

// On a settings page the band behind the header fades in (200 ms) once the
// page has scrolled more than 4 pixels, and out when it is back near the top.
TEST_F(PhoneChrome_, TheSettingsHeaderBandFollowsTheScroll)
{
    registry.addPage(QStringLiteral("/settings/shop/bank"), [](const PageRequest &) -> QWidget * {
        auto *scroll = new QScrollArea;
        auto *tall = new QWidget;
        tall->setMinimumHeight(3000);
        scroll->setWidget(tall);
        scroll->setObjectName(QStringLiteral("settings-scroll"));
        return scroll;
    });
    go("/settings/shop/bank");
    auto *scroll = frame->findChild<QScrollArea *>(QStringLiteral("settings-scroll"));
    ASSERT_NE(scroll, nullptr);
    ASSERT_TRUE(frame->settingsBand()->isVisible());
    EXPECT_EQ(frame->settingsBand()->geometry().bottom() + 1, frame->content()->y());
    const struct
    {
        int offset;
        bool scrolled;
    } rows[] = {{4, false}, {5, true}, {300, true}, {3, false}, {0, false}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.offset);
        scroll->verticalScrollBar()->setValue(row.offset);
        EXPECT_EQ(frame->settingsScrolled(), row.scrolled);
        settle();
        EXPECT_EQ(frame->settingsBandOpacity(), row.scrolled ? 1.0 : 0.0);
    }
    // Half-way through the fade.
    scroll->verticalScrollBar()->setValue(40);
    clock.advance(100ms);
    QApplication::processEvents();
    EXPECT_GT(frame->settingsBandOpacity(), 0.0);
    EXPECT_LT(frame->settingsBandOpacity(), 1.0);
    settle();
    QDir().mkpath(QStringLiteral("shots"));
    EXPECT_TRUE(frame->grab().toImage().save(QStringLiteral("shots/phone_settings_scrolled_light_narrow.png")));
    PvThemeHost::instance().apply(true);
    settle();
    EXPECT_TRUE(frame->grab().toImage().save(QStringLiteral("shots/phone_settings_scrolled_dark_narrow.png")));
    PvThemeHost::instance().apply(false);
    // Elsewhere there is no band.
    go("/dashboard");
    EXPECT_FALSE(frame->settingsBand()->isVisible());
    EXPECT_FALSE(frame->settingsScrolled());
}

TEST_F(PhoneChrome_, Shots)
{
    QDir().mkpath(QStringLiteral("shots"));
    for (bool dark : {false, true}) {
        PvThemeHost::instance().apply(dark);
        const QString theme = dark ? QStringLiteral("dark") : QStringLiteral("light");
        for (const char *location : {"/dashboard", "/customers/abc", "/settings/shop/bank"}) {
            go(location);
            const QString name = QString::fromLatin1(location).mid(1).replace(QLatin1Char('/'), QLatin1Char('_'));
            EXPECT_TRUE(frame->grab().toImage().save(QStringLiteral("shots/phone_%1_%2_narrow.png").arg(name, theme)));
        }
    }
}

} // namespace
} // namespace pv
