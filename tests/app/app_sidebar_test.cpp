#include "app/navigation/sidebar_tree_controller.h"
#include "app/routing/router.h"
#include "app/shell/app_shell.h"
#include "app/shell/shell_layout.h"
#include "app/shell/page_host.h"
#include "app/shell/shell_page_transition.h"
#include "app/navigation/plus_menu_editor.h"
#include "app/navigation/plus_menu_order.h"
#include "app/navigation/plus_nav.h"
#include "app/shell/mobile/plus_menu_page.h"
#include "app/shell/sidebar/app_sidebar.h"
#include "app/shell/sidebar/sidebar_flyouts.h"
#include "app/shell/sidebar/sidebar_install.h"
#include "app/shell/sidebar/sidebar_menus.h"
#include "app/shell/sidebar/sidebar_chrome.h"
#include "app/shell/sidebar/sidebar_rows.h"
#include "core/links/web_addresses.h"
#include "ui/components/shop/pv_shop_logo.h"
#include "features/common/search/universal_search_panel.h"
#include "shell_controller_fixture.h"
#include "standin_search_routes.h"
#include "theme/pv_fonts.h"
#include "theme/pv_theme_host.h"
#include "ui/components/hover.h"
#include "ui/components/motion.h"
#include "ui/accessibility/pv_accessible.h"
#include "ui/components/overlay_host.h"
#include "ui/navigation/page_registry.h"
#include "ui/navigation/tour_targets.h"

#include <QAbstractButton>
#include <QtMath>
#include <cmath>
#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace pv {
namespace {

using namespace std::chrono_literals;

// Counts the keys that reach it.
class KeySink : public QWidget
{
public:
    using QWidget::QWidget;
    int keys = 0;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        ++keys;
        event->accept();
    }
};

// The shell with its sidebar over a signed-in user of the stand-in.
class AppSidebarTest : public test::ShellControllerFixture
{
protected:
    void SetUp() override
    {
        ShellControllerFixture::SetUp();
        // As the application does at start-up, before any widget exists (Qt
        // keeps the first interface it made for a widget).
        pvEnsureAccessibility();
        PvFonts::loadBundled();
        PvMotion::setReduced(false);
        route("GET", QStringLiteral("/document-types"),
              Json{{"data", Json::array({Json{{"id", 1}, {"slug", "invoices"}, {"name", "Factures"}},
                                         Json{{"id", 2}, {"slug", "estimates"}, {"name", "Devis"}},
                                         Json{{"id", 3}, {"slug", "purchases"}, {"name", "Achats"}}})}});
        start();
        router = std::make_unique<Router>([](const QString &) { return std::optional<QString>(); });
        router->go(QStringLiteral("/customers"));
        pages = new PageHost(*router, registry);
        frame = std::make_unique<AppShell>(*shell, pages);
        sidebar = installShellNavigation(*frame, *shell, *router, *pages, *client, prefs.get());
        resizeTo(QSize(1280, 800));
    }
    void TearDown() override
    {
        closeUniversalSearch();
        QApplication::processEvents();
        frame.reset();
        router.reset();
        PvThemeHost::instance().apply(false);
        ShellControllerFixture::TearDown();
    }
    void resizeTo(const QSize &size)
    {
        frame->resize(size);
        frame->show();
        QApplication::processEvents();
        test::FakeClock::settle();
    }
    void advance(std::chrono::milliseconds by)
    {
        clock.advance(by);
        QApplication::processEvents();
    }
    // Folds the sidebar to its rail and lets the motion end.
    void collapse()
    {
        if (shell->sidebarExpanded())
            shell->toggleSidebar();
        for (int i = 0; i < 30; ++i)
            advance(16ms);
        ASSERT_EQ(sidebar->railProgress(), 1.0);
    }
    void hover(QWidget *row, bool enter)
    {
        if (enter) {
            QEnterEvent event(QPointF(5, 5), QPointF(5, 5), row->mapToGlobal(QPointF(5, 5)));
            QApplication::sendEvent(row, &event);
        } else {
            QEvent event(QEvent::Leave);
            QApplication::sendEvent(row, &event);
        }
    }
    void tap(QWidget *widget)
    {
        QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(widget->width() / 2, widget->height() / 2));
        QApplication::processEvents();
    }
    void shoot(const QString &name)
    {
        QDir().mkpath(QStringLiteral("shots"));
        for (int i = 0; i < 30; ++i)
            advance(16ms);
        EXPECT_TRUE(frame->grab().toImage().save(QStringLiteral("shots/%1.png").arg(name)));
    }

    PageRegistry registry;
    std::unique_ptr<Router> router;
    PageHost *pages = nullptr;
    std::unique_ptr<AppShell> frame;
    AppSidebar *sidebar = nullptr;
};

// The parent of the page shown opens by itself; once the user closed it, it
// stays closed while the location stays inside it.
TEST_F(AppSidebarTest, ParentClosedByTheUserStaysClosedInsideItsPages)
{
    ASSERT_NE(sidebar->row(QStringLiteral("customers")), nullptr);
    EXPECT_TRUE(sidebar->isOpen(QStringLiteral("customers")));
    EXPECT_NE(sidebar->subRow(QStringLiteral("customers"), QStringLiteral("customer-list")), nullptr);
    EXPECT_TRUE(sidebar->subRow(QStringLiteral("customers"), QStringLiteral("customer-list"))->active());
    EXPECT_FALSE(sidebar->isOpen(QStringLiteral("catalogue")));

    tap(sidebar->row(QStringLiteral("customers")));
    struct Row
    {
        const char *location;
        bool open;
    };
    const Row rows[] = {{"/customers", false}, {"/customer-groups", false}, {"/customers/3", false}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.location);
        router->go(QString::fromLatin1(row.location));
        QApplication::processEvents();
        EXPECT_EQ(sidebar->location(), QString::fromLatin1(row.location));
        EXPECT_EQ(sidebar->isOpen(QStringLiteral("customers")), row.open);
        EXPECT_EQ(sidebar->subRow(QStringLiteral("customers"), QStringLiteral("customer-list")), nullptr);
    }
    // A tap on a leaf moves the router; the catalogue's second parent opens by a tap.
    tap(sidebar->row(QStringLiteral("dashboard")));
    EXPECT_EQ(router->currentLocation(), QStringLiteral("/dashboard"));
    EXPECT_TRUE(sidebar->row(QStringLiteral("dashboard"))->active());
    tap(sidebar->row(QStringLiteral("catalogue")));
    EXPECT_TRUE(sidebar->isOpen(QStringLiteral("catalogue")));
    tap(sidebar->subRow(QStringLiteral("catalogue"), QStringLiteral("catalogue-products")));
    EXPECT_EQ(router->currentLocation(), QStringLiteral("/products"));
}

// Every row, first-level and child, is a Tab stop that Enter or Space
// opens, so the keyboard reaches every page of the tree.
TEST_F(AppSidebarTest, RowsAreTabStopsThatTheKeyboardOpens)
{
    tap(sidebar->row(QStringLiteral("catalogue")));
    ASSERT_TRUE(sidebar->isOpen(QStringLiteral("catalogue")));
    struct Case
    {
        const char *what;
        QWidget *row;
        Qt::Key key;
        const char *location;
    };
    const Case cases[] = {
        {"first-level row, Enter", sidebar->row(QStringLiteral("dashboard")), Qt::Key_Return, "/dashboard"},
        {"child row, Space", sidebar->subRow(QStringLiteral("catalogue"), QStringLiteral("catalogue-products")),
         Qt::Key_Space, "/products"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(c.row, nullptr);
        EXPECT_EQ(c.row->focusPolicy() & Qt::TabFocus, Qt::TabFocus);
        EXPECT_FALSE(c.row->accessibleName().isEmpty());
        c.row->setFocus(Qt::TabFocusReason);
        QTest::keyClick(c.row, c.key);
        QApplication::processEvents();
        EXPECT_EQ(router->currentLocation(), QString::fromLatin1(c.location));
    }
}

// A screen reader hears each row's label, its pill, whether a parent is open
// and which page is shown, and can press it.
TEST_F(AppSidebarTest, ScreenReadersHearEachRowsStateAndPill)
{
    SidebarContext context = shell->tree().context();
    context.peppolPending = 4;
    shell->tree().update(context);
    QApplication::processEvents();
    tap(sidebar->row(QStringLiteral("catalogue")));
    ASSERT_TRUE(sidebar->isOpen(QStringLiteral("catalogue")));
    tap(sidebar->row(QStringLiteral("dashboard")));
    ASSERT_EQ(router->currentLocation(), QStringLiteral("/dashboard"));

    struct Row
    {
        const char *what;
        QWidget *row;
        QString value;
        bool expandable, expanded, selected;
    };
    const Row rows[] = {
        {"open parent", sidebar->row(QStringLiteral("catalogue")), QString(), true, true, false},
        {"page shown", sidebar->row(QStringLiteral("dashboard")), QString(), false, false, true},
        {"row with a count", sidebar->row(QStringLiteral("peppol-inbox")), QStringLiteral("4"), false, false, false},
        {"child row", sidebar->subRow(QStringLiteral("catalogue"), QStringLiteral("catalogue-products")), QString(),
         false, false, false},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.what);
        ASSERT_NE(r.row, nullptr);
        QAccessibleInterface *a = QAccessible::queryAccessibleInterface(r.row);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->role(), QAccessible::Button);
        EXPECT_EQ(a->text(QAccessible::Name), r.row->accessibleName());
        EXPECT_EQ(a->text(QAccessible::Value), r.value);
        const QAccessible::State st = a->state();
        EXPECT_EQ(bool(st.expandable), r.expandable);
        EXPECT_EQ(bool(st.expanded), r.expanded);
        EXPECT_EQ(bool(st.collapsed), r.expandable && !r.expanded);
        EXPECT_EQ(bool(st.selected), r.selected);
    }
    // The press action opens the child's page as Space does.
    QAccessibleInterface *child = QAccessible::queryAccessibleInterface(
        sidebar->subRow(QStringLiteral("catalogue"), QStringLiteral("catalogue-products")));
    ASSERT_NE(child->actionInterface(), nullptr);
    child->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QApplication::processEvents();
    EXPECT_EQ(router->currentLocation(), QStringLiteral("/products"));
}

// On the icon column, holding an entry without children shows its label for
// 1.5 s, and letting go then opens nothing; a short press still opens it.
TEST_F(AppSidebarTest, ALongPressOnTheRailShowsTheLabel)
{
    collapse();
    SidebarFlyouts &flyouts = sidebar->flyouts();
    SidebarNavItem *row = sidebar->row(QStringLiteral("dashboard"));
    ASSERT_NE(row, nullptr);
    const QString before = router->currentLocation();
    QTest::mousePress(row, Qt::LeftButton, {}, row->rect().center());
    advance(300ms);
    EXPECT_FALSE(flyouts.shownSlug().has_value());
    advance(300ms);
    EXPECT_EQ(flyouts.shownSlug(), QStringLiteral("dashboard"));
    QTest::mouseRelease(row, Qt::LeftButton, {}, row->rect().center());
    QApplication::processEvents();
    EXPECT_EQ(router->currentLocation(), before) << "the long press opened nothing";
    advance(1600ms);
    EXPECT_FALSE(flyouts.shownSlug().has_value());

    QTest::mouseClick(row, Qt::LeftButton, {}, row->rect().center());
    QApplication::processEvents();
    EXPECT_EQ(router->currentLocation(), QStringLiteral("/dashboard"));
}

// A parent's chevron turns towards open over 200 ms, and back when it closes.
TEST_F(AppSidebarTest, AParentsChevronTurnsWhenItOpens)
{
    SidebarNavItem *row = sidebar->row(QStringLiteral("catalogue"));
    ASSERT_NE(row, nullptr);
    ASSERT_FALSE(sidebar->isOpen(QStringLiteral("catalogue")));
    EXPECT_EQ(row->openTurn(), 0.0);
    tap(row);
    ASSERT_TRUE(row->open());
    EXPECT_LT(row->openTurn(), 0.2);
    advance(100ms);
    EXPECT_GT(row->openTurn(), 0.5) << "ease-out";
    EXPECT_LT(row->openTurn(), 1.0);
    advance(150ms);
    EXPECT_EQ(row->openTurn(), 1.0);
    tap(row);
    ASSERT_FALSE(row->open());
    advance(250ms);
    EXPECT_EQ(row->openTurn(), 0.0);
}

// A badge that changes on a shown row pops in over 220 ms, overshooting.
TEST_F(AppSidebarTest, AChangedBadgePopsIn)
{
    SidebarContext context = shell->tree().context();
    context.peppolPending = 2;
    shell->tree().update(context);
    QApplication::processEvents();
    SidebarNavItem *row = sidebar->row(QStringLiteral("peppol-inbox"));
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->badge(), QStringLiteral("2"));
    advance(300ms);
    EXPECT_EQ(row->badgeScale(), 1.0);
    context.peppolPending = 3;
    shell->tree().update(context);
    QApplication::processEvents();
    ASSERT_EQ(row->badge(), QStringLiteral("3"));
    EXPECT_LT(row->badgeScale(), 0.2);
    advance(110ms);
    EXPECT_GT(row->badgeScale(), 1.0) << "the overshoot";
    advance(200ms);
    EXPECT_EQ(row->badgeScale(), 1.0);
}

// A tree notification keeps every row widget, the scroll position and the
// tour marks; the documents group follows the company's types.
TEST_F(AppSidebarTest, NotificationKeepsTheSameRowWidgets)
{
    QHash<QString, QWidget *> before;
    for (const char *slug : {"dashboard", "documents", "customers", "peppol-inbox", "agenda", "data-export"}) {
        QWidget *row = sidebar->row(QString::fromLatin1(slug));
        ASSERT_NE(row, nullptr) << slug;
        before.insert(QString::fromLatin1(slug), row);
    }
    const int rebuilds = shell->tree().rebuilds();
    SidebarContext context = shell->tree().context();
    context.peppolPending = 4;
    shell->tree().update(context);
    QApplication::processEvents();
    EXPECT_EQ(shell->tree().rebuilds(), rebuilds + 1);
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        SCOPED_TRACE(it.key().toStdString());
        EXPECT_EQ(sidebar->row(it.key()), it.value());
        EXPECT_EQ(pvTourTargetOf(it.value()), QStringLiteral("sidebar.") + it.key());
    }
    EXPECT_EQ(sidebar->row(QStringLiteral("peppol-inbox"))->node().count, 4);
    EXPECT_EQ(pvFindTourTarget(frame.get(), QStringLiteral("sidebar.dashboard")), sidebar->row(QStringLiteral("dashboard")));
    tap(sidebar->row(QStringLiteral("documents")));
    ASSERT_NE(sidebar->subRow(QStringLiteral("documents"), QStringLiteral("documents-estimates")), nullptr);
    EXPECT_EQ(sidebar->subRow(QStringLiteral("documents"), QStringLiteral("documents-purchases")), nullptr);
}

// Flyouts of the rail: 140 ms on an entry, 220 ms on a parent, 60 ms from
// one entry to the next, hidden 160 ms after the pointer left.
TEST_F(AppSidebarTest, SidebarFlyoutDelaysOnTheFakeClock)
{
    collapse();
    SidebarFlyouts &flyouts = sidebar->flyouts();
    struct Row
    {
        const char *slug;
        std::chrono::milliseconds delay;
    };
    const Row rows[] = {{"dashboard", 140ms}, {"catalogue", 220ms}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.slug);
        QWidget *entry = sidebar->row(QString::fromLatin1(row.slug));
        ASSERT_NE(entry, nullptr);
        hover(entry, true);
        advance(row.delay - 1ms);
        EXPECT_FALSE(flyouts.shownSlug().has_value());
        advance(1ms);
        EXPECT_EQ(flyouts.shownSlug(), QString::fromLatin1(row.slug));
        ASSERT_NE(flyouts.entry(), nullptr);
        EXPECT_TRUE(flyouts.entry()->isVisible());
        // Moving on to the next entry: the flyout follows after 60 ms.
        hover(entry, false);
        QWidget *next = sidebar->row(QStringLiteral("messenger"));
        hover(next, true);
        advance(59ms);
        EXPECT_EQ(flyouts.shownSlug(), QString::fromLatin1(row.slug));
        advance(1ms);
        EXPECT_EQ(flyouts.shownSlug(), QStringLiteral("messenger"));
        hover(next, false);
        advance(159ms);
        EXPECT_TRUE(flyouts.shownSlug().has_value());
        advance(1ms);
        EXPECT_FALSE(flyouts.shownSlug().has_value());
    }
    // A tap pins a parent's menu; leaving does not close it, a second tap does.
    QWidget *catalogue = sidebar->row(QStringLiteral("catalogue"));
    tap(catalogue);
    EXPECT_TRUE(flyouts.pinned());
    hover(catalogue, false);
    advance(500ms);
    EXPECT_EQ(flyouts.shownSlug(), QStringLiteral("catalogue"));
    EXPECT_TRUE(flyouts.pinned());
    tap(catalogue);
    EXPECT_FALSE(flyouts.shownSlug().has_value());
    EXPECT_EQ(router->currentLocation(), QStringLiteral("/customers"));
}

// Escape is taken only while a flyout shows; otherwise it reaches the page.
TEST_F(AppSidebarTest, SidebarFlyoutEscapeConsumedOnlyWhileShown)
{
    collapse();
    auto *sink = new KeySink(frame->page());
    sink->setFocusPolicy(Qt::StrongFocus);
    sink->show();
    struct Row
    {
        const char *name;
        bool withFlyout;
        int reached;
    };
    const Row rows[] = {{"with a flyout", true, 0}, {"without", false, 1}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        sink->keys = 0;
        if (row.withFlyout) {
            sidebar->flyouts().show(QStringLiteral("catalogue"), std::nullopt, true);
            ASSERT_TRUE(sidebar->flyouts().shownSlug().has_value());
        }
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(sink, &press);
        EXPECT_EQ(sink->keys, row.reached);
        EXPECT_FALSE(sidebar->flyouts().shownSlug().has_value());
    }
}

// A pick in a parent's menu navigates and closes the menu.
TEST_F(AppSidebarTest, SidebarFlyoutMenuPickNavigates)
{
    collapse();
    sidebar->flyouts().show(QStringLiteral("catalogue"), std::nullopt, true);
    ASSERT_NE(sidebar->flyouts().entry(), nullptr);
    const QList<SidebarSubItem *> items = sidebar->flyouts().entry()->findChildren<SidebarSubItem *>();
    ASSERT_FALSE(items.isEmpty());
    EXPECT_TRUE(items.first()->inFlyout());
    tap(items.first());
    EXPECT_EQ(router->currentLocation(), QStringLiteral("/products"));
    EXPECT_FALSE(sidebar->flyouts().shownSlug().has_value());
}

// The search entry of the sidebar and Ctrl+Shift+F open the universal
// search; the shortcut closes it again.
TEST_F(AppSidebarTest, SearchEntryAndShortcutOpenTheUniversalSearch)
{
    frame->activateWindow();
    QWidget *entry = pvFindTourTarget(sidebar, QStringLiteral("globalSearch.field"));
    ASSERT_NE(entry, nullptr);
    // A control left lit under the pointer is released when the panel opens.
    QWidget lit;
    PvHover tracker(&lit);
    hover(&lit, true);
    ASSERT_TRUE(tracker.rawHovered());
    tap(entry);
    ASSERT_TRUE(UniversalSearchOpen::instance().value());
    EXPECT_FALSE(tracker.rawHovered());
    auto *field = frame->findChild<QLineEdit *>(QStringLiteral("pv-search-field"));
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(pvTourTargetOf(field), QStringLiteral("globalSearch.field"));
    closeUniversalSearch();
    QApplication::processEvents();
    EXPECT_FALSE(UniversalSearchOpen::instance().value());
    QTest::keyClick(frame.get(), Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
    QApplication::processEvents();
    EXPECT_TRUE(UniversalSearchOpen::instance().value());
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : frame.get(), Qt::Key_F,
                    Qt::ControlModifier | Qt::ShiftModifier);
    QApplication::processEvents();
    EXPECT_FALSE(UniversalSearchOpen::instance().value());
}

// The simplified switch of the user menu shows the new value at once and
// flips back when the server refuses the save; an accepted save simplifies
// the tree.
TEST_F(AppSidebarTest, SidebarMenusSimplifiedSwitchFlipsBackOnRefusal)
{
    struct Row
    {
        const char *name;
        bool refuse;
        bool shown;
        bool simplified;
    };
    const Row rows[] = {{"refused", true, false, false}, {"accepted", false, true, true}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        standinSearchControl(server).refuseProfileUpdate = row.refuse;
        sidebar->openUserMenu();
        QApplication::processEvents();
        auto *simplified = frame->window()->findChild<SidebarSimplifiedRow *>();
        ASSERT_NE(simplified, nullptr);
        EXPECT_FALSE(simplified->value());
        simplified->change(true);
        EXPECT_TRUE(simplified->value());
        const size_t before = requests("POST", QStringLiteral("/user/profile/update"));
        ASSERT_TRUE(test::TaskRunner::waitUntil([&] {
            return requests("GET", QStringLiteral("/user/profile")) > 0
                   && requests("POST", QStringLiteral("/user/profile/update")) >= before
                   && simplified->value() == row.shown && shell->tree().model()->simplified == row.simplified;
        }));
        QTest::qWait(50);
        EXPECT_EQ(simplified->value(), row.shown);
        EXPECT_EQ(shell->tree().model()->simplified, row.simplified);
        EXPECT_EQ(sidebar->row(QStringLiteral("catalogue")) != nullptr, !row.simplified);
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(simplified, &escape);
        QApplication::processEvents();
    }
}

// The page beside the sidebar slides with it: the slot follows the sidebar's
// width frame by frame while it folds to the rail and back, ending on the
// controller's widths.
TEST_F(AppSidebarTest, TheSlotFollowsTheSidebarsWidth)
{
    ASSERT_TRUE(shell->sidebarExpanded());
    ASSERT_EQ(frame->content()->x(), ShellLayout::kSidebarExpanded);
    for (const bool fold : {true, false}) {
        SCOPED_TRACE(fold);
        shell->toggleSidebar();
        QList<int> lefts;
        for (int i = 0; i < 20; ++i) {
            advance(16ms);
            lefts << frame->content()->x();
        }
        const int end = fold ? ShellLayout::kSidebarCollapsed : ShellLayout::kSidebarExpanded;
        EXPECT_EQ(lefts.last(), end);
        // Some frames lie strictly between the two widths, never going back.
        int between = 0;
        for (int i = 0; i < lefts.size(); ++i) {
            between += lefts[i] > ShellLayout::kSidebarCollapsed && lefts[i] < ShellLayout::kSidebarExpanded ? 1 : 0;
            if (i > 0) {
                EXPECT_TRUE(fold ? lefts[i] <= lefts[i - 1] : lefts[i] >= lefts[i - 1]) << i;
            }
        }
        EXPECT_GE(between, 3);
        EXPECT_EQ(frame->content()->width(), frame->width() - end);
    }
}

// The user menu's business card entry sits just above the sign-out and
// opens the card over the whole window: the page under it stays where it was.
TEST_F(AppSidebarTest, UserMenuOpensTheBusinessCardOverTheWindow)
{
    repos->provideTo(frame.get());
    const PvMenuEntries entries = sidebarUserMenu(*shell, [this](const QString &l) { router->go(l); }, frame.get());
    QStringList labels;
    std::function<void()> openCard;
    for (const PvMenuEntry &entry : entries) {
        if (const auto *item = std::get_if<PvMenuItem>(&entry)) {
            labels << item->label;
            if (item->label == QLatin1String("Ma carte de visite (QR code)"))
                openCard = item->onTap;
        }
    }
    const qsizetype card = labels.indexOf(QStringLiteral("Ma carte de visite (QR code)"));
    ASSERT_GE(card, 0);
    EXPECT_EQ(labels.value(card + 1), QStringLiteral("Déconnexion"));
    ASSERT_TRUE(openCard);
    openCard();
    QApplication::processEvents();
    PvOverlayHost *host = PvOverlayHost::of(frame.get());
    ASSERT_NE(host->top(), nullptr);
    EXPECT_EQ(host->top()->objectName(), QStringLiteral("/vcard"));
    EXPECT_EQ(router->currentLocation(), QStringLiteral("/customers"));
    ASSERT_TRUE(test::TaskRunner::waitUntil([&] {
        return host->top()->findChild<QWidget *>(QStringLiteral("pv-vcard-shop")) != nullptr;
    }));
    for (int i = 0; i < 30; ++i)
        advance(16ms);
    shoot(QStringLiteral("vcard_dialog_light_wide"));
    auto *close = host->top()->findChild<QWidget *>(QStringLiteral("pv-vcard-close"));
    ASSERT_NE(close, nullptr);
    tap(close);
    EXPECT_TRUE(host->top() == nullptr || host->top()->isClosed());
    EXPECT_EQ(router->currentLocation(), QStringLiteral("/customers"));
}

// The company menu lists the user's companies, the current one chosen; a
// pick of the other switches and opens the dashboard.
TEST_F(AppSidebarTest, SidebarMenusCompanyPickSwitchesAndGoesHome)
{
    const PvMenuEntries entries = sidebarShopMenu(*shell, [this](const QString &l) { router->go(l); });
    QStringList names;
    std::function<void()> pickOther;
    for (const PvMenuEntry &entry : entries) {
        if (const auto *item = std::get_if<PvMenuItem>(&entry)) {
            names << item->label + (item->selected ? QStringLiteral("*") : QString());
            if (item->label == QLatin1String("Conseil Dupont"))
                pickOther = item->onTap;
        }
    }
    EXPECT_EQ(names, QStringList({QStringLiteral("Menuiserie Dupont*"), QStringLiteral("Conseil Dupont"),
                                  QStringLiteral("Nouvelle entreprise"), QStringLiteral("Paramètres de l'entreprise")}));
    ASSERT_TRUE(pickOther);
    pickOther();
    ASSERT_TRUE(test::TaskRunner::waitUntil([&] { return router->currentLocation() == QLatin1String("/dashboard"); }));
    EXPECT_EQ(shell->currentShopId(), 43);
}

// The frame with its sidebar, in both themes and widths, open and folded,
// with a flyout, for review.
TEST_F(AppSidebarTest, Shots)
{
    for (bool dark : {false, true}) {
        PvThemeHost::instance().apply(dark);
        const QString theme = dark ? QStringLiteral("dark") : QStringLiteral("light");
        if (!shell->sidebarExpanded())
            shell->toggleSidebar();
        for (const QSize &size : {QSize(1280, 800), QSize(390, 844)}) {
            resizeTo(size);
            if (size.width() < 600)
                frame->openDrawer(true);
            shoot(QStringLiteral("sidebar_expanded_%1_%2").arg(theme, size.width() > 600 ? QStringLiteral("wide")
                                                                                          : QStringLiteral("narrow")));
            frame->openDrawer(false);
        }
        resizeTo(QSize(1280, 800));
        collapse();
        shoot(QStringLiteral("sidebar_collapsed_%1_wide").arg(theme));
        sidebar->flyouts().show(QStringLiteral("catalogue"), std::nullopt, true);
        shoot(QStringLiteral("sidebar_flyout_%1_wide").arg(theme));
        sidebar->flyouts().remove();
        shell->toggleSidebar();
        for (int i = 0; i < 30; ++i)
            advance(16ms);
        sidebar->openUserMenu();
        shoot(QStringLiteral("sidebar_user_menu_%1_wide").arg(theme));
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        if (QWidget *focus = QApplication::focusWidget())
            QApplication::sendEvent(focus, &escape);
        QApplication::processEvents();
    }
}

// The phone plus menu over the same tree: the dashboard first, the menu's
// own entries, large-screen pages left out; the suggested dock until the user
// chose one; a tile opens its page. Shots at 390x844 in both themes.
TEST_F(AppSidebarTest, PlusMenuTilesDockAndShots)
{
    PlusMenuOrderStore::instance().setPreferenceStore(prefs.get());
    QStringList went;
    PlusMenuPage page(*shell, {[&](const QString &l) { went << l; }, {}});
    page.resize(390, 844);
    page.show();
    ASSERT_TRUE(test::TaskRunner::waitUntil([&] { return !page.dock().isEmpty(); }));
    EXPECT_EQ(page.dock(), QStringList({QStringLiteral("dashboard"), QStringLiteral("documents"),
                                        QStringLiteral("transactions"), QStringLiteral("scan")}));
    EXPECT_TRUE(page.currentOrder().startsWith(QStringLiteral("scan")));
    EXPECT_FALSE(page.currentOrder().contains(QStringLiteral("fixed-charges")));
    EXPECT_FALSE(page.currentOrder().contains(QStringLiteral("dashboard")));
    QWidget *customers = pvFindTourTarget(&page, QStringLiteral("plus.customers"));
    ASSERT_NE(customers, nullptr);
    QTest::mouseClick(customers, Qt::LeftButton);
    // A parent tile opens nothing by itself; a leaf opens its page.
    EXPECT_TRUE(went.isEmpty());
    QTest::mouseClick(pvFindTourTarget(&page, QStringLiteral("plus.suppliers")), Qt::LeftButton);
    EXPECT_EQ(went, QStringList({QStringLiteral("/suppliers")}));
    EXPECT_TRUE(PlusNav::instance().isPushed(QStringLiteral("/suppliers")));
    // The menu's own notifications entry opens the notifications page.
    QWidget *notifications = pvFindTourTarget(&page, QStringLiteral("plus.notifications"));
    ASSERT_NE(notifications, nullptr);
    QTest::mouseClick(notifications, Qt::LeftButton);
    EXPECT_EQ(went.value(1), QStringLiteral("/notifications"));
    EXPECT_TRUE(PlusNav::instance().isPushed(QStringLiteral("/notifications")));
    QDir().mkpath(QStringLiteral("shots"));
    for (bool dark : {false, true}) {
        PvThemeHost::instance().apply(dark);
        QApplication::processEvents();
        EXPECT_TRUE(page.grab().toImage().save(
            QStringLiteral("shots/plus_menu_%1_narrow.png").arg(dark ? QStringLiteral("dark") : QStringLiteral("light"))));
    }
}

// A tile with children opens a sheet of them in the catalogue's order and the
// menu stays; a child then closes the sheet and the menu and opens its page.
TEST_F(AppSidebarTest, PlusMenuParentOpensItsChildrenSheet)
{
    PlusMenuOrderStore::instance().setPreferenceStore(prefs.get());
    QStringList went;
    int closes = 0;
    QWidget window;
    window.resize(390, 844);
    auto *layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *page = new PlusMenuPage(*shell, {[&](const QString &l) { went << l; }, [&] { ++closes; }});
    layout->addWidget(page);
    window.show();
    ASSERT_TRUE(test::TaskRunner::waitUntil([&] { return !page->dock().isEmpty(); }));
    std::optional<SidebarNode> parent;
    for (const SidebarNode *node : shell->tree().model()->allNodes())
        if (node->slug == QLatin1String("customers"))
            parent = *node;
    ASSERT_TRUE(parent && parent->hasChildren());
    QTest::mouseClick(pvFindTourTarget(page, QStringLiteral("plus.customers")), Qt::LeftButton);
    QApplication::processEvents();
    PvOverlayEntry *sheet = PvOverlayHost::of(&window)->top();
    ASSERT_NE(sheet, nullptr);
    QWidget *grid = sheet->findChild<QWidget *>(QStringLiteral("pv-plus-sub"));
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(closes, 0);
    EXPECT_TRUE(went.isEmpty());
    for (const SidebarNode &child : parent->children) {
        SCOPED_TRACE(child.slug.toStdString());
        EXPECT_NE(pvFindTourTarget(grid, QStringLiteral("plus.") + child.slug), nullptr);
    }
    for (int i = 0; i < 30; ++i)
        advance(16ms);
    QDir().mkpath(QStringLiteral("shots"));
    EXPECT_TRUE(window.grab().toImage().save(QStringLiteral("shots/plus_menu_sheet_light_narrow.png")));
    const SidebarNode first = parent->children.first();
    ASSERT_TRUE(first.route.has_value());
    QTest::mouseClick(pvFindTourTarget(grid, QStringLiteral("plus.") + first.slug), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(sheet->isClosed());
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(went, QStringList{*first.route});
}

// The company block shows the company's stored icon (a web address on the
// web base, fetched without the token) in place of the initials.
TEST_F(AppSidebarTest, ShopBlockShowsTheStoredIcon)
{
    const QUrl previous = WebAddresses::webBase();
    ASSERT_TRUE(WebAddresses::setWebBase(WebAddresses::webBaseOfApi(QUrl(client->baseUrl()))));
    auto *block = static_cast<SidebarAccountBlock *>(sidebar->shopBlock());
    EXPECT_EQ(block->picture(), nullptr);
    (*server.user(userId))["shops"][0]["icon_url"] = "/shops/42/icon.png";
    test::runTask(shell->refresh());
    QApplication::processEvents();
    ASSERT_NE(block->picture(), nullptr);
    const QString expected = WebAddresses::webBase().toString() + QStringLiteral("/storage/shops/42/icon.png");
    EXPECT_EQ(static_cast<ShopIconBox *>(block->picture())->logo()->key(), expected);
    WebAddresses::setWebBase(previous);
}

// Edit mode of the plus menu: a long press lifts a tile and enters edit mode;
// sliding it over a tile of its grid moves it there at once; letting it go on
// a full dock is refused with an announcement; "OK" saves the order, which a
// fresh store reads back.
// In edit mode the tiles rock, neighbours in opposite phase, and stop when
// it ends; a refused fifth favourite shakes the dock with swings that fade;
// a moved tile glides to its new place.
TEST_F(AppSidebarTest, PlusMenuEditModeWigglesGlidesAndTheFullDockShakes)
{
    PlusMenuOrderStore::instance().setPreferenceStore(prefs.get());
    PlusMenuPage page(*shell, {[](const QString &) {}, {}});
    page.resize(390, 844);
    page.show();
    ASSERT_TRUE(test::TaskRunner::waitUntil([&] { return !page.dock().isEmpty(); }));
    ASSERT_EQ(page.dock().size(), PlusMenuOrderStore::kDockCapacity);
    QStringList grid;
    for (const QStringList &slugs : page.gridSlugs())
        if (slugs.size() >= 2 && !slugs.contains(QStringLiteral("dashboard")))
            grid = slugs;
    ASSERT_GE(grid.size(), 2);
    EXPECT_EQ(page.tileAngle(grid[0]), 0.0);
    page.editor().startEdit();
    QApplication::processEvents();
    // A quarter of the 280 ms period: the largest lean, opposite neighbours.
    advance(70ms);
    const qreal first = page.tileAngle(grid[0]);
    const qreal second = page.tileAngle(grid[1]);
    EXPECT_NEAR(std::abs(first), 0.026, 0.006);
    EXPECT_LT(first * second, 0);

    const int rest = page.dockBar()->x();
    QString outside;
    for (const QString &slug : grid)
        if (!page.dock().contains(slug))
            outside = slug;
    ASSERT_FALSE(outside.isEmpty());
    EXPECT_FALSE(page.editor().dockAdd(outside));
    // Three swings that fade: right, then left, small near the end, at rest after.
    const struct
    {
        int at;
        qreal low, high;
    } rows[] = {{35, 4.0, 9.0}, {105, -9.0, -2.0}, {330, -3.0, 3.0}, {440, 0.0, 0.0}};
    int elapsed = 0;
    for (const auto &row : rows) {
        SCOPED_TRACE(row.at);
        // Frame by frame, as the display would drive it.
        while (elapsed < row.at) {
            advance(5ms);
            elapsed += 5;
        }
        EXPECT_GE(page.dockShift(), row.low);
        EXPECT_LE(page.dockShift(), row.high);
        EXPECT_NEAR(page.dockBar()->x() - rest, page.dockShift(), 1.0);
    }
    // A tile moved in the grid jumps to its new place and glides the rest of
    // the way in 220 ms, ending exactly there.
    const QString moved = grid.last();
    page.editor().move(moved, grid.first());
    QApplication::processEvents();
    const QPointF start = page.tileGlide(moved);
    EXPECT_GT(start.manhattanLength(), 40);
    qreal before = start.manhattanLength();
    for (int ms = 0; ms < 200; ms += 20) {
        advance(20ms);
        const qreal now = page.tileGlide(moved).manhattanLength();
        EXPECT_LE(now, before + 0.01) << ms;
        before = now;
    }
    advance(40ms);
    EXPECT_EQ(page.tileGlide(moved), QPointF());
    page.editor().finish();
    QApplication::processEvents();
    advance(16ms);
    EXPECT_EQ(page.tileAngle(grid[0]), 0.0);
}

// Screen-reader users get the same edits as actions on the tiles: enter edit
// mode, move a tile, take a favourite out of the dock and put one back, "OK".
TEST_F(AppSidebarTest, PlusMenuTilesOfferTheEditsAsAccessibilityActions)
{
    PlusMenuOrderStore::instance().setPreferenceStore(prefs.get());
    PlusMenuPage page(*shell, {[](const QString &) {}, {}});
    page.resize(390, 844);
    page.show();
    ASSERT_TRUE(test::TaskRunner::waitUntil([&] { return !page.dock().isEmpty(); }));
    QStringList grid;
    for (const QStringList &slugs : page.gridSlugs())
        if (slugs.size() >= 3 && !slugs.contains(QStringLiteral("dashboard")))
            grid = slugs;
    ASSERT_GE(grid.size(), 3);
    const auto actionsOf = [&page](const QString &slug, bool inDock) -> QStringList {
        for (QWidget *tile : page.findChildren<QWidget *>()) {
            if (pvTourTargetOf(tile) != QStringLiteral("plus.") + slug)
                continue;
            const bool docked = tile->parentWidget() == page.dockBar();
            if (docked != inDock)
                continue;
            QAccessibleInterface *a = QAccessible::queryAccessibleInterface(tile);
            return a && a->actionInterface() ? a->actionInterface()->actionNames() : QStringList();
        }
        return {QStringLiteral("<no tile>")};
    };
    const auto run = [&page](const QString &slug, bool inDock, const QString &action) {
        for (QWidget *tile : page.findChildren<QWidget *>()) {
            if (pvTourTargetOf(tile) == QStringLiteral("plus.") + slug && (tile->parentWidget() == page.dockBar()) == inDock) {
                QAccessible::queryAccessibleInterface(tile)->actionInterface()->doAction(action);
                QApplication::processEvents();
                return;
            }
        }
        ADD_FAILURE() << "no tile " << slug.toStdString();
    };
    const QString second = grid[1];
    const QStringList browsing = actionsOf(second, false);
    EXPECT_TRUE(browsing.contains(QStringLiteral("Modifier l'ordre des icônes")));
    EXPECT_FALSE(browsing.contains(QStringLiteral("Déplacer vers la gauche")));
    run(second, false, QStringLiteral("Modifier l'ordre des icônes"));
    ASSERT_TRUE(page.editor().editing());
    const QStringList editing = actionsOf(second, false);
    for (const char *expected : {"Déplacer vers la gauche", "Déplacer vers la droite", "OK"}) {
        SCOPED_TRACE(expected);
        EXPECT_TRUE(editing.contains(QString::fromUtf8(expected)));
    }
    EXPECT_FALSE(editing.contains(QStringLiteral("Modifier l'ordre des icônes")));
    run(second, false, QStringLiteral("Déplacer vers la gauche"));
    EXPECT_LT(page.editor().order().indexOf(second), page.editor().order().indexOf(grid[0]));

    const QString favourite = page.editor().dock().last();
    EXPECT_TRUE(actionsOf(favourite, true).contains(QStringLiteral("Retirer du dock")));
    EXPECT_FALSE(actionsOf(favourite, true).contains(QStringLiteral("Déplacer vers la droite")));
    run(favourite, true, QStringLiteral("Retirer du dock"));
    EXPECT_FALSE(page.editor().dock().contains(favourite));
    QString outside;
    for (const QString &slug : grid)
        if (!page.editor().dock().contains(slug))
            outside = slug;
    ASSERT_FALSE(outside.isEmpty());
    EXPECT_TRUE(actionsOf(outside, false).contains(QStringLiteral("Ajouter au dock")));
    run(outside, false, QStringLiteral("Ajouter au dock"));
    EXPECT_EQ(page.editor().dock().last(), outside);
    run(outside, false, QStringLiteral("OK"));
    EXPECT_FALSE(page.editor().editing());
    EXPECT_EQ(page.dock().last(), outside);
}

TEST_F(AppSidebarTest, PlusMenuEditModeDragsAndSaves)
{
    PlusMenuOrderStore::instance().setPreferenceStore(prefs.get());
    PlusMenuPage page(*shell, {[](const QString &) {}, {}});
    page.resize(390, 844);
    page.show();
    ASSERT_TRUE(test::TaskRunner::waitUntil([&] { return !page.dock().isEmpty(); }));
    ASSERT_EQ(page.dock().size(), PlusMenuOrderStore::kDockCapacity);
    QStringList grid;
    for (const QStringList &slugs : page.gridSlugs()) {
        if (slugs.size() >= 3 && !slugs.contains(QStringLiteral("dashboard")))
            grid = slugs;
    }
    ASSERT_GE(grid.size(), 3);
    const QString dragged = grid.last();
    const QString target = grid.first();
    QWidget *tile = pvFindTourTarget(&page, QStringLiteral("plus.") + dragged);
    QWidget *over = pvFindTourTarget(&page, QStringLiteral("plus.") + target);
    ASSERT_NE(tile, nullptr);
    ASSERT_NE(over, nullptr);
    auto finger = [&](QEvent::Type type, QPoint global) {
        const QPointF local = tile->mapFromGlobal(global);
        QMouseEvent event(type, local, global, Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(tile, &event);
        QApplication::processEvents();
    };
    const QPoint start = tile->mapToGlobal(tile->rect().center());
    finger(QEvent::MouseButtonPress, start);
    advance(499ms);
    EXPECT_FALSE(page.editor().editing()) << "a press shorter than 500 ms is a tap";
    advance(1ms);
    ASSERT_TRUE(page.editor().editing());
    EXPECT_TRUE(page.doneButton()->isVisible());
    EXPECT_TRUE(page.resetButton()->isVisible());
    finger(QEvent::MouseMove, over->mapToGlobal(over->rect().center()));
    QStringList moved = grid;
    moved.move(moved.size() - 1, 0);
    EXPECT_TRUE(page.gridSlugs().contains(moved)) << "the grid reflows while the finger is down";
    // Let go on the full dock: refused and announced.
    finger(QEvent::MouseButtonRelease, page.dockBar()->mapToGlobal(page.dockBar()->rect().center()));
    EXPECT_EQ(page.dock().size(), PlusMenuOrderStore::kDockCapacity);
    ASSERT_FALSE(page.announcements().isEmpty());
    EXPECT_EQ(page.announcements().last(), QStringLiteral("Le dock est plein (4 apps maximum)"));
    QDir().mkpath(QStringLiteral("shots"));
    for (bool dark : {false, true}) {
        PvThemeHost::instance().apply(dark);
        QApplication::processEvents();
        EXPECT_TRUE(page.grab().toImage().save(
            QStringLiteral("shots/plus_menu_edit_%1_narrow.png").arg(dark ? QStringLiteral("dark") : QStringLiteral("light"))));
    }
    PvThemeHost::instance().apply(false);
    // "OK" leaves and saves.
    static_cast<QAbstractButton *>(page.doneButton())->click();
    QApplication::processEvents();
    EXPECT_FALSE(page.editor().editing());
    EXPECT_FALSE(page.doneButton()->isVisible());
    ASSERT_TRUE(test::TaskRunner::waitUntil([&] {
        PlusMenuOrderStore fresh(prefs.get());
        const auto user = shell->profile() ? std::optional<qint64>(shell->profile()->user.id) : std::nullopt;
        const std::optional<QStringList> read = test::runTask(fresh.load(user, shell->currentShopId()));
        return read && read->indexOf(dragged) < read->indexOf(target);
    }));
}

} // namespace
} // namespace pv
