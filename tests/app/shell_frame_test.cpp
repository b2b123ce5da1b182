#include "app/routing/router.h"
#include "app/shell/app_shell.h"
#include "app/shell/page_host.h"
#include "app/shell/shell_page_transition.h"
#include "shell_controller_fixture.h"
#include "theme/pv_theme_host.h"
#include "ui/navigation/page_registry.h"

#include <QApplication>
#include <QDir>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace pv {
namespace {

using namespace std::chrono_literals;

class ShellFrame : public test::ShellControllerFixture
{
protected:
    void SetUp() override
    {
        ShellControllerFixture::SetUp();
        start();
        router = std::make_unique<Router>([](const QString &) { return std::optional<QString>(); });
        router->go(QStringLiteral("/customers"));
        frame = std::make_unique<AppShell>(*shell, new PageHost(*router, registry));
    }
    void TearDown() override
    {
        frame.reset();
        router.reset();
        ShellControllerFixture::TearDown();
    }
    void resizeTo(const QSize &size)
    {
        frame->resize(size);
        frame->show();
        QApplication::processEvents();
        test::FakeClock::settle();
    }
    // Lets the entry run to its end on the fake clock.
    void finishEntry()
    {
        QApplication::processEvents();
        clock.advance(ShellPageTransition::kHoldMs * 1ms);
        for (int i = 0; i < 20; ++i)
            clock.advance(16ms);
        QApplication::processEvents();
    }

    PageRegistry registry;
    std::unique_ptr<Router> router;
    std::unique_ptr<AppShell> frame;
};

// The layout follows the width; the page and the sidebar slot are the same
// widgets in every layout and none of them is ever destroyed.
TEST_F(ShellFrame, LayoutByWidth)
{
    QWidget *page = frame->page();
    QWidget *slot = frame->sidebarSlot();
    QSignalSpy pageGone(page, &QObject::destroyed);
    QSignalSpy slotGone(slot, &QObject::destroyed);
    struct Row
    {
        int width;
        bool narrow, overlay, phone;
        int slotWidth;   // in the row (the placeholder in the overlay layout)
        bool placeholder;
    };
    const Row rows[] = {
        {1280, false, false, false, 266, false},
        {1100, true, false, false, 90, false},
        {1000, true, true, false, 90, true},
        {700, false, false, true, 0, false},
        {1280, false, false, false, 266, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.width);
        resizeTo(QSize(row.width, 800));
        EXPECT_EQ(frame->layout().frame == ShellLayout::Frame::phone, row.phone);
        EXPECT_EQ(frame->page(), page);
        EXPECT_EQ(frame->sidebarSlot(), slot);
        EXPECT_EQ(page->parentWidget(), frame->content());
        EXPECT_TRUE(page->isVisible());
        EXPECT_EQ(frame->placeholder()->isVisible(), row.placeholder);
        EXPECT_FALSE(frame->scrim()->isVisible());
        if (row.phone) {
            EXPECT_EQ(slot->parentWidget(), frame->drawer());
            EXPECT_FALSE(slot->isVisible());
            EXPECT_EQ(frame->content()->geometry(), frame->rect());
            continue;
        }
        EXPECT_EQ(shell->sidebarNarrow(), row.narrow);
        EXPECT_EQ(shell->sidebarOverlay(), row.overlay);
        EXPECT_EQ(slot->parentWidget(), frame.get());
        EXPECT_TRUE(slot->isVisible());
        EXPECT_EQ(frame->content()->x(), row.slotWidth);
        EXPECT_EQ(frame->content()->y(), ShellLayout::kTopStrip);
        EXPECT_EQ(frame->content()->width(), row.width - row.slotWidth);
        if (!row.overlay) {
            EXPECT_EQ(slot->width(), row.slotWidth);
        }
    }
    EXPECT_EQ(pageGone.count(), 0);
    EXPECT_EQ(slotGone.count(), 0);
}

// Below 1024 pixels the open sidebar lies over a scrim; a click on the scrim
// closes it and the content never moves.
TEST_F(ShellFrame, OverlayScrimClosesTheSidebar)
{
    resizeTo(QSize(1000, 800));
    ASSERT_FALSE(shell->sidebarExpanded());
    const QRect content = frame->content()->geometry();
    shell->toggleSidebar();
    QApplication::processEvents();
    EXPECT_TRUE(frame->scrim()->isVisible());
    EXPECT_EQ(frame->sidebarSlot()->width(), ShellLayout::kSidebarExpanded);
    EXPECT_EQ(frame->content()->geometry(), content);
    QTest::mouseClick(frame->scrim(), Qt::LeftButton, {}, QPoint(900, 400));
    QApplication::processEvents();
    EXPECT_FALSE(shell->sidebarExpanded());
    EXPECT_FALSE(frame->scrim()->isVisible());
    EXPECT_EQ(frame->sidebarSlot()->width(), ShellLayout::kSidebarCollapsed);
}

// The entry replays for a new path and after a company switch, never for the
// same path again (a new query alone is the same page); the veil holds and
// eats input until 350 ms after the change, then is gone.
TEST_F(ShellFrame, TransitionReplaysOnNewKeyOnly)
{
    resizeTo(QSize(1280, 800));
    finishEntry();
    ShellPageTransition *transition = frame->transition();
    EXPECT_FALSE(transition->veilShown());
    struct Row
    {
        const char *what;
        std::function<void()> act;
        bool replays;
    };
    const Row rows[] = {
        {"same location", [this] { router->go(QStringLiteral("/customers")); }, false},
        {"same path, other query", [this] { router->go(QStringLiteral("/customers?search=a")); }, false},
        {"other path", [this] { router->go(QStringLiteral("/products")); }, true},
        {"company switch", [this] { test::runTask(shell->switchShop(43)); }, true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        const int before = transition->entries();
        const QString keyBefore = transition->key();
        row.act();
        QApplication::processEvents();
        EXPECT_EQ(transition->entries(), before + (row.replays ? 1 : 0));
        EXPECT_EQ(transition->veilShown(), row.replays);
        EXPECT_EQ(transition->key() != keyBefore, row.replays);
        if (!row.replays)
            continue;
        EXPECT_EQ(transition->key(), frame->transitionKey());
        EXPECT_FALSE(transition->testAttribute(Qt::WA_TransparentForMouseEvents));
        clock.advance(340ms);
        EXPECT_EQ(transition->value(), 0.0);
        EXPECT_TRUE(transition->veilShown());
        finishEntry();
        EXPECT_FALSE(transition->veilShown());
    }
    EXPECT_TRUE(transition->key().startsWith(QStringLiteral("/products#")));
}

// The frame in both themes and widths, for review.
TEST_F(ShellFrame, Shots)
{
    QDir().mkpath(QStringLiteral("shots"));
    for (bool dark : {false, true}) {
        PvThemeHost::instance().apply(dark);
        for (const QSize &size : {QSize(1280, 800), QSize(390, 844)}) {
            SCOPED_TRACE(std::to_string(size.width()) + (dark ? " dark" : " light"));
            resizeTo(size);
            finishEntry();
            const QImage shot = frame->grab().toImage();
            EXPECT_FALSE(frame->transition()->veilShown());
            EXPECT_TRUE(shot.save(QStringLiteral("shots/shell_frame_%1_%2.png")
                                      .arg(dark ? QStringLiteral("dark") : QStringLiteral("light"),
                                           size.width() > 600 ? QStringLiteral("wide") : QStringLiteral("narrow"))));
        }
    }
    PvThemeHost::instance().apply(false);
}

// The strip above the framed pages (the demo banner): built compact on
// phones and wide elsewhere, with its margins, hidden while the shell is
// immersive except on phones, gone when the factory answers none.
TEST_F(ShellFrame, TopBannerAboveThePage)
{
    bool wanted = true;
    QList<bool> builds;
    frame->setTopBannerFactory([&wanted, &builds](bool compact, QWidget *parent) -> QWidget * {
        builds << compact;
        if (!wanted)
            return nullptr;
        auto *strip = new QWidget(parent);
        strip->setFixedHeight(40);
        return strip;
    });
    const struct
    {
        int width;
        bool immersive;
        bool shown;
        int left, top, pageTop;
        bool compact;
    } rows[] = {
        {1280, false, true, 24, 12, 64, false},
        {1280, true, false, 0, 0, 0, false},
        {700, true, true, 16, 8, 48, true},
        {700, false, true, 16, 8, 48, true},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.width + (row.immersive ? 10000 : 0));
        shell->setImmersive(row.immersive);
        resizeTo(QSize(row.width, 800));
        QWidget *banner = frame->topBanner();
        ASSERT_TRUE(banner);
        EXPECT_EQ(builds.last(), row.compact);
        EXPECT_EQ(banner->isVisible(), row.shown);
        EXPECT_EQ(frame->page()->geometry().top(), row.pageTop);
        if (row.shown) {
            EXPECT_EQ(banner->geometry().left(), row.left);
            EXPECT_EQ(banner->geometry().top(), row.top);
            EXPECT_EQ(banner->geometry().right(), frame->content()->width() - row.left - 1);
        }
    }
    shell->setImmersive(false);
    wanted = false;
    frame->refreshTopBanner();
    EXPECT_FALSE(frame->topBanner());
    EXPECT_EQ(frame->page()->geometry().top(), 0);
}

} // namespace
} // namespace pv
