#pragma once

#include "features/offline/sync_anomaly.h"
#include "features/offline/sync_pill_state.h"

#include <QPointer>
#include <QWidget>
#include <functional>

class QVariantAnimation;

namespace pv {
class OfflineController;
class PvAnimation;
class PvHover;
} // namespace pv

namespace pv::offline {

using GoFn = std::function<void(const QString &location)>;

// The sync indicator of the sidebar and the phone top bar: hidden while all
// is synced or offline, else the run's percentage, a pause, an error or the
// waiting changes; a tap opens "/sync".
class SyncStatusPill : public QWidget
{
    Q_OBJECT
public:
    enum class Form { pill, compact, collapsed };
    SyncStatusPill(OfflineController *controller, GoFn go, Form form = Form::pill, bool onDark = false,
                   QWidget *parent = nullptr);

    const SyncPillState &state() const { return _state; }
    bool spinning() const;
    QSize sizeHint() const override;
    void refresh();
    // Appearing, disappearing and changes of width ease over 220 ms; while
    // pressed the pill shrinks to 94 % in 150 ms.
    qreal presence() const;
    qreal pressScale() const;

protected:
    void paintEvent(QPaintEvent *) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    int naturalWidth() const;
    qreal shownWidth() const;

    QPointer<OfflineController> _controller;
    GoFn _go;
    Form _form;
    bool _onDark;
    SyncPillState _state;
    QVariantAnimation *_turn;
    PvAnimation *_press;
    PvAnimation *_resize;
    qreal _fromWidth = 0;
    qreal _toWidth = 0;
    qreal _fromPresence = 0;
    qreal _toPresence = 0;
    bool _built = false;
};

// The round sync-problem mark shown while online when something needs the
// user: refused or conflicting changes, a failed or stuck sync, or no
// successful sync for a day. Takes no room otherwise.
class SyncAnomalyIcon : public QWidget
{
    Q_OBJECT
public:
    SyncAnomalyIcon(OfflineController *controller, GoFn go, qreal iconSize = 16, QWidget *parent = nullptr);
    const SyncAnomaly &anomaly() const { return _anomaly; }
    QColor color() const;
    QSize sizeHint() const override;
    void refresh();

protected:
    void paintEvent(QPaintEvent *) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QPointer<OfflineController> _controller;
    GoFn _go;
    qreal _iconSize;
    SyncAnomaly _anomaly;
};

// Next to the company name: the wifi-off mark while offline (a tap opens the
// offline status modal), else the anomaly mark.
class OfflineStatusIcon : public QWidget
{
    Q_OBJECT
public:
    OfflineStatusIcon(OfflineController *controller, GoFn go, qreal iconSize = 16, bool onDark = false,
                      QWidget *parent = nullptr);
    bool showsOffline() const { return _offline; }
    SyncAnomalyIcon *anomalyIcon() const { return _anomaly; }
    QSize sizeHint() const override;
    void refresh();

protected:
    void paintEvent(QPaintEvent *) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QPointer<OfflineController> _controller;
    GoFn _go;
    qreal _iconSize;
    bool _onDark;
    bool _offline = false;
    SyncAnomalyIcon *_anomaly;
};

} // namespace pv::offline
