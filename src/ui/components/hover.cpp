#include "ui/components/hover.h"

#include "core/clock.h"

#include <QEvent>
#include <QMouseEvent>
#include <QWidget>
#include <vector>

namespace pv {

namespace {
std::vector<PvHover *> &live()
{
    static std::vector<PvHover *> list;
    return list;
}
} // namespace

PvHover::PvHover(QWidget *target)
    : QObject(target), _target(target)
{
    target->setAttribute(Qt::WA_Hover, true);
    target->setMouseTracking(true);
    target->installEventFilter(this);
    live().push_back(this);
}

PvHover::~PvHover()
{
    _longPress.reset();
    auto &list = live();
    std::erase(list, this);
}

int PvHover::liveCount() { return int(live().size()); }

bool PvHover::tappable() const { return _enabled && (_onTap || _onLongPress || _forceTappable); }

void PvHover::setEnabled(bool enabled)
{
    if (_enabled == enabled)
        return;
    _enabled = enabled;
    if (!enabled)
        _pressed = false;
    updateCursor();
    emit changed();
}

void PvHover::updateCursor()
{
    if (!_target)
        return;
    if (tappable())
        _target->setCursor(Qt::PointingHandCursor);
    else
        _target->unsetCursor();
}

void PvHover::setHover(bool value)
{
    if (_hovered == value)
        return;
    _hovered = value;
    emit changed();
    if (_onHoverChanged)
        _onHoverChanged(value);
}

void PvHover::setPressed(bool value)
{
    if (_pressed == value)
        return;
    _pressed = value;
    emit changed();
}

void PvHover::release()
{
    if (!_hovered && !_pressed)
        return;
    _hovered = false;
    _pressed = false;
    emit changed();
    if (_onHoverChanged)
        _onHoverChanged(false);
}

void PvHover::startLongPress()
{
    _longPressFired = false;
    if (!_onLongPress)
        return;
    if (!_longPress) {
        _longPress = Clock::instance().createTimer();
        _longPress->setSingleShot(true);
        connect(_longPress.get(), &Timer::timeout, this, [this] {
            if (!_pressed || !_enabled || !_onLongPress)
                return;
            _longPressFired = true;
            auto fn = _onLongPress;
            fn();
        });
    }
    _longPress->start(std::chrono::milliseconds(kLongPressMs));
}

void PvHover::releaseAll()
{
    // A copy: trackers created or destroyed by a release do not disturb the walk.
    std::vector<QPointer<PvHover>> snapshot;
    for (PvHover *h : live())
        snapshot.emplace_back(h);
    for (auto &h : snapshot)
        if (h)
            h->release();
}

bool PvHover::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != _target)
        return false;
    switch (event->type()) {
    case QEvent::Enter:
    case QEvent::HoverEnter:
    case QEvent::HoverMove:
    case QEvent::MouseMove:
        setHover(true);
        break;
    case QEvent::Leave:
    case QEvent::HoverLeave:
        setHover(false);
        setPressed(false);
        break;
    case QEvent::MouseButtonPress:
        if (tappable() && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
            setPressed(true);
            startLongPress();
        }
        break;
    case QEvent::MouseButtonRelease: {
        auto *me = static_cast<QMouseEvent *>(event);
        const bool wasPressed = _pressed && !_longPressFired;
        if (_longPress)
            _longPress->stop();
        setPressed(false);
        if (wasPressed && me->button() == Qt::LeftButton && tappable()
            && _target->rect().contains(me->position().toPoint()) && _onTap) {
            // The callback may delete the target; copy it first.
            auto onTap = _onTap;
            onTap();
            return true;
        }
        break;
    }
    default:
        break;
    }
    return false;
}

} // namespace pv
