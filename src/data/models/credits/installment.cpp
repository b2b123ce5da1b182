#include "data/models/credits/installment.h"

#include "core/clock.h"
#include "core/json/json_helpers.h"
#include "data/models/json_writers.h"

namespace pv {

Installment Installment::fromJson(const Json &json)
{
    Installment i;
    i.id = asInt(field(json, "id"));
    i.number = asIntOrNull(firstOf(json, {"installment_number", "number", "index", "position"}));
    i.dueDate = asDateTime(firstOf(json, {"due_date", "date"}));
    i.amount = asDouble(firstOf(json, {"amount", "total"}));
    i.principal = asDoubleOrNull(firstOf(json, {"principal_amount", "principal", "capital"}));
    i.interest = asDoubleOrNull(firstOf(json, {"interest_amount", "interest", "interests"}));
    i.insuranceAmount = asDoubleOrNull(field(json, "insurance_amount"));
    i.paidDate = asDateTime(firstOf(json, {"paid_date", "paid_at"}));
    i.amountPaid = asDouble(field(json, "amount_paid"));
    i.status = asTextOrNull(field(json, "status"));
    i.paid = asBool(firstOf(json, {"paid", "is_paid"})) || i.status == QStringLiteral("paid");
    i.transactionId = asIntOrNull(field(json, "transaction_id"));
    i.bankName = asTextOrNull(field(json, "bank_name"));
    i.bankBgColor = asTextOrNull(field(json, "bank_bg_color"));
    return i;
}

Json Installment::toJson() const
{
    Json j = Json::object();
    j["id"] = id;
    j["installment_number"] = jsonOrNull(number);
    j["due_date"] = isoOrNull(dueDate);
    j["amount"] = amount;
    j["principal_amount"] = jsonOrNull(principal);
    j["interest_amount"] = jsonOrNull(interest);
    j["insurance_amount"] = jsonOrNull(insuranceAmount);
    j["paid"] = paid;
    j["paid_date"] = isoOrNull(paidDate);
    j["amount_paid"] = amountPaid;
    j["status"] = jsonOrNull(status);
    j["transaction_id"] = jsonOrNull(transactionId);
    return j;
}

bool Installment::isOpen() const
{
    return !status || *status == QLatin1String("pending") || *status == QLatin1String("overdue")
           || *status == QLatin1String("partial");
}

bool Installment::isOverdue() const
{
    if (status == QStringLiteral("overdue"))
        return true;
    if (paid || status == QStringLiteral("cancelled") || !dueDate)
        return false;
    return *dueDate < Clock::instance().now();
}

} // namespace pv
