#pragma once

#include "core/json.h"

#include <QList>
#include <QString>

namespace pv {

// One entry of the status item's menu as the library describes it.
struct TrayMenuItem
{
    QString key;
    QString label;
    QString type = QStringLiteral("normal"); // "normal", "checkbox" or "separator"
    bool checked = false;
    bool enabled = true;

    bool isSeparator() const { return type == QLatin1String("separator"); }
    bool isCheckBox() const { return type == QLatin1String("checkbox"); }

    // Tolerant: entries that are not maps are skipped by itemsFromJson.
    static TrayMenuItem fromJson(const Json &json);
    static QList<TrayMenuItem> itemsFromJson(const Json &list);
    Json toJson() const;
    bool operator==(const TrayMenuItem &) const = default;
};

} // namespace pv
