#include "ui/components/fit_scroll.h"

#include <QEvent>
#include <QLayout>

namespace pv {

PvFitScroll::PvFitScroll(QWidget *content, QWidget *parent)
    : QScrollArea(parent)
{
    setWidget(content);
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);
}

QSize PvFitScroll::sizeHint() const
{
    QWidget *w = widget();
    const int width = viewport()->width() > 10 ? viewport()->width() : w->sizeHint().width();
    int h = w->sizeHint().height();
    if (QLayout *l = w->layout(); l && l->hasHeightForWidth())
        h = l->totalHeightForWidth(width);
    return QSize(w->sizeHint().width(), h);
}

bool PvFitScroll::hasHeightForWidth() const
{
    const QWidget *w = widget();
    return w && w->layout() && w->layout()->hasHeightForWidth();
}

int PvFitScroll::heightForWidth(int width) const
{
    const QWidget *w = widget();
    if (!w || !w->layout())
        return sizeHint().height();
    const QMargins m = contentsMargins();
    const int inner = std::max(0, width - m.left() - m.right());
    const int h = w->layout()->hasHeightForWidth() ? w->layout()->totalHeightForWidth(inner) : w->sizeHint().height();
    return h + m.top() + m.bottom();
}

bool PvFitScroll::event(QEvent *event)
{
    const bool done = QScrollArea::event(event);
    if (event->type() == QEvent::LayoutRequest)
        updateGeometry();
    return done;
}

bool PvFitScroll::viewportEvent(QEvent *event)
{
    if (event->type() == QEvent::LayoutRequest)
        updateGeometry();
    return QScrollArea::viewportEvent(event);
}

QSize PvFitScroll::minimumSizeHint() const { return QSize(0, std::min(40, sizeHint().height())); }

} // namespace pv
