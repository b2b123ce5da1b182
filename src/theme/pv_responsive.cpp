#include "theme/pv_responsive.h"

#include <QScrollArea>
#include <QEvent>
#include <QVBoxLayout>

namespace pv {

namespace {

bool inHorizontalScroller(const QWidget *widget)
{
    for (const QWidget *w = widget->parentWidget(); w; w = w->parentWidget()) {
        if (const auto *area = qobject_cast<const QScrollArea *>(w))
            return !area->widgetResizable() || area->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff;
    }
    return false;
}

} // namespace

PvResponsive::PvResponsive(Builder builder, QWidget *parent)
    : QWidget(parent), _builder(std::move(builder))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    rebuildIfNeeded(true);
}

qreal PvResponsive::availableWidth() const
{
    if (inHorizontalScroller(this))
        return window()->width();
    return width();
}

void PvResponsive::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    rebuildIfNeeded(false);
}

void PvResponsive::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The window width decides inside a horizontal scroller: follow its resizes.
    if (window() != this && _watchedWindow != window()) {
        if (_watchedWindow)
            _watchedWindow->removeEventFilter(this);
        _watchedWindow = window();
        _watchedWindow->installEventFilter(this);
    }
    rebuildIfNeeded(false);
}

bool PvResponsive::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == _watchedWindow && event->type() == QEvent::Resize)
        rebuildIfNeeded(false);
    return QWidget::eventFilter(watched, event);
}

void PvResponsive::rebuildIfNeeded(bool force)
{
    const auto next = PvBreakpoint::forWidth(availableWidth());
    if (!force && _built && next == _breakpoint)
        return;
    _breakpoint = next;
    _built = true;
    if (_content)
        _content->deleteLater();
    _content = _builder ? _builder(next) : nullptr;
    if (_content)
        layout()->addWidget(_content);
    emit breakpointChanged(next);
}

} // namespace pv
