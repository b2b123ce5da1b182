#pragma once

#include "data/models/notifications/activity_log.h"
#include "data/repositories/base_repository.h"

#include <QDate>

namespace pv {

// The activity log ("/activity-logs"); the activity-log settings section
// creates it on the shared client.
class ActivityLogRepository : public BaseRepository
{
public:
    using BaseRepository::BaseRepository;

    struct ListArgs
    {
        ListArgs() {}
        std::optional<QDate> from;
        qint64 page = 1;
        qint64 pageSize = 25;
        QString search;
        std::optional<QDate> to;
        QString type;
        bool withStats = false;
    };
    QCoro::Task<ActivityLogPage> list(ListArgs args = ListArgs());

    // "2024-03-07": the year without leading zeros, month and day on two digits.
    static QString _ymd(const QDate &date);
};

} // namespace pv
