#include "component_test_support.h"

#include "theme/pv_fixed_colors.h"
#include "ui/components/button.h"
#include "ui/components/modal.h"

#include <QLabel>
#include <QLineEdit>

namespace pv::test {
namespace {

class ModalTest : public WindowTest
{
protected:
    PvModalPanel *panel() const { return top() ? top()->findChild<PvModalPanel *>() : nullptr; }
    // A point of the backdrop, outside any panel.
    void clickBackdrop() { click(top(), QPoint(5, 5)); }
};

TEST_F(ModalTest, ModalCompletesOnceWithThePoppedValue)
{
    auto *body = new QLabel(QStringLiteral("corps"));
    auto result = capture(showPvModal(window.get(), body, {.title = QStringLiteral("Titre")}));
    ASSERT_NE(top(), nullptr);
    EXPECT_EQ(result->completions, 0);

    PvOverlayEntry::popFrom(body, QVariant(42));
    PvOverlayEntry::popFrom(body, QVariant(7)); // ignored: already closed
    settle();
    EXPECT_EQ(result->completions, 1);
    ASSERT_TRUE(result->value->has_value());
    EXPECT_EQ(result->value->value().toInt(), 42);
    EXPECT_EQ(top(), nullptr);
}

TEST_F(ModalTest, EscapeBackdropAndCloseButtonCompleteWithNone)
{
    for (int way = 0; way < 3; ++way) {
        SCOPED_TRACE(way);
        auto result = capture(showPvModal(window.get(), new QLabel(QStringLiteral("x")), {}));
        ASSERT_NE(panel(), nullptr);
        if (way == 0)
            key(Qt::Key_Escape);
        else if (way == 1)
            clickBackdrop();
        else
            click(panel()->closeButton());
        EXPECT_EQ(result->completions, 1);
        EXPECT_FALSE(result->value->has_value());
        EXPECT_EQ(top(), nullptr);
    }
}

TEST_F(ModalTest, NonDismissibleModalIgnoresEscapeAndBackdropAndHasNoClose)
{
    auto *body = new QLabel(QStringLiteral("x"));
    PvModalOptions options;
    options.dismissible = false;
    auto result = capture(showPvModal(window.get(), body, options));
    ASSERT_NE(panel(), nullptr);
    EXPECT_EQ(panel()->closeButton(), nullptr);
    key(Qt::Key_Escape);
    clickBackdrop();
    EXPECT_EQ(result->completions, 0);
    EXPECT_NE(top(), nullptr);
    PvOverlayEntry::popFrom(body, QVariant(QStringLiteral("ok")));
    settle();
    EXPECT_EQ(result->value->value().toString(), QStringLiteral("ok"));
}

TEST_F(ModalTest, EscapeWithFocusInAFieldClosesTheDialogNotThePageBelow)
{
    auto *edit = new QLineEdit;
    auto result = capture(showPvModal(window.get(), edit, {}));
    edit->setFocus();
    settle();
    ASSERT_EQ(QApplication::focusWidget(), edit);
    key(Qt::Key_Escape);
    EXPECT_EQ(result->completions, 1);
}

TEST_F(ModalTest, PanelWidthFollowsSizeClassClampedToWindow)
{
    struct Case { int window; PvModalSize size; int width; };
    for (const Case c : {Case{800, PvModalSize::xl, 768}, Case{1200, PvModalSize::xl, 896},
                         Case{1200, PvModalSize::sm, 384}}) {
        SCOPED_TRACE(c.window);
        resize(c.window, 900);
        PvModalOptions options;
        options.size = c.size;
        auto result = capture(showPvModal(window.get(), new QLabel(QStringLiteral("x")), options));
        ASSERT_NE(panel(), nullptr);
        EXPECT_EQ(panel()->width(), c.width);
        key(Qt::Key_Escape);
    }
}

TEST_F(ModalTest, NarrowWindowTurnsModalIntoSheetWithPrimaryOnTop)
{
    resize(600, 800);
    auto *cancel = PvButton::secondary(QStringLiteral("Annuler"), [] {});
    auto *save = new PvButton(QStringLiteral("Enregistrer"), [] {});
    PvModalOptions options;
    options.title = QStringLiteral("Titre");
    options.actions = {cancel, save};
    auto result = capture(showPvModal(window.get(), new QLabel(QStringLiteral("x")), options));
    ASSERT_NE(top(), nullptr);
    EXPECT_EQ(panel(), nullptr);
    auto *sheet = top()->findChild<PvBottomSheet *>();
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(PvSheetPresentation::isDialog(sheet));
    EXPECT_LT(save->mapTo(sheet, QPoint()).y(), cancel->mapTo(sheet, QPoint()).y());
    EXPECT_EQ(save->width(), cancel->width());
    key(Qt::Key_Escape);
    EXPECT_EQ(result->completions, 1);

    options.forceDialog = true;
    options.actions = {};
    auto forced = capture(showPvModal(window.get(), new QLabel(QStringLiteral("x")), options));
    ASSERT_NE(panel(), nullptr);
    EXPECT_EQ(panel()->width(), 512);
    key(Qt::Key_Escape);
}

TEST_F(ModalTest, AdaptiveSheetIsCappedByWindowWidth)
{
    resize(700, 800);
    auto *content = new QWidget;
    content->setMinimumSize(900, 100);
    auto result = capture(showPvAdaptiveSheet(window.get(), [content] { return content; }, {.maxWidth = 800}));
    ASSERT_NE(top(), nullptr);
    EXPECT_LE(top()->content()->width(), 668);
    key(Qt::Key_Escape);
}

class ConfirmTest : public ModalTest
{
protected:
    QWidget *button(const char *name) const { return top()->findChild<QWidget *>(QLatin1String(name)); }
};

TEST_F(ConfirmTest, AnswersTrueFalseOrNone)
{
    auto yes = capture(showPvConfirm(window.get(), QStringLiteral("Supprimer ?"), {.danger = true}));
    click(button("pvConfirmOk"));
    ASSERT_EQ(yes->completions, 1);
    EXPECT_EQ(*yes->value, std::optional<bool>(true));

    auto no = capture(showPvConfirm(window.get(), QStringLiteral("Supprimer ?")));
    click(button("pvConfirmCancel"));
    EXPECT_EQ(*no->value, std::optional<bool>(false));

    auto escaped = capture(showPvConfirm(window.get(), QStringLiteral("Supprimer ?")));
    key(Qt::Key_Escape);
    ASSERT_EQ(escaped->completions, 1);
    EXPECT_EQ(*escaped->value, std::nullopt);

    auto outside = capture(showPvConfirm(window.get(), QStringLiteral("Supprimer ?")));
    clickBackdrop();
    ASSERT_EQ(outside->completions, 1);
    EXPECT_EQ(*outside->value, std::nullopt);
}

TEST_F(ConfirmTest, ToneDecidesConfirmLookAndStaysDialogOnPhoneWidth)
{
    resize(600, 800);
    auto result = capture(showPvConfirm(window.get(), QStringLiteral("Titre"),
                                        {.type = PvConfirmType::success, .danger = true}));
    ASSERT_NE(panel(), nullptr); // no sheet for confirmations
    auto *ok = qobject_cast<PvButton *>(button("pvConfirmOk"));
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->options().variant, PvButtonVariant::primary);
    EXPECT_EQ(ok->options().color, PvFixed::color(PvFixed::green600));
    key(Qt::Key_Escape);
}

TEST_F(ConfirmTest, ContentPoppingSomethingOtherThanTrueIsNotAYes)
{
    auto result = capture(showPvConfirm(window.get(), QStringLiteral("Titre")));
    top()->pop(QVariant(QStringLiteral("true")));
    settle();
    EXPECT_EQ(*result->value, std::optional<bool>(false));
}

TEST_F(ModalTest, StackedDialogsCloseTopFirstAndFocusReturns)
{
    auto *field = new QLineEdit(window.get());
    field->show();
    field->setFocus();
    settle();
    auto first = capture(showPvModal(window.get(), new QLabel(QStringLiteral("1")), {}));
    auto second = capture(showPvConfirm(window.get(), QStringLiteral("2")));
    EXPECT_EQ(host()->entries().size(), 2);
    key(Qt::Key_Escape);
    EXPECT_EQ(second->completions, 1);
    EXPECT_EQ(first->completions, 0);
    key(Qt::Key_Escape);
    EXPECT_EQ(first->completions, 1);
    EXPECT_EQ(QApplication::focusWidget(), field);
}

TEST_F(ModalTest, ClosingTheWindowCompletesOpenDialogs)
{
    auto result = capture(showPvModal(window.get(), new QLabel(QStringLiteral("x")), {}));
    window.reset();
    settle();
    EXPECT_EQ(result->completions, 1);
    EXPECT_FALSE(result->value->has_value());
    window = std::make_unique<QWidget>();
}

} // namespace
} // namespace pv::test
