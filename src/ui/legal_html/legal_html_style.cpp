#include "ui/legal_html/legal_html_style.h"

#include "ui/legal_html/legal_html_node.h"

#include <QRegularExpression>
#include <cmath>

namespace pv {

namespace {

using namespace legal_css;

const QHash<QString, CssDeclarations> &builtInSheet()
{
    static const QHash<QString, CssDeclarations> sheet = [] {
        QHash<QString, QString> s;
        const auto heading = [](const char *size, const char *lineHeight) {
            return QStringLiteral("font-size:%1;font-weight:500;font-family:IBM Plex Sans;line-height:%2")
                .arg(QLatin1String(size), QLatin1String(lineHeight));
        };
        s["h1"] = heading("36px", "2.7rem");
        s["h2"] = heading("30px", "2.16rem");
        s["h3"] = heading("24px", "1.89rem");
        s["h4"] = heading("20px", "21px");
        s["h5"] = heading("18px", "1.35rem");
        s["h6"] = heading("16px", "1.08rem");
        s["p"] = "line-height:1.35rem";
        s["li"] = "line-height:21.6px";
        s["b"] = s["strong"] = "font-weight:bolder";
        s["th"] = "font-weight:bold;text-align:inherit";
        for (const char *t : {"i", "em", "cite", "var", "dfn", "address"})
            s[t] = "font-style:italic";
        s["u"] = s["ins"] = "text-decoration:underline";
        s["s"] = s["strike"] = s["del"] = "text-decoration:line-through";
        s["small"] = "font-size:80%";
        s["sub"] = s["sup"] = "font-size:75%";
        s["code"] = s["kbd"] = s["samp"] = "font-family:monospace;font-size:1em";
        s["pre"] = "font-family:monospace;font-size:1em;white-space:pre";
        s["mark"] = "background-color:#ffff00;color:#000000";
        s["center"] = "text-align:center";
        s["hr"] = "border-top:1px solid #e5e7eb;height:0";
        QHash<QString, CssDeclarations> parsed;
        for (auto it = s.cbegin(); it != s.cend(); ++it)
            parsed.insert(it.key(), parseCssDeclarations(it.value()));
        return parsed;
    }();
    return sheet;
}

std::optional<qreal> fontSizeKeyword(const QString &v)
{
    static const QHash<QString, qreal> keywords = {{"xx-small", 9}, {"x-small", 10}, {"small", 13},  {"medium", 16},
                                                   {"large", 18},   {"x-large", 24}, {"xx-large", 32}, {"xxx-large", 48}};
    const auto found = keywords.constFind(v);
    if (found == keywords.cend())
        return std::nullopt;
    return found.value();
}

QString sizeValue(const QString &value)
{
    static const QRegularExpression unitLike(QStringLiteral("[a-z%]"));
    return unitLike.match(value).hasMatch() ? value : value + QStringLiteral("px");
}

} // namespace

QFont LegalTextStyle::font() const
{
    QFont f;
    QStringList families;
    if (!family.isEmpty())
        families << family;
    families << fallbacks;
    if (!families.isEmpty())
        f.setFamilies(families);
    f.setPixelSize(std::max(1, int(std::lround(size()))));
    f.setWeight(QFont::Weight(std::clamp(weight.value_or(400), 100, 900)));
    f.setItalic(italic);
    f.setUnderline(decoration & LegalUnderline);
    f.setStrikeOut(decoration & LegalLineThrough);
    f.setOverline(decoration & LegalOverline);
    if (letterSpacing)
        f.setLetterSpacing(QFont::AbsoluteSpacing, *letterSpacing);
    return f;
}

CssDeclarations legalCssOf(const LegalHtmlNode &node, const LegalHtmlRenderOptions *options)
{
    CssDeclarations css;
    const bool tagStyled = options && options->tagStyles.contains(node.tag);
    if (!tagStyled) {
        const auto builtIn = builtInSheet().constFind(node.tag);
        if (builtIn != builtInSheet().cend())
            css = builtIn.value();
    }
    if (options && !options->classStyles.isEmpty()) {
        static const QRegularExpression spaces(QStringLiteral("\\s+"));
        for (const QString &cls : node.attribute(QStringLiteral("class")).split(spaces, Qt::SkipEmptyParts)) {
            const auto found = options->classStyles.constFind(cls);
            if (found != options->classStyles.cend())
                css.merge(parseCssDeclarations(found.value()));
        }
    }
    if (tagStyled)
        css.merge(parseCssDeclarations(options->tagStyles.value(node.tag)));
    const bool isFont = node.tag == QLatin1String("font");
    if (isFont) {
        if (node.hasAttribute("color"))
            css.set("color", node.attribute("color"));
        if (node.hasAttribute("face"))
            css.set("font-family", node.attribute("face"));
        if (node.hasAttribute("size")) {
            bool ok = false;
            const int size = node.attribute("size").trimmed().toInt(&ok);
            if (ok) {
                static const int sizes[] = {10, 13, 16, 18, 24, 32, 48};
                css.set("font-size", QString::number(sizes[std::clamp(size, 1, 7) - 1], 'f', 1) + QStringLiteral("px"));
            }
        }
    }
    if (node.hasAttribute("align"))
        css.set("text-align", node.attribute("align"));
    if (node.hasAttribute("bgcolor"))
        css.set("background-color", node.attribute("bgcolor"));
    if (!isFont) {
        for (const char *dimension : {"width", "height"})
            if (node.hasAttribute(dimension))
                css.set(dimension, sizeValue(node.attribute(dimension)));
    }
    if (node.hasAttribute("style"))
        css.merge(parseCssDeclarations(node.attribute("style")));
    if (options && options->styleHook)
        return options->styleHook(node, css);
    return css;
}

LegalCtx legalApplyCss(const LegalCtx &ctx, const CssDeclarations &css, bool inlineRun)
{
    static const QRegularExpression hundreds(QStringLiteral("^[1-9]00$"));
    static const QRegularExpression lowerOrPercent(QStringLiteral("[a-z%]"));
    LegalTextStyle s = ctx.style;
    const qreal parentSize = s.size();
    if (const auto v = css.get("font-size")) {
        const QString t = v->trimmed();
        std::optional<qreal> size = fontSizeKeyword(t.toLower());
        if (!size && t == QLatin1String("smaller"))
            size = parentSize / 1.2;
        else if (!size && t == QLatin1String("larger"))
            size = parentSize * 1.2;
        else if (!size)
            size = cssLength(t, parentSize, parentSize);
        if (size && *size > 0)
            s.fontSize = size;
    }
    if (const auto color = cssColor(css.get("color")))
        s.color = color;
    if (const auto v = css.get("font-weight"))
        s.weight = weight(*v, s.weight.value_or(400));
    if (const auto v = css.get("font-style"))
        s.italic = v->contains(QLatin1String("italic")) || v->contains(QLatin1String("oblique"));
    if (const auto v = css.get("font-family")) {
        const auto family = fontFamily(*v);
        s.fallbacks = fallbackFamilies(*v);
        s.family = family.value_or(s.fallbacks.first());
    }
    if (const auto v = css.get("font")) {
        for (const QString &word : splitWords(*v)) {
            if (word == QLatin1String("bold") || hundreds.match(word).hasMatch())
                s.weight = weight(word, s.weight.value_or(400));
            else if (word == QLatin1String("italic"))
                s.italic = true;
            const auto size = cssLength(word.section(QLatin1Char('/'), 0, 0), parentSize, parentSize);
            if (size && *size > 0 && lowerOrPercent.match(word).hasMatch())
                s.fontSize = size;
        }
    }
    const qreal fontSize = s.size();
    auto decoration = css.get("text-decoration");
    if (!decoration)
        decoration = css.get("text-decoration-line");
    if (decoration) {
        const QString v = decoration->toLower();
        if (v.contains(QLatin1String("none"))) {
            s.decoration = 0;
        } else {
            int lines = s.decoration;
            if (v.contains(QLatin1String("underline")))
                lines |= LegalUnderline;
            if (v.contains(QLatin1String("line-through")))
                lines |= LegalLineThrough;
            if (v.contains(QLatin1String("overline")))
                lines |= LegalOverline;
            s.decoration = lines;
            if (const auto c = colorInShorthand(v))
                s.decorationColor = c;
        }
    }
    if (const auto v = css.get("line-height")) {
        const QString t = v->trimmed().toLower();
        bool ok = false;
        const qreal factor = t.toDouble(&ok);
        if (t == QLatin1String("normal"))
            s.lineHeight = 1.2;
        else if (ok && std::isfinite(factor))
            s.lineHeight = factor;
        else if (const auto length = cssLength(t, fontSize, fontSize); length && *length > 0)
            s.lineHeight = *length / fontSize;
    }
    if (const auto spacing = cssLength(css.get("letter-spacing"), fontSize))
        s.letterSpacing = spacing;
    if (inlineRun) {
        std::optional<QColor> background = cssColor(css.get("background-color"));
        const auto bg = css.get("background");
        if (!background && bg && !bg->contains(QLatin1String("gradient")))
            background = colorInShorthand(*bg);
        if (background && background->alpha() != 0)
            s.background = background;
    }
    LegalCtx out = ctx;
    out.style = s;
    if (const auto a = align(css.get("text-align")))
        out.textAlign = *a;
    if (const auto ws = css.get("white-space"))
        out.preserveWhitespace = ws->startsWith(QLatin1String("pre")) || *ws == QLatin1String("break-spaces");
    if (const auto transform = css.get("text-transform"))
        out.textTransform = transform;
    return out;
}

} // namespace pv
