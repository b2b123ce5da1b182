#pragma once

#include "features/offline/offline_card.h"

#include <QPointer>
#include <functional>
#include <qcoro/qcorotask.h>

namespace pv {
class OfflineQueue;
class PvButton;
} // namespace pv

namespace pv::offline {

class OpRow;

// The sync page's card of queued offline writes: one row per operation not
// yet done, with the decisions the user can take on it.
class QueueCard : public OfflineCard
{
    Q_OBJECT
public:
    QueueCard(std::function<void()> send, std::function<void()> reload, QWidget *parent = nullptr);
    void render(OfflineQueue *queue, bool online, bool pageBusy, bool wide);
    PvButton *sendButton() const { return _send; }
    QList<OpRow *> rows() const;

private:
    std::function<void()> _sendAction;
    std::function<void()> _reload;
    PvButton *_send = nullptr;
    QPointer<OfflineQueue> _queue;
};

// One queued operation.
class OpRow : public QWidget
{
    Q_OBJECT
public:
    OpRow(const QString &clientUuid, OfflineQueue *queue, std::function<void()> reload, QWidget *parent = nullptr);
    const QString &clientUuid() const { return _uuid; }
    bool busy() const { return _busy; }
    // The row's buttons, by their French label.
    PvButton *button(const QString &label) const;
    // Runs one of the queue's decisions unless one runs on this row.
    void run(std::function<QCoro::Task<void>(OfflineQueue &, QString)> action);
    void remove();

private:
    QCoro::Task<void> _do(std::function<QCoro::Task<void>(OfflineQueue &, QString)> action);
    QCoro::Task<void> _confirmRemove();
    void _setBusy(bool busy);

    QString _uuid;
    QPointer<OfflineQueue> _queue;
    std::function<void()> _reload;
    bool _busy = false;
    QList<PvButton *> _buttons;
};

} // namespace pv::offline
