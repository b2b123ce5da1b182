#include "core/update/app_update_info.h"

#include "core/formats/build_label.h"
#include "core/json/json_helpers.h"

namespace pv {

AppUpdateNote AppUpdateNote::fromJson(const Json &json)
{
    AppUpdateNote note;
    note.type = asText(field(json, "type"), QStringLiteral("improvement"));
    note.title = asText(field(json, "title"));
    return note;
}

AppUpdateInfo AppUpdateInfo::fromManifest(const Json &json)
{
    AppUpdateInfo info;
    info.version = asText(field(json, "latest_version"));
    info.build = asIntOrNull(field(json, "build"));
    info.buildToken = asTextOrNull(field(json, "build_token"));
    info.downloadUrl = asTextOrNull(firstOf(json, {"download_url", "url"}));
    info.appcastUrl = asTextOrNull(field(json, "appcast_url"));
    info.storeUrl = asTextOrNull(field(json, "store_url"));
    info.changes = mapList(field(json, "changes"), AppUpdateNote::fromJson);
    if (const std::optional<Json> notes = asMapOrNull(field(json, "notes"))) {
        for (const auto &[language, text] : notes->items()) {
            const QString value = asText(text);
            if (!value.trimmed().isEmpty())
                info.notes.insert(QString::fromStdString(language), value);
        }
    }
    info.url = asTextOrNull(field(json, "url"));
    info.packageSha256 = asTextOrNull(field(json, "package_sha256"));
    return info;
}

AppUpdateInfo AppUpdateInfo::fromJson(const Json &json)
{
    AppUpdateInfo info;
    info.version = asText(field(json, "version"));
    info.build = asIntOrNull(field(json, "build_number"));
    info.buildToken = asTextOrNull(field(json, "build_token"));
    info.downloadUrl = asTextOrNull(field(json, "download_url"));
    info.appcastUrl = asTextOrNull(field(json, "appcast_url"));
    info.storeUrl = asTextOrNull(field(json, "store_url"));
    info.changes = mapList(field(json, "notes"), AppUpdateNote::fromJson);
    return info;
}

std::optional<QString> AppUpdateInfo::packageUrl() const
{
    if (url && !url->trimmed().isEmpty())
        return url;
    if (downloadUrl && !downloadUrl->trimmed().isEmpty())
        return downloadUrl;
    return std::nullopt;
}

QString AppUpdateInfo::label() const { return buildLabel(version, buildToken.value_or(QString())); }

QString AppUpdateInfo::notesFor(const QString &language) const
{
    const QString own = notes.value(language).trimmed();
    if (!own.isEmpty())
        return own;
    const QString french = notes.value(QStringLiteral("fr")).trimmed();
    if (!french.isEmpty())
        return french;
    QStringList lines;
    for (const AppUpdateNote &change : changes) {
        if (!change.title.isEmpty())
            lines.append(QStringLiteral("• ") + change.title);
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace pv
