#include "ui/views/cards/payment_type_box.h"

#include "theme/pv_fixed_colors.h"
#include "theme/pv_theme.h"
#include "ui/components/bank_marks.h"
#include "ui/components/icon.h"
#include "ui/components/paint_utils.h"
#include "ui/views/cards/dashboard_lists.h"

#include <QPainter>
#include <QPainterPath>
#include <QRegion>

namespace pv {

PvPaymentTypeBox::PvPaymentTypeBox(const QString &paymentType, PvPaymentTypeBoxOptions options, QWidget *parent)
    : QWidget(parent), _brand(PvPaymentBrandIcon::normalize(paymentType)),
      _badge(options.bankColor.has_value() || options.bankLogoUrl.has_value())
{
    setFixedSize(sizeHint());
    if (_brand) {
        auto *mark = new PvPaymentBrandIcon(*_brand, 14, PvFixed::color(PvFixed::white), this);
        mark->move((kSide - 14) / 2, (kSide - 14) / 2);
    } else {
        // The type taken as a picture address, fitted inside the circle's inset.
        auto *fallback = new PvIcon(PvIconData{0xF362, PvIconData::Font::faSolid}, 12,
                                    PvFixed::color(PvFixed::gray400));
        auto *picture = new PvRemoteImage(paymentType, 20, fallback, false, this);
        picture->move((kSide - 20) / 2, (kSide - 20) / 2);
        // Clipped to the circle 5.04 inside the box.
        picture->setMask(QRegion(QRect(1, 1, 18, 18), QRegion::Ellipse));
    }
    if (_badge) {
        _bank = new PvBankAvatar({.logoUrl = options.bankLogoUrl, .color = options.bankColor,
                                  .name = options.bankName, .size = 14, .tinted = true},
                                 this);
        // Centred in the 18-pixel badge that overhangs the corner by 4.
        const int badgeLeft = kSide + kOverhang - 18;
        _bank->move(badgeLeft + 2, badgeLeft + 2);
    }
}

QSize PvPaymentTypeBox::sizeHint() const
{
    const int side = kSide + (_badge ? kOverhang : 0);
    return QSize(side, side);
}

void PvPaymentTypeBox::paintEvent(QPaintEvent *)
{
    const PvTheme &t = PvTheme::of(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath circle;
    circle.addEllipse(QRectF(0, 0, kSide, kSide));
    p.fillPath(circle, _brand ? PvPaymentBrandIcon::brandColor(*_brand).value_or(t.surface)
                              : PvFixed::color(PvFixed::white));
    if (_badge) {
        const qreal left = kSide + kOverhang - 18;
        p.fillPath(pvRoundedPath(QRectF(left, left, 18, 18), 4.5), t.surface);
    }
}

} // namespace pv
