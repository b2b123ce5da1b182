#include "theme/pv_text.h"

#include <QFontMetricsF>

namespace pv {

namespace {

constexpr QRgb kDefaultInk = 0xFF111827;
constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kUpperInk = 0xFF6B7280;

QColor orDefault(const QColor &color, QRgb fallback)
{
    return color.isValid() ? color : QColor::fromRgba(fallback);
}

PvTextStyle named(qreal size, const QColor &color, int weight, std::optional<qreal> height,
                  QRgb fallback = kDefaultInk)
{
    PvTextStyle s;
    s.family = PvText::interFamily();
    s.size = size;
    s.weight = weight;
    s.height = height;
    s.color = orDefault(color, fallback);
    return s;
}

} // namespace

QFont PvTextStyle::font() const
{
    QFont f;
    QStringList families{family};
    families += fallbacks;
    f.setFamilies(families);
    f.setPixelSize(qMax(1, qRound(size)));
    f.setWeight(QFont::Weight(qBound(100, weight, 900)));
    f.setItalic(italic);
    f.setUnderline(underline);
    f.setStrikeOut(lineThrough);
    if (letterSpacing != 0)
        f.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    return f;
}

qreal PvTextStyle::lineHeightPx() const
{
    if (height)
        return *height * size;
    return QFontMetricsF(font()).height();
}

const QString &PvText::interFamily()
{
    static const QString name = QStringLiteral("Inter");
    return name;
}

const QString &PvText::poppinsFamily()
{
    static const QString name = QStringLiteral("Poppins");
    return name;
}

QColor PvText::defaultInk()
{
    return QColor::fromRgba(kDefaultInk);
}

PvTextStyle PvText::sans(qreal size, const QColor &color, const PvTextOptions &o)
{
    PvTextStyle s = named(size, color, o.weight, o.height);
    s.letterSpacing = o.letterSpacing;
    s.italic = o.italic;
    s.underline = o.underline;
    s.lineThrough = o.lineThrough;
    return s;
}

PvTextStyle PvText::xxxs(const QColor &c, int w) { return named(8, c, w, 1.25); }
PvTextStyle PvText::xxs(const QColor &c, int w) { return named(9, c, w, 1.25); }
PvTextStyle PvText::tiny(const QColor &c, int w) { return named(10, c, w, 1.3); }
PvTextStyle PvText::xs11(const QColor &c, int w) { return named(11, c, w, 1.35); }
PvTextStyle PvText::xs(const QColor &c, int w) { return named(12, c, w, 16.0 / 12); }
PvTextStyle PvText::s13(const QColor &c, int w) { return named(13, c, w, 18.0 / 13); }
PvTextStyle PvText::sm(const QColor &c, int w) { return named(14, c, w, 20.0 / 14); }
PvTextStyle PvText::base(const QColor &c, int w) { return named(16, c, w, 1.5); }
PvTextStyle PvText::lg(const QColor &c, int w) { return named(18, c, w, 28.0 / 18); }
PvTextStyle PvText::xl(const QColor &c, int w) { return named(20, c, w, 1.4); }
PvTextStyle PvText::xxl(const QColor &c, int w) { return named(24, c, w, 32.0 / 24); }
PvTextStyle PvText::xxxl() { return named(30, {}, 900, 1.2, kWhite); }
PvTextStyle PvText::hero() { return named(48, {}, 800, 1.0, kWhite); }
PvTextStyle PvText::label(const QColor &c) { return named(13, c, 500, std::nullopt); }
PvTextStyle PvText::helper(const QColor &c) { return named(12, c, 400, 1.4); }
PvTextStyle PvText::subtitle(const QColor &c) { return named(13, c, 400, 1.4); }
PvTextStyle PvText::cardTitle(const QColor &c) { return named(15, c, 700, 1.3); }
PvTextStyle PvText::pageTitle(const QColor &c) { return named(18, c, 700, 1.3); }

PvTextStyle PvText::wordmark(const QColor &c)
{
    auto s = named(20, c, 700, std::nullopt);
    s.letterSpacing = -0.5;
    return s;
}

PvTextStyle PvText::button(const QColor &c, qreal size) { return named(size, c, 600, 1.2); }

PvTextStyle PvText::statValue(const QColor &c)
{
    auto s = named(26, c, 700, 1.1, kWhite);
    s.letterSpacing = -0.3;
    return s;
}

PvTextStyle PvText::kpiValue(qreal size)
{
    auto s = named(size, {}, 700, 1.1, kWhite);
    s.letterSpacing = -0.5;
    return s;
}

PvTextStyle PvText::upper(const QColor &c, qreal size, qreal tracking, int weight)
{
    auto s = named(size, c, weight, 1.3, kUpperInk);
    s.letterSpacing = tracking * size;
    return s;
}

PvTextStyle PvText::mono(const QColor &c, qreal size, int weight)
{
    PvTextStyle s;
    s.family = QStringLiteral("Menlo");
    s.fallbacks = {QStringLiteral("SFMono-Regular"), QStringLiteral("Consolas"), QStringLiteral("monospace")};
    s.size = size;
    s.weight = weight;
    s.color = c;
    s.evenLeading = false;
    return s;
}

PvTextStyle PvText::poppins(const PvPoppinsOptions &o)
{
    PvTextStyle s;
    s.family = poppinsFamily();
    s.size = o.size;
    s.weight = o.weight;
    s.height = o.height;
    s.letterSpacing = o.letterSpacing;
    s.color = orDefault(o.color, kWhite);
    return s;
}

} // namespace pv
