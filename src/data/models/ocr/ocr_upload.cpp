#include "data/models/ocr/ocr_upload.h"

#include "core/json/json_helpers.h"

namespace pv {

OcrFile OcrFile::fromJson(const Json &json)
{
    OcrFile file;
    file.id = asIntOrNull(firstOf(json, {"id", "file_id"}));
    file.name = asText(firstOf(json, {"name", "filename", "original_name"}));
    file.url = asTextOrNull(firstOf(json, {"url", "file_url"}));
    file.status = asTextOrNull(field(json, "status"));
    file.documentId = asIntOrNull(field(json, "document_id"));
    if (!file.documentId)
        file.documentId = asIntOrNull(field(asMap(field(json, "document")), "id"));
    file.message = asTextOrNull(firstOf(json, {"message", "error"}));
    const Json &success = field(json, "success");
    file.success = !(success.is_boolean() && !success.get<bool>());
    file.createdAt = asDateTime(field(json, "created_at"));
    file.raw = json.is_object() ? json : Json::object();
    return file;
}

Json OcrFile::toJson() const
{
    Json map = Json::object();
    map["id"] = id ? Json(*id) : Json();
    map["name"] = name.toStdString();
    map["url"] = url ? Json(url->toStdString()) : Json();
    map["status"] = status ? Json(status->toStdString()) : Json();
    map["document_id"] = documentId ? Json(*documentId) : Json();
    map["message"] = message ? Json(message->toStdString()) : Json();
    map["success"] = success;
    map["created_at"] = createdAt ? Json(createdAt->toString(Qt::ISODateWithMs).toStdString()) : Json();
    return map;
}

OcrBatchStatus OcrBatchStatus::fromJson(const Json &json)
{
    OcrBatchStatus status;
    const Json &task = field(json, "task");
    if (task.is_object())
        status.task = BackgroundTask::fromJson(task);
    status.batchId = asTextOrNull(field(json, "batch_id"));
    status.jobs = mapList(field(json, "jobs"), OcrBatchJob::fromJson);
    status.warnings = asStringList(field(json, "warnings"));
    return status;
}

} // namespace pv
