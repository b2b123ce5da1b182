#include "ui/rich_text/pv_rich_text_styles.h"

#include <cctype>

namespace pv {

namespace {

template <typename T>
void apply(std::optional<T> &field, const PvChange<T> &change)
{
    if (change)
        field = *change;
}

} // namespace

PvRunStyle PvRunStyle::copyWith(const PvRunStyleChange &c) const
{
    PvRunStyle s = *this;
    s.bold = c.bold.value_or(bold);
    s.italic = c.italic.value_or(italic);
    s.underline = c.underline.value_or(underline);
    s.strike = c.strike.value_or(strike);
    apply(s.color, c.color);
    apply(s.fontFamily, c.fontFamily);
    apply(s.fontSize, c.fontSize);
    apply(s.link, c.link);
    return s;
}

namespace {

template <typename T>
size_t hashOpt(const std::optional<T> &v, size_t seed)
{
    using ::qHash;
    return v ? qHash(*v, seed) : qHash(-1, seed);
}

} // namespace

size_t qHash(const PvRunStyle &s, size_t seed)
{
    QtPrivate::QHashCombine combine;
    seed = combine(seed, s.bold);
    seed = combine(seed, s.italic);
    seed = combine(seed, s.underline);
    seed = combine(seed, s.strike);
    seed = hashOpt(s.color, seed);
    seed = hashOpt(s.fontFamily, seed);
    seed = hashOpt(s.fontSize, seed);
    seed = hashOpt(s.link, seed);
    return seed;
}

PvParagraphStyle PvParagraphStyle::copyWith(const PvParagraphStyleChange &c) const
{
    PvParagraphStyle s = *this;
    apply(s.align, c.align);
    apply(s.list, c.list);
    return s;
}

size_t qHash(const PvParagraphStyle &s, size_t seed)
{
    seed = hashOpt(s.align, seed);
    seed = hashOpt(s.list, seed);
    return seed;
}

const QList<std::pair<int, qreal>> &pvRichSizeLevels()
{
    static const QList<std::pair<int, qreal>> levels = {{1, 12}, {2, 14}, {3, 16}, {4, 18}, {5, 24}, {6, 32}};
    return levels;
}

std::optional<qreal> pvRichSizePx(std::optional<int> level)
{
    if (!level)
        return std::nullopt;
    for (const auto &[l, px] : pvRichSizeLevels()) {
        if (l == *level)
            return px;
    }
    return std::nullopt;
}

QString pvBulletMarker()
{
    return QString(QChar(kPvBullet)) + QLatin1Char(' ');
}

QString pvNumberMarker(int number)
{
    return QString::number(number) + QStringLiteral(". ");
}

namespace {

// "^\d+\. " with ASCII digits only.
int numberedMarkerLength(const QString &line)
{
    int i = 0;
    while (i < line.size() && line[i] >= u'0' && line[i] <= u'9')
        ++i;
    if (i == 0 || i + 1 >= line.size() || line[i] != u'.' || line[i + 1] != u' ')
        return 0;
    return i + 2;
}

} // namespace

QString pvMarkerOfKind(const QString &line, const QString &kind)
{
    if (kind == QLatin1String("ul"))
        return line.startsWith(pvBulletMarker()) ? pvBulletMarker() : QString();
    return line.left(numberedMarkerLength(line));
}

QString pvAnyMarker(const QString &line)
{
    if (line.startsWith(pvBulletMarker()))
        return pvBulletMarker();
    return line.left(numberedMarkerLength(line));
}

std::optional<QColor> pvRichHexColor(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    QString hex = *text;
    hex.remove(QLatin1Char('#'));
    if (hex.size() == 3)
        hex = QString(2, hex[0]) + QString(2, hex[1]) + QString(2, hex[2]);
    if (hex.size() != 6)
        return std::nullopt;
    for (QChar c : hex) {
        if (!isxdigit(c.toLatin1()) || c.unicode() > 0x7f)
            return std::nullopt;
    }
    bool ok = false;
    const uint rgb = hex.toUInt(&ok, 16);
    if (!ok)
        return std::nullopt;
    return QColor(QRgb(rgb)); // always opaque
}

PvTextStyle pvRichFontStyle(const QString &name, const QColor &color, std::optional<qreal> size)
{
    PvTextStyle s;
    s.color = color;
    if (size)
        s.size = *size;
    if (name == QLatin1String("DM Sans") || name == QLatin1String("Inter")) {
        s.family = PvText::interFamily();
    } else if (name == QLatin1String("Poppins")) {
        s.family = PvText::poppinsFamily();
    } else if (name == QLatin1String("Times New Roman") || name == QLatin1String("Georgia")) {
        s.family = name;
        s.fallbacks = {QStringLiteral("Times New Roman"), QStringLiteral("Georgia"), QStringLiteral("serif")};
    } else if (name == QLatin1String("Courier New")) {
        s.family = name;
        s.fallbacks = {QStringLiteral("Courier New"), QStringLiteral("monospace")};
    } else {
        s.family = name;
        s.fallbacks = {QStringLiteral("Arial"), QStringLiteral("Helvetica"), QStringLiteral("sans-serif")};
    }
    return s;
}

} // namespace pv
