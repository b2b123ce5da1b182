#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace pv {
class Timer;
}

namespace pv {

// Hover and press tracking of one widget: the only source of the hovered and
// pressed looks of the controls. Every live tracker is registered so that an
// overlay about to open can clear all hover looks at once (releaseAll).
class PvHover : public QObject
{
    Q_OBJECT
public:
    explicit PvHover(QWidget *target);
    ~PvHover() override;

    // Draw flags: a disabled tracker always reports "not hovered".
    bool hovered() const { return _hovered && _enabled; }
    bool pressed() const { return _pressed; }
    bool rawHovered() const { return _hovered; }

    void setEnabled(bool enabled);
    bool isEnabled() const { return _enabled; }
    void setOnTap(std::function<void()> onTap) { _onTap = std::move(onTap); updateCursor(); }
    void setOnLongPress(std::function<void()> onLongPress) { _onLongPress = std::move(onLongPress); updateCursor(); }
    void setOnHoverChanged(std::function<void(bool)> fn) { _onHoverChanged = std::move(fn); }
    // A press held this long is a long press (the tap is then not reported).
    static constexpr int kLongPressMs = 500;
    // Tappable without a tap callback of the tracker's own (controls that run
    // their own press handling still want the pressed look and the hand cursor).
    void setTappable(bool tappable) { _forceTappable = tappable; updateCursor(); }
    bool tappable() const;

    // Clears hovered and pressed on every live tracker, in registration order.
    static void releaseAll();
    static int liveCount();

signals:
    void changed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setHover(bool value);
    void setPressed(bool value);
    void release();
    void updateCursor();

    void startLongPress();

    QPointer<QWidget> _target;
    std::unique_ptr<Timer> _longPress;
    bool _longPressFired = false;
    bool _hovered = false;
    bool _pressed = false;
    bool _enabled = true;
    bool _forceTappable = false;
    std::function<void()> _onTap;
    std::function<void()> _onLongPress;
    std::function<void(bool)> _onHoverChanged;
};

} // namespace pv
