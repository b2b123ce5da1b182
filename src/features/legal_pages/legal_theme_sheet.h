#pragma once

#include "ui/legal_html/legal_css.h"
#include "ui/legal_html/legal_html_style.h"

#include <QColor>
#include <functional>
#include <memory>

namespace pv {
struct PvTheme;
}

namespace pv::legal_pages {

class LegalArticleModel;

// Colour corrections that keep the server's HTML readable on the theme's
// card: text reaches a contrast of 4.5, and in the dark theme fills, lines
// and shadows are toned down.
struct LegalThemeSheet
{
    bool dark = false;
    QColor surface;
    QColor backdrop;
    QColor outline;
    QColor accent;

    static LegalThemeSheet of(const PvTheme &theme);
    CssDeclarations apply(const LegalHtmlNode &node, const CssDeclarations &css) const;

    QColor textRule(const QColor &color) const;
    QColor fillRule(const QColor &color) const;
    QColor lineRule(const QColor &color) const;
    QColor shadowRule(const QColor &color) const;
};

// The WCAG 2 contrast ratio of two opaque colours.
qreal legalContrast(const QColor &a, const QColor &b);
// A colour as CSS text: "#rrggbb" when opaque, else "rgba(r,g,b,a)".
QString legalCssText(const QColor &color);

// The base text style and the render options of an article in the theme.
LegalTextStyle legalArticleTextStyle(const PvTheme &theme);
LegalHtmlRenderOptions legalArticleOptions(const PvTheme &theme, std::shared_ptr<const LegalArticleModel> model,
                                           std::function<void(const QString &)> onLink);

} // namespace pv::legal_pages
