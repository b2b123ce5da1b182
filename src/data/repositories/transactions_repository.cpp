#include "data/repositories/transactions_repository.h"

#include "data/repositories/bank_repository.h"

namespace pv {

QCoro::Task<Paginated<Transaction>> TransactionsRepository::list(ListArgs args)
{
    Json query{{"page", nullable(args.page)},
               {"per_page", nullable(args.perPage)},
               {"from", args.from ? text(apiDate(*args.from)) : Json()},
               {"to", args.to ? text(apiDate(*args.to)) : Json()},
               {"payment_type_id", nullable(args.paymentTypeId)},
               {"search", droppedWhenEmpty(args.search)}};
    if (args.extra)
        BankRepository::merge(query, *args.extra);
    query = clean(query);
    ApiGetOptions options;
    if (!query.empty())
        options.withQuery(query);
    auto pending = api().get(QStringLiteral("/transactions"), std::move(options));
    const Json answer = co_await std::move(pending);
    co_return Paginated<Transaction>::fromResponse(answer, Transaction::fromJson, {"data", "transactions"});
}

QCoro::Task<TransactionsMeta> TransactionsRepository::meta()
{
    auto pending = api().get(QStringLiteral("/transactions"), ApiGetOptions().withQuery(Json{{"per_page", 1}}));
    const Json answer = co_await std::move(pending);
    co_return TransactionsMeta::fromJson(asMap(field(answer, "meta")));
}

QCoro::Task<ApiAck> TransactionsRepository::remove(qint64 id)
{
    auto pending = api().del(QStringLiteral("/transactions/") + seg(id));
    auto acknowledged = ack(std::move(pending));
    co_return co_await std::move(acknowledged);
}

QCoro::Task<ApiAck> TransactionsRepository::create(QString cashDirection, QDate date, Json extra,
                                                   qint64 paymentTypeId, QString reason, double amount)
{
    Json body{{"amount_paid", amount},
              {"date", apiDate(date).toStdString()},
              {"payment_type_id", paymentTypeId},
              {"reason", droppedWhenEmpty(reason)},
              {"cash_direction", cashDirection.toStdString()}};
    BankRepository::merge(body, extra);
    body = clean(body);
    auto pending = api().post(QStringLiteral("/transactions"), std::move(body));
    auto acknowledged = ack(std::move(pending));
    co_return co_await std::move(acknowledged);
}

QCoro::Task<ApiAck> TransactionsRepository::setNote(qint64 id, QString note)
{
    Json body{{"note", note.toStdString()}};
    auto pending = api().post(QStringLiteral("/transactions/") + seg(id) + QStringLiteral("/note"), std::move(body));
    auto acknowledged = ack(std::move(pending));
    co_return co_await std::move(acknowledged);
}

QCoro::Task<ApiAck> TransactionsRepository::exportPdfByEmail(std::optional<QDate> start,
                                                             std::optional<QString> paymentType, QString search,
                                                             std::optional<QDate> end)
{
    Json body = clean(Json{{"start_date", start ? text(apiDate(*start)) : Json()},
                           {"end_date", end ? text(apiDate(*end)) : Json()},
                           {"search", trimmed(search)},
                           {"payment_type", nullable(paymentType)}});
    auto pending = api().post(QStringLiteral("/transactions/export-pdf-email"), std::move(body));
    auto acknowledged = ack(std::move(pending));
    co_return co_await std::move(acknowledged);
}

} // namespace pv
