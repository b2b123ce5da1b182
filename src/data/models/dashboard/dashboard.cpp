#include "data/models/dashboard/dashboard.h"

#include "core/json/json_helpers.h"
#include "data/models/json_writers.h"

#include <cmath>

namespace pv {

namespace {

Json doubleList(const QList<double> &values)
{
    Json list = Json::array();
    for (double v : values)
        list.push_back(v);
    return list;
}

Json periodJson(const std::optional<QDateTime> &start, const std::optional<QDateTime> &end)
{
    Json period = Json::object();
    period["start"] = isoOrNull(start);
    period["end"] = isoOrNull(end);
    return period;
}

double valueAt(const QList<double> &values, qsizetype index)
{
    return index >= 0 && index < values.size() ? values.at(index) : 0.0;
}

// More than 0.004 apart; the small margin keeps binary noise (100.004 - 100)
// from turning an equal amount into a change.
bool differ(double a, double b)
{
    return std::abs(a - b) > 0.004 + 1e-9;
}

} // namespace

DashboardStats DashboardStats::fromJson(const Json &json)
{
    const Json period = asMap(field(json, "period"));
    DashboardStats s;
    s.start = asDateTime(field(period, "start"));
    s.end = asDateTime(field(period, "end"));
    s.totalSalesHt = asDouble(field(json, "total_sales_ht"));
    s.totalSalesTtc = asDouble(field(json, "total_sales_ttc"));
    s.totalPurchasesHt = asDouble(field(json, "total_purchases_ht"));
    s.totalPurchasesTtc = asDouble(field(json, "total_purchases_ttc"));
    s.totalCreditsHt = asDouble(field(json, "total_credits_ht"));
    s.profitHt = asDouble(field(json, "profit_ht"));
    s.profitRatio = asDouble(field(json, "profit_ratio"));
    return s;
}

Json DashboardStats::toJson() const
{
    Json j = Json::object();
    j["period"] = periodJson(start, end);
    j["total_sales_ht"] = totalSalesHt;
    j["total_sales_ttc"] = totalSalesTtc;
    j["total_purchases_ht"] = totalPurchasesHt;
    j["total_purchases_ttc"] = totalPurchasesTtc;
    j["total_credits_ht"] = totalCreditsHt;
    j["profit_ht"] = profitHt;
    j["profit_ratio"] = profitRatio;
    return j;
}

DashboardVatPeriod DashboardVatPeriod::fromJson(const Json &json)
{
    DashboardVatPeriod p;
    p.label = asText(field(json, "label"));
    p.startDate = asDateTime(field(json, "start_date"));
    p.endDate = asDateTime(field(json, "end_date"));
    p.difference = asDouble(field(json, "difference"));
    p.remaining = asDouble(field(json, "remaining"));
    p.deadline = asDateTime(field(json, "deadline"));
    p.daysLeft = asIntOrNull(field(json, "days_left"));
    p.overdue = asBool(field(json, "overdue"));
    p.badge = asTextOrNull(field(json, "badge"));
    p.cadence = asText(field(json, "cadence"), QStringLiteral("quarterly"));
    return p;
}

double DashboardVatPeriod::displayAmount() const
{
    // + 0.0 turns a negative zero into zero.
    return std::abs(badge == QStringLiteral("a_payer") ? remaining : difference) + 0.0;
}

DashboardVat DashboardVat::fromJson(const Json &json)
{
    DashboardVat v;
    v.franchise = asBool(field(json, "franchise"));
    v.franchiseThreshold = asDouble(field(json, "franchise_threshold"));
    v.franchiseYearHt = asDouble(field(json, "franchise_year_ht"));
    v.collected = asDouble(field(json, "collected"));
    v.deductible = asDouble(field(json, "deductible"));
    v.due = asDouble(field(json, "due"));
    v.advanceTotal = asDouble(field(json, "advance_total"));
    v.remainingDue = asDouble(field(json, "remaining_due"));
    v.dueToState = asBool(field(json, "due_to_state"));
    v.recoverable = asBool(field(json, "recoverable"));
    v.daysLeft = asIntOrNull(field(json, "days_left"));
    v.endDate = asDateTime(field(json, "end_date"));
    v.paymentDeadline = asDateTime(field(json, "payment_deadline"));
    v.period = asTextOrNull(field(json, "period"));
    v.unpaidCount = asInt(field(json, "unpaid_count"));
    const Json &current = field(json, "current");
    if (current.is_object())
        v.current = DashboardVatPeriod::fromJson(current);
    if (const Json &previous = field(json, "previous"); previous.is_object())
        v.previous = DashboardVatPeriod::fromJson(previous);
    v.cadence = asTextOrNull(field(json, "cadence"));
    if (!v.cadence && current.is_object())
        v.cadence = asTextOrNull(field(current, "cadence"));
    return v;
}

Json DashboardVat::toJson() const
{
    Json j = Json::object();
    j["franchise"] = franchise;
    j["franchise_threshold"] = franchiseThreshold;
    j["franchise_year_ht"] = franchiseYearHt;
    j["collected"] = collected;
    j["deductible"] = deductible;
    j["due"] = due;
    j["advance_total"] = advanceTotal;
    j["remaining_due"] = remainingDue;
    j["due_to_state"] = dueToState;
    j["recoverable"] = recoverable;
    j["days_left"] = jsonOrNull(daysLeft);
    j["end_date"] = isoOrNull(endDate);
    j["payment_deadline"] = isoOrNull(paymentDeadline);
    j["period"] = jsonOrNull(period);
    j["unpaid_count"] = unpaidCount;
    return j;
}

DashboardCharts DashboardCharts::fromJson(const Json &json)
{
    DashboardCharts c;
    c.xAxis = asStringList(firstOf(json, {"xAxis", "labels"}));
    c.revenue = asDoubleList(firstOf(json, {"ca", "revenue"}));
    c.entries = asDoubleList(field(json, "entries"));
    c.benefit = asDoubleList(field(json, "benefit"));
    c.groupBy = asTextOrNull(field(json, "groupBy"));
    return c;
}

Json DashboardCharts::toJson() const
{
    Json j = Json::object();
    j["xAxis"] = jsonStringList(xAxis);
    j["ca"] = doubleList(revenue);
    j["entries"] = doubleList(entries);
    j["benefit"] = doubleList(benefit);
    j["groupBy"] = jsonOrNull(groupBy);
    return j;
}

DashboardTreasury DashboardTreasury::fromJson(const Json &json)
{
    DashboardTreasury t;
    t.bank = asDouble(field(json, "bank"));
    t.cash = asDouble(field(json, "cash"));
    t.total = asDouble(field(json, "total"));
    t.accountsCount = asInt(field(json, "accounts_count"));
    t.raw = json;
    return t;
}

Json DashboardTreasury::toJson() const
{
    Json j = Json::object();
    j["bank"] = bank;
    j["cash"] = cash;
    j["total"] = total;
    j["accounts_count"] = accountsCount;
    return j;
}

DashboardSummary DashboardSummary::fromJson(const Json &json)
{
    DashboardSummary s;
    s.bankSetupNeeded = asBool(field(json, "bank_setup_needed"));
    s.simplifiedMode = asBool(field(json, "simplified_mode"));
    s.periodLabel = asText(field(json, "period_label"));
    s.stats = DashboardStats::fromJson(asMap(field(json, "stats")));
    s.vat = DashboardVat::fromJson(asMap(field(json, "vat")));
    s.charts = DashboardCharts::fromJson(asMap(field(json, "charts")));
    s.treasury = DashboardTreasury::fromJson(asMap(field(json, "treasury")));
    s.unpaidInvoices = mapList(field(json, "unpaid_invoices"), UnpaidDocument::fromJson);
    s.unpaidInvoicesCount = asInt(field(json, "unpaid_invoices_count"));
    s.unpaidInvoicesTotal = asDouble(field(json, "unpaid_invoices_total"));
    s.unpaidExpenses = mapList(field(json, "unpaid_expenses"), UnpaidDocument::fromJson);
    s.unpaidExpensesCount = asInt(field(json, "unpaid_expenses_count"));
    s.unpaidExpensesTotal = asDouble(field(json, "unpaid_expenses_total"));
    s.transactionsByType = asMapList(field(json, "transactions_by_type"));
    s.recentTransactions = mapList(field(json, "recent_transactions"), Transaction::fromJson);
    s.recentTransactionsCount = asInt(field(json, "recent_transactions_count"));
    s.alert = asMapOrNull(field(json, "alert"));
    return s;
}

Json DashboardSummary::toJson() const
{
    Json j = Json::object();
    j["bank_setup_needed"] = bankSetupNeeded;
    j["simplified_mode"] = simplifiedMode;
    j["period_label"] = jsonText(periodLabel);
    j["stats"] = stats.toJson();
    j["vat"] = vat.toJson();
    j["charts"] = charts.toJson();
    j["treasury"] = treasury.toJson();
    j["unpaid_invoices"] = jsonList(unpaidInvoices);
    j["unpaid_invoices_count"] = unpaidInvoicesCount;
    j["unpaid_invoices_total"] = unpaidInvoicesTotal;
    j["unpaid_expenses"] = jsonList(unpaidExpenses);
    j["unpaid_expenses_count"] = unpaidExpensesCount;
    j["unpaid_expenses_total"] = unpaidExpensesTotal;
    j["transactions_by_type"] = transactionsByType;
    j["recent_transactions"] = jsonList(recentTransactions);
    j["recent_transactions_count"] = recentTransactionsCount;
    j["alert"] = alert ? *alert : Json();
    return j;
}

FinancialsReport FinancialsReport::fromJson(const Json &json)
{
    const Json period = asMap(field(json, "period"));
    FinancialsReport r;
    r.charts = DashboardCharts::fromJson(json);
    r.start = asDateTime(field(period, "start"));
    r.end = asDateTime(field(period, "end"));
    r.days = asInt(field(period, "days"));
    r.stats = DashboardStats::fromJson(asMap(field(json, "stats")));
    r.vat = DashboardVat::fromJson(asMap(field(json, "vat")));
    return r;
}

Json FinancialsReport::toJson() const
{
    Json j = charts.toJson();
    Json period = periodJson(start, end);
    period["days"] = days;
    j["period"] = std::move(period);
    j["stats"] = stats.toJson();
    j["vat"] = vat.toJson();
    return j;
}

const MonthlyFlows &MonthlyFlows::empty()
{
    static const MonthlyFlows none;
    return none;
}

qsizetype MonthlyFlows::currentIndex() const
{
    if (currentMonth) {
        const qsizetype at = months.indexOf(*currentMonth);
        if (at >= 0)
            return at;
    }
    return length() - 1;
}

double MonthlyFlows::entryAt(qsizetype index) const
{
    return valueAt(entries, index);
}

double MonthlyFlows::exitAt(qsizetype index) const
{
    return valueAt(exits, index);
}

double MonthlyFlows::benefitAt(qsizetype index) const
{
    if (index >= 0 && index < benefit.size())
        return benefit.at(index);
    return entryAt(index) - exitAt(index);
}

std::optional<QDateTime> MonthlyFlows::monthAt(qsizetype index) const
{
    if (index < 0 || index >= months.size())
        return std::nullopt;
    const QStringList parts = months.at(index).split(QLatin1Char('-'));
    if (parts.size() < 2)
        return std::nullopt;
    bool yearOk = false;
    bool monthOk = false;
    const int year = parts.at(0).toInt(&yearOk);
    const int month = parts.at(1).toInt(&monthOk);
    if (!yearOk || !monthOk)
        return std::nullopt;
    // A month outside 1..12 carries into the neighbouring year.
    const QDate first = QDate(year, 1, 1).addMonths(month - 1);
    if (!first.isValid())
        return std::nullopt;
    return QDateTime(first, QTime(0, 0));
}

bool MonthlyFlows::sameAs(const MonthlyFlows &other) const
{
    if (length() != other.length())
        return false;
    for (qsizetype i = 0; i < length(); ++i) {
        if (months.at(i) != other.months.at(i))
            return false;
        if (differ(entryAt(i), other.entryAt(i)) || differ(exitAt(i), other.exitAt(i)))
            return false;
    }
    return true;
}

MonthlyFlows MonthlyFlows::fromJson(const Json &json)
{
    MonthlyFlows f;
    f.months = asStringList(field(json, "months"));
    f.labels = asStringList(field(json, "labels"));
    f.entries = asDoubleList(field(json, "entries"));
    f.exits = asDoubleList(field(json, "exits"));
    f.benefit = asDoubleList(field(json, "benefit"));
    f.currentMonth = asTextOrNull(field(json, "current_month"));
    return f;
}

DashboardExtSummary DashboardExtSummary::fromJson(const Json &json)
{
    DashboardExtSummary s;
    if (const Json &flows = field(json, "monthly_flows"); flows.is_object())
        s.monthlyFlows = MonthlyFlows::fromJson(flows);
    return s;
}

} // namespace pv
