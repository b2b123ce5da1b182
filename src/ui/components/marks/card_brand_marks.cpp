#include "ui/components/marks/card_brand_marks.h"

#include "core/i18n/pv_i18n.h"
#include "core/process/process_state.h"
#include "theme/brand_colors.h"
#include "theme/gradient_outline_painter.h"
#include "theme/pv_bank_brand_palette.h"
#include "theme/pv_fixed_colors.h"
#include "theme/pv_text.h"
#include "theme/pv_theme.h"
#include "ui/components/icon.h"
#include "ui/components/paint_utils.h"

#include <QCache>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QtMath>

namespace pv {

namespace {

struct CardBrandRow
{
    const char *key;
    QRgb background, foreground;
    const char *label; // nullptr: the translated "Carte"
    QRgb tile;
};

constexpr QRgb kMarkWhite = 0xFFFFFFFF;
constexpr CardBrandRow kCardBrands[] = {
    {"visa", 0xFF1A1F71, kMarkWhite, "Visa", 0xFF1A1F71},
    {"mastercard", 0xFF141414, kMarkWhite, "Mastercard", 0xFF1F1F1F},
    {"maestro", 0xFF0B1F3A, kMarkWhite, "Maestro", 0xFF0B1F3A},
    {"amex", 0xFF006FCF, kMarkWhite, "American Express", 0xFF006FCF},
    {"discover", 0xFFF4F4F4, 0xFF231F20, "Discover", 0xFFFF6000},
    {"diners", kMarkWhite, 0xFF0079BE, "Diners Club", 0xFF0079BE},
    {"jcb", 0xFF0E4C96, kMarkWhite, "JCB", 0xFF0E4C96},
    {"unionpay", 0xFFE21836, kMarkWhite, "UnionPay", 0xFFE21836},
    {"other", 0xFF6B7280, kMarkWhite, nullptr, 0xFF8B5CF6},
};
constexpr QRgb kLightBadgeBorder = 0xFFD1D5DB;
constexpr QRgb kDiscoverDot = 0xFFFF6000;

const CardBrandRow &cardRow(const QString &key)
{
    for (const CardBrandRow &row : kCardBrands)
        if (key == QLatin1String(row.key))
            return row;
    return kCardBrands[std::size(kCardBrands) - 1];
}

struct TextMark
{
    QString text;
    qreal scale = 0.5;
    int weight = 800;
    bool italic = false;
};

// `text` centred in `box`, scaled down (never up) to fit its width.
void drawFitted(QPainter &p, const QRectF &box, PvTextStyle style, const QString &text)
{
    const qreal width = pvTextWidth(style, text);
    if (width > box.width() && width > 0)
        style.size *= box.width() / width;
    // The fitted text must never be elided for a rounding difference.
    pvDrawText(p, box.adjusted(-box.width(), 0, box.width(), 0), style, text, Qt::AlignCenter);
}

void paintTwoCircles(QPainter &p, const QRectF &area, const QColor &left, const QColor &right, const QColor &overlap)
{
    const PvTwoCircles c = pvTwoCircles(area.width(), area.height());
    const QPointF l = area.topLeft() + c.left, r = area.topLeft() + c.right;
    QPainterPath leftDisc, rightDisc;
    leftDisc.addEllipse(l, c.radius, c.radius);
    rightDisc.addEllipse(r, c.radius, c.radius);
    p.fillPath(leftDisc, left);
    p.fillPath(rightDisc, right);
    p.fillPath(leftDisc.intersected(rightDisc), overlap);
}

QCache<QString, QImage> &tintedAssets()
{
    static QCache<QString, QImage> cache(4 * 1024);
    return cache;
}
const ProcessReset tintedAssetsReset("tinted assets", [] { tintedAssets().clear(); });

} // namespace

QString normalizeCardBrand(const std::optional<QString> &brand)
{
    static const QRegularExpression separators(QStringLiteral("[\\s_\\-]+"));
    const QString t = brand.value_or(QString()).toLower().remove(separators);
    if (t.isEmpty())
        return QStringLiteral("other");
    if (t.startsWith(QLatin1String("visa")))
        return QStringLiteral("visa");
    if (t.startsWith(QLatin1String("master")) || t == QLatin1String("mc"))
        return QStringLiteral("mastercard");
    if (t.startsWith(QLatin1String("maestro")))
        return QStringLiteral("maestro");
    if (t.startsWith(QLatin1String("amex")) || t.startsWith(QLatin1String("americanexpress")))
        return QStringLiteral("amex");
    if (t.startsWith(QLatin1String("discover")))
        return QStringLiteral("discover");
    if (t.startsWith(QLatin1String("diners")))
        return QStringLiteral("diners");
    if (t == QLatin1String("jcb"))
        return QStringLiteral("jcb");
    if (t.startsWith(QLatin1String("unionpay")) || t == QLatin1String("cup") || t.startsWith(QLatin1String("chinaunionpay")))
        return QStringLiteral("unionpay");
    return QStringLiteral("other");
}

CardBrandPalette cardBrandPalette(const std::optional<QString> &brand)
{
    const QString key = normalizeCardBrand(brand);
    const CardBrandRow &row = cardRow(key);
    return {key, QColor::fromRgba(row.background), QColor::fromRgba(row.foreground),
            row.label ? QString::fromUtf8(row.label) : pv::tr(QStringLiteral("Carte"))};
}

QColor cardTileColor(const std::optional<QString> &brand)
{
    return QColor::fromRgba(cardRow(normalizeCardBrand(brand)).tile);
}

PvCardBrandMetrics pvCardBrandMetrics(PvCardBrandSize size)
{
    switch (size) {
    case PvCardBrandSize::xs: return {18, 12, 2.5};
    case PvCardBrandSize::sm: return {26, 17, 3.5};
    case PvCardBrandSize::md: return {36, 24, 5};
    case PvCardBrandSize::lg: return {54, 36, 7};
    }
    return {26, 17, 3.5};
}

PvTwoCircles pvTwoCircles(qreal width, qreal height)
{
    const qreal r = 0.34 * height;
    const qreal d = 0.58 * r;
    return {r, QPointF(width / 2 - d, height / 2), QPointF(width / 2 + d, height / 2)};
}

// ---- PvCardBrandBadge --------------------------------------------------------

PvCardBrandBadge::PvCardBrandBadge(const std::optional<QString> &brand, PvCardBrandSize size, bool tooltip,
                                   QWidget *parent)
    : QWidget(parent), _palette(cardBrandPalette(brand)), _metrics(pvCardBrandMetrics(size))
{
    setFixedSize(sizeHint());
    if (tooltip)
        setToolTip(_palette.label);
    setAccessibleName(_palette.label);
}

qreal PvCardBrandBadge::borderWidth() const
{
    if (pvRelativeLuminance(_palette.background) <= 0.7)
        return 0;
    return _metrics.height >= 24 ? 1 : 0.8;
}

QSize PvCardBrandBadge::sizeHint() const { return QSize(qCeil(_metrics.width), qCeil(_metrics.height)); }

void PvCardBrandBadge::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal w = _metrics.width, h = _metrics.height;
    const QRectF box(0, 0, w, h);
    const QPainterPath shape = pvRoundedPath(box, _metrics.radius);
    p.fillPath(shape, _palette.background);
    p.save();
    p.setClipPath(shape);
    const QString &key = _palette.key;
    const QColor fg = _palette.foreground;
    auto style = [&](qreal scale, int weight, bool italic) {
        PvTextStyle s = PvText::sans(scale * h, fg, {.weight = weight, .height = 1.0, .letterSpacing = -0.01 * h,
                                                     .italic = italic});
        return s;
    };
    const QRectF padded = box.adjusted(0.08 * w, 0, -0.08 * w, 0);
    if (key == QLatin1String("visa")) {
        drawFitted(p, padded, style(0.5, 900, true), QStringLiteral("VISA"));
    } else if (key == QLatin1String("mastercard")) {
        paintTwoCircles(p, box, QColor::fromRgba(0xFFEB001B), QColor::fromRgba(0xFFF79E1B), QColor::fromRgba(0xFFFF5F00));
    } else if (key == QLatin1String("maestro")) {
        paintTwoCircles(p, box, QColor::fromRgba(0xFF0099DF), QColor::fromRgba(0xFFED0006), QColor::fromRgba(0xFF6C6BBD));
    } else if (key == QLatin1String("amex")) {
        drawFitted(p, padded, style(0.46, 800, false), QStringLiteral("AMEX"));
    } else if (key == QLatin1String("discover")) {
        PvTextStyle s = style(0.44, 800, false);
        const QString text = QStringLiteral("DISC");
        const qreal dot = 0.3 * h, gap = 0.08 * h;
        qreal textW = pvTextWidth(s, text);
        const qreal total = textW + gap + dot;
        const qreal scale = total > padded.width() ? padded.width() / total : 1;
        s.size *= scale;
        textW *= scale;
        const qreal left = box.center().x() - total * scale / 2;
        pvDrawText(p, QRectF(left, 0, textW + 1, h), s, text, Qt::AlignLeft | Qt::AlignVCenter);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor::fromRgba(kDiscoverDot));
        p.drawEllipse(QPointF(left + textW + gap * scale + dot * scale / 2, h / 2), dot * scale / 2, dot * scale / 2);
    } else if (key == QLatin1String("diners")) {
        const qreal d = 0.78 * h;
        const qreal stroke = std::clamp(0.09 * h, 1.0, 3.0);
        const QRectF circle(box.center().x() - d / 2, box.center().y() - d / 2, d, d);
        p.setPen(QPen(fg, stroke));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(circle.adjusted(stroke / 2, stroke / 2, -stroke / 2, -stroke / 2));
        drawFitted(p, circle.adjusted(0.06 * h + stroke, 0.06 * h, -0.06 * h - stroke, -0.06 * h), style(0.34, 800, false),
                   QStringLiteral("DC"));
    } else if (key == QLatin1String("jcb")) {
        drawFitted(p, padded, style(0.5, 800, false), QStringLiteral("JCB"));
    } else if (key == QLatin1String("unionpay")) {
        drawFitted(p, padded, style(0.52, 800, false), QStringLiteral("UP"));
    } else {
        pvPaintIcon(p, box, PvIconData{0xF09D, PvIconData::Font::faSolid}, 0.52 * h, fg);
    }
    p.restore();
    if (const qreal border = borderWidth(); border > 0) {
        p.setPen(QPen(QColor::fromRgba(kLightBadgeBorder), border));
        p.setBrush(Qt::NoBrush);
        p.drawPath(pvRoundedPath(box.adjusted(border / 2, border / 2, -border / 2, -border / 2), _metrics.radius));
    }
}

// ---- PvBrandTile and PvCardTile ------------------------------------------------

PvBrandTile::PvBrandTile(const QColor &color, qreal size, QWidget *parent)
    : QWidget(parent), _size(size), _color(color)
{
    setFixedSize(sizeHint());
}

bool PvBrandTile::isLight(const QColor &color) { return pvRelativeLuminance(color) > 0.7; }

// Room for the tile's shadow below it.
QSize PvBrandTile::sizeHint() const { return QSize(qCeil(_size) + 8, qCeil(_size) + 10); }

void PvBrandTile::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool light = isLight(_color);
    const bool dark = PvTheme::of(this).isDark;
    const QRectF box(4, 2, _size, _size);
    const QPainterPath shape = pvRoundedPath(box, 14);
    pvPaintShadow(p, shape, pvAlpha(_color, dark ? 0.22 : 0.24), QPointF(0, 3), 4);
    QLinearGradient fill(box.topLeft(), box.bottomRight());
    const QColor white = PvFixed::color(PvFixed::white);
    fill.setColorAt(0, pvMix(_color, white, light ? 0 : 0.10));
    fill.setColorAt(1, pvMix(_color, QColor(Qt::black), light ? 0.04 : 0.16));
    p.fillPath(shape, fill);
    if (dark) {
        const QColor outline = light ? QColor::fromRgba(0xFF9CA3AF) : BrandColors::ink(_color);
        QLinearGradient gradient = BrandColors::tileOutline({outline});
        gradient.setStart(box.topLeft());
        gradient.setFinalStop(box.bottomRight());
        GradientOutlinePainter{gradient, 14, 1.2}.paint(p, box);
    }
    p.setClipPath(shape);
    paintMark(p, box);
}

PvCardTile::PvCardTile(const std::optional<QString> &brand, qreal size, QWidget *parent)
    : PvBrandTile(cardTileColor(brand), size, parent), _key(normalizeCardBrand(brand))
{
    setToolTip(cardBrandPalette(brand).label);
    setAccessibleName(toolTip());
}

void PvCardTile::paintMark(QPainter &p, const QRectF &box)
{
    const qreal s = _size;
    const QColor white = PvFixed::color(PvFixed::white);
    auto style = [&](qreal factor, bool italic = false) {
        return PvText::sans(factor * s, white, {.weight = 900, .height = 1.0, .letterSpacing = -0.006 * s, .italic = italic});
    };
    const QRectF padded = box.adjusted(0.14 * s, 0, -0.14 * s, 0);
    if (_key == QLatin1String("visa")) {
        drawFitted(p, padded, style(0.30, true), QStringLiteral("VISA"));
    } else if (_key == QLatin1String("mastercard") || _key == QLatin1String("maestro")) {
        const qreal w = 0.62 * s, h = 0.40 * s, r = h / 2;
        const QPointF c = box.center();
        p.setPen(Qt::NoPen);
        p.setBrush(white);
        p.drawEllipse(QPointF(c.x() - 0.62 * r, c.y()), r, r);
        p.setBrush(pvAlpha(white, 0.55));
        p.drawEllipse(QPointF(c.x() + 0.62 * r, c.y()), r, r);
        Q_UNUSED(w);
    } else if (_key == QLatin1String("amex")) {
        drawFitted(p, padded, style(0.26), QStringLiteral("AMEX"));
    } else if (_key == QLatin1String("discover")) {
        drawFitted(p, padded, style(0.16), QStringLiteral("DISCOVER"));
    } else if (_key == QLatin1String("diners")) {
        const qreal d = 0.46 * s;
        const QRectF circle(box.center().x() - d / 2, box.center().y() - d / 2, d, d);
        p.setPen(QPen(white, 2));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(circle.adjusted(1, 1, -1, -1));
        pvDrawText(p, circle, style(0.17), QStringLiteral("DC"), Qt::AlignCenter);
    } else if (_key == QLatin1String("jcb")) {
        drawFitted(p, padded, style(0.28), QStringLiteral("JCB"));
    } else if (_key == QLatin1String("unionpay")) {
        drawFitted(p, padded, style(0.17), QStringLiteral("UnionPay"));
    } else {
        pvPaintIcon(p, box, PvIconData{0xF09D, PvIconData::Font::faSolid}, 0.38 * s, white);
    }
}

// ---- Payment services and Peppol -------------------------------------------------

QImage pvTintedAsset(const QString &resource, int pixels, const QColor &color)
{
    const QString key = resource + QLatin1Char('|') + QString::number(pixels) + QLatin1Char('|')
                      + QString::number(color.rgba(), 16);
    if (const QImage *held = tintedAssets().object(key))
        return *held;
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QSvgRenderer renderer(resource);
    if (renderer.isValid()) {
        renderer.setAspectRatioMode(Qt::KeepAspectRatio);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        renderer.render(&p, QRectF(0, 0, pixels, pixels));
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.fillRect(image.rect(), color);
    }
    tintedAssets().insert(key, new QImage(image), qMax(1, int(image.sizeInBytes() / 1024)));
    return image;
}

std::optional<QString> PvPaymentBrandIcon::normalize(const QString &paymentType)
{
    const QString text = paymentType.toLower();
    if (text.isEmpty())
        return std::nullopt;
    for (const auto &brand : PvBankBrandPalette::payments)
        if (text.contains(QLatin1String(brand.key)))
            return QString::fromLatin1(brand.key);
    return std::nullopt;
}

std::optional<QString> PvPaymentBrandIcon::assetFor(const QString &paymentType)
{
    const auto key = normalize(paymentType);
    if (!key)
        return std::nullopt;
    return QStringLiteral("assets/brand/pay_") + *key + QStringLiteral(".svg");
}

std::optional<QColor> PvPaymentBrandIcon::brandColor(const QString &paymentType)
{
    const auto key = normalize(paymentType);
    for (const auto &brand : PvBankBrandPalette::payments)
        if (key && *key == QLatin1String(brand.key))
            return QColor::fromRgba(brand.color);
    return std::nullopt;
}

PvPaymentBrandIcon::PvPaymentBrandIcon(const QString &paymentType, qreal size, const QColor &color, QWidget *parent)
    : QWidget(parent), _key(normalize(paymentType)), _size(size), _color(color)
{
    setFixedSize(sizeHint());
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

QSize PvPaymentBrandIcon::sizeHint() const { return QSize(qCeil(_size), qCeil(_size)); }

void PvPaymentBrandIcon::paintEvent(QPaintEvent *)
{
    if (!_key)
        return; // an empty box of the size
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // Asked at 1.05 × the box so that the picture fills it.
    const qreal edge = 1.05 * _size;
    const qreal dpr = devicePixelRatioF();
    QImage picture = pvTintedAsset(QLatin1Char(':') + *assetFor(*_key), qCeil(edge * dpr), _color);
    picture.setDevicePixelRatio(dpr);
    p.drawImage(QRectF((_size - edge) / 2, (_size - edge) / 2, edge, edge), picture);
}

PvPeppolIcon::PvPeppolIcon(qreal size, std::optional<QColor> color, QWidget *parent)
    : QWidget(parent), _size(size), _color(color)
{
    setFixedSize(sizeHint());
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

QColor PvPeppolIcon::drawColor() const
{
    if (_color && _color->isValid())
        return *_color;
    const QColor inherited = palette().color(QPalette::WindowText);
    return inherited.isValid() ? inherited : QColor(Qt::black);
}

QSize PvPeppolIcon::sizeHint() const { return QSize(qCeil(_size), qCeil(_size)); }

void PvPeppolIcon::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const qreal dpr = devicePixelRatioF();
    QImage picture = pvTintedAsset(QStringLiteral(":/assets/icons/peppol.svg"), qCeil(_size * dpr), drawColor());
    picture.setDevicePixelRatio(dpr);
    p.drawImage(QRectF(0, 0, _size, _size), picture);
}

} // namespace pv
