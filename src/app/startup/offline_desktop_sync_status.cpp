#include "app/startup/offline_desktop_sync_status.h"

#include "core/i18n/pv_i18n.h"
#include "offline/controller/offline_controller.h"
#include "offline/sync/sync_engine.h"

namespace pv {

OfflineDesktopSyncStatus::OfflineDesktopSyncStatus(OfflineController &controller, QObject *parent)
    : DesktopSyncStatus(parent)
    , _controller(&controller)
{
    connect(&controller, &OfflineController::changed, this, &DesktopSyncStatus::changed);
}

bool OfflineDesktopSyncStatus::running() const
{
    const SyncEngine *engine = _controller ? _controller->engine() : nullptr;
    return engine && engine->phase() == SyncPhase::running;
}

std::optional<double> OfflineDesktopSyncStatus::progress() const
{
    if (!running())
        return std::nullopt;
    return _controller->engine()->overallRatio();
}

bool OfflineDesktopSyncStatus::offline() const
{
    return _controller && _controller->offline();
}

bool OfflineDesktopSyncStatus::inErrorPhase() const
{
    const SyncEngine *engine = _controller ? _controller->engine() : nullptr;
    return engine && engine->phase() == SyncPhase::error;
}

QString OfflineDesktopSyncStatus::errorText() const
{
    const SyncEngine *engine = _controller ? _controller->engine() : nullptr;
    if (engine && engine->lastError())
        return *engine->lastError();
    return pv::tr(QStringLiteral("Erreur"));
}

std::optional<QDateTime> OfflineDesktopSyncStatus::lastIncrementalAt() const
{
    const SyncEngine *engine = _controller ? _controller->engine() : nullptr;
    return engine ? engine->lastIncrementalAt() : std::nullopt;
}

std::optional<QDateTime> OfflineDesktopSyncStatus::lastFullAt() const
{
    const SyncEngine *engine = _controller ? _controller->engine() : nullptr;
    return engine ? engine->lastFullAt() : std::nullopt;
}

bool OfflineDesktopSyncStatus::canSyncNow() const
{
    return _controller && _controller->store() && _controller->engine() && _controller->queue();
}

QCoro::Task<void> OfflineDesktopSyncStatus::syncNow()
{
    QPointer<OfflineController> controller = _controller;
    if (!controller)
        co_return;
    auto syncing = controller->syncNow();
    co_await std::move(syncing);
}

} // namespace pv
