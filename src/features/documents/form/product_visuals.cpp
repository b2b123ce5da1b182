#include "features/documents/form/product_visuals.h"

#include "core/formats/quantity.h"
#include "core/i18n/pv_i18n.h"
#include "data/models/products/product.h"
#include "features/documents/documents_style.h"
#include "theme/pv_fixed_colors.h"
#include "theme/pv_media.h"
#include "theme/pv_text.h"
#include "ui/components/icon.h"
#include "ui/views/cards/dashboard_lists.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace pv::documents {

namespace {

constexpr qreal kThumbRadius = 9;

std::optional<QString> pictureOf(const Product &product)
{
    for (const std::optional<QString> &candidate : {product.thumbnailUrl, product.imageUrl})
        if (candidate && !candidate->trimmed().isEmpty())
            return PvMedia::resolve(candidate->trimmed());
    return std::nullopt;
}

} // namespace

ProductThumb::ProductThumb(const Product &product, int side, QWidget *parent)
    : QWidget(parent), _address(pictureOf(product)), _side(side)
{
    setObjectName(QStringLiteral("productThumb"));
    setFixedSize(side, side);
    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(1, 1, 1, 1);
    auto *placeholder = new QWidget;
    auto *centre = new QVBoxLayout(placeholder);
    centre->setContentsMargins(0, 0, 0, 0);
    centre->addWidget(new PvIcon(PvIconData{0xF466, PvIconData::Font::faSolid}, 13, style::theme(this).textFaint), 0,
                      Qt::AlignCenter);
    // Without an address nothing is asked of the network: the placeholder stays.
    box->addWidget(new PvRemoteImage(_address, side - 2, placeholder, true, this));
    QPainterPath clip;
    clip.addRoundedRect(QRectF(0, 0, side, side), kThumbRadius, kThumbRadius);
    setMask(QRegion(clip.toFillPolygon().toPolygon()));
}

void ProductThumb::paintEvent(QPaintEvent *)
{
    const PvTheme &t = style::theme(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(t.border, 1));
    p.setBrush(t.surfaceAlt);
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kThumbRadius, kThumbRadius);
}

StockPillLook StockPillLook::of(const Product &product)
{
    const double stock = product.currentStock.value_or(product.stockQuantity.value_or(0));
    const double alert = product.alertQuantity.value_or(0);
    StockPillLook look;
    if (stock > 0)
        look.tone = alert > 0 && stock <= alert ? Tone::low : Tone::good;
    else
        look.tone = Tone::out;
    look.text = stock == 0 ? pv::tr(QStringLiteral("Rupture de stock"))
                           : pv::tr(QStringLiteral("Stock : {stock}"), {{QStringLiteral("stock"), fmtQty(stock, product.unit)}});
    return look;
}

StockPill::StockPill(const Product &product, QWidget *parent) : QWidget(parent), _look(StockPillLook::of(product))
{
    setObjectName(QStringLiteral("stockPill"));
    setToolTip(_look.text);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QColor StockPill::colour() const
{
    switch (_look.tone) {
    case StockPillLook::Tone::good:
        return QColor::fromRgba(PvFixed::green500);
    case StockPillLook::Tone::low:
        return QColor::fromRgba(PvFixed::orange500);
    case StockPillLook::Tone::out:
        break;
    }
    return QColor::fromRgba(PvFixed::red500);
}

QSize StockPill::sizeHint() const
{
    const QFontMetrics metrics(PvText::xs(colour(), 600).font());
    return QSize(8 + 6 + 5 + metrics.horizontalAdvance(_look.text) + 8, metrics.height() + 4);
}

void StockPill::paintEvent(QPaintEvent *)
{
    const QColor c = colour();
    const bool dark = style::theme(this).isDark;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor fill = c;
    fill.setAlphaF(dark ? 0.18f : 0.12f);
    QColor line = c;
    line.setAlphaF(0.35f);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(line, 1));
    p.setBrush(fill);
    p.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawEllipse(QPointF(8 + 3, height() / 2.0), 3, 3);
    const PvTextStyle text = PvText::xs(c, 600);
    p.setFont(text.font());
    p.setPen(c);
    p.drawText(QRectF(8 + 6 + 5, 0, width() - 19, height()), Qt::AlignVCenter | Qt::AlignLeft, _look.text);
}

} // namespace pv::documents
