#pragma once

#include "data/repositories/base_repository.h"
#include "data/repositories/to_remind_records.h"

namespace pv {

// The invoices to remind ("/to-remind"). Not in the registry: the to-remind
// page creates one on the registry's client.
class ToRemindRepository : public BaseRepository
{
public:
    using BaseRepository::BaseRepository;

    QCoro::Task<ToRemindFeed> list(ToRemindQuery query, qint64 page, qint64 pageSize);
    QCoro::Task<QList<ToRemindClosed>> closed();
};

} // namespace pv
