#include "data/models/api_keys/background_task.h"

#include "core/json/json_helpers.h"
#include "data/models/json_writers.h"

#include <algorithm>

namespace pv {

BackgroundTask BackgroundTask::fromJson(const Json &json)
{
    BackgroundTask t;
    t.id = asInt(field(json, "id"));
    t.type = asText(field(json, "type"));
    t.label = asText(field(json, "label"));
    t.status = asText(field(json, "status")).toLower();
    t.progress = asInt(field(json, "progress"));
    t.total = asInt(field(json, "total"), 1);
    t.result = asMap(field(json, "result"));
    t.error = asTextOrNull(field(json, "error"));
    t.meta = asMap(field(json, "meta"));
    t.user = asTextOrNull(field(json, "user"));
    t.isSystem = asBool(field(json, "is_system"));
    t.createdAt = asDateTime(field(json, "created_at"));
    t.finishedAt = asDateTime(field(json, "finished_at"));
    return t;
}

Json BackgroundTask::toJson() const
{
    Json j = Json::object();
    j["id"] = id;
    j["type"] = jsonText(type);
    j["label"] = jsonText(label);
    j["status"] = jsonText(status);
    j["progress"] = progress;
    j["total"] = total;
    j["result"] = result;
    j["error"] = jsonOrNull(error);
    j["meta"] = meta;
    j["user"] = jsonOrNull(user);
    j["is_system"] = isSystem;
    j["created_at"] = isoOrNull(createdAt);
    j["finished_at"] = isoOrNull(finishedAt);
    return j;
}

bool BackgroundTask::isQueued() const { return status == QLatin1String("queued"); }
bool BackgroundTask::isRunning() const { return status == QLatin1String("running"); }
bool BackgroundTask::isActive() const { return isQueued() || isRunning(); }
bool BackgroundTask::isDone() const { return status == QLatin1String("done"); }
bool BackgroundTask::isFailed() const { return status == QLatin1String("failed"); }
bool BackgroundTask::isOcrBatch() const { return type == QLatin1String("ocr_import_batch"); }

double BackgroundTask::fraction() const
{
    if (total < 1)
        return 0.0;
    return std::clamp(double(progress) / double(total), 0.0, 1.0);
}

std::optional<QString> BackgroundTask::resultLabel() const { return asTextOrNull(field(result, "label")); }
std::optional<QString> BackgroundTask::resultSummary() const { return asTextOrNull(field(result, "summary")); }
qint64 BackgroundTask::imported() const { return asInt(field(result, "imported")); }
qint64 BackgroundTask::failed() const { return asInt(field(result, "failed")); }
qint64 BackgroundTask::duplicates() const { return asInt(field(result, "duplicates")); }
std::optional<QString> BackgroundTask::batchId() const { return asTextOrNull(field(meta, "batch_id")); }
std::optional<qint64> BackgroundTask::documentTypeId() const { return asIntOrNull(field(meta, "document_type_id")); }

} // namespace pv
