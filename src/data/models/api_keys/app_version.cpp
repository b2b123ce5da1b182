#include "data/models/api_keys/app_version.h"

#include "core/json/json_helpers.h"
#include "data/models/json_writers.h"

namespace pv {

AppVersionChange AppVersionChange::fromJson(const Json &json)
{
    AppVersionChange c;
    c.type = asText(field(json, "type"));
    c.icon = asTextOrNull(field(json, "icon"));
    c.title = asText(field(json, "title"));
    c.description = asTextOrNull(field(json, "description"));
    c.adminOnly = asBool(field(json, "admin_only"));
    return c;
}

Json AppVersionChange::toJson() const
{
    Json j = Json::object();
    j["type"] = jsonText(type);
    j["icon"] = jsonOrNull(icon);
    j["title"] = jsonText(title);
    j["description"] = jsonOrNull(description);
    j["admin_only"] = adminOnly;
    return j;
}

AppVersion AppVersion::fromJson(const Json &json)
{
    AppVersion v;
    v.id = asInt(field(json, "id"));
    v.platform = asText(field(json, "platform"), QStringLiteral("web"));
    v.version = asText(field(json, "version"));
    v.title = asTextOrNull(field(json, "title"));
    v.buildToken = asTextOrNull(field(json, "build_token"));
    v.labelText = asTextOrNull(field(json, "label"));
    v.datePrecision = asText(field(json, "date_precision"), QStringLiteral("day"));
    v.releaseType = asText(field(json, "release_type"));
    v.forceUpdate = asBool(field(json, "force_update"));
    v.releasedAt = asDateTime(field(json, "released_at"));
    for (const Json &map : asMapList(field(json, "changes")))
        v.changes.append(AppVersionChange::fromJson(map));
    v.raw = rawMap(json);
    return v;
}

Json AppVersion::toJson() const
{
    Json j = raw.is_object() ? raw.get() : Json::object();
    j["id"] = id;
    j["platform"] = jsonText(platform);
    j["version"] = jsonText(version);
    j["release_type"] = jsonText(releaseType);
    j["force_update"] = forceUpdate;
    j["released_at"] = isoOrNull(releasedAt);
    j["changes"] = jsonList(changes);
    return j;
}

QString AppVersion::label() const
{
    const QString given = labelText.value_or(QString()).trimmed();
    if (!given.isEmpty())
        return given;
    QString text = QStringLiteral("v") + version;
    const QString build = buildToken.value_or(QString()).trimmed();
    if (!build.isEmpty())
        text += QStringLiteral(" · ") + build;
    return text;
}

bool AppVersion::monthOnly() const
{
    return datePrecision == QLatin1String("month");
}

AppVersion AppVersion::visibleTo(bool admin) const
{
    if (admin)
        return *this;
    AppVersion v = *this;
    v.changes.clear();
    for (const AppVersionChange &change : changes) {
        if (!change.adminOnly)
            v.changes.append(change);
    }
    return v;
}

} // namespace pv
