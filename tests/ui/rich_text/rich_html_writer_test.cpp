#include "rich_text_dump.h"
#include "ui/rich_text/pv_rich_html_reader.h"
#include "ui/rich_text/pv_rich_html_writer.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace pv;
using pv::test::dumpParagraphs;
using pv::test::dumpRuns;

namespace {

const QString kBullet = pvBulletMarker();

QList<PvRunStyle> plain(const QString &text)
{
    return QList<PvRunStyle>(text.size(), PvRunStyle());
}

QList<PvParagraphStyle> paras(std::initializer_list<const char *> kinds)
{
    QList<PvParagraphStyle> out;
    for (const char *k : kinds) {
        const QString s = QString::fromLatin1(k);
        PvParagraphStyle p;
        const QString kind = s.section(QLatin1Char('@'), 0, 0);
        if (kind != QLatin1String("-"))
            p.list = kind;
        if (s.contains(QLatin1Char('@')))
            p.align = s.section(QLatin1Char('@'), 1);
        out << p;
    }
    return out;
}

// Text with one style over [from, to).
QList<PvRunStyle> styled(const QString &text, int from, int to, const PvRunStyle &style)
{
    auto runs = plain(text);
    for (int i = from; i < to; ++i)
        runs[i] = style;
    return runs;
}

} // namespace

TEST(PvRichHtmlWriter, WritesTheDialect)
{
    const PvRunStyle bil{.bold = true, .italic = true, .link = QStringLiteral("https://x.be/?a=1&b=\"2\"")};
    const PvRunStyle font{.color = QStringLiteral("#ff0000"), .fontFamily = QStringLiteral("A&B <Sans>"), .fontSize = 5};
    const struct
    {
        const char *what;
        QString text;
        QList<PvRunStyle> runs;
        QList<PvParagraphStyle> paragraphs;
        QString html;
    } cases[] = {
        {"empty", QString(), {}, paras({"-"}), QString()},
        {"blank with styles", QStringLiteral("  \n "), plain(QStringLiteral("  \n ")), paras({"ul", "-"}), QString()},
        {"single line is bare", QStringLiteral("hello"), plain(QStringLiteral("hello")), paras({"-"}), QStringLiteral("hello")},
        {"no paragraph list", QStringLiteral("hello"), {}, {}, QStringLiteral("hello")},
        {"single centred line", QStringLiteral("hi"), {}, paras({"-@center"}),
         QStringLiteral("<div style=\"text-align: center;\">hi</div>")},
        {"single left line", QStringLiteral("hi"), {}, paras({"-@left"}), QStringLiteral("<div>hi</div>")},
        {"single list item", kBullet + QStringLiteral("x"), {}, paras({"ul"}), QStringLiteral("<ul><li>x</li></ul>")},
        {"two lines with an empty one", QStringLiteral("a\n\nb"), {}, paras({"-", "-", "-"}),
         QStringLiteral("<div>a</div><div><br></div><div>b</div>")},
        {"lists and paragraph", kBullet + QStringLiteral("a\n") + kBullet + QStringLiteral("b\n1. c\nd"), {},
         paras({"ul", "ul", "ol", "-"}),
         QStringLiteral("<ul><li>a</li><li>b</li></ul><ol><li>c</li></ol><div>d</div>")},
        {"list item without marker, and marker only", QStringLiteral("x\n") + kBullet, {}, paras({"ul", "ul"}),
         QStringLiteral("<ul><li>x</li><li><br></li></ul>")},
        {"trailing line feed", QStringLiteral("a\n"), {}, paras({"-", "-"}), QStringLiteral("<div>a</div><div><br></div>")},
        {"missing paragraph styles", QStringLiteral("a\nb"), {}, paras({"-@right"}),
         QStringLiteral("<div style=\"text-align: right;\">a</div><div>b</div>")},
        {"link around bold around italic", QStringLiteral("t"), {bil}, paras({"-"}),
         QStringLiteral("<a href=\"https://x.be/?a=1&amp;b=&quot;2&quot;\"><b><i>t</i></b></a>")},
        {"one font element, escaped", QStringLiteral("t"), {font}, paras({"-"}),
         QStringLiteral("<font color=\"#ff0000\" face=\"A&amp;B &lt;Sans&gt;\" size=\"5\">t</font>")},
        {"text escaped, apostrophe kept", QStringLiteral("a&b<c>\"d'"), {}, paras({"-"}),
         QStringLiteral("a&amp;b&lt;c&gt;&quot;d'")},
        {"space pairs", QStringLiteral("a  b   c"), {}, paras({"-"}), QStringLiteral("a &nbsp;b &nbsp; c")},
        {"runs split on style change", QStringLiteral("abc"), styled(QStringLiteral("abc"), 1, 2, {.underline = true, .strike = true}),
         paras({"-"}), QStringLiteral("a<u><strike>b</strike></u>c")},
        {"runs out of step are plain", QStringLiteral("abc"), {PvRunStyle{.bold = true}}, paras({"-"}), QStringLiteral("abc")},
        {"hostile alignment and kind", QStringLiteral("a\nb"), {},
         {PvParagraphStyle{.align = QStringLiteral("x\" onclick=\"y")}, PvParagraphStyle{.list = QStringLiteral("script")}},
         QStringLiteral("<div style=\"text-align: x&quot; onclick=&quot;y;\">a</div><ul><li>b</li></ul>")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(pvRichTextToHtml(c.text, c.runs, c.paragraphs), c.html);
    }
}

// Reader -> model -> writer -> reader keeps what the dialect carries.
TEST(PvRichHtmlWriter, RoundTripsThroughTheReader)
{
    const char16_t *cases[] = {
        u"plain text",
        u"<div>a</div><div>b</div>",
        u"<div style=\"text-align: center;\">a</div><div style=\"text-align: justify;\">b</div>",
        u"<ul><li>a</li><li><b>b</b></li></ul><ol><li>c</li><li>d</li></ol><div>e</div>",
        u"<a href=\"https://x.be/?q=&quot;1&quot;\"><b><i><u><strike><font color=\"#10b981\" face=\"Poppins\" size=\"2\">z"
        u"</font></strike></u></i></b></a> tail",
        u"x &lt;y&gt; &amp;amp; caf\u00e9 \U0001F600",
        u"<ol><li>one</li></ol><ul><li>two</li></ul>",
        u"<b>x</b><i>y</i>",
        u"a &nbsp;b",
    };
    for (const char16_t *html : cases) {
        SCOPED_TRACE(QString::fromUtf16(html).toStdString());
        const PvParsedRichText first = pvParseRichHtml(QString::fromUtf16(html));
        const QString written = pvRichTextToHtml(first.text, first.runs, first.paragraphs);
        const PvParsedRichText second = pvParseRichHtml(written);
        EXPECT_EQ(dumpRuns(second.text, second.runs), dumpRuns(first.text, first.runs));
        EXPECT_EQ(dumpParagraphs(second.paragraphs), dumpParagraphs(first.paragraphs));
        EXPECT_EQ(pvRichTextToHtml(second.text, second.runs, second.paragraphs), written);
    }
}

// Whatever comes in, what goes out is only the dialect's own markup.
TEST(PvRichHtmlWriter, HostileInputWritesOnlyTheDialect)
{
    const char16_t *inputs[] = {
        u"<img src=x onerror=alert(1)>x<script>alert(1)</script>",
        u"<a href='\"><script>alert(1)</script>'>l</a>",
        u"<font face=\"&quot;><img src=x onerror=alert(1)>\" color=\"#a&quot;>b\">t</font>",
        u"<span style=\"font-family: '&lt;/font&gt;&lt;script&gt;'\">s</span>",
        u"<p align=\"&quot; onmouseover=&quot;x\">p</p>",
        u"&lt;b onclick=x&gt;not a tag&lt;/b&gt;",
        u"<<b>>b<</b>>",
    };
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    static const QRegularExpression allowed(QStringLiteral(
        "^</?(div|ul|ol|li|b|i|u|strike)>$|^<br>$|^</(a|font)>$|^<a href=\"[^\"<>]*\">$"
        "|^<font( (color|face|size)=\"[^\"<>]*\")+>$|^<(div|li) style=\"text-align: [^\"<>]*;\">$"));
    for (const char16_t *input : inputs) {
        SCOPED_TRACE(QString::fromUtf16(input).toStdString());
        const PvParsedRichText r = pvParseRichHtml(QString::fromUtf16(input));
        const QString html = pvRichTextToHtml(r.text, r.runs, r.paragraphs);
        auto it = tag.globalMatch(html);
        while (it.hasNext()) {
            const QString t = it.next().captured();
            EXPECT_TRUE(allowed.match(t).hasMatch()) << t.toStdString() << " in " << html.toStdString();
        }
        EXPECT_EQ(html.count(QLatin1Char('<')), html.count(QLatin1Char('>'))) << html.toStdString();
    }
}

TEST(PvHtmlToPlainText, ItemsWithoutMarkersTrimmed)
{
    EXPECT_EQ(pvHtmlToPlainText(std::nullopt), QString());
    EXPECT_EQ(pvHtmlToPlainText(QString()), QString());
    EXPECT_EQ(pvHtmlToPlainText(QStringLiteral("<ul><li>a</li><li>b</li></ul><ol><li>c</li></ol><div>3. x</div>")),
              QStringLiteral("a\nb\nc\nx"));
    EXPECT_EQ(pvHtmlToPlainText(QStringLiteral("  <b> hi </b>  ")), QStringLiteral("hi"));
    EXPECT_EQ(pvHtmlToPlainText(QStringLiteral("<div>a</div><div><br></div>")), QStringLiteral("a"));
}
