#include "features/offline/sync_anomaly.h"

#include "core/i18n/pv_i18n.h"
#include "offline/controller/offline_controller.h"
#include "offline/sync/sync_engine.h"

namespace pv::offline {

SyncAnomaly syncAnomalyOf(int errorCount, int conflictCount, const std::optional<QDateTime> &lastSync, bool online,
                          std::optional<SyncPhase> phase, const QDateTime &now)
{
    if (!online)
        return {};
    if (errorCount > 0)
        return {SyncAnomalyLevel::error,
                QStringLiteral(PV_TR_NOOP("Des modifications faites sur cet appareil ont été refusées par le serveur"))};
    if (conflictCount > 0)
        return {SyncAnomalyLevel::error,
                QStringLiteral(PV_TR_NOOP("Des modifications sont en conflit et attendent votre choix"))};
    if (phase == SyncPhase::error)
        return {SyncAnomalyLevel::warning, QStringLiteral(PV_TR_NOOP("La dernière synchronisation a échoué"))};
    if (phase == SyncPhase::waitingNetwork)
        return {SyncAnomalyLevel::warning,
                QStringLiteral(PV_TR_NOOP("La synchronisation attend le réseau alors que vous êtes en ligne"))};
    if (phase == SyncPhase::running || !lastSync)
        return {};
    // Exactly a day is still fine; the warning starts one second later.
    if (lastSync->secsTo(now) > 24 * 3600)
        return {SyncAnomalyLevel::warning,
                QStringLiteral(PV_TR_NOOP("Aucune synchronisation réussie depuis plus de 24 h"))};
    return {};
}

SyncAnomaly syncAnomalyFromController(const OfflineController *controller, const QDateTime &now)
{
    if (!controller)
        return {};
    const OfflineQueue *queue = controller->queue();
    const SyncEngine *engine = controller->engine();
    std::optional<QDateTime> last;
    std::optional<SyncPhase> phase;
    if (engine) {
        phase = engine->phase();
        for (const std::optional<QDateTime> &at : {engine->lastFullAt(), engine->lastIncrementalAt()}) {
            if (at && (!last || *at > *last))
                last = at;
        }
    }
    return syncAnomalyOf(queue ? queue->errorCount() : 0, queue ? queue->conflictCount() : 0, last,
                         controller->online(), phase, now);
}

} // namespace pv::offline
