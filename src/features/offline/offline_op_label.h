#pragma once

#include "core/json.h"
#include "ui/components/icon.h"

#include <QString>
#include <vector>

namespace pv::offline {

// One field where my queued version and the server's differ.
struct OpDiff
{
    QString field;
    QString mine;
    QString server;
    bool operator==(const OpDiff &) const = default;
};

// The one-line label of a queued operation ("Facture F-2026-0004 · Dupont").
QString offlineOpLabel(const Json &op);
// Up to six plain fields that differ between the payload and the server's
// version of a conflict, in payload order.
std::vector<OpDiff> offlineOpDiffs(const Json &op);
// The glyph of an entity kind ("document", "customer", ...).
PvIconData offlineEntityIcon(const QString &entity);
// The glyph of a sync kind ("documents", "customers", ...).
PvIconData offlineKindIcon(const QString &kind);

} // namespace pv::offline
