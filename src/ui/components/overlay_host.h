#pragma once

#ifndef Q_MOC_RUN // moc cannot parse <coroutine>
#include "ui/components/overlay_result.h"
#endif

#include <QColor>
#include <QPointF>
#include <QTransform>
#include <QPointer>
#include <QVariant>
#include <QWidget>
#include <optional>
#include <qcoro/qcorotask.h>

namespace pv {

class PvAnimation;
class PvOverlayHost;

// How an overlay's content moves in while it fades in: it scales from
// `fromScale` about `origin` (fractions of its box: (0.5, 0.5) is the centre,
// (0, 0) the top-left corner) and slides from `slide` (fractions of its own
// size) to its place. The default only fades.
struct PvEntranceMotion
{
    qreal fromScale = 1;
    QPointF slide;
    QPointF origin{0.5, 0.5};
    bool cubicScale = false; // the scale follows an ease-out-cubic curve (else ease-out)
};

// One overlay on a window: a child widget of the window covering the area the
// overlay needs (a modal's backdrop covers the window; a popover's transparent
// barrier does too, so that an outside click closes it). Its result completes
// exactly once: with the value its content pops, or none when it is closed from
// outside (backdrop, Escape, close button, window gone).
class PvOverlayEntry : public QWidget
{
    Q_OBJECT
public:
    explicit PvOverlayEntry(QWidget *window);
    ~PvOverlayEntry() override;

    // Backdrop clicks and Escape close a dismissible entry without a value.
    void setDismissible(bool dismissible) { _dismissible = dismissible; }
    bool isDismissible() const { return _dismissible; }
    // Fill painted over the window behind the content (transparent by default),
    // faded in over `fadeMs`.
    void setBackdrop(const QColor &color, int fadeMs);
    // The content fades in over `ms` when the entry is shown, moving as
    // `motion` says (none under reduced motion).
    void setEntrance(int ms, PvEntranceMotion motion = {})
    {
        _entranceMs = ms;
        _motion = motion;
    }
    void setEntranceMotion(PvEntranceMotion motion) { _motion = motion; }
    // On closing, the entrance (content and backdrop) runs back over `ms`
    // before the entry goes; the result completes at once all the same.
    // None by default, and none under reduced motion.
    void setExit(int ms) { _exitMs = ms; }
    int exitMs() const { return _exitMs; }
    // Whether the entry is closed but still moving out.
    bool isLeaving() const { return _closed && isVisible(); }
    const PvEntranceMotion &entranceMotion() const { return _motion; }
    // The backdrop's fade, 0..1 (1 without a fade).
    qreal backdropValue() const;
    // The entrance's raw progress, 0..1 (1 when none runs).
    qreal entranceValue() const;
    // Where the content's box is drawn at entrance progress `t`, in entry coordinates.
    QTransform entranceTransform(qreal t) const;
    // The widget that counts as "inside"; clicks elsewhere are outside clicks.
    void setContent(QWidget *content) { _content = content; }
    QWidget *content() const { return _content; }

    // Closes with `value`; only the first close counts.
    void pop(std::optional<QVariant> value = std::nullopt);
    bool isClosed() const { return _closed; }
    QCoro::Task<std::optional<QVariant>> result() const { return _result.wait(); }

    // Called with the window size whenever it changes; places the content.
    virtual void relayout(const QSize &windowSize);

    // The entry around `widget`, or none.
    static PvOverlayEntry *of(const QWidget *widget);
    // Pops the entry around `widget` with `value`; false when there is none.
    static bool popFrom(const QWidget *widget, std::optional<QVariant> value);

signals:
    void closed();

protected:
    // The window as it looks beneath this entry, without entries still moving out.
    QPixmap grabPage() const;
    // Called by the host just before the entry is first shown.
    virtual void beforeShow() {}
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    // Runs the entrance back, then hides and deletes the entry.
    void startExit();

    friend class PvOverlayHost;
    PvOverlayResult<QVariant> _result;
    QPointer<QWidget> _content;
    QPointer<QWidget> _previousFocus;
    QColor _backdrop;
    PvAnimation *_fade = nullptr;
    bool _dismissible = true;
    bool _closed = false;
    int _entranceMs = 0;
    int _exitMs = 0;
    PvEntranceMotion _motion;
    QPointer<PvAnimation> _entranceRun;
};

// The overlays of one top-level window: keeps their stack, keeps them sized
// to the window and above its content, gives the top one the keyboard focus
// and hands it back when the overlay closes. Toast layers stay on top.
class PvOverlayHost : public QObject
{
    Q_OBJECT
public:
    // The host of the window of `widget`, created on first use; none without a widget.
    static PvOverlayHost *of(const QWidget *widget);

    QWidget *window() const { return _window; }
    // Shows `entry` on top, sized to the window, and focuses its content.
    void push(PvOverlayEntry *entry);
    // The open entries, lowest first.
    QList<PvOverlayEntry *> entries() const;
    PvOverlayEntry *top() const;
    // A layer that stays above every entry (the toasts).
    void addTopLayer(QWidget *layer);

signals:
    void windowResized(const QSize &size);
    // An entry was shown on top (the overlay counters follow the stack).
    void entryPushed(pv::PvOverlayEntry *entry);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit PvOverlayHost(QWidget *window);
    void remove(PvOverlayEntry *entry);
    void raiseLayers();

    friend class PvOverlayEntry;
    QPointer<QWidget> _window;
    QList<QPointer<PvOverlayEntry>> _entries;
    QList<QPointer<QWidget>> _topLayers;
};

} // namespace pv
