#include "ui/legal_html/legal_html_builder.h"
#include "ui/legal_html/legal_html_node.h"
#include "ui/legal_html/legal_html_view.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace pv {
namespace {

// Keys blocks by their id attribute, so that tests can find where they landed.
LegalHtmlRenderOptions idKeys()
{
    LegalHtmlRenderOptions options;
    options.keyFor = [](const LegalHtmlNode &node) { return node.attribute(QStringLiteral("id")); };
    return options;
}

struct Shown
{
    std::unique_ptr<LegalHtmlView> view;
    int height;
};

Shown show(const QString &html, std::optional<LegalHtmlRenderOptions> options = idKeys(), int width = 400)
{
    auto view = std::make_unique<LegalHtmlView>();
    view->setHtml(html, {}, std::move(options));
    const int height = view->heightForWidth(width);
    view->resize(width, height);
    return {std::move(view), height};
}

TEST(LegalHtmlLayout, VerticalMarginsCollapseAndOuterMarginsDrop)
{
    const auto two = show(QStringLiteral("<p id=a style='margin:0 0 16px;line-height:30px'>a</p><p id=b style='margin:24px 0 0'>b</p>"));
    const auto a = two.view->anchorTop("a");
    const auto b = two.view->anchorTop("b");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(*a, 0);
    EXPECT_EQ(*b, 30 + 24); // only the larger of the two margins
    const auto single = show(QStringLiteral("<p id=a style='margin:40px 0'>a</p>"));
    EXPECT_EQ(single.view->anchorTop("a"), 0);
    EXPECT_LT(single.height, 40);

    const auto empty = show(QStringLiteral("<!-- only a comment -->"));
    EXPECT_EQ(empty.height, 0);
    EXPECT_EQ(show(QStringLiteral("<p><br></p>")).height, 0);
}

TEST(LegalHtmlLayout, WhiteSpaceLineBreaksAndHiddenElements)
{
    const struct
    {
        const char *html;
        const char *text;
    } cases[] = {
        {"<b>bold</b>   <i>it</i>", "bold it"},
        {"  <p>  lead and trail  </p>  ", "lead and trail "},
        {"a<br>b", "a\nb"},
        {"a<br><br>", "a"},
        {"<br>a", "a"},
        {"<pre>x  y\n z</pre>", "x  y\n z"},
        {"<p>a<span style='display:none'>hidden</span>b</p>", "ab"},
        {"<p style='text-transform:uppercase'>abc <span style='text-transform:none'>def</span></p>", "ABC def"},
        {"<p style='text-transform:capitalize'>le contrat  de vente</p>", "Le Contrat De Vente"},
        {"<span>x<div>block</div>y</span>", "x\nblock\ny"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.html);
        EXPECT_EQ(show(QString::fromUtf8(c.html)).view->plainText(), QString::fromUtf8(c.text));
    }
    const auto twoLines = show(QStringLiteral("a<br>b"));
    const auto oneLine = show(QStringLiteral("a"));
    EXPECT_GT(twoLines.height, oneLine.height * 3 / 2);
}

TEST(LegalHtmlLayout, ListMarkers)
{
    const struct
    {
        const char *html;
        const char *text;
    } cases[] = {
        {"<ol start=3 style='list-style-type:upper-roman'><li>a<li>b</ol>", "III. a\nIV. b"},
        {"<ul><li>a<li>b</ul>", "a\nb"},
        {"<ol style='list-style:decimal inside'><li>a<li style='display:none'>x<li>b</ol>", "1. a\n2. b"},
        {"<ul style='list-style-type:disc'><li>a<li style='list-style-type:square'>b</ul>", "\u2022 a\n\u25AA b"},
        {"<ol style='list-style-type:decimal-leading-zero'><li>a</ol>", "01. a"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.html);
        EXPECT_EQ(show(QString::fromUtf8(c.html)).view->plainText(), QString::fromUtf8(c.text));
    }
    const struct
    {
        const char *type;
        int n;
        const char *marker;
    } markers[] = {{"lower-alpha", 27, "a."}, {"upper-alpha", 2, "B."}, {"lower-roman", 14, "xiv."},
                   {"upper-roman", 1994, "MCMXCIV."}, {"upper-roman", 0, "."}, {"none", 1, ""}, {"decimal", 7, "7."}};
    for (const auto &m : markers) {
        SCOPED_TRACE(m.type);
        EXPECT_EQ(LegalHtmlBuilder::marker(QString::fromUtf8(m.type), m.n), QString::fromUtf8(m.marker));
    }
}

TEST(LegalHtmlLayout, TablesFillMissingCellsAndDrawTheirGrid)
{
    const auto table = show(QStringLiteral("<table border=1><tr><td>1<td>2<tr><td>3</table>"));
    EXPECT_EQ(table.view->plainText(), QStringLiteral("1\t2\n3\t"));
    QImage image(table.view->size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    table.view->render(&image);
    EXPECT_EQ(image.pixel(200, table.height / 4), 0xFF9CA3AF) << "the column line of a 1 px grid";

    const auto padded = show(QStringLiteral("<table cellpadding=6><tr><td id=c>x</table>"));
    const auto plain = show(QStringLiteral("<table><tr><td id=c>x</table>"));
    EXPECT_EQ(padded.height - plain.height, 12);
}

TEST(LegalHtmlLayout, RulesStayVisibleAndBoxesPlaceThemselves)
{
    const auto rule = show(QStringLiteral("<hr>"));
    EXPECT_GE(rule.height, 1) << "a rule with height:0 still shows its bar";
    QImage image(rule.view->size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    rule.view->render(&image);
    EXPECT_EQ(image.pixel(10, 0), 0xFFE5E7EB);

    LegalHtmlRenderOptions red = idKeys();
    red.ruleColor = QColor(Qt::red);
    const auto coloured = show(QStringLiteral("<hr style='border-top:none'>"), red);
    image = QImage(coloured.view->size(), QImage::Format_ARGB32);
    coloured.view->render(&image);
    EXPECT_EQ(image.pixel(10, 0), QColor(Qt::red).rgba());

    const auto centred = show(QStringLiteral("<div style='width:300px;margin:0 auto;background:#00ff00;height:10px'></div>"));
    image = QImage(centred.view->size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    centred.view->render(&image);
    const QRgb outside = image.pixel(2, 5); // the view's own background
    EXPECT_NE(outside, 0xFF00FF00);
    EXPECT_EQ(image.pixel(45, 5), outside);
    EXPECT_EQ(image.pixel(55, 5), 0xFF00FF00);
    EXPECT_EQ(image.pixel(345, 5), 0xFF00FF00);
    EXPECT_EQ(image.pixel(355, 5), outside);
}

TEST(LegalHtmlLayout, LinksReachOnlyTheCallersHandler)
{
    QStringList clicked;
    LegalHtmlRenderOptions options = idKeys();
    options.onLink = [&](const QString &target) { clicked << target; };
    const auto linked = show(QStringLiteral("<p><a href=' #art-3 '>Article trois et suite</a></p>"), options);
    EXPECT_EQ(linked.view->linkAt(QPoint(20, linked.height / 2)), QStringLiteral("#art-3"));
    EXPECT_TRUE(linked.view->linkAt(QPoint(390, linked.height / 2)).isEmpty());

    const auto plain = show(QStringLiteral("<p><a href='#art-3'>Article trois</a></p>"), std::nullopt);
    EXPECT_TRUE(plain.view->linkAt(QPoint(20, plain.height / 2)).isEmpty());

    // Images never load: a remote or inline source takes no room.
    EXPECT_EQ(show(QStringLiteral("<p><img src='https://example.invalid/x.png' width=50 height=50></p>")).height, 0);
    EXPECT_EQ(show(QStringLiteral("<img src='x.png'>")).height, 0);
}

} // namespace
} // namespace pv
