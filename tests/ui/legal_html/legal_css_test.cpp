#include "ui/legal_html/legal_css.h"
#include "ui/legal_html/legal_html_node.h"
#include "ui/legal_html/legal_html_style.h"

#include <gtest/gtest.h>
#include <cmath>

namespace pv {
namespace {

using namespace legal_css;

TEST(LegalHtmlCss, CssColorTable)
{
    const struct
    {
        const char *value;
        std::optional<QRgb> argb;
    } cases[] = {
        {"#abc", 0xFFAABBCC},
        {"#abcd", 0xAABBCCDD},
        {"#11223344", 0x44112233},
        {"#AABBCC", 0xFFAABBCC},
        {" #aabbcc ", 0xFFAABBCC},
        {"#12345", 0x00012345},
        {"#xyz", std::nullopt},
        {"Red", 0xFFFF0000},
        {"transparent", 0x00000000},
        {"currentColor", std::nullopt},
        {"inherit", std::nullopt},
        {"", std::nullopt},
        {"rebeccapurple", std::nullopt},
        {"rgb(255,0,0)", 0xFFFF0000},
        {"rgba(0,0,0,.5)", 0x80000000},
        {"rgb(50%, 0%, 0%)", 0xFF800000},
        {"rgb(0 0 0 / 25%)", 0x40000000},
        {"rgb(300, -5, 0)", 0xFFFF0000},
        {"hsl(120, 100%, 50%)", 0xFF00FF00},
        {"hsl(-120deg 100% 50%)", 0xFF0000FF},
        {"hsla(0, 100%, 50%, 2)", 0xFFFF0000},
        {"rgb(1,2)", std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value);
        const auto color = cssColor(QString::fromUtf8(c.value));
        ASSERT_EQ(color.has_value(), c.argb.has_value());
        if (color) {
            EXPECT_EQ(color->rgba(), *c.argb) << std::hex << color->rgba();
        }
    }
    EXPECT_FALSE(cssColor(std::nullopt));
}

TEST(LegalHtmlCss, LengthsTable)
{
    const struct
    {
        const char *value;
        qreal em;
        std::optional<qreal> percentBase;
        std::optional<qreal> px;
    } cases[] = {
        {"12pt", 16, {}, 16},   {"2em", 14, {}, 28},     {"1.5rem", 30, {}, 24}, {"50%", 16, {}, {}},
        {"50%", 16, 20, 10},    {"1in", 16, {}, 96},     {"2.54cm", 16, {}, 96}, {"25.4mm", 16, {}, 96},
        {"10vh", 16, {}, {}},   {"auto", 16, {}, {}},    {"1 px", 16, {}, {}},   {".5px", 16, {}, 0.5},
        {"-3px", 16, {}, -3},   {" 12PX ", 16, {}, 12},  {"0", 16, {}, 0},       {"1e3px", 16, {}, {}},
        {"calc(1px)", 16, {}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value);
        const auto px = cssLength(QString::fromUtf8(c.value), c.em, c.percentBase);
        ASSERT_EQ(px.has_value(), c.px.has_value());
        if (px) {
            EXPECT_NEAR(*px, *c.px, 1e-9);
        }
    }
}

TEST(LegalHtmlCss, DeclarationsSplitOnlyAtTopLevel)
{
    const CssDeclarations css = parseCssDeclarations(
        QStringLiteral("color: red !important; background: url('a;b') ; font-family:\"A;B\", serif;bad;:x;COLOR:blue;empty:"));
    EXPECT_EQ(css.get("color"), QStringLiteral("blue"));
    EXPECT_EQ(css.get("background"), QStringLiteral("url('a;b')"));
    EXPECT_EQ(css.get("font-family"), QStringLiteral("\"A;B\", serif"));
    EXPECT_FALSE(css.has("empty"));
    EXPECT_FALSE(css.has("bad"));
    ASSERT_EQ(css.entries().size(), 3u);
    EXPECT_EQ(css.entries()[0].first, QStringLiteral("color")); // replaced in place
    EXPECT_EQ(splitWords(QStringLiteral("  rgb(1, 2, 3)   solid ")), (QStringList{"rgb(1, 2, 3)", "solid"}));
    EXPECT_EQ(splitTopLevel(QStringLiteral("a;"), QLatin1Char(';')), (QStringList{"a", ""}));
}

TEST(LegalHtmlCss, InsetsBordersShadowsAndGradients)
{
    {
        QSet<QString> autoSides;
        const auto m = edgeInsets(parseCssDeclarations("margin:10px auto"), "margin", 16, &autoSides);
        EXPECT_EQ(m.top, 10);
        EXPECT_EQ(m.bottom, 10);
        EXPECT_EQ(m.left, 0);
        EXPECT_EQ(autoSides, (QSet<QString>{"left", "right"}));
        const auto p = edgeInsets(parseCssDeclarations("padding:4px;padding-left:8px"), "padding", 16);
        EXPECT_EQ(p.left, 8);
        EXPECT_EQ(p.right, 4);
        EXPECT_EQ(edgeInsets(parseCssDeclarations("margin:-5px"), "margin", 16).top, 0);
        EXPECT_EQ(edgeInsets(parseCssDeclarations("padding:1em"), "padding", 16).right, 16);
    }
    const struct
    {
        const char *value;
        qreal width;
        QRgb color;
    } borders[] = {
        {"1px solid #ccc", 1, 0xFFCCCCCC}, {"thick dashed", 5, 0xFF000000}, {"2px", 0, 0},
        {"solid 0", 0, 0},                 {"none", 0, 0},                  {"1px #ccc", 0, 0},
    };
    for (const auto &b : borders) {
        SCOPED_TRACE(b.value);
        const auto side = borderSide(QString::fromUtf8(b.value), Qt::black, 16);
        ASSERT_TRUE(side);
        EXPECT_EQ(side->width, b.width);
        if (side->drawn()) {
            EXPECT_EQ(side->color.rgba(), b.color);
        }
    }
    EXPECT_FALSE(borderSide(std::nullopt, Qt::black, 16));

    const auto shadows = boxShadows(QStringLiteral("0 1px 2px rgba(0,0,0,.1), inset 0 0 1px red"), 16);
    ASSERT_TRUE(shadows);
    ASSERT_EQ(shadows->size(), 1);
    EXPECT_EQ(shadows->at(0).offset, QPointF(0, 1));
    EXPECT_EQ(shadows->at(0).blur, 2);
    EXPECT_NEAR(shadows->at(0).color.alphaF(), 0.1, 0.01);
    EXPECT_FALSE(boxShadows(QStringLiteral("2px"), 16));
    EXPECT_FALSE(boxShadows(QStringLiteral("none"), 16));

    const auto right = cssGradient(QStringLiteral("linear-gradient(90deg, red, blue)"));
    ASSERT_TRUE(right);
    EXPECT_NEAR(right->begin().x(), -1, 1e-9);
    EXPECT_NEAR(right->begin().y(), 0, 1e-9);
    const auto corner = cssGradient(QStringLiteral("linear-gradient(to bottom right, #fff 0%, #000 100%)"));
    ASSERT_TRUE(corner);
    EXPECT_EQ(corner->angle, 135);
    EXPECT_EQ(corner->stops, (QList<qreal>{0, 1}));
    EXPECT_TRUE(cssGradient(QStringLiteral("linear-gradient(red 10%, blue)"))->stops.isEmpty());
    EXPECT_EQ(cssGradient(QStringLiteral("radial-gradient(circle, red, blue)"))->colors.size(), 2);
    EXPECT_EQ(cssGradient(QStringLiteral("linear-gradient(red)"))->colors, (QList<QColor>{Qt::red, Qt::red}));
    EXPECT_FALSE(cssGradient(QStringLiteral("url(a.png)")));
}

TEST(LegalHtmlCss, FontsWeightsAndInheritedContext)
{
    EXPECT_EQ(weight("bolder", 400), 700);
    EXPECT_EQ(weight("bolder", 600), 900);
    EXPECT_EQ(weight("450", 400), 400);
    EXPECT_EQ(weight("50", 400), 100);
    EXPECT_EQ(weight("1000", 400), 900);
    EXPECT_EQ(weight("heavy", 500), 500);
    EXPECT_EQ(fontFamily("'Open Sans', Arial, sans-serif"), QStringLiteral("Open Sans"));
    EXPECT_EQ(fallbackFamilies("Georgia, serif").first(), QStringLiteral("Georgia"));
    EXPECT_EQ(fontFamily("serif"), QStringLiteral("Times New Roman"));
    EXPECT_FALSE(fontFamily("sans-serif"));
    EXPECT_EQ(fallbackFamilies("Courier New").first(), QStringLiteral("Menlo"));

    LegalCtx base;
    const struct
    {
        const char *css;
        qreal size;
        std::optional<qreal> lineHeight;
    } sizes[] = {
        {"font-size:smaller", 16 / 1.2, {}}, {"font-size:x-large", 24, {}}, {"line-height:1.5", 16, 1.5},
        {"line-height:24px", 16, 1.5},       {"font:bold 12px/1.5 Arial", 12, {}}, {"font:700 Arial", 16, {}},
    };
    for (const auto &s : sizes) {
        SCOPED_TRACE(s.css);
        const LegalCtx ctx = legalApplyCss(base, parseCssDeclarations(QString::fromUtf8(s.css)));
        EXPECT_NEAR(ctx.style.size(), s.size, 1e-9);
        EXPECT_EQ(ctx.style.lineHeight.has_value(), s.lineHeight.has_value());
        if (s.lineHeight) {
            EXPECT_NEAR(*ctx.style.lineHeight, *s.lineHeight, 1e-9);
        }
    }
    LegalCtx twenty;
    twenty.style.fontSize = 20;
    EXPECT_NEAR(legalApplyCss(twenty, parseCssDeclarations("font-size:80%")).style.size(), 16, 1e-9);
    LegalCtx underlined = legalApplyCss(base, parseCssDeclarations("text-decoration:underline;text-align:right"));
    EXPECT_EQ(underlined.style.decoration, LegalUnderline);
    const LegalCtx child = legalApplyCss(underlined, parseCssDeclarations("text-decoration:none;text-align:inherit"));
    EXPECT_EQ(child.style.decoration, 0);
    EXPECT_EQ(child.textAlign, Qt::AlignRight);
}

TEST(LegalHtmlCss, CascadeOrder)
{
    const auto first = [](const char *html) { return parseLegalHtml(QString::fromUtf8(html)); };
    LegalHtmlRenderOptions options;
    options.tagStyles["p"] = "color:#111111";
    options.classStyles["lead"] = "color:#222222;font-size:20px";

    auto tree = first("<p class='lead'>x</p>");
    CssDeclarations css = legalCssOf(*tree->children[0], &options);
    EXPECT_FALSE(css.has("line-height")); // the caller's tag style replaces the built-in one
    EXPECT_EQ(css.get("color"), QStringLiteral("#111111"));
    EXPECT_EQ(css.get("font-size"), QStringLiteral("20px"));

    tree = first("<p class='lead' style='color:#333333'>x</p>");
    EXPECT_EQ(legalCssOf(*tree->children[0], &options).get("color"), QStringLiteral("#333333"));

    tree = first("<font size=9 color=red face=Georgia>x</font>");
    css = legalCssOf(*tree->children[0], nullptr);
    EXPECT_EQ(css.get("font-size"), QStringLiteral("48.0px"));
    EXPECT_EQ(css.get("font-family"), QStringLiteral("Georgia"));

    tree = first("<table><tr><td width=120>a<td width='50%'>b</table>");
    const auto &row = *tree->children[0]->children[0];
    EXPECT_EQ(legalCssOf(*row.children[0], nullptr).get("width"), QStringLiteral("120px"));
    EXPECT_EQ(legalCssOf(*row.children[1], nullptr).get("width"), QStringLiteral("50%"));

    options.styleHook = [](const LegalHtmlNode &, const CssDeclarations &) {
        CssDeclarations only;
        only.set("color", "#444444");
        return only;
    };
    tree = first("<p style='font-size:30px'>x</p>");
    css = legalCssOf(*tree->children[0], &options);
    EXPECT_EQ(css.entries().size(), 1u);
    EXPECT_EQ(css.get("color"), QStringLiteral("#444444"));
}

} // namespace
} // namespace pv
