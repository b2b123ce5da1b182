#include "app/status/corner_pin.h"

#include <QEvent>
#include <QWidget>

namespace pv {

CornerPin::CornerPin(QWidget *widget, QWidget *host, int margin, Qt::Alignment alignment,
                     std::function<bool(int)> shown)
    : QObject(widget), _widget(widget), _host(host), _margin(margin), _alignment(alignment), _shown(std::move(shown))
{
    widget->setParent(host);
    host->installEventFilter(this);
    widget->installEventFilter(this);
    place();
}

void CornerPin::place()
{
    if (!_widget || !_host)
        return;
    const QSize size = _widget->sizeHint();
    const int x = _alignment & Qt::AlignHCenter ? (_host->width() - size.width()) / 2
                                                 : _host->width() - size.width() - _margin;
    _widget->setGeometry(x, _margin, size.width(), size.height());
    _widget->setVisible(!_shown || _shown(_host->width()));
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
