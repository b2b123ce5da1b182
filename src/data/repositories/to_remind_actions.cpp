// The actions of the reminders page on a selection of unpaid invoices, and
// the reminder journal of one invoice.
#include "data/repositories/to_remind_actions.h"

#include "core/json/json_helpers.h"
#include "data/repositories/to_remind_repository.h"

namespace pv {

ToRemindResult ToRemindResult::fromJson(const Json &answer)
{
    ToRemindResult result;
    result.success = asBool(field(answer, "success"), true);
    result.type = asText(field(answer, "type"));
    if (result.type.isEmpty())
        result.type = result.success ? QStringLiteral("success") : QStringLiteral("error");
    result.message = asText(field(answer, "message"));
    return result;
}

ToRemindJournalItem ToRemindJournalItem::fromJson(const Json &map)
{
    ToRemindJournalItem item;
    if (std::optional<QDateTime> at = asDateTime(field(map, "at")))
        item.at = at->toLocalTime();
    item.status = asText(field(map, "status"));
    item.label = asText(field(map, "label"));
    item.channel = asText(field(map, "channel"));
    item.recipient = asText(field(map, "recipient"));
    item.detail = asText(field(map, "detail"));
    item.user = asText(field(map, "user"));
    item.scheduledFor = asDateTime(field(map, "scheduled_for"));
    return item;
}

ToRemindJournal ToRemindJournal::fromJson(const Json &answer)
{
    ToRemindJournal journal;
    journal.items = mapList(field(answer, "items"), ToRemindJournalItem::fromJson);
    return journal;
}

int ToRemindQuery::activeCount() const
{
    int count = 0;
    count += customerId ? 1 : 0;
    count += overdue.isEmpty() ? 0 : 1;
    count += level.isEmpty() ? 0 : 1;
    count += ignored != QLatin1String("hide") ? 1 : 0;
    count += min ? 1 : 0;
    count += max ? 1 : 0;
    return count;
}

ToRemindQuery ToRemindQuery::reset() const
{
    ToRemindQuery fresh;
    fresh.q = q;
    return fresh;
}

QCoro::Task<ToRemindJournal> ToRemindRepository::journal(qint64 documentId)
{
    auto pending = api().get(QStringLiteral("/to-remind/") + seg(documentId) + QStringLiteral("/journal"));
    const Json answer = co_await std::move(pending);
    co_return ToRemindJournal::fromJson(answer);
}

QCoro::Task<ToRemindResult> ToRemindRepository::_action(QString path, Json body)
{
    auto pending = api().post(path, std::move(body));
    const Json answer = co_await std::move(pending);
    co_return ToRemindResult::fromJson(answer);
}

QCoro::Task<ToRemindResult> ToRemindRepository::send(QList<qint64> ids, QString channel)
{
    Json body{{"ids", idList(ids)}, {"channel", channel.toStdString()}};
    auto pending = _action(QStringLiteral("/to-remind/send"), std::move(body));
    co_return co_await std::move(pending);
}

QCoro::Task<ToRemindResult> ToRemindRepository::close(QList<qint64> ids, std::optional<QDate> paymentDate,
                                                      QString mode, std::optional<qint64> paymentTypeId)
{
    const bool paid = mode == QLatin1String("paid");
    Json body = clean(Json{{"ids", idList(ids)},
                           {"mode", mode.toStdString()},
                           {"payment_type_id", paid ? nullable(paymentTypeId) : Json()},
                           {"date", paid && paymentDate ? text(apiDate(*paymentDate)) : Json()}});
    auto pending = _action(QStringLiteral("/to-remind/close"), std::move(body));
    co_return co_await std::move(pending);
}

QCoro::Task<ToRemindResult> ToRemindRepository::ignore(QList<qint64> ids, bool ignoreFlag)
{
    Json body{{"ids", idList(ids)}, {"ignore", ignoreFlag}};
    auto pending = _action(QStringLiteral("/to-remind/ignore"), std::move(body));
    co_return co_await std::move(pending);
}

QCoro::Task<ToRemindResult> ToRemindRepository::reopen(QList<qint64> ids)
{
    Json body{{"ids", idList(ids)}};
    auto pending = _action(QStringLiteral("/to-remind/reopen"), std::move(body));
    co_return co_await std::move(pending);
}

} // namespace pv
