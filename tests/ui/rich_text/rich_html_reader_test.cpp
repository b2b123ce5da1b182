#include "rich_text_dump.h"
#include "ui/rich_text/pv_rich_html_reader.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

using namespace pv;
using pv::test::dumpParagraphs;
using pv::test::dumpRuns;

namespace {

struct ReadCase
{
    const char *what;
    const char16_t *html;
    const char16_t *runs;       // dumpRuns of text and runs ("\n" between paragraphs)
    const char *paragraphs;     // dumpParagraphs
};

// • is the bullet marker's first code unit.
const ReadCase kReadCases[] = {
    {"empty", u"", u"", "-"},
    {"bare text, breaks and runs of spaces", u"  hello\n\tworld   again", u"hello world again", "-"},
    {"two p", u"<p>one</p><p>two</p>", u"one\ntwo", "- -"},
    {"br inside one p", u"<p>one<br>two</p>", u"one\ntwo", "- -"},
    {"leading br and trailing breaks", u"<br>first<br><br>", u"first", "-"},
    {"writer's empty paragraph in the middle", u"<div>a</div><div><br></div><div>b</div>", u"a\n\n\nb", "- - - -"},
    {"writer's empty paragraph first", u"<div><br></div><div>b</div>", u"b", "-"},
    {"writer's empty paragraph last", u"<div>a</div><div><br></div>", u"a", "-"},
    {"bulleted list", u"<ul><li>x</li><li>y</li></ul>", u"\u2022 x\n\u2022 y", "ul ul"},
    {"numbered list", u"<ol><li>x</li><li>y</li></ol>", u"1. x\n2. y", "ol ol"},
    {"markers stay plain inside bold", u"<b><ol><li>x</li></ol></b>", u"1. [b]x", "ol"},
    {"li outside a list", u"<li>x</li>", u"\u2022 x", "ul"},
    {"nested list forgets the outer kind", u"<ol><li>a</li><ul><li>b</li></ul><li>c</li></ol>",
     u"1. a\n\u2022 b\n\u2022 c", "ol ul ul"},
    {"p inside li", u"<ul><li><p>x</p></li></ul>", u"\u2022 \nx", "ul ul"},
    {"list then paragraph", u"<ul><li>a</li></ul><p>b</p>", u"\u2022 a\nb", "ul -"},
    {"aligned blocks", u"<p style=\"TEXT-ALIGN: Center\">a</p><div align=\"RIGHT\">b</div><p style=\"text-align:left\">c</p>",
     u"a\nb\nc", "-@center -@right -"},
    {"aligned list item", u"<ul><li style=\"text-align: justify\">a</li></ul>", u"\u2022 a", "ul@justify"},
    {"headings", u"<h1>A</h1><h2>B</h2><h3>C</h3><h6>D</h6>x", u"[b,z=6]A\n[b,z=5]B\n[b,z=4]C\n[b,z=4]D\nx", "- - - - -"},
    {"escaped brackets", u"a &lt;b&gt; c", u"a <b> c", "-"},
    {"escaped reference stays a reference", u"&amp;lt; &amp;amp;", u"&lt; &amp;", "-"},
    {"numeric references", u"&#233;&#xE9;&#x1F600;", u"\u00e9\u00e9\U0001F600", "-"},
    {"unknown named reference", u"&hellip; &euro;", u"&hellip; \u20ac", "-"},
    {"out-of-range references left as written", u"&#x110000;&#99999999999999999999;&#0;&#xD800;",
     u"&#x110000;&#99999999999999999999;&#0;&#xD800;", "-"},
    {"unknown tag without slash balances", u"<b>x<img src=a>y</b>z", u"[b]xyz", "-"},
    {"unknown tag with slash pushes nothing", u"<b>x<img src=a/>y</b>z", u"[b]xyz", "-"},
    {"crossed tags", u"<b>a<i>b</b>c</i>d", u"[b]a[b,i]b[b]cd", "-"},
    {"stray less-than", u"a < 5 b", u"a 5 b", "-"},
    {"doctype", u"<!DOCTYPE html>x", u"!DOCTYPE html>x", "-"},
    {"comment", u"a<!-- <b>hidden</b> -->b", u"ab", "-"},
    {"font attributes", u"<font size=\"7\" color=\"#ABC\" face=\"'Open Sans', Arial\">a</font><font size=0>b</font>",
     u"[c=#aabbcc,f=Open Sans,z=6]a[z=1]b", "-"},
    {"unreadable font colour clears it", u"<font color=\"red\"><font color=\"teal\">a</font></font>", u"a", "-"},
    {"bgcolor is found first", u"<font bgcolor=\"#000\" color=\"#fff\">a</font>", u"[c=#000000]a", "-"},
    {"link", u"<a href=\"https://x.be/?a=1&amp;b=2\">l</a><a>m</a>", u"[a=https://x.be/?a=1&b=2]lm", "-"},
    {"span css", u"<span style=\"color: rgba(0,0,0,.5); font-weight: 600; font-style: oblique; "
                 u"text-decoration: underline line-through; font-family: 'Fira Sans', serif\">a</span>",
     u"[b,i,u,s,c=#000000,f=Fira Sans]a", "-"},
    {"weight normal clears enclosing bold", u"<b><span style=\"font-weight: normal\">a</span>b</b>", u"a[b]b", "-"},
    {"upper-case values are not recognised", u"<b><span style=\"font-weight: BOLD\">a</span></b>", u"a", "-"},
    {"css on block tags reads only alignment", u"<p style=\"font-weight:bold;color:red\">a</p>", u"a", "-"},
    {"rgb clamps", u"<span style=\"color: rgb(300, 0, 99999999999999999999)\">a</span>", u"[c=#ff00ff]a", "-"},
    {"five-digit colour", u"<span style=\"color:#12345\">a</span>", u"a", "-"},
    {"style and script removed", u"x<style>p{}</style><SCRIPT type=x>alert(1)</script>y", u"xy", "-"},
    {"unclosed style stays as text", u"<style>a{}", u"a{}", "-"},
};

} // namespace

TEST(PvRichHtmlReader, ReadsTheTableOfCases)
{
    for (const auto &c : kReadCases) {
        SCOPED_TRACE(c.what);
        const PvParsedRichText r = pvParseRichHtml(QString::fromUtf16(c.html));
        EXPECT_EQ(dumpRuns(r.text, r.runs), QString::fromUtf16(c.runs));
        EXPECT_EQ(dumpParagraphs(r.paragraphs), QString::fromLatin1(c.paragraphs));
        EXPECT_EQ(r.paragraphs.size(), r.text.count(QLatin1Char('\n')) + 1);
    }
}

TEST(PvRichHtmlReader, CssFontSizeLevels)
{
    const std::pair<const char *, std::optional<int>> cases[] = {
        {"13px", 1}, {"15px", 2}, {"17px", 3}, {"21px", 4}, {"28px", 5}, {"12pt", 3},
        {"1.5em", 5}, {"2rem", 6}, {"100%", 6}, {"abc", std::nullopt}, {"", std::nullopt},
    };
    for (const auto &[value, level] : cases) {
        SCOPED_TRACE(value);
        const PvRunStyle s = rich_html::applyCss(PvRunStyle(), QStringLiteral("font-size: ") + QLatin1String(value));
        EXPECT_EQ(s.fontSize, level);
    }
}

TEST(PvRichHtmlReader, HelpersOnTheirOwn)
{
    using namespace rich_html;
    EXPECT_EQ(attr(QStringLiteral(" HREF = 'a b' "), QStringLiteral("href")), QStringLiteral("a b"));
    EXPECT_EQ(attr(QStringLiteral(" href=x>"), QStringLiteral("href")), QStringLiteral("x"));
    EXPECT_EQ(attr(QStringLiteral(" title=\"&quot;\""), QStringLiteral("title")), QStringLiteral("\""));
    EXPECT_EQ(attr(QStringLiteral(" other=1"), QStringLiteral("href")), std::nullopt);
    EXPECT_EQ(alignOf(QStringLiteral("text-align: start")), std::nullopt);
    EXPECT_EQ(alignOf(QStringLiteral("text-align: END")), QStringLiteral("end"));
    EXPECT_EQ(alignOf(std::nullopt), std::nullopt);
    EXPECT_EQ(normalizeColor(QStringLiteral(" #ABC ")), QStringLiteral("#aabbcc"));
    EXPECT_EQ(normalizeColor(QStringLiteral("GREY")), QStringLiteral("#374151"));
    EXPECT_EQ(normalizeColor(QStringLiteral("rgba(0, 0, 0, 0.5)")), QStringLiteral("#000000"));
    EXPECT_EQ(normalizeColor(QStringLiteral("teal")), std::nullopt);
    EXPECT_EQ(decodeEntities(QStringLiteral("no refs")), QStringLiteral("no refs"));
}

// The input is data from outside: nothing in it becomes markup of its own, and
// crafted inputs do not make the reader slow.
TEST(PvRichHtmlReader, HostileInputBuildsOnlyTheModel)
{
    const PvParsedRichText r = pvParseRichHtml(QStringLiteral(
        "<img src=x onerror=alert(1)><iframe src=\"https://evil\">in</iframe>"
        "<a href=\"javascript:alert(1)\" onclick=\"steal()\">l</a>"
        "<div style=\"background:url(https://evil/t.png)\">d</div><object data=x></object>"
        "<svg><script>alert(2)</script></svg>e"));
    EXPECT_EQ(dumpRuns(r.text, r.runs), QStringLiteral("in[a=javascript:alert(1)]l\nd\ne"));

    const struct
    {
        const char *what;
        QString html;
    } floods[] = {
        {"open comments", QStringLiteral("<!--").repeated(60000)},
        {"open style elements", QStringLiteral("<style>x").repeated(40000)},
        {"open script elements", QStringLiteral("<script>").repeated(40000)},
        {"tags that never close", QStringLiteral("<a href=").repeated(40000)},
        {"stray brackets", QStringLiteral("< ").repeated(150000)},
        {"nested unknown tags", QStringLiteral("<x>").repeated(60000) + QStringLiteral("</x>").repeated(60000)},
        {"references", QStringLiteral("&#x41;&amp;&#").repeated(30000)},
    };
    for (const auto &f : floods) {
        SCOPED_TRACE(f.what);
        QElapsedTimer timer;
        timer.start();
        const PvParsedRichText flooded = pvParseRichHtml(f.html);
        EXPECT_LT(timer.elapsed(), 5000);
        EXPECT_EQ(flooded.runs.size(), flooded.text.size());
    }
}
