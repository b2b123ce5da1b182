#pragma once

#include "core/json.h"
#include "data/models/raw_json.h"
#include "data/models/api_keys/background_task.h"
#include "data/models/ocr/ocr_batch_job.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace pv {

// The server's reading of one uploaded file; the OCR session reads `raw` further.
struct OcrFile
{
    std::optional<qint64> id;
    QString name;
    std::optional<QString> url;
    std::optional<QString> status;
    std::optional<qint64> documentId;
    std::optional<QString> message;
    bool success = true;
    std::optional<QDateTime> createdAt;
    RawJson raw;

    static OcrFile fromJson(const Json &json);
    Json toJson() const;
};

// The state of a bulk import batch.
struct OcrBatchStatus
{
    std::optional<BackgroundTask> task;
    std::optional<QString> batchId;
    QList<OcrBatchJob> jobs;
    QStringList warnings;

    static OcrBatchStatus fromJson(const Json &json);
};

} // namespace pv
