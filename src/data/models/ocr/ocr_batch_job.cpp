#include "data/models/ocr/ocr_batch_job.h"

#include "core/json/json_helpers.h"

namespace pv {

OcrBatchJob OcrBatchJob::fromJson(const Json &json)
{
    OcrBatchJob j;
    j.id = asInt(field(json, "id"));
    j.name = asText(firstOf(json, {"name", "original_filename"}));
    j.status = asText(field(json, "status")).toLower();
    j.percent = asInt(field(json, "percent"));
    j.isDuplicate = asBool(field(json, "is_duplicate"));
    j.documentId = asIntOrNull(field(json, "document_id"));
    j.documentNumber = asTextOrNull(field(json, "document_number"));
    j.error = asTextOrNull(field(json, "error"));
    return j;
}

} // namespace pv
