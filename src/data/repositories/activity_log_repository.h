#pragma once

#include "data/repositories/base_repository.h"

#include <QDate>

namespace pv {

// The activity log ("/activity-logs"); the activity-log settings section
// creates it on the shared client.
class ActivityLogRepository : public BaseRepository
{
public:
    using BaseRepository::BaseRepository;

    // "2024-03-07": the year without leading zeros, month and day on two digits.
    static QString _ymd(const QDate &date);
};

} // namespace pv
