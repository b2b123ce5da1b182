#pragma once

// Release notes of the changelog page.

#include "core/json.h"
#include "data/models/raw_json.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

namespace pv {

struct AppVersionChange
{
    QString type;
    std::optional<QString> icon;
    QString title;
    std::optional<QString> description;
    bool adminOnly = false;

    static AppVersionChange fromJson(const Json &json);
    Json toJson() const;
};

struct AppVersion
{
    qint64 id = 0;
    QString platform = QStringLiteral("web");
    QString version;
    std::optional<QString> title;
    std::optional<QString> buildToken;
    std::optional<QString> labelText;
    QString datePrecision = QStringLiteral("day"); // "day" or "month"
    QString releaseType;
    bool forceUpdate = false;
    std::optional<QDateTime> releasedAt;
    QList<AppVersionChange> changes;
    RawJson raw;

    static AppVersion fromJson(const Json &json);
    // `raw` with the modelled keys set from the fields.
    Json toJson() const;

    QString label() const;
    bool monthOnly() const;
    // Without the administrators' changes unless `admin`.
    AppVersion visibleTo(bool admin) const;
};

} // namespace pv
