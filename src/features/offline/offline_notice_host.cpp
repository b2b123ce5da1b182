#include "features/offline/offline_notice_host.h"

#include "core/async/detach.h"
#include "core/i18n/pv_i18n.h"
#include "offline/controller/offline_controller.h"
#include "offline/controller/sync_notice.h"
#include "offline/queue/offline_queue.h"
#include "ui/components/icon.h"
#include "ui/components/toast.h"

namespace pv::offline {

OfflineNoticeHost::OfflineNoticeHost(OfflineController *controller, QWidget *window,
                                     std::function<void(const QString &)> go, QObject *parent)
    : QObject(parent), _controller(controller), _window(window), _go(std::move(go))
{
    if (!controller)
        return;
    QPointer<OfflineNoticeHost> self(this);
    controller->noticeListener = [self](const SyncNotice &notice) {
        if (self)
            self->_onSyncNotice(notice);
    };
    connect(controller, &OfflineController::changed, this, &OfflineNoticeHost::_onChange);
    _onChange();
}

OfflineNoticeHost::~OfflineNoticeHost()
{
    if (_queue)
        _queue->onNotice = nullptr;
    if (_controller)
        _controller->noticeListener = nullptr;
}

QString OfflineNoticeHost::renumberTarget(const RenumberEvent &event)
{
    if (event.entity == QLatin1String("document") && event.serverId > 0)
        return QStringLiteral("/documents/") + event.typeSlug.value_or(QStringLiteral("invoices")) + QLatin1Char('/')
               + QString::number(event.serverId);
    return QStringLiteral("/sync");
}

void OfflineNoticeHost::_onChange()
{
    OfflineQueue *queue = _controller ? _controller->queue() : nullptr;
    if (queue != _queue) {
        if (_queue)
            _queue->onNotice = nullptr;
        _queue = queue;
        // What was renumbered before this queue reached us is old news.
        _announced = queue ? queue->renumbers().size() : 0;
        if (queue) {
            QPointer<OfflineNoticeHost> self(this);
            queue->onNotice = [self](const QString &text, bool warning) {
                if (self)
                    self->_onQueueNotice(text, warning);
            };
        }
    }
    if (!_queue)
        return;
    const std::vector<RenumberEvent> &events = _queue->renumbers();
    while (_announced < events.size())
        _announce(events[_announced++]);
}

void OfflineNoticeHost::_onSyncNotice(const SyncNotice &notice)
{
    if (!_window)
        return;
    PvToastOptions options;
    options.title = notice.title;
    switch (notice.kind) {
    case SyncNoticeKind::done:
        options.type = PvToastType::success;
        options.durationMs = 4000;
        break;
    case SyncNoticeKind::waiting:
        options.type = PvToastType::warning;
        options.durationMs = 4000;
        break;
    case SyncNoticeKind::partial:
    case SyncNoticeKind::error:
        options.type = notice.kind == SyncNoticeKind::partial ? PvToastType::warning : PvToastType::error;
        options.durationMs = 8000;
        if (_controller) {
            QPointer<OfflineController> controller = _controller;
            options.actionLabel = pv::tr("Réessayer");
            options.onAction = [controller] {
                if (controller)
                    detach(controller->requestSync(), QStringLiteral("sync retry"));
            };
        }
        break;
    }
    if (_go) {
        auto go = _go;
        options.onTap = [go] { go(QStringLiteral("/sync")); };
    }
    PvToast::show(_window, notice.message, options);
}

void OfflineNoticeHost::_onQueueNotice(const QString &text, bool warning)
{
    // Renumberings are announced from the queue's events.
    if (!_window || text.contains(QStringLiteral("validé sous le numéro")))
        return;
    PvToast::show(_window, pv::tr(text), PvToastOptions{.type = warning ? PvToastType::warning : PvToastType::success});
}

void OfflineNoticeHost::_announce(const RenumberEvent &event)
{
    if (!_window)
        return;
    const QString kind = event.entity == QLatin1String("document") ? pv::tr("Document") : event.entity;
    PvToastOptions options;
    options.type = PvToastType::warning;
    options.title = pv::tr("Numéro définitif attribué");
    options.icon = PvIconData{0x0023, PvIconData::Font::faSolid};
    options.durationMs = 7000;
    if (_go) {
        auto go = _go;
        const QString target = renumberTarget(event);
        options.onTap = [go, target] { go(target); };
    }
    PvToast::show(_window,
                  pv::tr("{kind} {from} validé sous le numéro {to}",
                         {{QStringLiteral("kind"), kind}, {QStringLiteral("from"), event.from}, {QStringLiteral("to"), event.to}})
                      + QStringLiteral(" · ") + pv::tr("Voir"),
                  options);
}

} // namespace pv::offline
