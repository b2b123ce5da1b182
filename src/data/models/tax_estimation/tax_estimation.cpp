#include "data/models/tax_estimation/tax_estimation.h"

#include "core/clock.h"
#include "core/json/json_helpers.h"
#include "data/models/json_writers.h"

#include <algorithm>

namespace pv {

namespace {

bool hasKey(const Json &json, const char *key)
{
    return json.is_object() && json.contains(key);
}

} // namespace

QString TaxAdvancePayment::effectiveStatus() const
{
    if (status == QLatin1String("pending") && dueDate && *dueDate < Clock::instance().now())
        return QStringLiteral("overdue");
    return status;
}

TaxAdvancePayment TaxAdvancePayment::fromJson(const Json &json)
{
    TaxAdvancePayment p;
    p.id = asInt(field(json, "id"));
    p.quarter = asInt(field(json, "quarter"));
    p.dueDate = asDateTime(field(json, "due_date"));
    p.amount = asDouble(field(json, "amount"));
    p.amountPaid = asDouble(field(json, "amount_paid"));
    p.advantageRate = asDoubleOrNull(field(json, "advantage_rate"));
    p.status = asText(field(json, "status"), QStringLiteral("pending"));
    p.transactionId = asIntOrNull(field(json, "transaction_id"));
    return p;
}

IncomeSlip IncomeSlip::fromJson(const Json &json, const QString &kind)
{
    IncomeSlip s;
    s.id = asInt(field(json, "id"));
    s.kind = kind;
    s.year = asIntOrNull(field(json, "year"));
    s.month = asIntOrNull(field(json, "month"));
    s.indemnityType = asTextOrNull(field(json, "indemnity_type"));
    s.gross = asDouble(firstOf(json, {"gross_salary", "gross_amount", "gross"}));
    s.net = asDouble(firstOf(json, {"net_salary", "net_amount", "net"}));
    s.withholdingTax = asDouble(field(json, "withholding_tax"));
    s.socialContributions = asDouble(field(json, "social_contributions"));
    s.notes = asTextOrNull(field(json, "notes"));
    return s;
}

Json IncomeSlip::toJson(std::optional<qint64> estimationId) const
{
    Json j = Json::object();
    if (estimationId)
        j["tax_estimation_id"] = *estimationId;
    j["month"] = jsonOrNull(month);
    j["year"] = jsonOrNull(year);
    if (kind == QLatin1String("indemnity")) {
        j["indemnity_type"] = jsonText(indemnityType.value_or(QStringLiteral("other")));
        j["gross_amount"] = gross;
        j["net_amount"] = net;
    } else {
        j["gross_salary"] = gross;
        j["net_salary"] = net;
    }
    j["withholding_tax"] = withholdingTax;
    j["social_contributions"] = socialContributions;
    j["notes"] = jsonOrNull(notes);
    return withoutNulls(j);
}

TaxEstimation TaxEstimation::fromJson(const Json &json)
{
    TaxEstimation e;
    e.id = asInt(field(json, "id"));
    e.reference = asTextOrNull(field(json, "reference"));
    e.year = asInt(field(json, "year"));
    e.status = asText(field(json, "status"), QStringLiteral("active"));
    e.notes = asTextOrNull(field(json, "notes"));
    e.totalTaxableIncome = asDouble(field(json, "total_taxable_income"));
    e.estimatedTax = asDouble(field(json, "estimated_tax"));
    e.effectiveTaxRate = asDouble(field(json, "effective_tax_rate"));
    e.remainingTax = asDouble(firstOf(json, {"remaining_tax", "estimated_remaining_tax"}));
    e.monthlyProvision = asDouble(field(json, "monthly_provision"));
    e.progressPercent = asDouble(field(json, "progress_percent"));
    e.employmentGrossAnnual = asDouble(field(json, "employment_gross_annual"));
    e.employmentWithholdingTax = asDouble(field(json, "employment_withholding_tax"));
    e.indemnityGrossAnnual = asDouble(field(json, "indemnity_gross_annual"));
    e.indemnityWithholdingTax = asDouble(field(json, "indemnity_withholding_tax"));
    e.businessRevenue = asDouble(field(json, "business_revenue"));
    e.businessExpenses = asDouble(field(json, "business_expenses"));
    e.socialContributionsPaid = asDouble(field(json, "social_contributions_paid"));
    e.professionalExpenses = asDouble(field(json, "professional_expenses"));
    e.otherDeductions = asDouble(field(json, "other_deductions"));
    e.depreciationAmount = asDouble(field(json, "depreciation_amount"));
    e.replacementIncomeReduction = asDouble(field(json, "replacement_income_reduction"));
    e.advancePayments = mapList(field(json, "advance_payments"), TaxAdvancePayment::fromJson);
    e.salarySlips = mapList(field(json, "salary_slips"),
                            [](const Json &row) { return IncomeSlip::fromJson(row, QStringLiteral("salary")); });
    e.indemnitySlips = mapList(field(json, "indemnity_slips"),
                               [](const Json &row) { return IncomeSlip::fromJson(row, QStringLiteral("indemnity")); });
    e.hasDetail = hasKey(json, "advance_payments") && hasKey(json, "employment_gross_annual");

    // A key the server sent (even as null) is taken as sent; only a missing
    // key is worked out from the rows.
    if (hasKey(json, "is_complementary"))
        e.isComplementary = asBool(field(json, "is_complementary"));
    else
        e.isComplementary = e.employmentGrossAnnual > 0;
    if (hasKey(json, "paid_advance_count"))
        e.paidAdvanceCount = asInt(field(json, "paid_advance_count"));
    else
        e.paidAdvanceCount = std::count_if(e.advancePayments.cbegin(), e.advancePayments.cend(),
                                           [](const TaxAdvancePayment &p) { return p.status == QLatin1String("paid"); });
    if (hasKey(json, "overdue_advance_count"))
        e.overdueAdvanceCount = asInt(field(json, "overdue_advance_count"));
    else
        e.overdueAdvanceCount = std::count_if(e.advancePayments.cbegin(), e.advancePayments.cend(), [](const TaxAdvancePayment &p) {
            return p.effectiveStatus() == QLatin1String("overdue");
        });
    return e;
}

TaxEstimation TaxEstimation::fromShow(const Json &estimation, const Json &summary)
{
    Json merged = asMap(estimation);
    const Json over = asMap(summary);
    for (auto it = over.begin(); it != over.end(); ++it)
        merged[it.key()] = it.value();
    return fromJson(merged);
}

Json TaxEstimation::toJson() const
{
    Json j = Json::object();
    j["year"] = year;
    if (notes && !notes->isEmpty())
        j["notes"] = jsonText(*notes);
    return j;
}

QString TaxEstimation::name() const
{
    return QStringLiteral("Estimation fiscale %1").arg(year);
}

double TaxEstimation::totalAdvancePaid() const
{
    double total = 0;
    for (const TaxAdvancePayment &p : advancePayments)
        total += p.amountPaid;
    return total;
}

double TaxEstimation::alreadyPaid() const
{
    if (hasDetail)
        return employmentWithholdingTax + totalAdvancePaid();
    return std::max(0.0, estimatedTax - remainingTax);
}

TaxBracket TaxBracket::fromJson(const Json &json)
{
    TaxBracket b;
    b.min = asDouble(field(json, "min"));
    b.max = asDoubleOrNull(field(json, "max"));
    b.rate = asDouble(field(json, "rate"));
    b.amount = asDouble(field(json, "amount"));
    b.tax = asDouble(field(json, "tax"));
    return b;
}

TaxSharePayroll TaxSharePayroll::fromJson(const Json &json)
{
    TaxSharePayroll p;
    p.payslips = asInt(field(json, "payslips"));
    p.gross = asDouble(field(json, "gross"));
    p.onss = asDouble(field(json, "onss_employee")) + asDouble(field(json, "onss_employer"));
    p.withholding = asDouble(field(json, "withholding"));
    p.cost = asDouble(field(json, "cost"));
    p.counted = asBool(field(json, "counted"));
    return p;
}

TaxShopShare TaxShopShare::fromJson(const Json &json)
{
    TaxShopShare s;
    const Json &name = field(json, "shop_name");
    s.shopName = name.is_null() ? QStringLiteral("#%1").arg(asInt(field(json, "shop_id"))) : asText(name);
    s.shopLogo = asTextOrNull(field(json, "shop_logo"));
    s.percentage = asDouble(field(json, "percentage"));
    s.included = asBool(field(json, "included"), true);
    s.legalForm = asTextOrNull(field(json, "legal_form"));
    s.revenue = asDouble(field(json, "revenue"));
    s.expenses = asDouble(field(json, "expenses"));
    s.netResult = asDouble(field(json, "net_result"));
    if (const Json &payroll = field(json, "payroll"); payroll.is_object())
        s.payroll = TaxSharePayroll::fromJson(payroll);
    return s;
}

TaxEstimationDetail TaxEstimationDetail::fromJson(const Json &json)
{
    TaxEstimationDetail d;
    d.estimation = TaxEstimation::fromShow(field(json, "estimation"), field(json, "summary"));
    d.breakdown = mapList(field(json, "breakdown"), TaxBracket::fromJson);
    d.taxFreeAmount = asDouble(field(json, "taxFreeAmount"));
    d.shopShares = mapList(field(json, "shopShares"), TaxShopShare::fromJson);
    return d;
}

} // namespace pv
