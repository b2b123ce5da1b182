#include "features/legal_pages/legal_progress_bar.h"

#include "theme/pv_theme.h"

#include <QPainter>
#include <algorithm>

namespace pv::legal_pages {

LegalProgressBar::LegalProgressBar(QWidget *parent)
    : QWidget(parent)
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
    p.fillRect(QRectF(0, 0, width() * _value, height()), PvTheme::of(this).accent);
}

} // namespace pv::legal_pages
