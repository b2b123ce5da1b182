#pragma once

#include "core/json.h"
#include "data/models/raw_json.h"
#include "data/models/transaction/transaction.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace pv {

// Sales and purchases of a period.
struct DashboardStats
{
    std::optional<QDateTime> start;
    std::optional<QDateTime> end;
    double totalSalesHt = 0;
    double totalSalesTtc = 0;
    double totalPurchasesHt = 0;
    double totalPurchasesTtc = 0;
    double totalCreditsHt = 0;
    double profitHt = 0;
    double profitRatio = 0;

    static DashboardStats fromJson(const Json &json);
    Json toJson() const;
};

// One VAT period of the VAT block.
struct DashboardVatPeriod
{
    QString label;
    std::optional<QDateTime> startDate;
    std::optional<QDateTime> endDate;
    double difference = 0;
    double remaining = 0;
    std::optional<QDateTime> deadline;
    std::optional<qint64> daysLeft;
    bool overdue = false;
    std::optional<QString> badge;
    QString cadence = QStringLiteral("quarterly");

    double displayAmount() const;
    bool annual() const { return cadence == QLatin1String("annual"); }
    bool monthly() const { return cadence == QLatin1String("monthly"); }

    static DashboardVatPeriod fromJson(const Json &json);
};

struct DashboardVat
{
    bool franchise = false;
    double franchiseThreshold = 0;
    double franchiseYearHt = 0;
    double collected = 0;
    double deductible = 0;
    double due = 0;
    double advanceTotal = 0;
    double remainingDue = 0;
    bool dueToState = false;
    bool recoverable = false;
    std::optional<qint64> daysLeft;
    std::optional<QDateTime> endDate;
    std::optional<QDateTime> paymentDeadline;
    std::optional<QString> period;
    qint64 unpaidCount = 0;
    std::optional<DashboardVatPeriod> current;
    std::optional<DashboardVatPeriod> previous;
    std::optional<QString> cadence;

    static DashboardVat fromJson(const Json &json);
    Json toJson() const;
};

// Chart series of a period, exactly as sent (lengths may differ).
struct DashboardCharts
{
    QStringList xAxis;
    QList<double> revenue;
    QList<double> entries;
    QList<double> benefit;
    std::optional<QString> groupBy;

    static DashboardCharts fromJson(const Json &json);
    Json toJson() const;
};

struct DashboardTreasury
{
    double bank = 0;
    double cash = 0;
    double total = 0;
    qint64 accountsCount = 0;
    RawJson raw;

    static DashboardTreasury fromJson(const Json &json);
    Json toJson() const;
};

// The summary of a period (also the yearly statistics).
struct DashboardSummary
{
    bool bankSetupNeeded = false;
    bool simplifiedMode = false;
    QString periodLabel;
    DashboardStats stats;
    DashboardVat vat;
    DashboardCharts charts;
    DashboardTreasury treasury;
    QList<UnpaidDocument> unpaidInvoices;
    qint64 unpaidInvoicesCount = 0;
    double unpaidInvoicesTotal = 0;
    QList<UnpaidDocument> unpaidExpenses;
    qint64 unpaidExpensesCount = 0;
    double unpaidExpensesTotal = 0;
    Json transactionsByType = Json::array();
    QList<Transaction> recentTransactions;
    qint64 recentTransactionsCount = 0;
    std::optional<Json> alert;

    static DashboardSummary fromJson(const Json &json);
    Json toJson() const;
};

// The financial report of a period, behind the dashboard charts.
struct FinancialsReport
{
    DashboardCharts charts;
    std::optional<QDateTime> start;
    std::optional<QDateTime> end;
    qint64 days = 0;
    DashboardStats stats;
    DashboardVat vat;

    static FinancialsReport fromJson(const Json &json);
    Json toJson() const;
};

// Monthly entries and exits of the company.
struct MonthlyFlows
{
    QStringList months; // "2024-03"
    QStringList labels;
    QList<double> entries;
    QList<double> exits;
    QList<double> benefit; // may be shorter than the months
    std::optional<QString> currentMonth;

    // The series with no month at all.
    static const MonthlyFlows &empty();

    qsizetype length() const { return months.size(); }
    bool isEmpty() const { return months.isEmpty(); }
    qsizetype currentIndex() const;
    double entryAt(qsizetype index) const;
    double exitAt(qsizetype index) const;
    double benefitAt(qsizetype index) const;
    // Local midnight of the month's first day, or none.
    std::optional<QDateTime> monthAt(qsizetype index) const;
    // Same months and, within 0.004, the same entries and exits.
    bool sameAs(const MonthlyFlows &other) const;

    static MonthlyFlows fromJson(const Json &json);
};

// The extended summary: only its monthly flows are kept.
struct DashboardExtSummary
{
    std::optional<MonthlyFlows> monthlyFlows;

    static DashboardExtSummary fromJson(const Json &json);
};

} // namespace pv
