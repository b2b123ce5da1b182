#include "app/status/corner_pin.h"

#include <QEvent>
#include <QWidget>

namespace pv {

CornerPin::CornerPin(QWidget *widget, QWidget *host, int margin)
    : QObject(widget), _widget(widget), _host(host), _margin(margin)
{
    widget->setParent(host);
    host->installEventFilter(this);
    widget->installEventFilter(this);
    place();
    widget->show();
}

void CornerPin::place()
{
    if (!_widget || !_host)
        return;
    const QSize size = _widget->sizeHint();
    _widget->setGeometry(_host->width() - size.width() - _margin, _margin, size.width(), size.height());
    _widget->raise();
}

bool CornerPin::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if ((watched == _host && (type == QEvent::Resize || type == QEvent::ChildAdded))
        || (watched == _widget && type == QEvent::LayoutRequest))
        place();
    return QObject::eventFilter(watched, event);
}

} // namespace pv
