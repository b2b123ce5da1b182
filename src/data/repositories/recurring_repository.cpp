#include "data/repositories/recurring_repository.h"

namespace pv {

RecurringInvoicesFeed RecurringRepository::feedOf(const Json &answer)
{
    const Json meta = asMap(field(answer, "meta"));
    RecurringInvoicesFeed feed;
    feed.invoices = mapList(rows(answer, {"data"}), RecurringInvoice::fromJson);
    feed.lastPage = asIntOrNull(field(meta, "last_page")).value_or(1);
    feed.total = asInt(field(meta, "total"));
    feed.stats = RecurringStats::fromJson(asMap(field(answer, "stats")));
    return feed;
}

RecurringInvoiceDetail RecurringRepository::detailOf(const Json &answer)
{
    RecurringInvoiceDetail detail;
    detail.invoice = RecurringInvoice::fromJson(block(answer, {"data"}));
    if (const std::optional<Json> master = asMapOrNull(field(answer, "master")))
        detail.master = RecurringGeneratedInvoice::fromJson(*master);
    detail.generated = mapList(rows(answer, {"generated"}), RecurringGeneratedInvoice::fromJson);
    detail.blockReason = asTextOrNull(field(answer, "block_reason"));
    return detail;
}

QCoro::Task<RecurringInvoicesFeed> RecurringRepository::list(qint64 pageSize, QString status, qint64 page,
                                                            std::optional<QString> search)
{
    Json query = Json::object();
    query["status"] = status.toStdString();
    query["search"] = trimmed(search);
    query["page"] = page;
    query["per_page"] = pageSize;
    auto pending = api().get(QStringLiteral("/recurring-invoices"), ApiGetOptions().withQuery(clean(query)));
    const Json answer = co_await std::move(pending);
    co_return feedOf(answer);
}

QCoro::Task<RecurringInvoiceDetail> RecurringRepository::show(qint64 id)
{
    auto pending = api().get(QStringLiteral("/recurring-invoices/") + seg(id));
    const Json answer = co_await std::move(pending);
    co_return detailOf(answer);
}

} // namespace pv

namespace pv {

QCoro::Task<ApiAck> RecurringRepository::cancel(qint64 id)
{
    auto pending = ack(api().post(QStringLiteral("/recurring-invoices/") + seg(id) + QStringLiteral("/cancel")));
    co_return co_await std::move(pending);
}

QCoro::Task<RecurringInvoiceDetail> RecurringRepository::updateSettings(qint64 id, Json settings)
{
    auto pending = api().put(QStringLiteral("/recurring-invoices/") + seg(id), std::move(settings));
    const Json answer = co_await std::move(pending);
    co_return detailOf(answer);
}

} // namespace pv
