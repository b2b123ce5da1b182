#include "data/models/peppol/peppol_box.h"

#include "core/json/json_helpers.h"
#include "data/models/json_writers.h"

namespace pv {

PeppolAutoImport PeppolAutoImport::fromJson(const Json &map)
{
    PeppolAutoImport a;
    a.enabled = asBool(field(map, "enabled"));
    a.notifyEmail = asBool(field(map, "notify_email"));
    a.raw = rawMap(map);
    return a;
}

Json PeppolAutoImport::toJson() const
{
    Json j = Json::object();
    j["enabled"] = enabled;
    j["notify_email"] = notifyEmail;
    return j;
}

std::optional<QString> PeppolSettings::networkStatus() const
{
    return asTextOrNull(field(network, "status"));
}

bool PeppolSettings::provisioned() const
{
    return asBool(field(network, "provisioned"));
}

std::optional<QString> PeppolSettings::accessPoint() const
{
    return asTextOrNull(field(network, "access_point"));
}

std::optional<QDateTime> PeppolSettings::networkCheckedAt() const
{
    return asDateTime(field(network, "checked_at"));
}

PeppolSettings PeppolSettings::fromJson(const Json &map)
{
    PeppolSettings s;
    s.identity = asMapOrNull(field(map, "identity"));
    s.pendingRequest = asMapOrNull(field(map, "pending_request"));
    s.sendableDocuments = asMapList(field(map, "sendable_documents"));
    s.receptionEnabled = asBool(field(map, "reception_enabled"));
    s.receivableDocuments = asMapList(field(map, "receivable_documents"));
    s.autoImport = PeppolAutoImport::fromJson(field(map, "auto_import"));
    s.network = asMap(field(map, "network"));
    s.raw = rawMap(map);
    return s;
}

Json PeppolSettings::toJson() const
{
    Json j = Json::object();
    j["identity"] = identity.value_or(Json());
    j["pending_request"] = pendingRequest.value_or(Json());
    j["sendable_documents"] = sendableDocuments;
    j["reception_enabled"] = receptionEnabled;
    j["receivable_documents"] = receivableDocuments;
    j["auto_import"] = autoImport.toJson();
    j["network"] = network;
    return j;
}

bool PeppolDocument::importedFromJson(const Json &map)
{
    if (asBool(firstOf(map, {"imported", "is_imported"})))
        return true;
    const QString badge = asTextOrNull(field(field(map, "status_badge"), "key")).value_or(QString()).toLower();
    if (badge == QStringLiteral("validated") || badge == QStringLiteral("imported"))
        return true;
    const QString status = asTextOrNull(firstOf(map, {"status", "state"})).value_or(QString()).toLower();
    if (status == QStringLiteral("imported"))
        return true;
    if (field(map, "imported_document").is_object())
        return true;
    // Present keys count whatever their value: even an id of 0 marks an import.
    for (const char *key : {"document_id", "imported_document_id", "purchase_id", "validated_at", "imported_at"}) {
        if (!field(map, key).is_null())
            return true;
    }
    return false;
}

PeppolDocument PeppolDocument::fromJson(const Json &map)
{
    PeppolDocument d;
    d.id = asInt(field(map, "id"));
    d.direction = asTextOrNull(field(map, "direction"));
    d.number = asTextOrNull(firstOf(map, {"document_number", "invoice_number", "number"}));
    d.partyName = asTextOrNull(firstOf(
        map, {"supplier_name", "customer_name", "sender_name", "receiver_name", "party_name", "company"}));
    d.partyIdentifier = asTextOrNull(
        firstOf(map, {"sender_id", "receiver_id", "participant_id", "peppol_identifier", "party_identifier"}));
    d.partyLogo = asTextOrNull(firstOf(map, {"party_logo", "logo"}));
    d.date = asDateTime(firstOf(map, {"date", "issue_date", "received_at"}));
    d.dueDate = asDateTime(field(map, "due_date"));
    d.total = asDoubleOrNull(firstOf(map, {"total", "amount_ttc", "amount"}));
    d.totalHt = asDoubleOrNull(firstOf(map, {"total_ht", "amount_ht"}));
    d.currency = asTextOrNull(field(map, "currency"));
    d.status = asTextOrNull(firstOf(map, {"status", "state"}));
    d.networkStatus = asTextOrNull(field(map, "network_status"));
    d.documentType = asTextOrNull(firstOf(map, {"document_type", "type"}));
    d.imported = importedFromJson(map);
    d.documentId = asIntOrNull(field(map, "document_id"));
    d.hasPdf = asBool(firstOf(map, {"has_pdf", "pdf_available"}), true);
    d.hasXml = asBool(field(map, "has_xml"));
    d.createdAt = asDateTime(field(map, "created_at"));
    d.raw = rawMap(map);
    return d;
}

Json PeppolDocument::toJson() const
{
    Json j = Json::object();
    j["id"] = id;
    j["direction"] = jsonOrNull(direction);
    j["document_number"] = jsonOrNull(number);
    j["party_name"] = jsonOrNull(partyName);
    j["party_identifier"] = jsonOrNull(partyIdentifier);
    j["party_logo"] = jsonOrNull(partyLogo);
    j["date"] = isoOrNull(date);
    j["due_date"] = isoOrNull(dueDate);
    j["total"] = jsonOrNull(total);
    j["total_ht"] = jsonOrNull(totalHt);
    j["currency"] = jsonOrNull(currency);
    j["status"] = jsonOrNull(status);
    j["network_status"] = jsonOrNull(networkStatus);
    j["document_type"] = jsonOrNull(documentType);
    j["imported"] = imported;
    j["document_id"] = jsonOrNull(documentId);
    j["has_pdf"] = hasPdf;
    j["has_xml"] = hasXml;
    j["created_at"] = isoOrNull(createdAt);
    return j;
}

PeppolStats PeppolStats::fromJson(const Json &map)
{
    const Json &stats = field(map, "stats");
    const Json &aggregates = field(map, "aggregates");

    PeppolStats s;
    s.incomingThisMonth = asInt(field(stats, "incoming_this_month"));
    s.outgoingThisMonth = asInt(field(stats, "outgoing_this_month"));
    s.totalThisMonth = asInt(field(stats, "total_this_month"));
    s.pendingImport = asInt(field(stats, "pending_import"));
    s.monthsElapsed = asInt(field(aggregates, "months_elapsed"));
    s.monthlyAvg = asDouble(field(aggregates, "monthly_avg"));
    s.projectedAnnual = asDouble(field(aggregates, "projected_annual"));
    s.year = asInt(field(aggregates, "year"));
    s.recentImported = mapList(field(map, "recent_imported"), PeppolDocument::fromJson);
    return s;
}

Json PeppolStats::toJson() const
{
    Json stats = Json::object();
    stats["incoming_this_month"] = incomingThisMonth;
    stats["outgoing_this_month"] = outgoingThisMonth;
    stats["total_this_month"] = totalThisMonth;
    stats["pending_import"] = pendingImport;
    Json aggregates = Json::object();
    aggregates["months_elapsed"] = monthsElapsed;
    aggregates["monthly_avg"] = monthlyAvg;
    aggregates["projected_annual"] = projectedAnnual;
    aggregates["year"] = year;

    Json j = Json::object();
    j["stats"] = stats;
    j["aggregates"] = aggregates;
    j["recent_imported"] = jsonList(recentImported);
    return j;
}

} // namespace pv
