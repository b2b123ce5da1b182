#pragma once

// The full data export: what it offers and the state of one request.

#include "core/json.h"
#include "data/models/raw_json.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

namespace pv {

struct DataExportOptions
{
    QStringList sections;
    std::optional<QString> userEmail;
    std::optional<QString> accountantName;
    std::optional<QString> accountantEmail;

    static DataExportOptions fromJson(const Json &json);
    Json toJson() const;
};

struct DataExportStatus
{
    std::optional<QString> trackingId;
    QString status = QStringLiteral("unknown");
    std::optional<qint64> progress; // percent
    std::optional<QString> downloadUrl;
    std::optional<QString> message;
    RawJson raw;

    static DataExportStatus fromJson(const Json &json);
    Json toJson() const;

    bool isDone() const;
    bool isFailed() const;
    std::optional<qint64> etaMinutes() const;
    QStringList recipients() const;
    std::optional<QString> fileName() const;
    std::optional<QString> sizeHuman() const;
    std::optional<QString> expiresAt() const;
    // The entries of "counts" whose value reads as an integer.
    std::vector<std::pair<QString, qint64>> counts() const;
};

} // namespace pv
