#include "data/models/vat/vat_declaration.h"

#include "data/models/first_present.h"
#include "core/json/json_helpers.h"
#include "data/models/json_writers.h"

namespace pv {

VatAdvancePayment VatAdvancePayment::fromJson(const Json &json)
{
    VatAdvancePayment p;
    p.id = asInt(field(json, "id"));
    p.amount = asDouble(firstOf(json, {"amount", "amount_paid"}));
    p.date = asDateTime(field(json, "date"));
    p.paymentMethod = asTextOrNull(field(json, "payment_method"));
    return p;
}

Json VatAdvancePayment::toJson() const
{
    Json j = Json::object();
    j["id"] = id;
    j["amount"] = amount;
    j["date"] = apiDateOrNull(date);
    j["payment_method"] = jsonOrNull(paymentMethod);
    return j;
}

namespace {

// The three maps a declaration is read from.
struct DeclarationSources
{
    const Json &row;
    const Json &declaration;
    const Json &period;

    // The key in the declaration map, else in the row, else in the period map.
    const Json &inAll(std::string_view key) const
    {
        return firstPresent({field(declaration, key), field(row, key), field(period, key)});
    }
};

} // namespace

VatDeclaration VatDeclaration::fromJson(const Json &json)
{
    static const Json emptyMap = Json::object();
    const Json &nested = field(json, "declaration");
    const bool hasNested = nested.is_object();
    const Json &declaration = hasNested ? nested : json;
    const Json &periodValue = field(declaration, "period");
    const DeclarationSources src{json, declaration, periodValue.is_object() ? periodValue : emptyMap};

    VatDeclaration d;
    d.token = asText(field(declaration, "token"));
    if (hasNested)
        d.id = asIntOrNull(field(json, "id"));
    d.slug = asText(firstPresent({field(json, "slug"), field(src.period, "slug")}));
    d.label = asText(
        firstPresent({field(json, "label"), field(src.period, "label"), field(json, "name")}));
    d.startDate = asDateTime(firstPresent(
        {field(json, "start_date"), field(src.period, "start_date"), field(json, "start")}));
    d.endDate = asDateTime(
        firstPresent({field(json, "end_date"), field(src.period, "end_date"), field(json, "end")}));
    d.deadline = asDateTime(firstPresent({src.inAll("deadline_date"), src.inAll("deadline")}));
    d.daysUntilDeadline = asIntOrNull(src.inAll("days_until_deadline"));
    d.vatCollected = asDouble(src.inAll("vat_collected"));
    d.vatDeductible = asDouble(src.inAll("vat_deductible"));
    d.netAmount = asDouble(src.inAll("net_amount"));
    d.isRefund = asBool(src.inAll("is_refund"));
    d.advanceTotal = asDouble(src.inAll("advance_total"));
    d.remainingAmount = asDouble(firstPresent({src.inAll("remaining_amount"), src.inAll("remaining")}));
    d.settledAmount = asDouble(src.inAll("settled_amount"));
    d.status = asTextOrNull(firstPresent({field(declaration, "status"), field(json, "status")}));
    d.submitted = asBool(src.inAll("submitted"));
    d.paid = asBool(src.inAll("paid"));
    d.submittedAt = asDateTime(src.inAll("submitted_at"));
    d.paidAt = asDateTime(src.inAll("paid_at"));
    d.paymentMethod = asTextOrNull(src.inAll("payment_method"));
    d.paymentReference = asTextOrNull(src.inAll("payment_reference"));
    d.notes = asTextOrNull(src.inAll("notes"));
    d.advancePayments = mapList(field(declaration, "advance_payments"), &VatAdvancePayment::fromJson);
    d.raw = rawMap(json);
    return d;
}

Json VatDeclaration::toJson() const
{
    Json declaration = Json::object();
    declaration["token"] = jsonText(token);
    declaration["status"] = jsonOrNull(status);
    declaration["vat_collected"] = vatCollected;
    declaration["vat_deductible"] = vatDeductible;
    declaration["net_amount"] = netAmount;
    declaration["is_refund"] = isRefund;
    declaration["submitted"] = submitted;
    declaration["paid"] = paid;
    declaration["paid_at"] = apiDateOrNull(paidAt);
    declaration["payment_method"] = jsonOrNull(paymentMethod);
    declaration["payment_reference"] = jsonOrNull(paymentReference);
    declaration["deadline_date"] = apiDateOrNull(deadline);
    declaration["days_until_deadline"] = jsonOrNull(daysUntilDeadline);
    declaration["advance_total"] = advanceTotal;
    declaration["remaining_amount"] = remainingAmount;
    declaration["settled_amount"] = settledAmount;
    declaration["notes"] = jsonOrNull(notes);
    declaration["advance_payments"] = jsonList(advancePayments);

    Json j = Json::object();
    j["id"] = jsonOrNull(id);
    j["label"] = jsonText(label);
    j["slug"] = jsonText(slug);
    j["start_date"] = apiDateOrNull(startDate);
    j["end_date"] = apiDateOrNull(endDate);
    j["status"] = jsonOrNull(status);
    j["declaration"] = declaration;
    return j;
}

bool VatDeclaration::isSentToFiduciary() const
{
    return status == QStringLiteral("sent_to_fiduciary") || status == QStringLiteral("fiduciary_validated");
}

VatDeclaration VatDeclaration::withDetail(const VatDeclaration &detail) const
{
    VatDeclaration d = *this; // the row's token, id, slug, amounts paid in advance, raw
    if (label.isEmpty())
        d.label = detail.label;
    if (!startDate)
        d.startDate = detail.startDate;
    if (!endDate)
        d.endDate = detail.endDate;
    if (detail.deadline)
        d.deadline = detail.deadline;
    if (detail.daysUntilDeadline)
        d.daysUntilDeadline = detail.daysUntilDeadline;
    d.vatCollected = detail.vatCollected;
    d.vatDeductible = detail.vatDeductible;
    d.netAmount = detail.netAmount;
    d.isRefund = detail.isRefund;
    if (detail.status)
        d.status = detail.status;
    d.submitted = detail.submitted;
    d.paid = detail.paid;
    d.paidAt = detail.paidAt;
    d.paymentMethod = detail.paymentMethod;
    d.paymentReference = detail.paymentReference;
    d.notes = detail.notes;
    return d;
}

VatDeclarationsFeed VatDeclarationsFeed::fromJson(const Json &json)
{
    const Json stats = asMap(field(json, "stats"));
    const Json balance = asMap(field(stats, "balance"));
    const Json fiscalBank = asMap(field(json, "fiscal_bank"));
    VatDeclarationsFeed f;
    f.franchise = asBool(field(json, "franchise"));
    f.franchiseMention = asTextOrNull(field(json, "franchise_mention"));
    f.periods = mapList(field(json, "periods"), &VatDeclaration::fromJson);
    f.pendingCount = asInt(field(stats, "pending_count"));
    f.totalToPay = asDouble(field(stats, "total_to_pay"));
    f.nextDeadline = asDateTime(field(stats, "next_deadline"));
    f.balanceDue = asDouble(field(balance, "du"));
    f.balanceCredit = asDouble(field(balance, "credit"));
    f.balanceSettled = asDouble(field(balance, "regle"));
    f.balance = asDouble(field(balance, "solde"));
    f.paymentTypes = mapList(field(json, "payment_types"), &PaymentType::fromJson);
    f.fiscalAccountName = asTextOrNull(field(fiscalBank, "account_name"));
    f.fiscalIban = asTextOrNull(field(fiscalBank, "iban"));
    f.fiscalBic = asTextOrNull(field(fiscalBank, "bic"));
    return f;
}

Json VatDeclarationsFeed::toJson() const
{
    Json balanceMap = Json::object();
    balanceMap["du"] = balanceDue;
    balanceMap["credit"] = balanceCredit;
    balanceMap["regle"] = balanceSettled;
    balanceMap["solde"] = balance;
    Json stats = Json::object();
    stats["pending_count"] = pendingCount;
    stats["total_to_pay"] = totalToPay;
    stats["next_deadline"] = isoOrNull(nextDeadline);
    stats["balance"] = balanceMap;
    Json fiscalBank = Json::object();
    fiscalBank["account_name"] = jsonOrNull(fiscalAccountName);
    fiscalBank["iban"] = jsonOrNull(fiscalIban);
    fiscalBank["bic"] = jsonOrNull(fiscalBic);

    Json j = Json::object();
    j["franchise"] = franchise;
    j["franchise_mention"] = jsonOrNull(franchiseMention);
    j["periods"] = jsonList(periods);
    j["stats"] = stats;
    j["payment_types"] = jsonList(paymentTypes);
    j["fiscal_bank"] = fiscalBank;
    return j;
}

} // namespace pv
