#pragma once

#include "features/common/offline/offline_views.h"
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

// What the sync pill follows of the offline mode: the same reading as the
// offline-data card's.
using SyncPillInputs = OfflineDataInputs;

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
