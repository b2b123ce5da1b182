#pragma once

#include "ui/components/icon.h"

#include <QColor>
#include <QString>
#include <optional>

namespace pv {
class OfflineController;
struct PvTheme;
enum class SyncPhase;
} // namespace pv

namespace pv::offline {

// What the sync pill follows of the offline mode.
struct SyncPillInputs
{
    bool setUp = false; // store, engine and queue are there
    bool online = true;
    std::optional<SyncPhase> phase;
    double ratio = 0;
    bool fullSyncDone = false;
    std::optional<QString> lastError;
    int pending = 0;
    int conflicts = 0;
    int errors = 0;

    static SyncPillInputs of(const OfflineController *controller);
};

// What the pill shows; hidden when it takes no room.
struct SyncPillState
{
    bool visible = false;
    QString label;   // shown unchanged
    QString tooltip; // shown unchanged
    PvIconData icon;
    QColor color;
    bool spinning = false;
    int badge = 0; // conflicts plus errors
};

SyncPillState syncPillState(const SyncPillInputs &in, const PvTheme &theme);

} // namespace pv::offline
