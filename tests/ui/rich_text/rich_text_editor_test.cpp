#include "../components/component_test_support.h"

#include "ui/components/button.h"
#include "ui/components/text_field.h"
#include "ui/rich_text/pv_rich_text_controller.h"
#include "ui/rich_text/pv_rich_text_editor.h"
#include "ui/rich_text/pv_rich_text_field.h"

#include <QClipboard>
#include <QLineEdit>
#include <QMimeData>
#include <QVBoxLayout>

namespace pv::test {
namespace {

class RichTextEditorTest : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        auto *layout = new QVBoxLayout(window.get());
        editor = new PvRichTextEditor(&controller, {.minLines = 2, .maxLines = 6,
                                                     .onChanged = [this](const QString &html) { changes.append(html); }});
        layout->addWidget(editor);
        layout->addStretch(1);
        settle();
        editor->field()->setFocus();
        settle();
    }
    PvRichTextController controller;
    PvRichTextEditor *editor = nullptr;
    QStringList changes;
};

TEST_F(RichTextEditorTest, ShortcutThenTypingEmitsBoldAndTheToggleEmitsNothing)
{
    struct Row
    {
        const char *what;
        Qt::KeyboardModifier modifier;
    };
    for (const Row &row : {Row{"Ctrl+B", Qt::ControlModifier}, Row{"Meta+B", Qt::MetaModifier}}) {
        SCOPED_TRACE(row.what);
        controller.setHtml(QString());
        changes.clear();
        QTest::keyClick(editor->field(), Qt::Key_B, row.modifier);
        settle();
        EXPECT_TRUE(changes.isEmpty()); // a command is no edit
        EXPECT_TRUE(controller.currentStyle().bold);
        QTest::keyClicks(editor->field(), QStringLiteral("Hi"));
        settle();
        ASSERT_FALSE(changes.isEmpty());
        EXPECT_TRUE(changes.last().contains(QStringLiteral("<b>Hi</b>"))) << changes.last().toStdString();
        EXPECT_EQ(controller.text(), QStringLiteral("Hi"));
        EXPECT_EQ(editor->field()->rawText(), QStringLiteral("Hi"));
    }
    // The toolbar's bold button: active at the caret, and no edit either.
    changes.clear();
    click(editor->control(QStringLiteral("bold")));
    EXPECT_TRUE(changes.isEmpty());
    EXPECT_FALSE(controller.currentStyle().bold);
}

TEST_F(RichTextEditorTest, PastedMarkupArrivesAsPlainText)
{
    auto *mime = new QMimeData;
    mime->setHtml(QStringLiteral("<b>Gras</b> <a href=\"https://x.example\">lien</a>"));
    mime->setText(QStringLiteral("Gras lien"));
    QGuiApplication::clipboard()->setMimeData(mime);
    editor->field()->paste();
    settle();
    EXPECT_EQ(controller.text(), QStringLiteral("Gras lien"));
    ASSERT_FALSE(changes.isEmpty());
    EXPECT_FALSE(changes.last().contains(QStringLiteral("<b>")));
    EXPECT_FALSE(changes.last().contains(QStringLiteral("href")));
    for (const PvRunStyle &run : controller.runs())
        EXPECT_TRUE(run.isPlain());
}

TEST_F(RichTextEditorTest, LinkMenuRemovesAndApplies)
{
    enum class Act { remove, apply, enter, outside };
    struct Row
    {
        const char *what;
        Act act;
        QString typed;
        std::optional<QString> link;
    };
    const std::vector<Row> rows = {
        {"Retirer removes", Act::remove, QStringLiteral("https://kept.example"), std::nullopt},
        {"an emptied field removes", Act::apply, QString(), std::nullopt},
        {"the bare https:// removes", Act::apply, QStringLiteral("https://"), std::nullopt},
        {"surrounding spaces are dropped", Act::apply, QStringLiteral("  https://pelvaro.be  "), QStringLiteral("https://pelvaro.be")},
        {"Enter applies", Act::enter, QStringLiteral("https://a.example"), QStringLiteral("https://a.example")},
        {"a click outside keeps the old link", Act::outside, QStringLiteral("https://ignored.example"),
         QStringLiteral("https://old.example")},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        controller.setHtml(QStringLiteral("<a href=\"https://old.example\">abc</a>"));
        controller.setSelection({0, 3});
        settle();
        EXPECT_TRUE(static_cast<QWidget *>(editor->control(QStringLiteral("link")))->isVisible());
        editor->openLinkMenu();
        settle();
        ASSERT_NE(top(), nullptr);
        auto *field = top()->content()->findChild<PvTextField *>(QStringLiteral("address"));
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->text(), QStringLiteral("https://old.example")); // the link at the selection
        field->setText(row.typed);
        switch (row.act) {
        case Act::remove: click(top()->content()->findChild<PvButton *>(QStringLiteral("remove"))); break;
        case Act::apply: click(top()->content()->findChild<PvButton *>(QStringLiteral("apply"))); break;
        case Act::enter:
            QTest::keyClick(field->input(), Qt::Key_Return);
            settle();
            break;
        case Act::outside: click(top(), QPoint(1150, 880)); break;
        }
        settle();
        EXPECT_EQ(top(), nullptr);
        ASSERT_EQ(controller.runs().size(), 3);
        EXPECT_EQ(controller.runs().at(1).link, row.link);
    }
    // The choice itself: none keeps, an empty inner value removes.
    EXPECT_EQ(pvRichLinkChoice(std::nullopt), std::nullopt);
    EXPECT_EQ(pvRichLinkChoice(QStringLiteral(" https:// ")), std::optional<std::optional<QString>>(std::optional<QString>()));
}

TEST_F(RichTextEditorTest, ToolbarsFullAndCompact)
{
    EXPECT_EQ(editor->controlNames().join(QLatin1Char(' ')),
              QStringLiteral("bold italic underline strike | colour | font size | ul ol | left center right justify | link clear"));
    PvRichTextController other;
    PvRichTextEditor compact(&other, {.compactToolbar = true});
    EXPECT_EQ(compact.controlNames().join(QLatin1Char(' ')),
              QStringLiteral("bold italic underline strike | colour size | ul ol | link clear"));

    // Chips and active looks follow the caret; the size menu stores no level for 16 px.
    controller.setHtml(QStringLiteral("<p style=\"text-align: center\">centre</p><p>gauche</p>"));
    controller.setSelection(PvTextSelection::collapsed(2));
    settle();
    EXPECT_EQ(editor->field()->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    controller.setSelection(PvTextSelection::collapsed(9));
    settle();
    EXPECT_EQ(editor->field()->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    EXPECT_EQ(editor->control(QStringLiteral("size"))->accessibleName(), QStringLiteral("16px"));
    EXPECT_EQ(editor->control(QStringLiteral("font"))->accessibleName(), QStringLiteral("Police"));

    // Replacing the controller moves the subscription.
    PvRichTextController second(QStringLiteral("<p>deux</p>"));
    editor->setController(&second);
    settle();
    EXPECT_EQ(editor->field()->rawText(), QStringLiteral("deux"));
    controller.setHtml(QStringLiteral("<p>ancien</p>"));
    settle();
    EXPECT_EQ(editor->field()->rawText(), QStringLiteral("deux"));
    editor->setController(&controller);
}

} // namespace
} // namespace pv::test
