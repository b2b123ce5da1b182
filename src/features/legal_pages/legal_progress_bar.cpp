#include "features/legal_pages/legal_progress_bar.h"

#include "theme/pv_fixed_colors.h"
#include "theme/pv_theme.h"

#include <QPainter>
#include <algorithm>

namespace pv::legal_pages {

LegalProgressBar::LegalProgressBar(QWidget *parent, Look look)
    : QWidget(parent)
    , _look(look)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void LegalProgressBar::setValue(qreal value)
{
    _value = std::clamp<qreal>(value, 0, 1);
    update();
}

void LegalProgressBar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QRectF filled(0, 0, width() * _value, height());
    if (_look == Look::violet) {
        p.fillRect(filled, PvFixed::color(PvFixed::violet600));
        return;
    }
    if (filled.width() <= 0)
        return;
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(filled.topLeft(), filled.topRight());
    fill.setColorAt(0, PvFixed::color(PvFixed::violet600));
    fill.setColorAt(1, PvFixed::color(PvFixed::cyan500));
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(filled, 2, 2);
}

} // namespace pv::legal_pages
