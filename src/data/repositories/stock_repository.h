#pragma once

#include "data/repositories/base_repository.h"
#include "data/repositories/stock_records.h"

#include <QDate>
#include <QList>
#include <optional>

namespace pv {

// The filters and paging of the stock overview.
struct StockOverviewQuery
{
    StockOverviewQuery() {}
    QString search;
    std::optional<qint64> categoryId;
    QString stockStatus;
    std::optional<qint64> warehouseId;
    QDate date;
    QString sort;
    bool ascending = true;
    qint64 page = 1;
    qint64 pageSize = 25;
};

// The company's stock: overview, snapshot at a date and movements.
class StockRepository : public BaseRepository
{
public:
    using BaseRepository::BaseRepository;

    QCoro::Task<StockOverview> overview(StockOverviewQuery query);
    QCoro::Task<QList<StockSnapshotRow>> snapshot(QDate date);
    QCoro::Task<QList<StockMovement>> movements(QDate start, QDate end);

    // ---- Exports (bytes of the file) --------------------------------------------------
    // "pdf" or "excel"; always "type" "inventory".
    QCoro::Task<QByteArray> exportInventory(std::optional<qint64> categoryId, QDate stockDate, QString format,
                                            QString search, std::optional<qint64> warehouseId);
    QCoro::Task<QByteArray> exportReport(QString format, QDate from, QDate snapshotDate, QDate to,
                                         QString reportType);
};

} // namespace pv
