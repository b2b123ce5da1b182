#include "data/repositories/bank_repository.h"

#include "core/tutorial/tutorial_signals.h"

namespace pv {

void BankRepository::merge(Json &query, const Json &extra)
{
    if (!extra.is_object())
        return;
    for (const auto &entry : extra.items())
        query[entry.key()] = entry.value();
}

QCoro::Task<BankSyncStatus> BankRepository::status()
{
    auto pending = api().get(QStringLiteral("/bank-sync/status"));
    const Json answer = co_await std::move(pending);
    co_return BankSyncStatus::fromJson(answer);
}

QCoro::Task<Json> BankRepository::statusRaw()
{
    auto pending = api().get(QStringLiteral("/bank-sync/status"));
    co_return co_await std::move(pending);
}

QCoro::Task<BankConnectStatus> BankRepository::connectStatus(QString token)
{
    const QString path = QStringLiteral("/bank-sync/connect-status/") + seg(token);
    auto pending = api().get(path);
    const Json answer = co_await std::move(pending);
    BankConnectStatus result = BankConnectStatus::fromJson(answer);
    if (result.isLinked()) {
        try {
            TutorialSignals::emitSignal(TutorialSignal::bankConnected);
        } catch (...) {
            // The tutorial stream never costs the caller the status.
        }
    }
    co_return result;
}

QCoro::Task<Json> BankRepository::transactionsPage(TransactionsPageArgs args)
{
    const Json query = clean(Json{{"account", nullable(args.accountToken)},
                                  {"from", nullable(args.from)},
                                  {"to", nullable(args.to)},
                                  {"q", trimmed(args.q)},
                                  {"unread", args.unreadOnly ? Json(1) : Json()},
                                  {"page", args.page},
                                  {"per_page", args.perPage}});
    auto pending = api().get(QStringLiteral("/bank-sync/transactions"), ApiGetOptions().withQuery(query));
    co_return co_await std::move(pending);
}

QCoro::Task<Paginated<BankTransaction>> BankRepository::transactions(std::optional<Json> filters, qint64 pageSize,
                                                                     std::optional<qint64> page,
                                                                     std::optional<QString> search)
{
    const Json filterMap = filters && filters->is_object() ? *filters : Json::object();
    Json query{{"account", field(filterMap, "account")},
               {"page", nullable(page)},
               {"per_page", pageSize},
               {"unread", field(filterMap, "unread")},
               {"q", droppedWhenEmpty(search)}};
    merge(query, filterMap);
    query = clean(query);
    auto pending = api().get(QStringLiteral("/bank-sync/transactions"), ApiGetOptions().withQuery(query));
    const Json answer = co_await std::move(pending);
    co_return Paginated<BankTransaction>::fromResponse(answer, BankTransaction::fromJson, {"transactions", "data"});
}

QCoro::Task<QList<Bank>> BankRepository::banks()
{
    auto pending = api().get(QStringLiteral("/banks"));
    const Json answer = co_await std::move(pending);
    co_return mapList(rows(answer, {"banks", "data"}), Bank::fromJson);
}

QCoro::Task<QList<Bank>> BankRepository::syncBanks(std::optional<QString> country)
{
    const Json query = clean(Json{{"country", nullable(country)}});
    auto pending = api().get(QStringLiteral("/bank-sync/banks"), ApiGetOptions().withQuery(query));
    const Json answer = co_await std::move(pending);
    co_return mapList(rows(answer, {"banks", "data"}), Bank::fromJson);
}

QCoro::Task<VatJustifyOptions> BankRepository::vatOptions()
{
    auto pending = api().get(QStringLiteral("/bank-sync/vat-options"));
    const Json answer = co_await std::move(pending);
    co_return VatJustifyOptions::fromJson(answer);
}

QCoro::Task<Json> BankRepository::linkOptions(QString search, qint64 lineId, std::optional<qint64> docTypeId)
{
    const Json query = clean(Json{{"tx", lineId},
                                  {"q", droppedWhenEmpty(search)},
                                  {"dt", docTypeId && *docTypeId != 0 ? Json(*docTypeId) : Json()}});
    auto pending = api().get(QStringLiteral("/bank-sync/link-options"), ApiGetOptions().withQuery(query));
    co_return co_await std::move(pending);
}

QCoro::Task<ApiAck> BankRepository::markAllRead()
{
    auto pending = api().post(QStringLiteral("/bank-sync/mark-read"), Json{{"all", 1}});
    auto acknowledged = ack(std::move(pending));
    co_return co_await std::move(acknowledged);
}

QCoro::Task<Json> BankRepository::reviewItems()
{
    auto pending = api().get(QStringLiteral("/bank-sync/review"));
    co_return co_await std::move(pending);
}

QCoro::Task<Json> BankRepository::duplicatesFor(qint64 lineId)
{
    const QString path = QStringLiteral("/bank-transactions/") + seg(lineId) + QStringLiteral("/duplicates");
    auto pending = api().get(path);
    const Json answer = co_await std::move(pending);
    const Json &list = field(answer, "duplicates");
    co_return list.is_array() ? asMapList(list) : Json::array();
}

QCoro::Task<Json> BankRepository::detail(qint64 lineId)
{
    const QString path = QStringLiteral("/bank-transactions/") + seg(lineId) + QStringLiteral("/detail");
    auto pending = api().get(path);
    co_return co_await std::move(pending);
}

QCoro::Task<QMap<qint64, Json>> BankRepository::duplicates(QList<qint64> lineIds)
{
    QList<qint64> distinct;
    for (qint64 id : lineIds) {
        if (!distinct.contains(id))
            distinct.append(id);
    }
    QMap<qint64, Json> result;
    if (distinct.isEmpty())
        co_return result;
    QStringList texts;
    for (qint64 id : distinct)
        texts.append(QString::number(id));
    const Json query{{"ids", texts.join(QLatin1Char(',')).toStdString()}};
    auto pending = api().get(QStringLiteral("/bank-transactions/duplicates"), ApiGetOptions().withQuery(query));
    const Json answer = co_await std::move(pending);
    const Json &map = field(answer, "duplicates");
    if (!map.is_object())
        co_return result;
    for (const auto &entry : map.items()) {
        bool ok = false;
        const qint64 id = QString::fromStdString(entry.key()).toLongLong(&ok);
        if (ok && entry.value().is_object())
            result.insert(id, entry.value());
    }
    co_return result;
}

QCoro::Task<Json> BankRepository::documentBankSuggestions(qint64 documentId)
{
    const QString path = QStringLiteral("/documents/") + seg(documentId) + QStringLiteral("/bank-suggestions");
    auto pending = api().get(path);
    co_return co_await std::move(pending);
}

} // namespace pv
