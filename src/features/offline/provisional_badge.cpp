#include "features/offline/provisional_badge.h"

#include "core/i18n/pv_i18n.h"
#include "theme/pv_fixed_colors.h"
#include "theme/pv_text.h"
#include "theme/pv_theme.h"
#include "ui/components/icon.h"

#include <QFontMetricsF>
#include <QPainter>

namespace pv::offline {

ProvisionalBadge::ProvisionalBadge(bool compact, QWidget *parent)
    : QWidget(parent), _compact(compact)
{
    setToolTip(pv::tr("Créé hors ligne : le serveur attribuera le numéro définitif à la reconnexion."));
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
}

QString ProvisionalBadge::text() const
{
    return _compact ? pv::tr("Provisoire") : pv::tr("Provisoire : à valider");
}

QSize ProvisionalBadge::sizeHint() const
{
    const QFontMetricsF metrics(PvText::sans(_compact ? 10 : 11).withWeight(600).font());
    const qreal icon = _compact ? 9 : 10;
    return QSize(int(8 + icon + 4 + metrics.horizontalAdvance(text()) + 8 + 1), _compact ? 18 : 20);
}

void ProvisionalBadge::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool dark = PvTheme::of(this).isDark;
    const QColor amber = QColor::fromRgba(PvFixed::amber500);
    QColor fill = dark ? amber : QColor::fromRgba(PvFixed::amber100);
    if (dark)
        fill.setAlphaF(0.16);
    const QColor ink = QColor::fromRgba(dark ? PvFixed::amber300 : PvFixed::amber600);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(amber, 1));
    p.setBrush(fill);
    p.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    const qreal icon = _compact ? 9 : 10;
    pvPaintIcon(p, QRectF(8, 0, icon, height()), PvIconData{0xF017, PvIconData::Font::faRegular}, icon, ink);
    PvTextStyle style = PvText::sans(_compact ? 10 : 11, ink).withWeight(600);
    p.setFont(style.font());
    p.setPen(ink);
    const QRectF textBox(8 + icon + 4, 0, width() - (8 + icon + 4) - 6, height());
    p.drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft,
               QFontMetricsF(style.font()).elidedText(text(), Qt::ElideRight, textBox.width()));
}

} // namespace pv::offline
