#include "ui/legal_html/legal_css.h"

#include "theme/css_named_colors.h"

#include <QHash>
#include <QRegularExpression>
#include <QtMath>
#include <algorithm>
#include <cmath>

namespace pv {

namespace {

std::optional<qreal> plainNumber(const QString &text)
{
    bool ok = false;
    const qreal n = text.toDouble(&ok);
    if (!ok || !std::isfinite(n))
        return std::nullopt;
    return n;
}

// A channel of rgb()/hsl(): a percentage scaled, else the number as written.
qreal colorChannel(const QString &part, qreal scale)
{
    if (part.endsWith(QLatin1Char('%')))
        return plainNumber(part.chopped(1)).value_or(0) * scale / 100;
    return plainNumber(part).value_or(0);
}

QColor hslColor(qreal hue, qreal s, qreal l, qreal alpha)
{
    const qreal c = (1 - std::abs(2 * l - 1)) * s;
    const qreal hp = hue / 60;
    const qreal x = c * (1 - std::abs(std::fmod(hp, 2) - 1));
    qreal r = 0, g = 0, b = 0;
    if (hp < 1) { r = c; g = x; }
    else if (hp < 2) { r = x; g = c; }
    else if (hp < 3) { g = c; b = x; }
    else if (hp < 4) { g = x; b = c; }
    else if (hp < 5) { r = x; b = c; }
    else { r = c; b = x; }
    const qreal m = l - c / 2;
    const auto byte = [](qreal v) { return std::clamp(int(std::round(v * 255)), 0, 255); };
    QColor color(byte(r + m), byte(g + m), byte(b + m));
    color.setAlphaF(float(alpha));
    return color;
}

std::optional<QColor> functionalColor(const QString &name, QString args)
{
    static const QRegularExpression separators(QStringLiteral("[\\s,]+"));
    args.replace(QLatin1Char('/'), QLatin1Char(' '));
    QStringList parts = args.split(separators, Qt::SkipEmptyParts);
    if (parts.size() < 3)
        return std::nullopt;
    qreal alpha = 1;
    if (parts.size() >= 4) {
        const QString &a = parts[3];
        alpha = a.endsWith(QLatin1Char('%')) ? plainNumber(a.chopped(1)).value_or(0) / 100 : plainNumber(a).value_or(1);
        alpha = std::clamp<qreal>(alpha, 0, 1);
    }
    if (name.startsWith(QLatin1String("rgb"))) {
        const auto channel = [&](int i) { return std::clamp(int(std::round(colorChannel(parts[i], 255))), 0, 255); };
        QColor color(channel(0), channel(1), channel(2));
        color.setAlphaF(float(alpha));
        return color;
    }
    qreal hue = plainNumber(QString(parts[0]).remove(QLatin1String("deg"))).value_or(0);
    hue = std::fmod(hue, 360);
    if (hue < 0)
        hue += 360;
    const qreal s = std::clamp<qreal>(colorChannel(parts[1], 1), 0, 1);
    const qreal l = std::clamp<qreal>(colorChannel(parts[2], 1), 0, 1);
    return hslColor(hue, s, l, alpha);
}

bool isBorderStyleWord(const QString &word)
{
    static const QSet<QString> styles = {"solid", "dashed", "dotted", "double", "groove", "ridge", "inset", "outset"};
    return styles.contains(word);
}

} // namespace

std::optional<QString> CssDeclarations::get(QStringView property) const
{
    if (const QString *value = find(property))
        return *value;
    return std::nullopt;
}

std::optional<QString> CssDeclarations::get(QLatin1StringView property) const
{
    if (const QString *value = find(property))
        return *value;
    return std::nullopt;
}

void CssDeclarations::set(const QString &property, const QString &value)
{
    for (auto &entry : m_entries)
        if (entry.first == property) {
            entry.second = value;
            return;
        }
    m_entries.emplace_back(property, value);
}

void CssDeclarations::merge(const CssDeclarations &other)
{
    for (const auto &[key, value] : other.m_entries)
        set(key, value);
}

CssDeclarations parseCssDeclarations(const QString &text)
{
    static const QRegularExpression important(QStringLiteral("!\\s*important"), QRegularExpression::CaseInsensitiveOption);
    CssDeclarations out;
    if (text.trimmed().isEmpty())
        return out;
    for (const QString &piece : legal_css::splitTopLevel(text, QLatin1Char(';'))) {
        const qsizetype colon = piece.indexOf(QLatin1Char(':'));
        if (colon <= 0)
            continue;
        const QString property = piece.left(colon).trimmed().toLower();
        QString value = piece.mid(colon + 1).trimmed();
        value.remove(important);
        value = value.trimmed();
        if (!property.isEmpty() && !value.isEmpty())
            out.set(property, value);
    }
    return out;
}

std::optional<qreal> cssLength(const std::optional<QString> &value, qreal emBase, std::optional<qreal> percentBase)
{
    static const QRegularExpression re(QStringLiteral("^(-?[0-9]*\\.?[0-9]+)(px|pt|em|rem|%|cm|mm|in|vh|vw)?$"));
    if (!value)
        return std::nullopt;
    const QString v = value->trimmed().toLower();
    if (v == QLatin1String("0"))
        return 0.0;
    const auto m = re.match(v);
    if (!m.hasMatch())
        return std::nullopt;
    const auto n = plainNumber(m.captured(1));
    if (!n)
        return std::nullopt;
    const QString unit = m.captured(2);
    if (unit.isEmpty() || unit == QLatin1String("px"))
        return *n;
    if (unit == QLatin1String("pt"))
        return *n * 4 / 3;
    if (unit == QLatin1String("em"))
        return *n * emBase;
    if (unit == QLatin1String("rem"))
        return *n * 16;
    if (unit == QLatin1String("%"))
        return percentBase ? std::optional<qreal>(*n * *percentBase / 100) : std::nullopt;
    if (unit == QLatin1String("cm"))
        return *n * 96 / 2.54;
    if (unit == QLatin1String("mm"))
        return *n * 96 / 25.4;
    if (unit == QLatin1String("in"))
        return *n * 96;
    return std::nullopt; // vh, vw
}

std::optional<QColor> cssColor(const std::optional<QString> &value)
{
    static const QRegularExpression functional(QStringLiteral("^(rgba?|hsla?)\\((.*)\\)$"));
    if (!value)
        return std::nullopt;
    const QString trimmed = value->trimmed();
    const QString lower = trimmed.toLower();
    if (lower.isEmpty() || lower == QLatin1String("inherit") || lower == QLatin1String("initial")
        || lower == QLatin1String("currentcolor") || lower == QLatin1String("none"))
        return std::nullopt;
    if (trimmed.startsWith(QLatin1Char('#'))) {
        QString digits = trimmed.mid(1);
        if (digits.size() == 3 || digits.size() == 4) {
            QString doubled;
            for (QChar c : digits)
                doubled += QString(2, c);
            digits = doubled;
            if (digits.size() == 6)
                digits.prepend(QLatin1String("ff"));
        } else if (digits.size() == 6) {
            digits.prepend(QLatin1String("ff"));
        } else if (digits.size() == 8) {
            digits = digits.right(2) + digits.left(6);
        }
        bool ok = false;
        const uint argb = digits.toUInt(&ok, 16);
        if (!ok)
            return std::nullopt;
        return QColor::fromRgba(argb);
    }
    const auto m = functional.match(lower);
    if (m.hasMatch())
        return functionalColor(m.captured(1), m.captured(2));
    if (const auto named = pvCssNamedColor(lower))
        return QColor::fromRgba(*named);
    return std::nullopt;
}

namespace legal_css {

QPointF Gradient::begin() const
{
    const qreal a = qDegreesToRadians(angle);
    return {-std::sin(a), std::cos(a)};
}

QPointF Gradient::end() const
{
    const qreal a = qDegreesToRadians(angle);
    return {std::sin(a), -std::cos(a)};
}

QStringList splitTopLevel(const QString &text, QChar separator)
{
    QStringList out;
    QString current;
    QChar quote;
    int depth = 0;
    for (QChar c : text) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
        } else if (c == QLatin1Char('(')) {
            ++depth;
        } else if (c == QLatin1Char(')')) {
            depth = std::max(0, depth - 1);
        } else if (c == separator && depth == 0) {
            out << current;
            current.clear();
            continue;
        }
        current += c;
    }
    out << current;
    return out;
}

QStringList splitWords(const QString &text)
{
    QStringList out;
    for (const QString &word : splitTopLevel(text.simplified(), QLatin1Char(' ')))
        if (!word.isEmpty())
            out << word;
    return out;
}

std::optional<QColor> colorInShorthand(const QString &value)
{
    for (const QString &word : splitWords(value))
        if (auto color = cssColor(word))
            return color;
    return std::nullopt;
}

EdgeInsets edgeInsets(const CssDeclarations &css, const QString &property, qreal emBase, QSet<QString> *autoSides)
{
    static const char *sides[] = {"top", "right", "bottom", "left"};
    std::optional<qreal> values[4];
    if (const auto shorthand = css.get(property)) {
        QStringList words = splitWords(*shorthand);
        if (words.isEmpty())
            words = {QStringLiteral("0")};
        QString picked[4];
        switch (words.size()) {
        case 1: picked[0] = picked[1] = picked[2] = picked[3] = words[0]; break;
        case 2: picked[0] = picked[2] = words[0]; picked[1] = picked[3] = words[1]; break;
        case 3: picked[0] = words[0]; picked[1] = picked[3] = words[1]; picked[2] = words[2]; break;
        default: for (int i = 0; i < 4; ++i) picked[i] = words[i];
        }
        for (int i = 0; i < 4; ++i) {
            if (autoSides && picked[i] == QLatin1String("auto"))
                autoSides->insert(QLatin1String(sides[i]));
            values[i] = cssLength(picked[i], emBase);
        }
    }
    for (int i = 0; i < 4; ++i) {
        const auto longhand = css.get(property + QLatin1Char('-') + QLatin1String(sides[i]));
        if (!longhand)
            continue;
        if (autoSides && *longhand == QLatin1String("auto"))
            autoSides->insert(QLatin1String(sides[i]));
        if (const auto length = cssLength(longhand, emBase))
            values[i] = length;
    }
    const auto side = [&](int i) { return std::max<qreal>(0, values[i].value_or(0)); };
    return {side(3), side(0), side(1), side(2)};
}

std::optional<BorderSide> borderSide(const std::optional<QString> &value, const QColor &defaultColor, qreal emBase)
{
    if (!value)
        return std::nullopt;
    const QStringList words = splitWords(value->toLower());
    if (words.isEmpty() || words.contains(QLatin1String("none")) || words.contains(QLatin1String("hidden")))
        return BorderSide{};
    qreal width = 3;
    QColor color = defaultColor;
    bool styled = false;
    for (const QString &word : words) {
        if (const auto length = cssLength(word, emBase))
            width = *length;
        else if (word == QLatin1String("thin"))
            width = 1;
        else if (word == QLatin1String("medium"))
            width = 3;
        else if (word == QLatin1String("thick"))
            width = 5;
        else if (isBorderStyleWord(word))
            styled = true;
        else if (const auto c = cssColor(word))
            color = *c;
    }
    if (!styled || width <= 0)
        return BorderSide{};
    return BorderSide{color, width};
}

std::optional<QList<BoxShadow>> boxShadows(const std::optional<QString> &value, qreal emBase)
{
    if (!value || value->trimmed() == QLatin1String("none"))
        return std::nullopt;
    QList<BoxShadow> out;
    for (const QString &layer : splitTopLevel(*value, QLatin1Char(','))) {
        const QStringList words = splitWords(layer);
        if (words.contains(QLatin1String("inset")))
            continue;
        QList<qreal> lengths;
        QColor color = QColor::fromRgba(0x33000000);
        for (const QString &word : words) {
            if (const auto length = cssLength(word, emBase))
                lengths << *length;
            else if (const auto c = cssColor(word))
                color = *c;
        }
        if (lengths.size() < 2)
            continue;
        out << BoxShadow{QPointF(lengths[0], lengths[1]), lengths.value(2, 0), lengths.value(3, 0), color};
    }
    if (out.isEmpty())
        return std::nullopt;
    return out;
}

std::optional<Gradient> cssGradient(const QString &value)
{
    static const QRegularExpression re(QStringLiteral("(repeating-)?(linear|radial)-gradient\\((.*)\\)"),
                                       QRegularExpression::CaseInsensitiveOption);
    static const QHash<QString, qreal> directions = {
        {"to top", 0},           {"to right", 90},        {"to bottom", 180},      {"to left", 270},
        {"to top right", 45},    {"to right top", 45},    {"to bottom right", 135}, {"to right bottom", 135},
        {"to bottom left", 225}, {"to left bottom", 225}, {"to top left", 315},    {"to left top", 315}};
    const auto m = re.match(value);
    if (!m.hasMatch())
        return std::nullopt;
    QStringList args;
    for (const QString &arg : splitTopLevel(m.captured(3), QLatin1Char(',')))
        args << arg.trimmed();
    if (args.isEmpty())
        return std::nullopt;
    Gradient g;
    g.radial = m.captured(2).toLower() == QLatin1String("radial");
    const QString first = args.first().toLower();
    bool firstIsStop = true;
    if (!g.radial) {
        if (first.endsWith(QLatin1String("deg"))) {
            g.angle = plainNumber(first.chopped(3)).value_or(180);
            firstIsStop = false;
        } else if (first.endsWith(QLatin1String("turn"))) {
            g.angle = plainNumber(first.chopped(4)).value_or(0.5) * 360;
            firstIsStop = false;
        } else if (first.startsWith(QLatin1String("to "))) {
            g.angle = directions.value(first.simplified(), 180);
            firstIsStop = false;
        }
    } else {
        const QStringList words = splitWords(first);
        firstIsStop = !words.isEmpty() && cssColor(words.first()).has_value();
    }
    if (!firstIsStop)
        args.removeFirst();
    bool incomplete = false;
    QList<qreal> stops;
    for (const QString &arg : args) {
        const QStringList words = splitWords(arg);
        if (words.isEmpty())
            continue;
        const auto color = cssColor(words.first());
        if (!color)
            continue;
        g.colors << *color;
        std::optional<qreal> stop;
        if (words.size() > 1 && words[1].endsWith(QLatin1Char('%')))
            stop = plainNumber(words[1].chopped(1));
        if (stop) {
            stops << *stop / 100;
        } else {
            stops << 0;
            incomplete = true;
        }
    }
    if (g.colors.isEmpty())
        return std::nullopt;
    if (g.colors.size() == 1)
        g.colors << g.colors.first();
    if (!incomplete && stops.size() == g.colors.size())
        g.stops = stops;
    return g;
}

std::optional<QString> fontFamily(const QString &value)
{
    for (QString name : splitTopLevel(value, QLatin1Char(','))) {
        name = name.trimmed().remove(QLatin1Char('"')).remove(QLatin1Char('\''));
        const QString lower = name.toLower();
        if (lower == QLatin1String("serif"))
            return QStringLiteral("Times New Roman");
        if (lower == QLatin1String("monospace"))
            return QStringLiteral("Menlo");
        if (lower == QLatin1String("sans-serif") || lower == QLatin1String("system-ui") || lower == QLatin1String("inherit"))
            return std::nullopt;
        if (!name.isEmpty())
            return name;
    }
    return std::nullopt;
}

QStringList fallbackFamilies(const QString &value)
{
    static const QRegularExpression mono(QStringLiteral("mono|courier|menlo|consolas"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression serif(QStringLiteral("(^|,)\\s*serif|georgia|times|garamond|cambria"),
                                          QRegularExpression::CaseInsensitiveOption);
    if (mono.match(value).hasMatch())
        return {"Menlo", "Consolas", "Courier New", "monospace"};
    if (serif.match(value).hasMatch() || value.trimmed().toLower() == QLatin1String("serif"))
        return {"Georgia", "Times New Roman", "serif"};
    return {"Helvetica Neue", "Helvetica", "Arial", "Roboto", "sans-serif"};
}

int weight(const QString &value, int current)
{
    const QString v = value.trimmed().toLower();
    bool ok = false;
    const int n = v.toInt(&ok);
    if (ok)
        return 100 * std::clamp(n / 100, 1, 9);
    if (v == QLatin1String("bold"))
        return 700;
    if (v == QLatin1String("bolder"))
        return current >= 600 ? 900 : 700;
    if (v == QLatin1String("lighter"))
        return 300;
    if (v == QLatin1String("normal"))
        return 400;
    return current;
}

std::optional<Qt::Alignment> align(const std::optional<QString> &value)
{
    if (!value)
        return std::nullopt;
    const QString v = value->trimmed().toLower();
    if (v == QLatin1String("left") || v == QLatin1String("start"))
        return Qt::AlignLeft;
    if (v == QLatin1String("right") || v == QLatin1String("end"))
        return Qt::AlignRight;
    if (v == QLatin1String("center"))
        return Qt::AlignHCenter;
    if (v == QLatin1String("justify"))
        return Qt::AlignJustify;
    return std::nullopt;
}

} // namespace legal_css
} // namespace pv
