#include "component_test_support.h"

#include "theme/auth_tone.h"
#include "ui/components/auth.h"
#include "ui/components/markers.h"

#include <QLabel>
#include <QLineEdit>

namespace pv::test {
namespace {

TEST(AuthTones, ReadabilityAndFieldFills)
{
    EXPECT_NEAR(AuthTone::readable(AuthTone::on(0.5)).alphaF(), 0.72, 0.005);
    EXPECT_NEAR(AuthTone::readable(AuthTone::on(0.7)).alphaF(), 0.70, 0.005);
    EXPECT_EQ(AuthTone::readable(AuthTone::on(0)), AuthTone::on(0));
    QColor pink = QColor(255, 228, 235);
    pink.setAlphaF(0.5);
    EXPECT_EQ(AuthTone::readable(pink), pink);
    EXPECT_NEAR(AuthTone::field(true, true).alphaF(), 0.20, 0.005);
    EXPECT_NEAR(AuthTone::field(false, true).alphaF(), 0.16, 0.005);
    EXPECT_NEAR(AuthTone::fieldBorder(true).alphaF(), 0.70, 0.005);
    EXPECT_NEAR(authText(14, AuthTone::on(0.62)).color.alphaF(), 0.72, 0.005);
}

TEST(AuthLayout, FollowsTheWindowWidth)
{
    const PvAuthLayout wide = pvAuthLayout(1024, true);
    EXPECT_TRUE(wide.split);
    EXPECT_FALSE(wide.wordmarkAbove);
    EXPECT_EQ(wide.cardRadius, 24);
    const PvAuthLayout tablet = pvAuthLayout(1023, true);
    EXPECT_FALSE(tablet.split);
    EXPECT_TRUE(tablet.wordmarkAbove);
    EXPECT_EQ(tablet.cardRadius, 20);
    EXPECT_EQ(tablet.sidePadding, 32);
    const PvAuthLayout narrow = pvAuthLayout(480, true);
    EXPECT_TRUE(narrow.narrow);
    EXPECT_EQ(narrow.sidePadding, 12);
    EXPECT_EQ(narrow.cardPadding, QMargins(24, 24, 24, 24));
    EXPECT_FALSE(narrow.centred);
    const PvAuthLayout phone = pvAuthLayout(481, true);
    EXPECT_EQ(phone.sidePadding, 16);
    EXPECT_TRUE(phone.centred);
    EXPECT_FALSE(pvAuthLayout(1023, true, {32, 32, 32, 32}, true).wordmarkAbove);
}

class AuthTest : public WindowTest
{
};

TEST_F(AuthTest, PasswordFieldTogglesAndIsSkippedByTab)
{
    auto *field = new PvAuthTextField({.hint = QStringLiteral("Mot de passe"), .obscureText = true}, window.get());
    field->resize(300, 80);
    field->show();
    settle();
    EXPECT_TRUE(field->isObscured());
    EXPECT_TRUE(field->input()->inputMethodHints() & Qt::ImhSensitiveData);
    ASSERT_NE(field->toggleButton(), nullptr);
    EXPECT_EQ(field->toggleButton()->focusPolicy(), Qt::NoFocus);
    click(field->toggleButton());
    EXPECT_FALSE(field->isObscured());
    field->setError(QStringLiteral("Mot de passe requis"));
    EXPECT_EQ(field->borderWidth(), 1.5);
    EXPECT_EQ(field->border(), AuthTone::errorInk());

    PvAuthTextField hidden({.hint = QStringLiteral("x"), .obscureText = true, .showToggle = false});
    EXPECT_EQ(hidden.toggleButton(), nullptr);
    EXPECT_TRUE(hidden.isObscured());
}

TEST_F(AuthTest, ButtonLinkAndCheckbox)
{
    int pressed = 0;
    auto *button = new PvAuthButton(QStringLiteral("Se connecter"), [&] { ++pressed; }, false, {}, 48, window.get());
    button->resize(300, 52);
    button->show();
    click(button);
    button->setLoading(true);
    click(button);
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(button->contentOpacity(), 1.0);
    PvAuthButton disabled(QStringLiteral("x"), nullptr);
    EXPECT_EQ(disabled.contentOpacity(), 0.55);

    int taps = 0;
    auto *link = new AuthTextLink(QStringLiteral("Mot de passe oublié ?"), [&] { ++taps; }, {.opacity = 0.7}, window.get());
    link->move(0, 100);
    link->show();
    EXPECT_NEAR(link->currentOpacity(), 0.7, 1e-9);
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(link, &enter);
    EXPECT_EQ(link->currentOpacity(), 1.0);
    link->setFocus();
    key(Qt::Key_Return);
    EXPECT_EQ(taps, 1);

    std::vector<bool> reported;
    auto *box = new AuthCheckbox(true, [&](bool v) { reported.push_back(v); }, QStringLiteral("Se souvenir de moi"), 13,
                                 18, QColor(Qt::blue), false, window.get());
    box->move(0, 150);
    box->show();
    box->setFocus();
    key(Qt::Key_Space);
    EXPECT_EQ(reported, std::vector<bool>{false});
}

TEST_F(AuthTest, ScaffoldSwitchesBetweenSplitAndCard)
{
    auto *form = new QLineEdit;
    auto *page = new PvAuthScaffold(form, {.kicker = QStringLiteral("Gestion"), .headline = QStringLiteral("Tout en un")},
                                    window.get());
    page->resize(1200, 800);
    page->show();
    settle();
    EXPECT_TRUE(page->layoutState().split);
    ASSERT_NE(page->cover(), nullptr);
    EXPECT_EQ(page->card()->radius(), 24);
    page->resize(900, 800);
    settle();
    EXPECT_FALSE(page->layoutState().split);
    EXPECT_EQ(page->cover(), nullptr);
    EXPECT_EQ(page->card()->radius(), 20);
    EXPECT_TRUE(page->card()->isAncestorOf(form)); // the caller's form survives the switch
}

TEST_F(AuthTest, FloatingButtonSitsAtTheTopOnPhonesAndKnowsIt)
{
    auto *help = new QLabel(QStringLiteral("?"));
    help->setFixedSize(36, 36);
    auto *page = new PvAuthScaffold(new QLineEdit, {.floating = help}, window.get());
    page->resize(420, 760);
    page->show();
    settle();
    EXPECT_TRUE(AuthFloatingPlacement::isTop(help));
    QRect at(help->mapTo(page, QPoint(0, 0)), help->size());
    EXPECT_EQ(at.right() + 1, 420 - 12);
    EXPECT_EQ(at.top(), 4);

    page->resize(1200, 800);
    settle();
    EXPECT_FALSE(AuthFloatingPlacement::isTop(help));
    at = QRect(help->mapTo(page, QPoint(0, 0)), help->size());
    EXPECT_EQ(at.right() + 1, 1200 - 24);
    EXPECT_EQ(at.bottom() + 1, 800 - 24);
}

TEST_F(AuthTest, OutsideHeaderReplacesTheWordmarkAndCoverShowsGivenTexts)
{
    auto *page = new PvAuthScaffold(new QLineEdit, {.outsideHeader = new AuthOutsideHeader(QStringLiteral("Bienvenue"))},
                                    window.get());
    page->resize(900, 800);
    page->show();
    settle();
    // The header carries the only wordmark of the form column.
    EXPECT_EQ(page->findChildren<PvBrandWordmark *>().size(), 1);
    EXPECT_FALSE(page->layoutState().wordmarkAbove);

    PvAuthCoverPanel cover({.kicker = QStringLiteral("<b>Gestion</b>"), .chips = {QStringLiteral("Peppol")},
                            .coverImage = QStringLiteral(":/missing.jpg")});
    EXPECT_FALSE(cover.hasPicture()); // a missing picture leaves the wash alone
    bool plainKicker = false;
    for (auto *label : cover.findChildren<QLabel *>())
        if (label->text() == QStringLiteral("<B>GESTION</B>"))
            plainKicker = label->textFormat() == Qt::PlainText;
    EXPECT_TRUE(plainKicker);
}

TEST_F(AuthTest, ReducedMotionStandsTheBackdropStill)
{
    PvMotion::setReduced(false);
    PvIndigoBackground background;
    background.resize(300, 200);
    background.show();
    settle();
    EXPECT_TRUE(background.isMoving());
    PvMotion::setReduced(true);
    EXPECT_FALSE(background.isMoving());
    PvMotion::setReduced(false);
    EXPECT_TRUE(background.isMoving());
    PvMotion::setReduced(true);
}

} // namespace
} // namespace pv::test
