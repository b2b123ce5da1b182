#include "data/models/integration_setup/accountant_links.h"

#include "core/json/json_helpers.h"
#include "data/models/json_writers.h"

namespace pv {

FiduciaryAccess FiduciaryAccess::fromJson(const Json &json)
{
    FiduciaryAccess a;
    a.clientsDocs = asBool(field(json, "clients_docs"));
    a.suppliersDocs = asBool(field(json, "suppliers_docs"));
    a.financialReports = asBool(field(json, "financial_reports"));
    a.bankDocuments = asBool(field(json, "bank_documents"));
    return a;
}

Json FiduciaryAccess::toJson() const
{
    Json j = Json::object();
    j["clients_docs"] = clientsDocs;
    j["suppliers_docs"] = suppliersDocs;
    j["financial_reports"] = financialReports;
    j["bank_documents"] = bankDocuments;
    return j;
}

LinkedFiduciary LinkedFiduciary::fromJson(const Json &json)
{
    LinkedFiduciary f;
    f.id = asInt(field(json, "id"));
    f.name = asText(field(json, "name"));
    f.vatNumber = asTextOrNull(field(json, "vat_number"));
    f.email = asTextOrNull(field(json, "email"));
    f.phone = asTextOrNull(field(json, "phone"));
    f.logo = asTextOrNull(field(json, "logo"));
    f.status = asText(field(json, "status"));
    f.isDefault = asBool(field(json, "is_default"));
    f.access = FiduciaryAccess::fromJson(asMap(field(json, "access")));
    f.acceptedAt = asDateTime(field(json, "accepted_at"));
    f.invitedAt = asDateTime(field(json, "invited_at"));
    return f;
}

Json LinkedFiduciary::toJson() const
{
    Json j = Json::object();
    j["id"] = id;
    j["name"] = jsonText(name);
    j["vat_number"] = jsonOrNull(vatNumber);
    j["email"] = jsonOrNull(email);
    j["phone"] = jsonOrNull(phone);
    j["logo"] = jsonOrNull(logo);
    j["status"] = jsonText(status);
    j["is_default"] = isDefault;
    j["access"] = access.toJson();
    j["accepted_at"] = isoOrNull(acceptedAt);
    j["invited_at"] = isoOrNull(invitedAt);
    return j;
}

ShopAccountingLinks ShopAccountingLinks::fromJson(const Json &json)
{
    const Json &stats = field(json, "stats");
    ShopAccountingLinks l;
    l.linked = asInt(field(stats, "linked"));
    l.accepted = asInt(field(stats, "accepted"));
    l.pending = asInt(field(stats, "pending"));
    l.hasDefault = asBool(field(stats, "has_default"));
    if (const Json &rows = field(json, "fiduciaries"); rows.is_array())
        l.fiduciaries = mapList(rows, LinkedFiduciary::fromJson);
    l.defaultId = asIntOrNull(field(json, "default_id"));
    return l;
}

Json ShopAccountingLinks::toJson() const
{
    Json stats = Json::object();
    stats["linked"] = linked;
    stats["accepted"] = accepted;
    stats["pending"] = pending;
    stats["has_default"] = hasDefault;
    Json j = Json::object();
    j["stats"] = std::move(stats);
    j["fiduciaries"] = jsonList(fiduciaries);
    j["default_id"] = jsonOrNull(defaultId);
    return j;
}

AccountingVerification AccountingVerification::fromJson(const Json &json)
{
    AccountingVerification v;
    v.verified = asBool(field(json, "verified"));
    v.waConnected = asBool(field(json, "wa_connected"));
    v.waHasLedger = asBool(field(json, "wa_has_ledger"));
    v.tvmActive = asBool(field(json, "tvm_active"));
    v.tvmBooked = asInt(field(json, "tvm_booked"));
    v.year = asInt(field(json, "year"));
    v.fullYear = asBool(field(json, "full_year"));
    v.syncedAt = asTextOrNull(field(json, "synced_at"));
    v.wa7 = asDouble(field(json, "wa7"));
    v.wa6 = asDouble(field(json, "wa6"));
    v.waResult = asDouble(field(json, "wa_result"));
    v.delta7 = asDoubleOrNull(field(json, "delta7"));
    v.delta6 = asDoubleOrNull(field(json, "delta6"));
    v.coverage = asIntOrNull(field(json, "coverage"));
    v.present = asInt(field(json, "present"));
    v.total = asInt(field(json, "total"));
    return v;
}

} // namespace pv
