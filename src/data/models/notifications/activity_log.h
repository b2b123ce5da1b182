#pragma once

#include "core/json.h"
#include "data/models/text_map.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

namespace pv {

struct ActivityLogEntry
{
    QString id; // a text, not a number
    QString type;
    std::optional<QString> userName;
    std::optional<QString> userEmail;
    QString description;
    std::optional<QString> detail;
    std::optional<QString> ip;
    std::optional<QString> location;
    QString status;
    std::optional<QString> statusLabel;
    std::optional<QDateTime> date;

    static ActivityLogEntry fromJson(const Json &json);

    bool isFailed() const;
    bool isOk() const;
};

struct ActivityLogStats
{
    qint64 connectionsToday = 0;
    qint64 emailsToday = 0;
    qint64 smsToday = 0;
    qint64 activeUsers = 0;

    static ActivityLogStats fromJson(const Json &json);
};

struct ActivityLogPage
{
    QList<ActivityLogEntry> entries;
    qint64 total = 0;
    qint64 page = 1;
    TextMap types; // entry type key to its label
    std::optional<ActivityLogStats> stats;

    static ActivityLogPage fromJson(const Json &json);
};

} // namespace pv
