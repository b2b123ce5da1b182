#include "features/legal_pages/legal_theme_sheet.h"

#include "features/legal_pages/legal_article_model.h"
#include "theme/legal_article_styles.h"
#include "theme/pv_text.h"
#include "theme/pv_theme.h"

#include <QRegularExpression>
#include <cmath>

namespace pv::legal_pages {

namespace {

qreal channel(qreal c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }

qreal luminance(const QColor &c)
{
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

QColor blend(const QColor &top, const QColor &under)
{
    const qreal a = top.alphaF();
    return QColor::fromRgbF(float(top.redF() * a + under.redF() * (1 - a)), float(top.greenF() * a + under.greenF() * (1 - a)),
                            float(top.blueF() * a + under.blueF() * (1 - a)));
}

struct Hsl
{
    qreal h, s, l;
};

Hsl hslOf(const QColor &color)
{
    QColor opaque = color;
    opaque.setAlpha(255);
    float h, s, l;
    opaque.getHslF(&h, &s, &l);
    return {h < 0 ? 0 : h, s, l};
}

QColor fromHsl(const Hsl &v, qreal alpha = 1)
{
    return QColor::fromHslF(float(v.h), float(std::clamp<qreal>(v.s, 0, 1)), float(std::clamp<qreal>(v.l, 0, 1)), float(alpha));
}

bool chromatic(const Hsl &v) { return v.s >= 0.15 && v.l >= 0.04 && v.l <= 0.985; }

} // namespace

qreal legalContrast(const QColor &a, const QColor &b)
{
    const qreal la = luminance(a);
    const qreal lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QString legalCssText(const QColor &color)
{
    if (color.alpha() == 255)
        return color.name(QColor::HexRgb).toLower();
    return QStringLiteral("rgba(%1,%2,%3,%4)")
        .arg(color.red())
        .arg(color.green())
        .arg(color.blue())
        .arg(QString::number(color.alpha() / 255.0, 'f', 3));
}

LegalThemeSheet LegalThemeSheet::of(const PvTheme &theme)
{
    return {theme.isDark, theme.surface, legalArticleBackdrop(theme), theme.border, legalArticleAccent(theme.isDark)};
}

QColor LegalThemeSheet::textRule(const QColor &color) const
{
    if (legalContrast(blend(color, backdrop), backdrop) >= 4.5)
        return color;
    Hsl v = hslOf(color);
    if (dark) {
        if (chromatic(v)) {
            v.s = std::min<qreal>(v.s, 0.85);
            v.l = std::max<qreal>(v.l, 0.72);
        } else {
            v.s = std::min<qreal>(v.s, 0.12);
            v.l = std::max<qreal>(1 - v.l, 0.8);
        }
    }
    for (int i = 0; i < 40; ++i) {
        if (legalContrast(fromHsl(v), backdrop) >= 4.5)
            break;
        const qreal next = v.l + (dark ? 0.02 : -0.02);
        if (next < 0 || next > 1)
            break;
        v.l = next;
    }
    return fromHsl(v);
}

QColor LegalThemeSheet::fillRule(const QColor &color) const
{
    if (luminance(blend(color, surface)) <= 0.06)
        return color;
    Hsl v = hslOf(color);
    if (chromatic(v)) {
        const qreal alpha = v.s > 0.5 && v.l < 0.7 ? 0.24 : 0.16;
        return fromHsl({v.h, std::clamp<qreal>(v.s, 0.45, 0.85), 0.62}, alpha);
    }
    QColor white(Qt::white);
    white.setAlphaF(0.05f);
    return white;
}

QColor LegalThemeSheet::lineRule(const QColor &color) const
{
    const Hsl v = hslOf(color);
    if (chromatic(v)) {
        if (v.l > 0.75)
            return fromHsl({v.h, std::clamp<qreal>(v.s, 0.4, 0.8), 0.62}, 0.45);
        if (legalContrast(blend(color, surface), surface) >= 2)
            return color;
        return fromHsl({v.h, v.s, 0.58}, color.alphaF());
    }
    return v.l > 0.45 ? outline : color;
}

QColor LegalThemeSheet::shadowRule(const QColor &color) const
{
    QColor black(Qt::black);
    black.setAlphaF(float(std::min<qreal>(color.alphaF() * 1.5, 0.5)));
    return black;
}

CssDeclarations LegalThemeSheet::apply(const LegalHtmlNode &node, const CssDeclarations &css) const
{
    static const QRegularExpression token(
        QStringLiteral("#[0-9a-fA-F]{3,8}\\b|(?:rgba?|hsla?)\\([^)]*\\)|\\b[a-zA-Z]+\\b"));
    const auto mapTokens = [&](const QString &value, QColor (LegalThemeSheet::*rule)(const QColor &) const) {
        const bool hasUrl = value.contains(QLatin1String("url("));
        QString out;
        qsizetype last = 0;
        auto it = token.globalMatch(value);
        while (it.hasNext()) {
            const auto m = it.next();
            out += QStringView(value).mid(last, m.capturedStart() - last);
            last = m.capturedEnd();
            const QString word = m.captured();
            const auto color = (hasUrl && !word.startsWith(QLatin1Char('#')) && !word.contains(QLatin1Char('(')))
                ? std::nullopt
                : cssColor(word);
            out += color && color->alpha() != 0 ? legalCssText((this->*rule)(*color)) : word;
        }
        out += QStringView(value).mid(last);
        return out;
    };
    CssDeclarations out;
    for (const auto &[name, value] : css.entries()) {
        const QString lower = name.toLower();
        if (lower == QLatin1String("color") || lower.startsWith(QLatin1String("text-decoration")))
            out.set(name, mapTokens(value, &LegalThemeSheet::textRule));
        else if (dark && lower.startsWith(QLatin1String("background")))
            out.set(name, mapTokens(value, &LegalThemeSheet::fillRule));
        else if (dark && (lower.startsWith(QLatin1String("border")) || lower.startsWith(QLatin1String("outline"))))
            out.set(name, mapTokens(value, &LegalThemeSheet::lineRule));
        else if (dark && lower == QLatin1String("box-shadow"))
            out.set(name, mapTokens(value, &LegalThemeSheet::shadowRule));
        else
            out.set(name, value);
    }
    if (node.tag == QLatin1String("a")) {
        const QString accentText = legalCssText(accent);
        CssDeclarations linked;
        for (const auto &[name, value] : out.entries())
            if (name != QLatin1String("text-decoration-line") && name != QLatin1String("text-decoration-color"))
                linked.set(name, value);
        linked.set(QStringLiteral("color"), accentText);
        linked.set(QStringLiteral("text-decoration"), QStringLiteral("underline ") + accentText);
        return linked;
    }
    return out;
}

LegalTextStyle legalArticleTextStyle(const PvTheme &theme)
{
    LegalTextStyle style;
    const PvTextStyle sans = PvText::sans(14);
    style.family = sans.family;
    style.fallbacks = sans.fallbacks;
    style.fontSize = 14;
    style.lineHeight = 1.75;
    style.color = legalArticleTextColor(theme.isDark);
    return style;
}

LegalHtmlRenderOptions legalArticleOptions(const PvTheme &theme, std::shared_ptr<const LegalArticleModel> model,
                                           std::function<void(const QString &)> onLink)
{
    LegalHtmlRenderOptions options;
    options.tagStyles = legalArticleTagStyles(theme);
    options.classStyles = legalArticleClassStyles(theme);
    options.onLink = std::move(onLink);
    options.keyFor = [model](const LegalHtmlNode &node) { return model ? model->keyFor(node) : QString(); };
    const LegalThemeSheet sheet = LegalThemeSheet::of(theme);
    options.styleHook = [sheet](const LegalHtmlNode &node, const CssDeclarations &css) { return sheet.apply(node, css); };
    options.ruleColor = legalArticleRuleColor(theme);
    return options;
}

} // namespace pv::legal_pages
