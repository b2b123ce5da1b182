#include "data/models/settings/data_export.h"

#include "core/json/json_helpers.h"
#include "data/models/json_writers.h"

namespace pv {

DataExportOptions DataExportOptions::fromJson(const Json &json)
{
    const Json &accountant = field(json, "accountant");
    DataExportOptions o;
    o.sections = asStringList(field(json, "sections"));
    o.userEmail = asTextOrNull(field(json, "user_email"));
    o.accountantName = asTextOrNull(field(accountant, "name"));
    o.accountantEmail = asTextOrNull(field(accountant, "email"));
    return o;
}

Json DataExportOptions::toJson() const
{
    Json accountant = Json::object();
    accountant["name"] = jsonOrNull(accountantName);
    accountant["email"] = jsonOrNull(accountantEmail);
    Json j = Json::object();
    j["sections"] = jsonStringList(sections);
    j["user_email"] = jsonOrNull(userEmail);
    j["accountant"] = accountant;
    return j;
}

DataExportStatus DataExportStatus::fromJson(const Json &json)
{
    DataExportStatus s;
    s.trackingId = asTextOrNull(firstOf(json, {"tracking_id", "id"}));
    s.status = asText(field(json, "status"), QStringLiteral("unknown"));
    s.progress = asIntOrNull(field(json, "progress"));
    s.downloadUrl = asTextOrNull(firstOf(json, {"download_url", "url"}));
    s.message = asTextOrNull(field(json, "message"));
    s.raw = rawMap(json);
    return s;
}

Json DataExportStatus::toJson() const
{
    Json j = Json::object();
    j["tracking_id"] = jsonOrNull(trackingId);
    j["status"] = jsonText(status);
    j["progress"] = jsonOrNull(progress);
    j["download_url"] = jsonOrNull(downloadUrl);
    j["message"] = jsonOrNull(message);
    return j;
}

bool DataExportStatus::isDone() const
{
    return status == QLatin1String("sent") || status == QLatin1String("done")
           || status == QLatin1String("completed") || status == QLatin1String("ready");
}

bool DataExportStatus::isFailed() const
{
    return status == QLatin1String("failed") || status == QLatin1String("error");
}

std::optional<qint64> DataExportStatus::etaMinutes() const
{
    return asIntOrNull(field(raw, "eta_minutes"));
}

QStringList DataExportStatus::recipients() const
{
    return asStringList(firstOf(raw, {"sent_to", "recipients"}));
}

std::optional<QString> DataExportStatus::fileName() const
{
    return asTextOrNull(field(raw, "file_name"));
}

std::optional<QString> DataExportStatus::sizeHuman() const
{
    return asTextOrNull(field(raw, "size_human"));
}

std::optional<QString> DataExportStatus::expiresAt() const
{
    return asTextOrNull(field(raw, "expires_at"));
}

std::vector<std::pair<QString, qint64>> DataExportStatus::counts() const
{
    std::vector<std::pair<QString, qint64>> out;
    const Json map = asMap(field(raw, "counts"));
    for (auto it = map.begin(); it != map.end(); ++it) {
        if (const auto count = asIntOrNull(it.value()))
            out.emplace_back(QString::fromStdString(it.key()), *count);
    }
    return out;
}

} // namespace pv
