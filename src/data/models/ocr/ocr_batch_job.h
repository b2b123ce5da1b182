#pragma once

#include "core/json.h"

#include <QString>
#include <optional>

namespace pv {

// One file of a bulk OCR import.
struct OcrBatchJob
{
    qint64 id = 0;
    QString name;
    QString status; // lower case
    qint64 percent = 0;
    bool isDuplicate = false;
    std::optional<qint64> documentId;
    std::optional<QString> documentNumber;
    std::optional<QString> error;

    static OcrBatchJob fromJson(const Json &json);

    bool isCompleted() const { return status == QLatin1String("completed"); }
    bool isFailed() const { return status == QLatin1String("failed"); }
};

} // namespace pv
