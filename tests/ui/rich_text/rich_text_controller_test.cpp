#include "rich_text_dump.h"
#include "ui/rich_text/pv_rich_text_controller.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace pv;
using pv::test::dumpParagraphs;
using pv::test::dumpRuns;

namespace {

const QString B = pvBulletMarker();

// What the field does on input: replace the selection, caret after.
void type(PvRichTextController &c, const QString &s)
{
    PvTextEditingValue v = c.value();
    int a = v.selection.start();
    int b = v.selection.end();
    if (!v.selection.isValid())
        a = b = int(v.text.size());
    v.text.replace(a, b - a, s);
    v.selection = PvTextSelection::collapsed(a + int(s.size()));
    c.setValue(v);
}

void backspace(PvRichTextController &c)
{
    PvTextEditingValue v = c.value();
    int a = v.selection.start();
    const int b = v.selection.end();
    if (a == b)
        --a;
    v.text.remove(a, b - a);
    v.selection = PvTextSelection::collapsed(a);
    c.setValue(v);
}

void caret(PvRichTextController &c, int offset)
{
    c.setSelection(PvTextSelection::collapsed(offset));
}

void select(PvRichTextController &c, int from, int to)
{
    c.setSelection(PvTextSelection{from, to});
}

QString runs(const PvRichTextController &c)
{
    return dumpRuns(c.text(), c.runs());
}

} // namespace

TEST(PvRichTextController, StartsEmpty)
{
    for (const std::optional<QString> &html : {std::optional<QString>(), std::optional<QString>(QStringLiteral(" \n "))}) {
        SCOPED_TRACE(html.value_or(QStringLiteral("<none>")).toStdString());
        PvRichTextController c(html);
        EXPECT_EQ(c.text(), QString());
        EXPECT_TRUE(c.runs().isEmpty());
        EXPECT_EQ(dumpParagraphs(c.paragraphs()), QStringLiteral("-"));
        EXPECT_EQ(c.html(), QString());
        EXPECT_TRUE(c.isEmpty());
    }
}

TEST(PvRichTextController, LoadingPutsTheCaretAtTheEndAndNumbersItems)
{
    PvRichTextController c(QStringLiteral("<ol><li>a</li></ol><ol><li><b>b</b></li></ol>"));
    EXPECT_EQ(c.text(), QStringLiteral("1. a\n2. b"));
    EXPECT_EQ(c.selection(), PvTextSelection::collapsed(9));
    EXPECT_EQ(c.html(), QStringLiteral("<ol><li>a</li><li><b>b</b></li></ol>"));
    EXPECT_FALSE(c.isEmpty());
}

TEST(PvRichTextController, TypedTextTakesTheStyleBeforeIt)
{
    PvRichTextController c(QStringLiteral("<b>bold</b>"));
    type(c, QStringLiteral("er"));
    caret(c, 0);
    type(c, QStringLiteral("x"));
    EXPECT_EQ(runs(c), QStringLiteral("x[b]bolder"));

    PvRichTextController link(QStringLiteral("<a href=\"https://a.be\">link</a>"));
    type(link, QStringLiteral("z"));
    caret(link, 2);
    type(link, QStringLiteral("q"));
    EXPECT_EQ(runs(link), QStringLiteral("[a=https://a.be]liqnkz"));
}

TEST(PvRichTextController, PendingStyleAtACaret)
{
    PvRichTextController c(QStringLiteral("abc"));
    QSignalSpy spy(&c, &PvRichTextController::changed);
    c.toggle(PvRichAttr::bold);
    EXPECT_EQ(spy.count(), 1);
    EXPECT_TRUE(c.currentStyle().bold);
    type(c, QStringLiteral("d"));
    type(c, QStringLiteral("e"));
    EXPECT_EQ(runs(c), QStringLiteral("abc[b]de"));
    backspace(c); // deleting drops the pending style: typing continues from the character before
    caret(c, 2);
    caret(c, 4);
    type(c, QStringLiteral("f"));
    EXPECT_EQ(runs(c), QStringLiteral("abc[b]df"));

    PvRichTextController moved(QStringLiteral("abc"));
    moved.toggle(PvRichAttr::italic);
    caret(moved, 1); // moving away drops it
    caret(moved, 3);
    type(moved, QStringLiteral("d"));
    EXPECT_EQ(runs(moved), QStringLiteral("abcd"));

    PvRichTextController none;
    none.setSelection(PvTextSelection());
    none.setColor(QStringLiteral("#ABCDEF"));
    type(none, QStringLiteral("x"));
    EXPECT_EQ(runs(none), QStringLiteral("[c=#abcdef]x"));
}

TEST(PvRichTextController, RunCommandsOverASelection)
{
    PvRichTextController c(QStringLiteral("a<b>bc</b>d"));
    select(c, 0, 4);
    c.toggle(PvRichAttr::bold);
    EXPECT_EQ(runs(c), QStringLiteral("[b]abcd"));
    c.toggle(PvRichAttr::bold);
    EXPECT_EQ(runs(c), QStringLiteral("abcd"));

    select(c, 3, 1); // backwards selection
    c.setColor(QStringLiteral("#FF0000"));
    c.setFontSize(6);
    c.setFontFamily(QStringLiteral("Poppins"));
    c.setLink(QStringLiteral("https://x.be"));
    EXPECT_EQ(runs(c), QStringLiteral("a[c=#ff0000,f=Poppins,z=6,a=https://x.be]bcd"));
    c.setColor(std::nullopt);
    c.setLink(std::nullopt);
    EXPECT_EQ(runs(c), QStringLiteral("a[f=Poppins,z=6]bcd"));
    EXPECT_EQ(c.currentStyle().fontSize, 6);
}

TEST(PvRichTextController, ListsFollowTheTyping)
{
    PvRichTextController ul(QStringLiteral("<ul><li>a</li></ul>"));
    type(ul, QStringLiteral("\n"));
    EXPECT_EQ(ul.text(), QStringLiteral("%1a\n%1").arg(B));
    EXPECT_EQ(dumpParagraphs(ul.paragraphs()), QStringLiteral("ul ul"));
    EXPECT_EQ(ul.selection(), PvTextSelection::collapsed(6));

    PvRichTextController ol(QStringLiteral("<ol><li>a</li><li>b</li></ol>"));
    caret(ol, 4);
    type(ol, QStringLiteral("\n"));
    EXPECT_EQ(ol.text(), QStringLiteral("1. a\n2. \n3. b"));
    EXPECT_EQ(ol.selection(), PvTextSelection::collapsed(8));

    // A digit typed into a marker is undone.
    caret(ol, 1);
    type(ol, QStringLiteral("5"));
    EXPECT_EQ(ol.text(), QStringLiteral("1. a\n2. \n3. b"));
    EXPECT_EQ(ol.selection(), PvTextSelection::collapsed(1));

    // Deleting a whole item, line feed included, renumbers the rest.
    select(ol, 4, 8);
    backspace(ol);
    EXPECT_EQ(ol.text(), QStringLiteral("1. a\n2. b"));
}

TEST(PvRichTextController, DeletingIntoAMarkerEndsTheList)
{
    PvRichTextController ul(QStringLiteral("<ul><li>a</li></ul>"));
    caret(ul, 2);
    backspace(ul);
    EXPECT_EQ(ul.text(), QString(QChar(kPvBullet)) + QStringLiteral("a"));
    EXPECT_EQ(dumpParagraphs(ul.paragraphs()), QStringLiteral("-"));

    PvRichTextController ol(QStringLiteral("<ol><li>a</li><li>b</li><li>c</li></ol>"));
    select(ol, 5, 8);
    backspace(ol);
    EXPECT_EQ(ol.text(), QStringLiteral("1. a\nb\n3. c")); // the counter already counted it
    EXPECT_EQ(dumpParagraphs(ol.paragraphs()), QStringLiteral("ol - ol"));
    type(ol, QStringLiteral("!"));
    EXPECT_EQ(ol.text(), QStringLiteral("1. a\n!b\n1. c"));
}

TEST(PvRichTextController, ToggleList)
{
    PvRichTextController c(QStringLiteral("<ol><li>a</li></ol>"));
    QSignalSpy spy(&c, &PvRichTextController::changed);
    c.toggleList(QStringLiteral("ul"));
    EXPECT_EQ(c.text(), B + QStringLiteral("1. a"));
    EXPECT_EQ(dumpParagraphs(c.paragraphs()), QStringLiteral("ul"));
    EXPECT_GE(spy.count(), 1);

    PvRichTextController off(QStringLiteral("<ol><li>a</li></ol><div>7. b</div>"));
    caret(off, 2);
    off.toggleList(QStringLiteral("ol"));
    EXPECT_EQ(off.text(), QStringLiteral("a\nb"));
    EXPECT_EQ(dumpParagraphs(off.paragraphs()), QStringLiteral("- -"));
    EXPECT_EQ(off.selection(), PvTextSelection::collapsed(0));

    PvRichTextController on(QStringLiteral("<div>a</div><div>b</div><div>c</div>"));
    select(on, 0, 2);
    on.toggleList(QStringLiteral("ol"));
    EXPECT_EQ(on.text(), QStringLiteral("1. a\n2. b\nc"));
    EXPECT_EQ(on.html(), QStringLiteral("<ol><li>a</li><li>b</li></ol><div>c</div>"));
}

TEST(PvRichTextController, SetAlignIncludesAParagraphTheSelectionEndsAt)
{
    PvRichTextController c(QStringLiteral("<div>a</div><div>b</div><div>c</div>"));
    select(c, 0, 2);
    c.setAlign(QStringLiteral("center"));
    EXPECT_EQ(dumpParagraphs(c.paragraphs()), QStringLiteral("-@center -@center -"));
    c.setSelection(PvTextSelection());
    c.setAlign(QStringLiteral("right"));
    EXPECT_EQ(dumpParagraphs(c.paragraphs()), QStringLiteral("-@right -@center -"));
}

TEST(PvRichTextController, ClearFormatting)
{
    const QString html = QStringLiteral(
        "<div style=\"text-align: right;\"><b>ab</b></div><ul><li><i>c</i></li></ul><div>4. d</div>");
    PvRichTextController atCaret(html);
    caret(atCaret, 1);
    atCaret.clearFormatting();
    EXPECT_EQ(runs(atCaret), QStringLiteral("ab\nc\nd"));
    EXPECT_EQ(dumpParagraphs(atCaret.paragraphs()), QStringLiteral("- - -"));

    PvRichTextController selected(html);
    select(selected, 0, 1);
    selected.clearFormatting();
    EXPECT_EQ(runs(selected), QStringLiteral("a[b]b\n[i]c\nd"));
    EXPECT_EQ(dumpParagraphs(selected.paragraphs()), QStringLiteral("- - -"));
}

TEST(PvRichTextController, EditsKeepTheModelInStep)
{
    PvRichTextController c(QStringLiteral("<div>a</div><div><b>bc</b></div>"));
    // Joining paragraphs keeps the first one's style; a paste with line feeds copies it.
    c.setAlign(std::nullopt);
    select(c, 0, 0);
    c.setAlign(QStringLiteral("center"));
    select(c, 1, 2);
    backspace(c);
    EXPECT_EQ(runs(c), QStringLiteral("a[b]bc"));
    EXPECT_EQ(dumpParagraphs(c.paragraphs()), QStringLiteral("-@center"));
    caret(c, 1);
    type(c, QStringLiteral("x\ny\nz"));
    EXPECT_EQ(c.text(), QStringLiteral("ax\ny\nzbc"));
    EXPECT_EQ(dumpParagraphs(c.paragraphs()), QStringLiteral("-@center -@center -@center"));
    EXPECT_EQ(c.runs().size(), c.text().size());

    // A caller replacing the whole value out of step still gets a consistent model.
    c.setValue(PvTextEditingValue{QStringLiteral("\U0001F600 new"), PvTextSelection::collapsed(2), {}});
    EXPECT_EQ(c.runs().size(), c.text().size());
    EXPECT_EQ(c.paragraphs().size(), 1);
}

TEST(PvRichTextController, SpansForPainting)
{
    PvRichTextController c(QStringLiteral(
        "<a href=\"https://x.be\">l</a><font size=\"6\">big</font><font face=\"Georgia\">g</font>"
        "<font color=\"#zzzzzz\"><b><i><strike>s</strike></i></b></font>"));
    const PvTextStyle base = PvText::sm(PvText::defaultInk());
    const auto spans = c.buildSpans(base);
    ASSERT_EQ(spans.size(), 4);
    EXPECT_EQ(spans[0].text, QStringLiteral("l"));
    EXPECT_TRUE(spans[0].style.underline);
    EXPECT_EQ(spans[0].style.color.rgba(), 0xFF4F46E5u);
    EXPECT_EQ(spans[1].style.size, 32);
    EXPECT_EQ(spans[2].style.family, QStringLiteral("Georgia"));
    EXPECT_EQ(spans[2].style.size, base.size);
    EXPECT_EQ(spans[3].style.color, base.color); // unreadable colour paints as none
    EXPECT_EQ(spans[3].style.weight, 700);
    EXPECT_TRUE(spans[3].style.italic);
    EXPECT_TRUE(spans[3].style.lineThrough);
    EXPECT_EQ(PvRichTextController::spanStyle(base, PvRunStyle()), base);
}
