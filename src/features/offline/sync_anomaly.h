#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

namespace pv {
class OfflineController;
enum class SyncPhase;
} // namespace pv

namespace pv::offline {

enum class SyncAnomalyLevel { none, warning, error };

// Something the sync leaves for the user to look at; the message is a French
// source text, translated where shown.
struct SyncAnomaly
{
    SyncAnomalyLevel level = SyncAnomalyLevel::none;
    QString message;
    bool operator==(const SyncAnomaly &) const = default;
};

// The first anomaly that applies, from the figures the indicator follows.
SyncAnomaly syncAnomalyOf(int errorCount, int conflictCount, const std::optional<QDateTime> &lastSync, bool online,
                          std::optional<SyncPhase> phase, const QDateTime &now);

// The same from the controller's queue, engine and network.
SyncAnomaly syncAnomalyFromController(const OfflineController *controller, const QDateTime &now);

} // namespace pv::offline
