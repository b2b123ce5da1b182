#include "data/models/credits/payment_plan.h"

#include "data/models/first_present.h"
#include "core/json/json_helpers.h"
#include "data/models/json_writers.h"

namespace pv {

PaymentPlan PaymentPlan::fromJson(const Json &json)
{
    PaymentPlan p;
    p.id = asInt(field(json, "id"));
    p.reference = asTextOrNull(field(json, "reference"));
    p.name = asTextOrNull(firstOf(json, {"name", "customer_name"}));
    p.type = asTextOrNull(field(json, "type"));
    p.documentNumber = asTextOrNull(firstPresent(
        {field(json, "document_number"), field(field(json, "document"), "document_number")}));
    p.customerId = asIntOrNull(field(json, "customer_id"));
    p.customerName = asTextOrNull(field(json, "customer_name"));
    p.totalAmount = asDouble(firstOf(json, {"total_amount", "total", "amount"}));
    p.remaining = asDouble(field(json, "remaining"));
    p.totalPaid = asDouble(firstOf(json, {"total_paid", "paid"}));
    p.installments = mapList(field(json, "installments"), &Installment::fromJson);
    p.installmentsCount = asInt(field(json, "installments_count"), p.installments.size());
    p.frequency = asTextOrNull(field(json, "frequency"));
    p.startDate = asDateTime(field(json, "start_date"));
    p.nextDueDate = asDateTime(field(json, "next_due_date"));
    p.status = asTextOrNull(field(json, "status"));
    p.description = asTextOrNull(firstOf(json, {"description", "notes"}));
    p.interestRate = asDoubleOrNull(field(json, "interest_rate"));
    p.progressPercent = asDoubleOrNull(field(json, "progress_percent"));
    p.overdueCount = asInt(field(json, "overdue_count"));
    p.paymentTypeName = asTextOrNull(field(json, "payment_type_name"));
    p.raw = rawMap(json);
    return p;
}

Json PaymentPlan::toJson() const
{
    Json j = Json::object();
    j["type"] = jsonOrNull(type);
    j["customer_id"] = jsonOrNull(customerId);
    j["description"] = jsonOrNull(description);
    j["total_amount"] = totalAmount;
    j["installments_count"] = installmentsCount;
    j["frequency"] = jsonOrNull(frequency);
    j["start_date"] = apiDateOrNull(startDate);
    j["interest_rate"] = jsonOrNull(interestRate);
    return withoutNulls(j);
}

bool PaymentPlan::isSupplier() const
{
    return type == QStringLiteral("supplier");
}

bool PaymentPlan::hasDetail() const
{
    return raw.is_object() && raw.contains("installments");
}

PaymentPlanStats PaymentPlanStats::fromJson(const Json &json)
{
    PaymentPlanStats s;
    s.active = asInt(field(json, "active"));
    s.totalRemaining = asDouble(field(json, "total_remaining"));
    s.overdueCount = asInt(field(json, "overdue_count"));
    s.nextDueDate = asDateTime(field(json, "next_due_date"));
    return s;
}

Json PaymentPlanStats::toJson() const
{
    Json j = Json::object();
    j["active"] = active;
    j["total_remaining"] = totalRemaining;
    j["overdue_count"] = overdueCount;
    j["next_due_date"] = isoOrNull(nextDueDate);
    return j;
}

} // namespace pv
