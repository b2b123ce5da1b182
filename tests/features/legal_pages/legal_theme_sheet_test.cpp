#include "features/legal_pages/legal_theme_sheet.h"

#include "theme/pv_theme.h"
#include "ui/legal_html/legal_html_node.h"

#include <gtest/gtest.h>

namespace pv::legal_pages {
namespace {

QColor opaqueOver(const QColor &c, const QColor &under)
{
    const qreal a = c.alphaF();
    return QColor::fromRgbF(float(c.redF() * a + under.redF() * (1 - a)), float(c.greenF() * a + under.greenF() * (1 - a)),
                            float(c.blueF() * a + under.blueF() * (1 - a)));
}

TEST(LegalThemeSheet, TextColoursReachReadableContrastInBothThemes)
{
    const char *colours[] = {"#333333", "#000000", "#111827", "#6b7280", "#ffffff", "#f3f4f6", "#7c3aed", "#1e3a8a",
                             "#fde047", "rgb(20,20,20)", "hsl(0, 100%, 25%)", "#9ca3af"};
    for (bool dark : {false, true}) {
        const LegalThemeSheet sheet = LegalThemeSheet::of(PvTheme::forDark(dark));
        for (const char *c : colours) {
            SCOPED_TRACE(std::string(c) + (dark ? " dark" : " light"));
            const QColor mapped = sheet.textRule(*cssColor(QString::fromUtf8(c)));
            EXPECT_GE(legalContrast(opaqueOver(mapped, sheet.backdrop), sheet.backdrop), 4.5);
        }
    }
    const LegalThemeSheet dark = LegalThemeSheet::of(PvTheme::dark());
    const QColor grey = dark.textRule(QColor(0x33, 0x33, 0x33));
    EXPECT_GE(grey.lightnessF(), 0.8 - 1e-3);
}

TEST(LegalThemeSheet, DarkThemeTonesDownFillsAndLines)
{
    const LegalThemeSheet dark = LegalThemeSheet::of(PvTheme::dark());
    const auto tree = parseLegalHtml(QStringLiteral("<p>x</p><a href='#'>y</a>"));
    CssDeclarations css = parseCssDeclarations(
        QStringLiteral("background-color:#fef9c3;border-left:3px solid #000000;border-bottom:1px solid #e5e7eb;"
                       "color:#333333;box-shadow:0 1px 2px rgba(0,0,0,.2);background:url(x.png) red"));
    const CssDeclarations out = dark.apply(*tree->children[0], css);
    const QColor fill = *cssColor(out.get("background-color"));
    EXPECT_LT(fill.alphaF(), 0.3) << "a pale fill becomes a translucent tint";
    EXPECT_EQ(out.get("border-left"), QStringLiteral("3px solid #000000"));
    EXPECT_EQ(out.get("border-bottom"), QStringLiteral("1px solid ") + legalCssText(dark.outline));
    EXPECT_EQ(out.get("background"), QStringLiteral("url(x.png) red")) << "words beside url() stay";
    EXPECT_NEAR(cssColor(legal_css::splitWords(*out.get("box-shadow")).last())->alphaF(), 0.3, 0.01);

    const LegalThemeSheet light = LegalThemeSheet::of(PvTheme::light());
    for (const LegalThemeSheet *sheet : {&light, &dark}) {
        const CssDeclarations link = sheet->apply(*tree->children[1], parseCssDeclarations(
                                                                          QStringLiteral("color:green;text-decoration-line:none")));
        EXPECT_EQ(link.get("color"), legalCssText(sheet->accent));
        EXPECT_EQ(link.get("text-decoration"), QStringLiteral("underline ") + legalCssText(sheet->accent));
        EXPECT_FALSE(link.has("text-decoration-line"));
    }
    // The light theme leaves fills alone.
    EXPECT_EQ(light.apply(*tree->children[0], css).get("background-color"), QStringLiteral("#fef9c3"));
}

} // namespace
} // namespace pv::legal_pages
