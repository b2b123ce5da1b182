#pragma once

#include "data/repositories/base_repository.h"
#include "data/repositories/to_remind_actions.h"
#include "data/repositories/to_remind_records.h"

#include <QDate>

namespace pv {

// The invoices to remind ("/to-remind"). Not in the registry: the to-remind
// page creates one on the registry's client.
class ToRemindRepository : public BaseRepository
{
public:
    using BaseRepository::BaseRepository;

    QCoro::Task<ToRemindFeed> list(ToRemindQuery query, qint64 page, qint64 pageSize);
    QCoro::Task<QList<ToRemindClosed>> closed();

    // ---- Actions on a selection (to_remind_actions.cpp) ---------------------
    QCoro::Task<ToRemindJournal> journal(qint64 documentId);
    // `channel` "email", "sms" or "both".
    QCoro::Task<ToRemindResult> send(QList<qint64> ids, QString channel);
    // `mode` "close" or "paid"; the payment type and date go only with "paid".
    QCoro::Task<ToRemindResult> close(QList<qint64> ids, std::optional<QDate> paymentDate, QString mode,
                                      std::optional<qint64> paymentTypeId);
    QCoro::Task<ToRemindResult> ignore(QList<qint64> ids, bool ignoreFlag);
    QCoro::Task<ToRemindResult> reopen(QList<qint64> ids);

private:
    QCoro::Task<ToRemindResult> _action(QString path, Json body);
};

} // namespace pv
