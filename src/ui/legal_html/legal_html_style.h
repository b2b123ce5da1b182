#pragma once

#include "ui/legal_html/legal_css.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace pv {

class LegalHtmlNode;

// What a caller may add to the built-in look of a legal text.
struct LegalHtmlRenderOptions
{
    // Tag name to declarations; replaces the built-in entry for the tag.
    QHash<QString, QString> tagStyles;
    // Class name to declarations.
    QHash<QString, QString> classStyles;
    // Called with the trimmed target when a link is clicked; without it links are text.
    std::function<void(const QString &)> onLink;
    // Key of the block built for a node (headings of a table of contents).
    std::function<QString(const LegalHtmlNode &)> keyFor;
    // Has the last word on an element's declarations.
    std::function<CssDeclarations(const LegalHtmlNode &, const CssDeclarations &)> styleHook;
    // Colour of rules, table grids and row separators.
    std::optional<QColor> ruleColor;
};

enum LegalDecoration { LegalUnderline = 1, LegalLineThrough = 2, LegalOverline = 4 };

// The inherited text style; unset members fall back to the defaults.
struct LegalTextStyle
{
    std::optional<qreal> fontSize;
    QString family;
    QStringList fallbacks;
    std::optional<int> weight;
    bool italic = false;
    std::optional<QColor> color;
    int decoration = 0;
    std::optional<QColor> decorationColor;
    std::optional<qreal> lineHeight; // factor of the font size
    std::optional<qreal> letterSpacing;
    std::optional<QColor> background; // inline runs only

    qreal size() const { return fontSize.value_or(16); }
    QFont font() const;
};

// The context an element's content inherits.
struct LegalCtx
{
    LegalTextStyle style;
    Qt::Alignment textAlign = Qt::AlignLeft;
    bool preserveWhitespace = false;
    std::optional<QString> textTransform;
};

// The declarations of one element: built-in sheet, caller's class and tag
// styles, presentational attributes, "style" attribute, then the hook.
CssDeclarations legalCssOf(const LegalHtmlNode &node, const LegalHtmlRenderOptions *options);

// The context that the content of an element with these declarations inherits.
LegalCtx legalApplyCss(const LegalCtx &ctx, const CssDeclarations &css, bool inlineRun = false);

} // namespace pv
