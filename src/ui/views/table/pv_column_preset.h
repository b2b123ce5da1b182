#pragma once

#include "core/json.h"

#include <QList>
#include <QString>
#include <optional>

namespace pv {

// One column of a list table as the user chose it.
struct PvColumnPrefItem
{
    QString id;
    bool visible = false;

    bool operator==(const PvColumnPrefItem &) const = default;
};

// The user's choice of columns for one list: the order is the display order.
struct PvColumnPreset
{
    QList<PvColumnPrefItem> columns;

    bool isEmpty() const { return columns.isEmpty(); }
    bool operator==(const PvColumnPreset &) const = default;

    // None for a value that is not an object or whose "columns" is not a
    // list. Entries that are not objects, or have no id, or repeat an id,
    // are skipped.
    static std::optional<PvColumnPreset> fromJson(const Json &json);
    // {"v": 1, "columns": [{"id", "visible"}, ...]}
    Json toJson() const;
};

} // namespace pv
