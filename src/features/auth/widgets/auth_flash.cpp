#include "features/auth/widgets/auth_flash.h"

#include "theme/pv_fixed_colors.h"
#include "ui/components/auth.h"
#include "ui/components/icon.h"
#include "ui/components/label.h"
#include "ui/components/paint_utils.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace pv::auth {

namespace flash_detail {
QColor ink() { return PvFixed::color(PvFixed::green100); }
} // namespace flash_detail

AuthFlash::AuthFlash(const QString &message, const std::optional<QString> &detail, QWidget *parent)
    : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(14, 12, 14, 12);
    row->setSpacing(10);
    row->addWidget(new PvIcon(PvIcons::checkCircleOutline, 18, flash_detail::ink(), this), 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(new PvLabel(message, [](const PvTheme &) { return authText(14, flash_detail::ink(), 500); }, 0));
    if (detail)
        texts->addWidget(new PvLabel(*detail, [](const PvTheme &) {
            return authText(12, pvAlpha(flash_detail::ink(), 0.7));
        }, 0));
    row->addLayout(texts, 1);
}

void AuthFlash::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPainterPath path = pvRoundedPath(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12);
    const QColor green = PvFixed::color(PvFixed::green500);
    p.fillPath(path, pvAlpha(green, 0.10));
    p.setPen(QPen(pvAlpha(green, 0.30), 1));
    p.drawPath(path);
}

} // namespace pv::auth
