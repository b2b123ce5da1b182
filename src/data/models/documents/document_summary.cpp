#include "data/models/documents/document_summary.h"

#include "core/json/json_helpers.h"
#include "data/models/json_writers.h"
#include "data/models/offline_flags.h"

namespace pv {

QString DocumentSummary::partyName() const
{
    const QString fromCompany = company.value_or(QString()).trimmed();
    if (!fromCompany.isEmpty())
        return fromCompany;
    return customerName.value_or(QString()).trimmed();
}

bool DocumentSummary::hasPendingOfflineChange() const
{
    return offlineHasPendingChange(raw);
}

bool DocumentSummary::isProvisional() const
{
    return offlineIsProvisional(id, raw);
}

bool DocumentSummary::needsReview() const
{
    return documentNeedsReview(raw);
}

DocumentSummary DocumentSummary::fromJson(const Json &map)
{
    DocumentSummary s;
    s.id = asInt(field(map, "id"));
    s.documentNumber = asText(field(map, "document_number"));
    s.documentTypeId = asIntOrNull(firstOf(map, {"document_type_id", "type_id"}));
    s.typeSlug = asTextOrNull(field(map, "type_slug"));
    s.customerId = asIntOrNull(field(map, "customer_id"));
    s.supplierId = asIntOrNull(field(map, "supplier_id"));
    s.shopId = asIntOrNull(field(map, "shop_id"));
    s.token = asTextOrNull(field(map, "token"));
    s.date = asDateTime(field(map, "date"));
    s.dueDate = asDateTime(field(map, "due_date"));
    s.status = asText(field(map, "status"));
    s.statusColor = asTextOrNull(field(map, "status_color"));
    s.statusBackground = asTextOrNull(field(map, "status_background"));
    s.total = asDouble(firstOf(map, {"total", "amount_ttc"}));
    s.remaining = asDouble(field(map, "remaining"));
    s.customerName = asTextOrNull(field(map, "customer_name"));
    s.company = asTextOrNull(field(map, "company"));
    s.companyIdentification = asTextOrNull(field(map, "company_identification"));
    s.partyKind = asTextOrNull(field(map, "party_kind"));
    s.partyLogo = asTextOrNull(field(map, "party_logo"));
    s.partyPeppol = asBool(field(map, "party_peppol"));
    s.partyEnterpriseStatus = EnterpriseStatus::fromJsonOrNull(field(map, "party_enterprise_status"));
    s.canEdit = asBool(field(map, "can_edit"), true);
    s.canDelete = asBool(field(map, "can_delete"), true);
    s.deleteLockReason = asTextOrNull(field(map, "delete_lock_reason"));
    s.peppolInvoiceId = asIntOrNull(field(map, "peppol_invoice_id"));
    s.paymentProvider = asTextOrNull(field(map, "payment_provider"));
    s.documentNature = asTextOrNull(field(map, "document_nature"));
    s.documentNatureLabel = asTextOrNull(field(map, "document_nature_label"));
    s.isNonInvoice = asBool(field(map, "is_non_invoice"));
    s.submittedToFiduciary = asBool(field(map, "submitted_to_fiduciary"));
    s.isPendingDuplicateReview = asBool(field(map, "is_pending_duplicate_review"));
    s.potentialDuplicateOf = asIntOrNull(field(map, "potential_duplicate_of"));
    s.peppol = DocumentPeppolState::fromJson(field(map, "peppol"));
    s.files = DocumentFiles::fromJson(field(map, "files"));
    s.activity = DocumentActivity::fromJson(field(map, "activity"));
    // The badge under "badges" wins over a top-level "delivery" map.
    const Json *badge = &field(field(map, "badges"), "delivery");
    if (!badge->is_object())
        badge = &field(map, "delivery");
    s.delivery = badge->is_object() ? DocumentDeliveryBadge::fromMap(*badge) : DocumentDeliveryBadge();
    s.raw = rawMap(map);
    return s;
}

Json DocumentSummary::toJson() const
{
    Json j = Json::object();
    j["id"] = id;
    j["document_number"] = jsonText(documentNumber);
    j["document_type_id"] = jsonOrNull(documentTypeId);
    j["type_slug"] = jsonOrNull(typeSlug);
    j["customer_id"] = jsonOrNull(customerId);
    j["supplier_id"] = jsonOrNull(supplierId);
    j["shop_id"] = jsonOrNull(shopId);
    j["token"] = jsonOrNull(token);
    j["date"] = isoOrNull(date);
    j["due_date"] = isoOrNull(dueDate);
    j["status"] = jsonText(status);
    j["status_color"] = jsonOrNull(statusColor);
    j["status_background"] = jsonOrNull(statusBackground);
    j["total"] = total;
    j["remaining"] = remaining;
    j["customer_name"] = jsonOrNull(customerName);
    j["company"] = jsonOrNull(company);
    j["company_identification"] = jsonOrNull(companyIdentification);
    j["party_kind"] = jsonOrNull(partyKind);
    j["party_logo"] = jsonOrNull(partyLogo);
    j["can_edit"] = canEdit;
    j["can_delete"] = canDelete;
    j["delete_lock_reason"] = jsonOrNull(deleteLockReason);
    j["peppol_invoice_id"] = jsonOrNull(peppolInvoiceId);
    j["payment_provider"] = jsonOrNull(paymentProvider);
    j["document_nature"] = jsonOrNull(documentNature);
    j["document_nature_label"] = jsonOrNull(documentNatureLabel);
    j["is_non_invoice"] = isNonInvoice;
    j["submitted_to_fiduciary"] = submittedToFiduciary;
    j["is_pending_duplicate_review"] = isPendingDuplicateReview;
    j["potential_duplicate_of"] = jsonOrNull(potentialDuplicateOf);
    j["peppol"] = peppol.toJson();
    j["files"] = files.toJson();
    j["activity"] = activity.toJson();
    j["badges"] = Json::object({{"delivery", delivery.toJson()}});
    return j;
}

} // namespace pv
