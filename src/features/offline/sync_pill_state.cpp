#include "features/offline/sync_pill_state.h"

#include "core/i18n/pv_i18n.h"
#include "offline/controller/offline_controller.h"
#include "offline/sync/sync_engine.h"
#include "theme/pv_fixed_colors.h"
#include "theme/pv_theme.h"

#include <algorithm>
#include <cmath>

namespace pv::offline {

using Font = PvIconData::Font;

SyncPillState syncPillState(const SyncPillInputs &in, const PvTheme &theme)
{
    SyncPillState s;
    const bool queued = in.pending + in.conflicts + in.errors > 0;
    const bool upToDate = in.phase == SyncPhase::done || (in.phase == SyncPhase::idle && in.fullSyncDone);
    if (!in.setUp || !in.online || (upToDate && !queued))
        return s;
    s.visible = true;
    s.badge = in.conflicts + in.errors;
    const QColor amber = QColor::fromRgba(PvFixed::amber500);
    if (in.phase == SyncPhase::running) {
        const int percent = int(std::lround(std::clamp(in.ratio * 100.0, 0.0, 100.0)));
        s.label = QString::number(percent) + QStringLiteral(" %");
        s.tooltip = pv::tr("Synchronisation en cours");
        s.icon = {0xF2F1, Font::faSolid};
        s.color = theme.accent;
        s.spinning = true;
    } else if (in.phase == SyncPhase::paused) {
        s.label = pv::tr("En pause");
        s.tooltip = pv::tr("Synchronisation en pause");
        s.icon = {0xF04C, Font::faSolid};
        s.color = amber;
    } else if (in.phase == SyncPhase::waitingNetwork) {
        s.label = pv::tr("Réseau…");
        s.tooltip = pv::tr("En attente du réseau");
        s.icon = {0xF252, Font::faRegular};
        s.color = amber;
    } else if (in.phase == SyncPhase::error) {
        s.label = pv::tr("Erreur");
        s.tooltip = in.lastError && !in.lastError->isEmpty() ? *in.lastError : pv::tr("Erreur de synchronisation");
        s.icon = {0xF071, Font::faSolid};
        s.color = QColor::fromRgba(PvFixed::red500);
    } else if (queued) {
        s.label = in.pending > 0 ? QString::number(in.pending) : pv::tr("À vérifier");
        s.tooltip = in.pending > 0 ? pv::tr("{n} modification(s) en attente d'envoi", {{QStringLiteral("n"), in.pending}})
                                   : pv::tr("Modifications à vérifier");
        s.icon = {0xF0EE, Font::faSolid};
        s.color = amber;
    } else {
        s.label = pv::tr("Synchroniser");
        s.tooltip = pv::tr("Synchronisation hors ligne");
        s.icon = {0xF0C2, Font::faSolid};
        s.color = theme.textMuted;
    }
    return s;
}

} // namespace pv::offline
