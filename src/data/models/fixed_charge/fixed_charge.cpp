#include "data/models/fixed_charge/fixed_charge.h"

#include "core/clock.h"
#include "core/json/json_helpers.h"

#include <QSet>

#include <algorithm>
#include <cmath>

namespace pv {

namespace {

// Money rounded to cents, halves away from zero.
double roundToCents(double amount)
{
    return std::round(amount * 100.0) / 100.0;
}

} // namespace

QString FixedChargeSupplier::displayName() const
{
    const QString trimmed = name.value_or(QString()).trimmed();
    if (!trimmed.isEmpty())
        return trimmed;
    return contactPerson.value_or(QString()).trimmed();
}

std::optional<FixedChargeSupplier> FixedChargeSupplier::fromJson(const Json &value)
{
    if (!value.is_object())
        return std::nullopt;
    const auto id = asIntOrNull(field(value, "id"));
    if (!id)
        return std::nullopt;
    FixedChargeSupplier s;
    s.id = *id;
    s.name = asTextOrNull(firstOf(value, {"company", "name"}));
    s.contactPerson = asTextOrNull(firstOf(value, {"contact_personne", "contact_person"}));
    return s;
}

FixedCharge FixedCharge::fromJson(const Json &json)
{
    FixedCharge c;
    c.id = asInt(field(json, "id"));
    c.reference = asTextOrNull(field(json, "reference"));
    c.name = asText(field(json, "name"));
    c.supplier = FixedChargeSupplier::fromJson(field(json, "supplier"));
    c.supplierId = asIntOrNull(field(json, "supplier_id"));
    if (!c.supplierId && c.supplier)
        c.supplierId = c.supplier->id;
    c.amount = asDouble(field(json, "amount"));
    c.frequency = asText(field(json, "frequency"), QStringLiteral("monthly"));
    c.dayOfMonth = asIntOrNull(field(json, "day_of_month"));
    c.startDate = asDateTime(field(json, "start_date"));
    c.endDate = asDateTime(field(json, "end_date"));
    c.category = asTextOrNull(field(json, "category"));
    c.status = asText(field(json, "status"), QStringLiteral("active"));
    c.description = asTextOrNull(field(json, "description"));
    c.paymentTypeId = asIntOrNull(field(json, "payment_type_id"));
    c.bankAccountId = asIntOrNull(field(json, "bank_account_id"));
    c.serverMonthlyAmount = asDoubleOrNull(field(json, "monthly_amount"));
    c.serverYearlyAmount = asDoubleOrNull(field(json, "yearly_amount"));
    return c;
}

double FixedCharge::monthlyAmount() const
{
    if (serverMonthlyAmount)
        return *serverMonthlyAmount;
    if (frequency == QLatin1String("quarterly"))
        return roundToCents(amount / 3.0);
    if (frequency == QLatin1String("yearly"))
        return roundToCents(amount / 12.0);
    return amount;
}

double FixedCharge::yearlyAmount() const
{
    if (serverYearlyAmount)
        return *serverYearlyAmount;
    if (frequency == QLatin1String("quarterly"))
        return roundToCents(amount * 4.0);
    if (frequency == QLatin1String("yearly"))
        return amount;
    return roundToCents(amount * 12.0);
}

bool FixedCharge::isCurrentlyActive() const
{
    if (status != QLatin1String("active"))
        return false;
    const QDateTime today(Clock::instance().now().toLocalTime().date(), QTime(0, 0));
    if (startDate && *startDate > today)
        return false;
    if (endDate && *endDate < today)
        return false;
    return true;
}

FixedChargeStats FixedChargeStats::fromJson(const Json &json)
{
    FixedChargeStats s;
    s.activeCount = asInt(field(json, "active_count"));
    s.monthlyTotal = asDouble(field(json, "monthly_total"));
    s.yearlyTotal = asDouble(field(json, "yearly_total"));
    s.suppliersCount = asInt(field(json, "suppliers_count"));
    return s;
}

FixedChargeStats FixedChargeStats::compute(const QList<FixedCharge> &charges)
{
    FixedChargeStats s;
    double monthly = 0;
    double yearly = 0;
    QSet<qint64> suppliers;
    for (const FixedCharge &charge : charges) {
        if (!charge.isCurrentlyActive())
            continue;
        ++s.activeCount;
        monthly += charge.monthlyAmount();
        yearly += charge.yearlyAmount();
        if (charge.supplierId)
            suppliers.insert(*charge.supplierId);
    }
    s.monthlyTotal = roundToCents(monthly);
    s.yearlyTotal = roundToCents(yearly);
    s.suppliersCount = suppliers.size();
    return s;
}

FixedChargeSuggestion FixedChargeSuggestion::fromJson(const Json &json)
{
    FixedChargeSuggestion s;
    s.name = asText(firstOf(json, {"name", "supplier_name"}));
    s.supplierId = asIntOrNull(field(json, "supplier_id"));
    s.frequency = asText(field(json, "frequency"), QStringLiteral("monthly"));
    s.detectedFrequency = asText(firstOf(json, {"detected_frequency", "frequency"}), QStringLiteral("monthly"));
    s.amount = asDouble(firstOf(json, {"amount", "avg_amount"}));
    s.minAmount = asDouble(field(json, "min_amount"));
    s.maxAmount = asDouble(field(json, "max_amount"));
    s.monthlyAmount = asDouble(field(json, "monthly_amount"));
    s.dayOfMonth = asIntOrNull(field(json, "day_of_month"));
    s.occurrences = asInt(field(json, "occurrences"));
    s.firstDate = asTextOrNull(field(json, "first_date"));
    s.source = asText(field(json, "source"));
    s.stable = asBool(field(json, "stable"), true);
    s.confidence = std::clamp<qint64>(asInt(field(json, "confidence")), 0, 100);
    s.category = asTextOrNull(field(json, "category"));
    return s;
}

} // namespace pv
