#include "ui/legal_html/legal_html_node.h"

#include <gtest/gtest.h>

namespace pv {
namespace {

// A compact picture of a tree: elements as tag[attrs](children), text quoted.
QString dump(const LegalHtmlNode &node)
{
    if (node.isText())
        return QLatin1Char('"') + node.text + QLatin1Char('"');
    QString out = node.tag == QLatin1String("#root") ? QString() : node.tag;
    if (!node.attributes.empty()) {
        QStringList attrs;
        for (const auto &[k, v] : node.attributes)
            attrs << k + QLatin1Char('=') + v;
        out += QLatin1Char('[') + attrs.join(QLatin1Char(',')) + QLatin1Char(']');
    }
    QStringList children;
    for (const auto &child : node.children)
        children << dump(*child);
    if (node.tag == QLatin1String("#root"))
        return children.join(QLatin1Char(' '));
    return out + QLatin1Char('(') + children.join(QLatin1Char(' ')) + QLatin1Char(')');
}

struct TreeCase
{
    const char *html;
    const char *tree;
};

TEST(LegalHtmlParser, ImpliedClosesAndNesting)
{
    const TreeCase cases[] = {
        {"", ""},
        {"plain text", "\"plain text\""},
        {"<p>a<p>b", "p(\"a\") p(\"b\")"},
        {"<p><div>x</div>", "p() div(\"x\")"},
        {"<p><span><div>", "p(span(div()))"},
        {"<ul><li>a<li>b</ul>", "ul(li(\"a\") li(\"b\"))"},
        {"<ul><li>a<ul><li>b</ul><li>c</ul>", "ul(li(\"a\" ul(li(\"b\"))) li(\"c\"))"},
        {"<table><tr><td>1<td>2<tr><td>3</table>", "table(tr(td(\"1\") td(\"2\")) tr(td(\"3\")))"},
        {"<table><tr><th>h<td>d</table>", "table(tr(th(\"h\") td(\"d\")))"},
        {"<b><i>x</b>y</i>", "b(i(\"x\")) \"y\""},
        {"</p>stray", "\"stray\""},
        {"<BR><br/><img src=x>", "br() br() img[src=x]()"},
        {"<div/>t", "div() \"t\""},
        {"<td nowrap class=a title='x &amp; y'>", "td[nowrap=,class=a,title=x & y]()"},
        {"<p class=a class=b>", "p[class=b]()"},
        {"a < b", "\"a < b\""},
        {"<p unclosed", "\"<p unclosed\""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.html);
        const auto root = parseLegalHtml(QString::fromUtf8(c.html));
        EXPECT_EQ(root->tag, QStringLiteral("#root"));
        EXPECT_EQ(dump(*root), QString::fromUtf8(c.tree));
    }
}

TEST(LegalHtmlParser, DropsScriptsCommentsAndDeclarations)
{
    const TreeCase cases[] = {
        {"<script>if (a<b) {}</script>ok", "\"ok\""},
        {"<script>x", ""},
        {"<script/>ok", "\"ok\""},
        {"<SCRIPT>alert(1)</Script>after", "\"after\""},
        {"<style>p{color:red}</style><p>x</p>", "p(\"x\")"},
        {"<iframe src='https://x'>inner</iframe><svg><a href=1>s</a></svg>z", "\"z\""},
        {"a<!-- c -->b", "\"a\" \"b\""},
        {"<!DOCTYPE html><p>x", "p(\"x\")"},
        {"<![CDATA[hidden]]>seen", "\"seen\""},
        {"<?xml version='1.0'?>t", "\"t\""},
        {"a<!-- open > b", "\"a\" \" b\""},
        {"<head><title>T</title></head><body>b</body>", "body(\"b\")"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.html);
        EXPECT_EQ(dump(*parseLegalHtml(QString::fromUtf8(c.html))), QString::fromUtf8(c.tree));
    }
}

TEST(LegalHtmlParser, DecodesCharacterReferences)
{
    const struct
    {
        const char *in;
        const char *out;
    } cases[] = {
        {"&#65;&#x42;&eacute;&foo;&amp", "ABé&foo;&amp"},
        {"&#0;", "&#0;"},
        {"&#x110000;", "&#x110000;"},
        {"&#99999999999999999999;", "&#99999999999999999999;"},
        {"&ndash;&mdash;", "--"},
        {"&amp;lt;", "&lt;"},
        {"&#x1F600;", "\xF0\x9F\x98\x80"},
        {"&Eacute;t&eacute; &euro;&nbsp;5", "Été €\xC2\xA0" "5"},
        {"&EACUTE;", "&EACUTE;"},
        {"no references", "no references"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(decodeHtmlEntities(QString::fromUtf8(c.in)), QString::fromUtf8(c.out));
    }
    // Text nodes and attribute values are decoded once.
    const auto root = parseLegalHtml(QStringLiteral("<a title=\"&lt;b&gt;\">&amp;amp;</a>"));
    ASSERT_EQ(root->children.size(), 1u);
    EXPECT_EQ(root->children[0]->attribute(QStringLiteral("title")), QStringLiteral("<b>"));
    EXPECT_EQ(root->children[0]->textContent(), QStringLiteral("&amp;"));
}

TEST(LegalHtmlParser, TextContentAndEmptiness)
{
    EXPECT_EQ(parseLegalHtml(QStringLiteral("<p>a<b>b</b></p>"))->children[0]->textContent(), QStringLiteral("ab"));
    EXPECT_EQ(parseLegalHtml(QStringLiteral("<p>a</p><p>b</p>"))->textContent(), QStringLiteral("ab"));

    const struct
    {
        const char *html;
        bool empty;
    } cases[] = {
        {"", true},          {"<p></p>", true},   {"<p>&nbsp;</p>", true}, {"<p><br></p>", true},
        {"<imgx>", true},    {"<hr>", false},     {"<HR/>", false},        {"<p><img src='x'></p>", false},
        {"<p>a</p>", false}, {"\xEF\xBB\xBF", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.html);
        EXPECT_EQ(legalHtmlIsEmpty(QString::fromUtf8(c.html)), c.empty);
    }
}

} // namespace
} // namespace pv
