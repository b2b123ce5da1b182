#include "app/startup/app_icon.h"

#include "theme/pv_theme.h"

#include <QFont>
#include <QPainter>
#include <QPixmap>

namespace pv {

QIcon pelvaroAppIcon()
{
    QIcon icon;
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(PvTheme::light().markFill); // one mark for both themes
        const qreal radius = size * 0.22;
        p.drawRoundedRect(QRectF(0, 0, size, size), radius, radius);
        QFont font;
        font.setBold(true);
        font.setPixelSize(qRound(size * 0.62));
        p.setFont(font);
        p.setPen(PvTheme::light().markInk);
        p.drawText(QRectF(0, 0, size, size), Qt::AlignCenter, QStringLiteral("P"));
        p.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace pv
