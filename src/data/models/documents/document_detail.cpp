#include "data/models/documents/document_detail.h"

#include "data/models/first_present.h"
#include "core/json/json_helpers.h"
#include "data/models/json_writers.h"
#include "data/models/offline_flags.h"

namespace pv {

DocumentTotals DocumentTotals::fromJson(const Json &map)
{
    DocumentTotals t;
    t.totalHt = asDouble(firstOf(map, {"total_ht", "amount"}));
    t.totalTax = asDouble(firstOf(map, {"total_tax", "amount_tax"}));
    t.total = asDouble(firstOf(map, {"total", "amount_ttc", "total_due"}));
    t.totalPaid = asDouble(field(map, "total_paid"));
    t.remaining = asDouble(field(map, "remaining"));
    return t;
}

Json DocumentTotals::toJson() const
{
    Json j = Json::object();
    j["total_ht"] = totalHt;
    j["total_tax"] = totalTax;
    j["total"] = total;
    j["total_paid"] = totalPaid;
    j["remaining"] = remaining;
    return j;
}

DocumentParty DocumentParty::fromJson(const Json &map)
{
    DocumentParty p;
    p.id = asInt(field(map, "id"));
    p.name = asText(firstOf(map, {"name", "display_name", "company"}));
    p.company = asTextOrNull(field(map, "company"));
    p.email = asTextOrNull(firstOf(map, {"email", "default_email"}));
    p.phone = asTextOrNull(firstOf(map, {"phone", "default_phone"}));
    p.address = asTextOrNull(field(map, "address"));
    p.city = asTextOrNull(field(map, "city"));
    p.zip = asTextOrNull(firstOf(map, {"zip", "postal_code"}));
    const Json &country = field(map, "country");
    p.country = country.is_object() ? asTextOrNull(field(country, "name")) : asTextOrNull(country);
    p.companyIdentification = asTextOrNull(firstOf(map, {"company_identification", "vat_number"}));
    p.raw = rawMap(map);
    return p;
}

Json DocumentParty::toJson() const
{
    Json j = Json::object();
    j["id"] = id;
    j["name"] = jsonText(name);
    j["company"] = jsonOrNull(company);
    j["email"] = jsonOrNull(email);
    j["phone"] = jsonOrNull(phone);
    j["address"] = jsonOrNull(address);
    j["city"] = jsonOrNull(city);
    j["zip"] = jsonOrNull(zip);
    j["country"] = jsonOrNull(country);
    j["company_identification"] = jsonOrNull(companyIdentification);
    return j;
}

bool DocumentDetail::hasPendingOfflineChange() const
{
    return offlineHasPendingChange(raw);
}

bool DocumentDetail::isProvisional() const
{
    return offlineIsProvisional(id, raw);
}

bool DocumentDetail::needsReview() const
{
    return documentNeedsReview(raw);
}

bool DocumentDetail::isPaid() const
{
    // NaN amounts fail both comparisons and fall through to the status.
    if (totals.remaining <= 0 && totals.total > 0)
        return true;
    return status == QStringLiteral("paid");
}

DocumentDetail DocumentDetail::fromJson(const Json &map)
{
    DocumentDetail d;
    d.id = asInt(field(map, "id"));
    d.documentNumber = asText(field(map, "document_number"));
    d.documentTypeId = asIntOrNull(firstOf(map, {"type_id", "document_type_id"}));
    d.typeName = asTextOrNull(field(map, "type_name"));
    d.typeSlug = asTextOrNull(field(map, "type_slug"));
    d.status = asText(field(map, "status"));
    d.notes = asTextOrNull(field(map, "notes"));
    d.date = asDateTime(field(map, "date"));
    d.dueDate = asDateTime(field(map, "due_date"));
    d.totals = DocumentTotals::fromJson(map);
    const Json &customer = field(map, "customer");
    if (customer.is_object())
        d.customer = DocumentParty::fromJson(customer);
    const Json &supplier = field(map, "supplier");
    if (supplier.is_object())
        d.supplier = DocumentParty::fromJson(supplier);
    d.lines = mapList(firstOf(map, {"items", "lines"}), DocumentLine::fromJson);
    d.transactions = mapList(field(map, "transactions"), Transaction::fromJson);
    d.emailLogs = asMapList(field(map, "email_logs"));
    d.peppol = DocumentPeppolState::fromJson(field(map, "peppol"));
    d.files = DocumentFiles::fromJson(field(map, "files"));
    d.preferredFileUrl = asTextOrNull(field(map, "preferred_file_url"));
    d.canDelete = asBool(field(map, "can_delete"), true);
    d.deleteLockReason = asTextOrNull(field(map, "delete_lock_reason"));
    d.isSigned = asBool(field(map, "is_signed"));
    d.signatureEnabled = asBool(field(map, "signature_enabled"));
    d.peppolInvoiceId = asIntOrNull(field(map, "peppol_invoice_id"));
    d.documentNature = asTextOrNull(field(map, "document_nature"));
    d.documentNatureLabel = asTextOrNull(field(map, "document_nature_label"));
    d.isNonInvoice = asBool(field(map, "is_non_invoice"));
    d.partyLogo = asTextOrNull(field(map, "party_logo"));
    d.purchaseLink = asMapOrNull(field(map, "purchase_link"));
    const Json &delivery = field(map, "delivery");
    d.delivery = DocumentDeliveryLinks::fromJsonOrNull(delivery);
    d.stockFromDelivery = asBool(field(map, "stock_from_delivery"));
    d.deliveryCancelledAt =
        asDateTime(firstPresent({field(map, "delivery_cancelled_at"), field(delivery, "cancelled_at")}));
    // A present key with a null value is a "no"; an absent key is "not said".
    if (map.is_object() && map.contains("can_edit"))
        d.canEdit = asBool(field(map, "can_edit"));
    d.editLockReason = asTextOrNull(field(map, "edit_lock_reason"));
    d.raw = rawMap(map);
    return d;
}

Json DocumentDetail::toJson() const
{
    Json j = Json::object();
    j["id"] = id;
    j["document_number"] = jsonText(documentNumber);
    j["type_id"] = jsonOrNull(documentTypeId);
    j["type_name"] = jsonOrNull(typeName);
    j["type_slug"] = jsonOrNull(typeSlug);
    j["status"] = jsonText(status);
    j["notes"] = jsonOrNull(notes);
    j["date"] = isoOrNull(date);
    j["due_date"] = isoOrNull(dueDate);
    const Json totalsJson = totals.toJson();
    for (const auto &[key, value] : totalsJson.items())
        j[key] = value;
    j["customer"] = customer ? customer->toJson() : Json();
    j["supplier"] = supplier ? supplier->toJson() : Json();
    j["items"] = jsonList(lines);
    j["transactions"] = jsonList(transactions);
    j["email_logs"] = emailLogs;
    j["peppol"] = peppol.toJson();
    j["files"] = files.toJson();
    j["preferred_file_url"] = jsonOrNull(preferredFileUrl);
    j["can_delete"] = canDelete;
    j["delete_lock_reason"] = jsonOrNull(deleteLockReason);
    j["is_signed"] = isSigned;
    j["signature_enabled"] = signatureEnabled;
    j["peppol_invoice_id"] = jsonOrNull(peppolInvoiceId);
    j["document_nature"] = jsonOrNull(documentNature);
    j["document_nature_label"] = jsonOrNull(documentNatureLabel);
    j["is_non_invoice"] = isNonInvoice;
    j["party_logo"] = jsonOrNull(partyLogo);
    j["purchase_link"] = purchaseLink.value_or(Json());
    j["delivery"] = delivery ? delivery->toJson() : Json();
    j["stock_from_delivery"] = stockFromDelivery;
    j["delivery_cancelled_at"] = isoOrNull(deliveryCancelledAt);
    j["can_edit"] = jsonOrNull(canEdit);
    j["edit_lock_reason"] = jsonOrNull(editLockReason);
    return j;
}

} // namespace pv
