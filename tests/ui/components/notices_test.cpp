#include "component_test_support.h"

#include "support/fake_clock.h"
#include "ui/components/badge.h"
#include "ui/components/empty_state.h"
#include "ui/components/loaders.h"
#include "ui/components/toast.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <stdexcept>

namespace pv::test {
namespace {

class NoticesTest : public WindowTest
{
};

TEST_F(NoticesTest, FloatingNoticeRunsItsCallbacksAndStaysInTheCorner)
{
    int primary = 0, secondary = 0, closed = 0;
    PvFloatingNoticeOptions o;
    o.eyebrow = QStringLiteral("Banque");
    o.title = QStringLiteral("Compte bancaire manquant");
    o.message = QStringLiteral("Ajoutez un compte.");
    o.icon = PvIcons::infoOutline;
    o.primaryLabel = QStringLiteral("Ajouter");
    o.onPrimary = [&] { ++primary; };
    o.secondaryLabel = QStringLiteral("Plus tard");
    o.onSecondary = [&] { ++secondary; };
    o.onClose = [&] { ++closed; };
    auto *notice = PvFloatingNotice::positioned(new PvFloatingNotice(o), window.get());
    settle();
    EXPECT_EQ(notice->width(), 360);
    EXPECT_EQ(notice->geometry().right() + 1, window->width() - 20);
    EXPECT_EQ(notice->geometry().bottom() + 1, window->height() - 20);
    click(notice->findChild<QWidget *>(QStringLiteral("pvNoticePrimary")));
    click(notice->findChild<QWidget *>(QStringLiteral("pvNoticeSecondary")));
    click(notice->closeButton());
    EXPECT_EQ(std::tuple(primary, secondary, closed), std::tuple(1, 1, 1));

    resize(1000, 700);
    EXPECT_EQ(notice->geometry().right() + 1, 1000 - 20);
    EXPECT_EQ(notice->geometry().bottom() + 1, 700 - 20);

    // Without a secondary label there is no translucent button.
    o.secondaryLabel.clear();
    PvFloatingNotice bare(o);
    EXPECT_EQ(bare.findChild<QWidget *>(QStringLiteral("pvNoticeSecondary")), nullptr);
}

// A reload the test finishes (or fails) when it wants.
struct Gate
{
    PvOverlayResult<bool> open;
    int started = 0;
};

QCoro::Task<void> gatedReload(std::shared_ptr<Gate> gate)
{
    ++gate->started;
    const std::optional<bool> ok = co_await gate->open.wait();
    if (!ok.value_or(false))
        throw std::runtime_error("reload failed");
}

class RefreshTest : public WindowTest
{
protected:
    PvRefresh *make(std::shared_ptr<Gate> gate)
    {
        auto *list = new QScrollArea;
        auto *content = new QLabel(QStringLiteral("lignes"));
        content->setFixedHeight(2000);
        list->setWidget(content);
        auto *refresh = new PvRefresh([gate] { return gatedReload(gate); }, list, 0, 40, window.get());
        refresh->resize(400, 500);
        refresh->show();
        settle();
        return refresh;
    }
    static void wheel(QWidget *target, int dy)
    {
        QWheelEvent e(QPointF(50, 50), target->mapToGlobal(QPointF(50, 50)), QPoint(0, dy), QPoint(0, dy * 8 / 3),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(target, &e);
        settle();
    }
};

TEST_F(RefreshTest, PullingPastTheTopRefreshesOnceUntilTheReloadEnds)
{
    auto gate = std::make_shared<Gate>();
    PvRefresh *refresh = make(gate);
    auto *viewport = refresh->findChild<QScrollArea *>()->viewport();
    wheel(viewport, 40);
    EXPECT_EQ(gate->started, 0); // not far enough yet
    wheel(viewport, 50);
    EXPECT_EQ(gate->started, 1);
    EXPECT_TRUE(refresh->isRefreshing());
    EXPECT_GT(refresh->chipScale(), 0.5);
    wheel(viewport, 200); // a refresh runs: no second one
    EXPECT_EQ(gate->started, 1);
    gate->open.complete(true);
    settle();
    EXPECT_FALSE(refresh->isRefreshing());
    EXPECT_LT(refresh->chipScale(), 0.01);

    // Scrolled down, the same wheel only scrolls.
    auto *bar = refresh->findChild<QScrollArea *>()->verticalScrollBar();
    bar->setValue(300);
    wheel(viewport, 100);
    EXPECT_EQ(gate->started, 1);
}

TEST_F(RefreshTest, AFailingReloadEndsTheRefreshAndPassesTheErrorOn)
{
    auto gate = std::make_shared<Gate>();
    PvRefresh *refresh = make(gate);
    auto running = std::make_shared<Captured<bool>>();
    [](PvRefresh *r, std::shared_ptr<Captured<bool>> out) -> QCoro::Task<void> {
        try {
            auto running = r->refresh();
            co_await std::move(running);
            out->value = false;
        } catch (const std::runtime_error &) {
            out->value = true;
        }
        ++out->completions;
    }(refresh, running);
    EXPECT_TRUE(refresh->isRefreshing());
    gate->open.complete(false);
    settle();
    EXPECT_EQ(running->completions, 1);
    EXPECT_EQ(running->value, std::optional<bool>(true));
    EXPECT_FALSE(refresh->isRefreshing());
}

TEST_F(RefreshTest, APageClosedDuringTheReloadIsNotTouched)
{
    auto gate = std::make_shared<Gate>();
    PvRefresh *refresh = make(gate);
    auto running = std::make_shared<Captured<bool>>();
    [](PvRefresh *r, std::shared_ptr<Captured<bool>> out) -> QCoro::Task<void> {
        auto running = r->refresh();
        co_await std::move(running);
        out->value = true;
        ++out->completions;
    }(refresh, running);
    delete refresh;
    gate->open.complete(true);
    settle();
    EXPECT_EQ(running->completions, 1);
}

TEST(EmptyIllustration, PictureSizeFollowsTheArea)
{
    struct Case
    {
        qreal w, h;
        bool compact;
        qreal expected;
    };
    const Case cases[] = {
        {-1, -1, false, 170}, {-1, -1, true, 120},  // unbounded
        {300, -1, false, 132}, {1000, -1, false, 210}, // 44 % clamped to 110..210
        {100, -1, false, 110}, {300, -1, true, 102},   // 34 % in compact mode
        {400, 200, false, 84},                         // 42 % of a bounded height
        {400, 100, false, 64},                         // never below 64 for the height rule
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1x%2 %3").arg(c.w).arg(c.h).arg(c.compact).toStdString());
        EXPECT_NEAR(PvEmptyIllustration::artSizeFor(c.w, c.h, c.compact), c.expected, 0.01);
    }
    EXPECT_EQ(PvEmptyIllustration::artSizeFor(400, 100, false, 150.0), 150);
}

TEST_F(NoticesTest, IllustrationShrinksToLowAreasButNeverGrows)
{
    PvEmptyIllustrationOptions options;
    options.message = QStringLiteral("Ajoutez votre premier document pour commencer.");
    options.actionLabel = QStringLiteral("Ajouter");
    options.onAction = [] {};
    auto *block = new PvEmptyIllustration(QStringLiteral("assets/empty/documents.svg"), QStringLiteral("Aucun document"),
                                          options, window.get());
    ASSERT_TRUE(block->art()->isValid());
    block->show();
    // The lowest point any part of the block reaches inside the area.
    const auto bottom = [block] {
        int low = 0;
        for (QWidget *child : block->findChildren<QWidget *>())
            if (child->isVisible())
                low = std::max(low, child->mapTo(block, QPoint(0, child->height())).y());
        return low;
    };

    block->setGeometry(0, 0, 600, 300);
    QApplication::processEvents();
    EXPECT_LT(block->blockScale(), 1);
    EXPECT_LE(bottom(), 300);
    // Laid out for the width (not capped by the low height), then shrunk.
    EXPECT_NEAR(block->art()->width(), PvEmptyIllustration::artSizeFor(600, -1, false) * block->blockScale(), 1);

    block->setGeometry(0, 0, 600, 600);
    QApplication::processEvents();
    EXPECT_EQ(block->blockScale(), 1);
    EXPECT_EQ(block->art()->width(), qCeil(PvEmptyIllustration::artSizeFor(600, 600, false)));
    EXPECT_LE(bottom(), 600);
}

TEST_F(NoticesTest, ToastsAfterTheirWindowClosedStartAfresh)
{
    PvToast::discardAll();
    {
        QWidget other;
        other.resize(900, 600);
        other.show();
        settle();
        PvToast::show(&other, QStringLiteral("un"));
        PvToast::show(&other, QStringLiteral("deux"));
        ASSERT_EQ(PvToast::list().size(), 2u);
    }
    settle();
    // The old toasts went with their window; a new one stands alone and leaves on time.
    FakeClock clock;
    PvToast::show(window.get(), QStringLiteral("trois"));
    ASSERT_EQ(PvToast::list().size(), 1u);
    EXPECT_EQ(PvToast::list().front()->message, QStringLiteral("trois"));
    clock.advance(std::chrono::milliseconds(3000 + PvToast::kLeaveMs + 10));
    FakeClock::settle();
    settle();
    EXPECT_TRUE(PvToast::list().empty());
}

} // namespace
} // namespace pv::test
