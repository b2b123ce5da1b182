#pragma once

#include "core/json.h"

#include <QDateTime>
#include <QString>
#include <optional>

namespace pv {

// A long-running job of the server, polled while it is queued or running.
struct BackgroundTask
{
    qint64 id = 0;
    QString type;   // "ocr_import_batch" for a bulk OCR import
    QString label;
    QString status; // lower case: queued, running, done or failed
    qint64 progress = 0;
    qint64 total = 1;
    Json result = Json::object();
    std::optional<QString> error;
    Json meta = Json::object();
    std::optional<QString> user;
    bool isSystem = false;
    std::optional<QDateTime> createdAt;
    std::optional<QDateTime> finishedAt;

    static BackgroundTask fromJson(const Json &json);
    Json toJson() const;

    bool isQueued() const;
    bool isRunning() const;
    bool isActive() const;
    bool isDone() const;
    bool isFailed() const;
    bool isOcrBatch() const;
    // Progress from 0 to 1.
    double fraction() const;
    std::optional<QString> resultLabel() const;
    std::optional<QString> resultSummary() const;
    qint64 imported() const;
    qint64 failed() const;
    qint64 duplicates() const;
    std::optional<QString> batchId() const;
    std::optional<qint64> documentTypeId() const;
};

} // namespace pv
