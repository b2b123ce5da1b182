#pragma once

#include "data/models/dashboard/dashboard.h"
#include "data/models/transaction/transaction.h"
#include "data/repositories/base_repository.h"

#include <QDate>

namespace pv {

// The user's dashboard layout for one display class, as the server keeps it.
struct DashboardLayoutRecord
{
    bool custom = false;
    std::optional<Json> layout;
    std::optional<QString> updatedAt;
};

// The company's key figures and the user's dashboard layouts.
class DashboardRepository : public BaseRepository
{
public:
    using BaseRepository::BaseRepository;

    QCoro::Task<DashboardSummary> summary(QString period = QStringLiteral("month"),
                                          std::optional<QDate> start = std::nullopt,
                                          std::optional<QDate> end = std::nullopt);
    QCoro::Task<DashboardSummary> stats();
    QCoro::Task<DashboardExtSummary> extSummary(std::optional<qint64> shopId);
    QCoro::Task<QList<UnpaidDocument>> unpaidInvoices();
    QCoro::Task<FinancialsReport> financials(QDate start, QDate end, QString groupBy);
    QCoro::Task<DashboardLayoutRecord> layout(QString displayClass);
    // The server's "updated_at" of the saved layout; an unconfirmed save fails.
    QCoro::Task<QString> saveLayout(QString displayClass, Json layout);
    QCoro::Task<std::optional<Json>> resetLayout(QString displayClass);
};

} // namespace pv
