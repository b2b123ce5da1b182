#include "data/repositories/stock_repository.h"

namespace pv {

QCoro::Task<StockOverview> StockRepository::overview(StockOverviewQuery query)
{
    Json map = Json::object();
    map["search"] = trimmed(query.search);
    map["category_id"] = nullable(query.categoryId);
    map["stock_status"] = query.stockStatus.isEmpty() ? Json() : Json(query.stockStatus.toStdString());
    map["warehouse_id"] = nullable(query.warehouseId);
    map["date"] = apiDate(query.date).toStdString();
    map["sort"] = query.sort.toStdString();
    // These two keys are in mixed case on the server.
    map["sortOrder"] = query.ascending ? "asc" : "desc";
    map["page"] = query.page;
    map["perPage"] = query.pageSize;
    auto pending = api().get(QStringLiteral("/stock/overview"), ApiGetOptions().withQuery(clean(map)));
    const Json answer = co_await std::move(pending);
    co_return StockOverview::fromJson(answer);
}

QCoro::Task<QList<StockSnapshotRow>> StockRepository::snapshot(QDate date)
{
    Json map = Json::object();
    map["date"] = apiDate(date).toStdString();
    auto pending = api().get(QStringLiteral("/stock/snapshot"), ApiGetOptions().withQuery(std::move(map)));
    const Json answer = co_await std::move(pending);
    co_return mapList(rows(answer, {"rows", "data"}), StockSnapshotRow::fromJson);
}

QCoro::Task<QList<StockMovement>> StockRepository::movements(QDate start, QDate end)
{
    Json map = Json::object();
    map["from"] = apiDate(start).toStdString();
    map["to"] = apiDate(end).toStdString();
    auto pending = api().get(QStringLiteral("/stock/movements"), ApiGetOptions().withQuery(std::move(map)));
    const Json answer = co_await std::move(pending);
    co_return mapList(rows(answer, {"movements", "data"}), StockMovement::fromJson);
}

} // namespace pv

namespace pv {

QCoro::Task<QByteArray> StockRepository::exportInventory(std::optional<qint64> categoryId, QDate stockDate,
                                                         QString format, QString search,
                                                         std::optional<qint64> warehouseId)
{
    Json query = Json::object();
    query["type"] = "inventory";
    query["format"] = format.toStdString();
    query["warehouse_id"] = nullable(warehouseId);
    query["search"] = trimmed(search);
    query["category_id"] = nullable(categoryId);
    query["date"] = apiDate(stockDate).toStdString();
    auto pending = api().getBytes(QStringLiteral("/stock/export"), clean(query));
    co_return co_await std::move(pending);
}

QCoro::Task<QByteArray> StockRepository::exportReport(QString format, QDate from, QDate snapshotDate, QDate to,
                                                      QString reportType)
{
    Json query = Json::object();
    query["type"] = reportType.toStdString();
    query["format"] = format.toStdString();
    query["from"] = apiDate(from).toStdString();
    query["to"] = apiDate(to).toStdString();
    query["snapshot_date"] = apiDate(snapshotDate).toStdString();
    auto pending = api().getBytes(QStringLiteral("/stock/export"), clean(query));
    co_return co_await std::move(pending);
}

} // namespace pv
