#include "data/models/credits/credit.h"

#include "core/json/json_helpers.h"
#include "data/models/json_writers.h"

#include <algorithm>

namespace pv {

Credit Credit::fromJson(const Json &json)
{
    Credit c;
    c.id = asInt(field(json, "id"));
    c.lender = asTextOrNull(firstOf(json, {"lender_name", "lender", "bank", "creditor"}));
    c.name = c.lender ? *c.lender : asText(firstOf(json, {"name", "label", "title"}));
    c.reference = asTextOrNull(field(json, "reference"));
    c.creditType = asTextOrNull(firstOf(json, {"credit_type", "type", "kind"}));
    c.creditTypeLabel = asTextOrNull(field(json, "credit_type_label"));
    c.borrowedAmount = asDouble(firstOf(json, {"borrowed_amount", "amount", "total", "principal"}));
    c.remaining = asDouble(firstOf(json, {"remaining", "remaining_amount"}));
    c.totalPaid = asDouble(firstOf(json, {"total_paid", "paid", "paid_amount"}));
    c.interestRate = asDoubleOrNull(firstOf(json, {"interest_rate", "rate"}));
    c.installments = mapList(field(json, "installments"), &Installment::fromJson);
    c.files = mapList(field(json, "files"), &AttachedFile::fromJson);
    c.installmentsCount = asInt(field(json, "installments_count"), c.installments.size());
    c.frequency = asTextOrNull(field(json, "frequency"));
    c.installmentAmount =
        asDoubleOrNull(firstOf(json, {"installment_amount", "monthly_payment", "monthly"}));
    if (!c.installmentAmount) {
        const auto totalWithInterest = asDoubleOrNull(field(json, "total_with_interest"));
        if (totalWithInterest && c.installmentsCount > 0)
            c.installmentAmount = *totalWithInterest / double(c.installmentsCount);
    }
    c.progressPercent = asDoubleOrNull(field(json, "progress_percent"));
    c.overdueCount = asInt(field(json, "overdue_count"));
    c.startDate = asDateTime(field(json, "start_date"));
    c.nextDueDate = asDateTime(field(json, "next_due_date"));
    c.status = asTextOrNull(field(json, "status"));
    c.description = asTextOrNull(firstOf(json, {"description", "notes"}));
    c.contractNumber = asTextOrNull(field(json, "contract_number"));
    c.bankAccountName = asTextOrNull(field(json, "bank_account_name"));
    c.insuranceAmount = asDouble(field(json, "insurance_amount"));
    c.feesAmount = asDouble(field(json, "fees_amount"));
    c.raw = rawMap(json);
    return c;
}

Json Credit::toJson() const
{
    Json j = Json::object();
    j["credit_type"] = jsonOrNull(creditType);
    j["lender_name"] = jsonText(lender.value_or(name));
    j["contract_number"] = jsonOrNull(contractNumber);
    j["description"] = jsonOrNull(description);
    j["borrowed_amount"] = borrowedAmount;
    j["interest_rate"] = jsonOrNull(interestRate);
    j["insurance_amount"] = insuranceAmount == 0.0 ? Json() : Json(insuranceAmount);
    j["fees_amount"] = feesAmount == 0.0 ? Json() : Json(feesAmount);
    j["installments_count"] = installmentsCount;
    j["frequency"] = jsonOrNull(frequency);
    j["start_date"] = apiDateOrNull(startDate);
    return withoutNulls(j);
}

double Credit::progress() const
{
    double value = 0.0;
    if (progressPercent)
        value = *progressPercent / 100.0;
    else if (borrowedAmount > 0.0)
        value = totalPaid / borrowedAmount;
    return std::clamp(value, 0.0, 1.0);
}

bool Credit::hasDetail() const
{
    return raw.is_object() && raw.contains("installments");
}

CreditStats CreditStats::fromJson(const Json &json)
{
    CreditStats s;
    s.active = asInt(field(json, "active"));
    s.totalRemaining = asDouble(field(json, "total_remaining"));
    s.monthlyTotal = asDouble(field(json, "monthly_total"));
    s.overdueCount = asInt(field(json, "overdue_count"));
    s.nextDueDate = asDateTime(field(json, "next_due_date"));
    return s;
}

Json CreditStats::toJson() const
{
    Json j = Json::object();
    j["active"] = active;
    j["total_remaining"] = totalRemaining;
    j["monthly_total"] = monthlyTotal;
    j["overdue_count"] = overdueCount;
    j["next_due_date"] = isoOrNull(nextDueDate);
    return j;
}

} // namespace pv
