#include "component_test_support.h"

#include "support/fake_clock.h"
#include "ui/components/count_up.h"
#include "ui/components/full_window_modal.h"
#include "ui/components/period_button.h"
#include "ui/components/toggles.h"

#include <QLabel>
#include <QLayout>

namespace pv::test {
namespace {

using namespace std::chrono_literals;

class MotionTest : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        PvMotion::setReduced(false);
    }
    void TearDown() override
    {
        PvMotion::setReduced(true);
        WindowTest::TearDown();
    }
    FakeClock clock;
};

TEST_F(MotionTest, CountUpRunsToTheExactTargetAndRestartsFromTheShownNumber)
{
    std::vector<double> seen;
    auto *count = new PvCountUp(150, [&](double v) {
        seen.push_back(v);
        return QString::number(v, 'f', 2);
    }, PvText::sm(), 900, Qt::AlignLeft, window.get());
    EXPECT_EQ(count->text(), QStringLiteral("0.00"));
    clock.advance(450ms);
    const double mid = QStringView(count->text()).toDouble();
    EXPECT_GT(mid, 75); // ease-out: past the middle at half time
    EXPECT_LT(mid, 150);
    clock.advance(500ms);
    EXPECT_EQ(count->text(), QStringLiteral("150.00"));

    count->setValue(100);
    clock.advance(16ms);
    EXPECT_GT(QStringView(count->text()).toDouble(), 100);
    clock.advance(1s);
    EXPECT_EQ(count->text(), QStringLiteral("100.00"));

    PvAnimatedValue negative(-40, 900);
    clock.advance(1s);
    EXPECT_EQ(negative.current(), -40);
    PvAnimatedValue instant(70, 900, 0, true);
    EXPECT_EQ(instant.current(), 70);
}

TEST_F(MotionTest, RevealWaitsForItsDelayUnlessMotionIsReduced)
{
    EXPECT_EQ(PvReveal::stagger(3), 120);
    EXPECT_EQ(PvReveal::stagger(3, 25), 75);
    auto *reveal = new PvReveal(new QLabel(QStringLiteral("x")), 120, 260, 8, window.get());
    clock.advance(100ms);
    EXPECT_EQ(reveal->progress(), 0);
    clock.advance(400ms);
    EXPECT_EQ(reveal->progress(), 1);

    PvMotion::setReduced(true);
    PvReveal at_once(new QLabel(QStringLiteral("y")), 480);
    EXPECT_EQ(at_once.progress(), 1);
    PvAnimatedValue value(50, 900);
    EXPECT_EQ(value.current(), 50);
}

class ButtonsTest : public WindowTest
{
};

TEST_F(ButtonsTest, SquareIconButtonFocusLookAndKeys)
{
    int taps = 0;
    auto *button = new PvSquareIconButton(PvIcons::search, QStringLiteral("Rechercher..."), [&] { ++taps; }, 40, window.get());
    button->show();
    EXPECT_EQ(button->radius(), 12);
    EXPECT_EQ(button->iconSize(), 15);
    button->clearFocus();
    QEvent leave(QEvent::Leave); // the pointer is elsewhere
    QApplication::sendEvent(button, &leave);
    settle();
    EXPECT_FALSE(button->isActiveLook());
    button->setFocus();
    settle();
    EXPECT_TRUE(button->isActiveLook());
    key(Qt::Key_Return);
    key(Qt::Key_Space);
    EXPECT_EQ(taps, 2);
    PvSquareIconButton idle(PvIcons::search, QStringLiteral("Rechercher..."), nullptr, 58);
    EXPECT_EQ(idle.radius(), 14);
    EXPECT_EQ(idle.focusPolicy(), Qt::NoFocus);
}

TEST_F(ButtonsTest, SelectCardTapsOnlyWhenEnabled)
{
    int taps = 0;
    auto *card = new PvSelectCard(QStringLiteral("Facture"), false, {.onTap = [&] { ++taps; }}, window.get());
    card->resize(card->sizeHint());
    card->show();
    click(card);
    auto *disabled = new PvSelectCard(QStringLiteral("Devis"), true, {.onTap = [&] { ++taps; }, .enabled = false}, window.get());
    disabled->resize(disabled->sizeHint());
    disabled->move(0, 100);
    disabled->show();
    click(disabled);
    EXPECT_EQ(taps, 1);
}

TEST_F(ButtonsTest, HeroModalButtonsCloseWithTrueOrFalse)
{
    PvHeroModalOptions options;
    options.icon = PvIcons::add;
    options.title = QStringLiteral("Connecter la banque");
    options.primaryLabel = QStringLiteral("Continuer");
    options.dismissLabel = QStringLiteral("Plus tard");
    options.features = {{PvIcons::check, QStringLiteral("Sûr"), QStringLiteral("Chiffré")}};
    auto yes = capture(PvHeroModal::show(window.get(), options));
    click(top()->findChild<QWidget *>(QStringLiteral("pvHeroPrimary")));
    ASSERT_EQ(yes->completions, 1);
    EXPECT_EQ(yes->value->value(), QVariant(true));
    auto later = capture(PvHeroModal::show(window.get(), options));
    click(top()->findChild<QWidget *>(QStringLiteral("pvHeroDismiss")));
    EXPECT_EQ(later->value->value(), QVariant(false));
}

TEST_F(ButtonsTest, FullWindowFrameFollowsFullScreen)
{
    EXPECT_FALSE(pvUseFullWindowModal((resize(767, 800), window.get())));
    EXPECT_TRUE(pvUseFullWindowModal((resize(768, 800), window.get())));
    auto result = capture(showPvFullWindowModal(window.get(), [] { return new QLabel(QStringLiteral("aperçu")); },
                                                QStringLiteral("file-preview")));
    auto *frame = top()->findChild<PvFullWindowFrame *>();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(top()->objectName(), QStringLiteral("file-preview"));
    EXPECT_EQ(frame->topInset(), 28);
    PvWindowFullScreen::instance().set(true);
    EXPECT_EQ(frame->topInset(), 0);
    EXPECT_EQ(frame->layout()->contentsMargins().top(), 0);
    PvWindowFullScreen::instance().set(false);
    EXPECT_EQ(frame->layout()->contentsMargins().top(), 28);
    // A page, not a dialog: Escape leaves it open, its content closes it.
    key(Qt::Key_Escape);
    EXPECT_EQ(result->completions, 0);
    PvOverlayEntry::popFrom(frame, QVariant(true));
    settle();
    EXPECT_EQ(result->completions, 1);
    EXPECT_TRUE(result->value->has_value());
}

TEST_F(ButtonsTest, PeriodButtonOffersEveryPresetAndGoesCompactOnPhones)
{
    EXPECT_TRUE(PvPeriodButton::presets().contains(PvDatePreset::thisQuarter));
    EXPECT_EQ(PvPeriodButton::presets().size(), 8);
    EXPECT_FALSE(PvPeriodButton::presets().contains(PvDatePreset::custom));

    auto *automatic = new PvPeriodButton(std::nullopt, [](PvOptionalRange, PvDatePreset) {}, {}, window.get());
    auto *full = new PvPeriodButton(std::nullopt, [](PvOptionalRange, PvDatePreset) {}, {.compact = false}, window.get());
    automatic->show();
    full->show();
    settle();
    EXPECT_FALSE(automatic->isCompact()); // 1200 wide
    EXPECT_EQ(automatic->button()->buttonHeight(), 58);
    resize(767, 800);
    EXPECT_TRUE(automatic->isCompact());
    EXPECT_FALSE(full->isCompact());
    resize(768, 800);
    EXPECT_FALSE(automatic->isCompact());
}

} // namespace
} // namespace pv::test
