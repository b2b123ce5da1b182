#include "component_test_support.h"

#include "support/fake_clock.h"
#include "ui/components/count_up.h"
#include "ui/components/popover.h"
#include "ui/components/modal.h"
#include "ui/components/button.h"
#include "ui/components/empty_state.h"
#include "ui/components/full_window_modal.h"
#include "ui/components/period_button.h"
#include "ui/components/toggles.h"

#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPointer>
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

// The picture enters over 700 ms, then floats on a 3200 ms loop; the SVG is
// drawn once and each frame only transforms it.
TEST_F(MotionTest, FloatingArtEntersThenFloatsWithoutRedrawingTheSvg)
{
    auto *art = new PvFloatingArt(QStringLiteral("assets/empty/customers.svg"), 170, window.get());
    ASSERT_TRUE(art->isValid());
    art->show();
    settle();
    EXPECT_TRUE(art->isFloating());
    clock.advance(350ms);
    EXPECT_NEAR(art->entrance(), 0.5, 0.05);
    (void)art->grab();
    clock.advance(400ms);
    EXPECT_EQ(art->entrance(), 1);

    const QPointF centre(85, 85);
    std::vector<QPointF> corners;
    for (int step = 0; step < 4; ++step) {
        clock.advance(400ms);
        (void)art->grab();
        corners.push_back(art->frameTransform().map(QPointF(-85, -85)));
        // Centred: the picture's centre moves only up and down, at most 6 px.
        const QPointF c = art->frameTransform().map(QPointF(0, 0));
        EXPECT_NEAR(c.x(), centre.x(), 0.01);
        EXPECT_LE(std::abs(c.y() - centre.y()), 6.01);
    }
    EXPECT_NE(corners[0], corners[1]);
    EXPECT_NE(corners[1], corners[2]);
    EXPECT_EQ(art->pictureRenders(), 1);
    // A new size draws the picture again, once.
    art->setSide(120);
    (void)art->grab();
    clock.advance(100ms);
    (void)art->grab();
    EXPECT_EQ(art->pictureRenders(), 2);

    // Reduced motion: full size at once, standing still.
    PvMotion::setReduced(true);
    EXPECT_FALSE(art->isFloating());
    EXPECT_EQ(art->floatPhase(), 0);
    const QTransform still = art->frameTransform();
    clock.advance(800ms);
    EXPECT_EQ(art->frameTransform(), still);
    EXPECT_NEAR(still.m11(), 1.0, 1e-3);
    EXPECT_NEAR(still.m12(), std::sin(0.8) * 0.025, 1e-3);

    PvFloatingArt calm(QStringLiteral("assets/empty/bank.svg"), 100);
    calm.show();
    settle();
    EXPECT_EQ(calm.entrance(), 1);
    EXPECT_FALSE(calm.isFloating());
}

// The whole block fades in with the picture, then drops its opacity effect
// so that the floating loop repaints only the picture.
TEST_F(MotionTest, IllustrationBlockFadesInWithItsPicture)
{
    auto *block = new PvEmptyIllustration(QStringLiteral("assets/empty/documents.svg"), QStringLiteral("Aucun document"),
                                          {}, window.get());
    block->resize(400, 500);
    block->show();
    settle();
    QWidget *column = block->art()->parentWidget();
    auto *fade = qobject_cast<QGraphicsOpacityEffect *>(column->graphicsEffect());
    ASSERT_NE(fade, nullptr);
    clock.advance(350ms);
    EXPECT_NEAR(fade->opacity(), 0.5, 0.05);
    clock.advance(400ms);
    settle();
    EXPECT_EQ(column->graphicsEffect(), nullptr);
}

// Control colours ease to each new state over their duration on the
// application clock; under reduced motion they snap.
TEST_F(MotionTest, ColourTweenEasesFromTheShownColourAndSnapsWhenReduced)
{
    QWidget host;
    PvColorTween tween(&host, 150);
    const QColor a(0, 0, 200), b(200, 100, 0);
    EXPECT_EQ(tween(a), a); // the first colour is taken at once
    EXPECT_EQ(tween(b), a); // a run starts from what is shown
    EXPECT_TRUE(tween.isRunning());
    clock.advance(75ms);
    const QColor mid = tween(b);
    EXPECT_NEAR(mid.red(), 100, 3);
    EXPECT_NEAR(mid.green(), 50, 3);
    EXPECT_NEAR(mid.blue(), 100, 3);
    // Turning back mid-way starts from the mixed colour, not from b.
    EXPECT_EQ(tween(a), mid);
    clock.advance(200ms);
    EXPECT_EQ(tween(a), a);
    EXPECT_FALSE(tween.isRunning());
    // Towards transparent the colour fades: its channels stay those of b.
    PvColorTween fade(&host, 150);
    (void)fade(b);
    (void)fade(QColor(0, 0, 0, 0));
    clock.advance(75ms);
    const QColor half = fade.current();
    EXPECT_NEAR(half.alphaF(), 0.5, 0.03);
    EXPECT_NEAR(half.red(), 200, 2);

    PvMotion::setReduced(true);
    EXPECT_EQ(tween(b), b);
    EXPECT_FALSE(tween.isRunning());
}

TEST_F(MotionTest, ButtonHoverColourPassesThroughTheMiddle)
{
    auto *button = new PvButton(QStringLiteral("Supprimer"), [] {}, {.variant = PvButtonVariant::danger}, window.get());
    button->move(20, 20);
    button->show();
    settle();
    const QPoint probe(6, static_cast<QWidget *>(button)->height() / 2);
    const QColor rest = button->grab().toImage().pixelColor(probe);
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(button, &enter);
    (void)button->grab(); // the repaint that follows the change starts the run
    clock.advance(75ms);
    const QColor mid = button->grab().toImage().pixelColor(probe);
    clock.advance(200ms);
    const QColor hovered = button->grab().toImage().pixelColor(probe);
    EXPECT_NE(rest, hovered);
    const std::pair<const char *, int (QColor::*)() const> channels[] = {
        {"red", &QColor::red}, {"green", &QColor::green}, {"blue", &QColor::blue}};
    for (const auto &[name, channel] : channels) {
        SCOPED_TRACE(name);
        const int lo = std::min((rest.*channel)(), (hovered.*channel)()), hi = std::max((rest.*channel)(), (hovered.*channel)());
        EXPECT_GE((mid.*channel)(), lo);
        EXPECT_LE((mid.*channel)(), hi);
    }
    EXPECT_NE(mid, rest);
    EXPECT_NE(mid, hovered);

    // Reduced motion: the look changes at once.
    PvMotion::setReduced(true);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(button, &leave);
    EXPECT_EQ(button->grab().toImage().pixelColor(probe), rest);
}

// Dialogs grow from 95 % and rise from 2 % of their height below; popovers
// grow from the corner at their anchor; under reduced motion they are in place at once.
TEST_F(MotionTest, OverlaysMoveInOnTheClockUnlessMotionIsReduced)
{
    auto result = capture(showPvModal(window.get(), new QLabel(QStringLiteral("Corps")), {.title = QStringLiteral("Titre")}));
    settle();
    PvOverlayEntry *dialog = top();
    ASSERT_NE(dialog, nullptr);
    const QRectF box = dialog->content()->geometry();
    const QTransform start = dialog->entranceTransform(0);
    EXPECT_NEAR(start.m11(), 0.95, 1e-9);
    EXPECT_NEAR(start.map(box.center() - box.topLeft()).y(), box.center().y() + box.height() * 0.02, 0.01);
    EXPECT_NEAR(start.map(box.center() - box.topLeft()).x(), box.center().x(), 0.01);
    EXPECT_NE(dialog->content()->graphicsEffect(), nullptr); // the live content waits, transparent
    clock.advance(150ms);
    EXPECT_GT(dialog->entranceValue(), 0.4);
    EXPECT_LT(dialog->entranceValue(), 0.6);
    clock.advance(200ms);
    settle();
    EXPECT_EQ(dialog->entranceValue(), 1);
    EXPECT_EQ(dialog->content()->graphicsEffect(), nullptr);
    EXPECT_EQ(dialog->entranceTransform(1).map(QPointF(0, 0)), box.topLeft());
    dialog->pop();
    settle();

    auto *anchor = new QLabel(QStringLiteral("Ancre"), window.get());
    anchor->setGeometry(100, 100, 120, 30);
    anchor->show();
    auto menu = capture(showPvPopover(anchor, [] { return new QLabel(QStringLiteral("Contenu")); }, {}));
    settle();
    PvOverlayEntry *popover = top();
    ASSERT_NE(popover, nullptr);
    // Below the anchor, left-aligned: the top-left corner stays put while it grows.
    const QRectF pbox = popover->content()->geometry();
    EXPECT_EQ(popover->entranceTransform(0).map(QPointF(0, 0)), pbox.topLeft());
    EXPECT_NEAR(popover->entranceTransform(0).m11(), 0.95, 1e-9);
    popover->pop();
    settle();

    PvMotion::setReduced(true);
    auto calm = capture(showPvModal(window.get(), new QLabel(QStringLiteral("Corps")), {}));
    settle();
    EXPECT_EQ(top()->entranceValue(), 1);
    EXPECT_EQ(top()->content()->graphicsEffect(), nullptr);
    top()->pop();
    settle();
}

// A closed dialog answers at once, then runs its entrance back over 300 ms
// (from where it is when closed mid-entrance) and goes; under reduced motion it
// goes at once.
TEST_F(MotionTest, DialogsAnswerAtOnceAndMoveOutOnTheClock)
{
    auto *body = new QLabel(QStringLiteral("Corps"));
    auto result = capture(showPvModal(window.get(), body, {.title = QStringLiteral("Titre")}));
    settle();
    clock.advance(400ms);
    settle();
    QPointer<PvOverlayEntry> dialog = top();
    ASSERT_NE(dialog, nullptr);
    PvOverlayEntry::popFrom(body, QVariant(3));
    PvOverlayEntry::popFrom(body, QVariant(4)); // ignored: already closed
    settle();
    EXPECT_EQ(result->completions, 1);
    ASSERT_TRUE(result->value->has_value());
    EXPECT_EQ(result->value->value().toInt(), 3);
    EXPECT_EQ(top(), nullptr); // no longer an open overlay
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isLeaving());
    // Clicks already reach the page beneath.
    EXPECT_TRUE(dialog->testAttribute(Qt::WA_TransparentForMouseEvents));
    clock.advance(150ms);
    settle();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_GT(dialog->entranceValue(), 0.4);
    EXPECT_LT(dialog->entranceValue(), 0.6);
    EXPECT_LT(dialog->backdropValue(), 0.6);
    clock.advance(200ms);
    settle();
    EXPECT_EQ(dialog, nullptr);
    EXPECT_EQ(result->completions, 1);

    // Closed a third of the way in: a third of the way back.
    auto early = capture(showPvModal(window.get(), new QLabel(QStringLiteral("Corps")), {}));
    settle();
    clock.advance(100ms);
    dialog = top();
    ASSERT_NE(dialog, nullptr);
    key(Qt::Key_Escape);
    EXPECT_EQ(early->completions, 1);
    EXPECT_FALSE(early->value->has_value());
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    clock.advance(150ms);
    settle();
    EXPECT_EQ(dialog, nullptr);

    PvMotion::setReduced(true);
    auto calm = capture(showPvModal(window.get(), new QLabel(QStringLiteral("Corps")), {}));
    settle();
    dialog = top();
    ASSERT_NE(dialog, nullptr);
    dialog->pop();
    EXPECT_EQ(calm->completions, 1);
    EXPECT_FALSE(dialog->isVisible());
    settle();
    EXPECT_EQ(dialog, nullptr);
}

// A dialog opened while the last one moves out blurs the page alone, not the
// half-faded dialog above it.
TEST_F(MotionTest, DialogOpenedDuringAnExitLeavesItOutOfItsBackdrop)
{
    const QPoint beside(50, 50); // on the backdrop, away from the panels
    const auto backdropAt = [&] {
        clock.advance(400ms);
        settle();
        return top()->grab().toImage().pixelColor(beside);
    };
    auto alone = capture(showPvModal(window.get(), new QLabel(QStringLiteral("Corps")), {}));
    settle();
    const QColor reference = backdropAt();
    top()->pop();
    clock.advance(400ms);
    settle();

    auto first = capture(showPvModal(window.get(), new QLabel(QStringLiteral("Corps")), {}));
    settle();
    clock.advance(400ms);
    settle();
    top()->pop();
    clock.advance(50ms);
    auto next = capture(showPvModal(window.get(), new QLabel(QStringLiteral("Corps")), {}));
    settle();
    const QColor seen = backdropAt();
    EXPECT_NEAR(seen.red(), reference.red(), 2);
    EXPECT_NEAR(seen.green(), reference.green(), 2);
    EXPECT_NEAR(seen.blue(), reference.blue(), 2);
    top()->pop();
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
