#pragma once

#include <QPointer>
#include <QObject>
#include <QString>
#include <functional>

class QWidget;

namespace pv {
class OfflineController;
class OfflineQueue;
struct RenumberEvent;
struct SyncNotice;
} // namespace pv

namespace pv::offline {

// Turns the offline mode's notices into toasts over `window`: the end of a
// sync run, the queue's messages and each number the server replaced.
// Renumberings already made when it attaches are not announced again.
class OfflineNoticeHost : public QObject
{
    Q_OBJECT
public:
    OfflineNoticeHost(OfflineController *controller, QWidget *window, std::function<void(const QString &)> go,
                      QObject *parent = nullptr);
    ~OfflineNoticeHost() override;

    // Where a tap on a renumbering toast leads.
    static QString renumberTarget(const RenumberEvent &event);

private:
    void _onChange();
    void _onSyncNotice(const SyncNotice &notice);
    void _onQueueNotice(const QString &text, bool warning);
    void _announce(const RenumberEvent &event);

    QPointer<OfflineController> _controller;
    QPointer<QWidget> _window;
    std::function<void(const QString &)> _go;
    QPointer<OfflineQueue> _queue;
    size_t _announced = 0;
};

} // namespace pv::offline
