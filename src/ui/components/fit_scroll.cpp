#include "ui/components/fit_scroll.h"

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

QSize PvFitScroll::minimumSizeHint() const { return QSize(0, std::min(40, sizeHint().height())); }

} // namespace pv
