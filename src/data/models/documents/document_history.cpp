#include "data/models/documents/document_history.h"

#include "core/i18n/pv_i18n.h"
#include "data/models/documents/integer_key.h"
#include "data/models/documents/iso_date_reader.h"
#include "core/json/json_helpers.h"
#include "data/models/json_writers.h"


namespace pv {

DocumentHistoryDetail DocumentHistoryDetail::fromJson(const Json &map)
{
    DocumentHistoryDetail d;
    d.label = asText(field(map, "label"));
    d.before = asTextOrNull(field(map, "before"));
    d.after = asTextOrNull(field(map, "after"));
    return d;
}

DocumentHistoryRevert DocumentHistoryRevert::fromJson(const Json &map)
{
    DocumentHistoryRevert r;
    r.type = asText(field(map, "type"));
    r.id = asInt(field(map, "id"));
    r.label = asText(field(map, "label"));
    r.blocked = asTextOrNull(field(map, "blocked"));
    return r;
}

DocumentHistoryRevert DocumentHistoryRevert::forPayment(qint64 paymentId, bool fromBankLink)
{
    DocumentHistoryRevert r;
    r.type = QStringLiteral("payment");
    r.id = paymentId;
    r.label = fromBankLink ? pv::tr("Annuler la liaison") : pv::tr("Annuler le paiement");
    return r;
}

DocumentHistoryItem DocumentHistoryItem::fromJson(const Json &map)
{
    DocumentHistoryItem h;
    h.id = asText(field(map, "id"));
    h.kind = asText(field(map, "kind"));
    h.title = asText(field(map, "title"));
    h.at = isoOnlyLocalDateTime(field(map, "at"));
    h.atLocal = asTextOrNull(field(map, "at_local"));
    h.atActor = asTextOrNull(field(map, "at_actor"));
    h.actorTimezone = asTextOrNull(field(map, "actor_timezone"));
    h.user = asTextOrNull(field(map, "user"));
    h.app = asTextOrNull(field(map, "app"));
    h.device = asTextOrNull(field(map, "device"));
    h.reason = asTextOrNull(field(map, "reason"));
    for (const Json &detail : asMapList(field(map, "details")))
        h.details.append(DocumentHistoryDetail::fromJson(detail));
    const std::optional<Json> revert = asMapOrNull(field(map, "revert"));
    if (revert)
        h.revert = DocumentHistoryRevert::fromJson(*revert);
    h.reverted = asBool(field(map, "reverted"));
    h.isRevert = asBool(field(map, "is_revert"));
    return h;
}

TrashedDocument TrashedDocument::fromJson(const Json &map)
{
    TrashedDocument t;
    t.id = asInt(field(map, "id"));
    t.documentNumber = asText(field(map, "document_number"));
    t.documentTypeId = asIntOrNull(field(map, "document_type_id"));
    t.typeSlug = asTextOrNull(field(map, "type_slug"));
    t.canForceDelete = asBool(field(map, "can_force_delete"), true);
    t.lockReason = asTextOrNull(field(map, "lock_reason"));
    t.sequenceGap = asBool(field(map, "sequence_gap"));
    t.date = asDateTime(field(map, "date"));
    t.deletedAt = asDateTime(field(map, "deleted_at"));
    t.customerId = asIntOrNull(field(map, "customer_id"));
    t.supplierId = asIntOrNull(field(map, "supplier_id"));
    t.customerName = asTextOrNull(field(map, "customer_name"));
    t.company = asTextOrNull(field(map, "company"));
    t.total = asDouble(field(map, "total"));
    t.token = asTextOrNull(field(map, "token"));
    return t;
}

Json TrashedDocument::toJson() const
{
    Json j = Json::object();
    j["id"] = id;
    j["document_number"] = jsonText(documentNumber);
    j["document_type_id"] = jsonOrNull(documentTypeId);
    j["type_slug"] = jsonOrNull(typeSlug);
    j["date"] = isoOrNull(date);
    j["deleted_at"] = isoOrNull(deletedAt);
    j["customer_id"] = jsonOrNull(customerId);
    j["supplier_id"] = jsonOrNull(supplierId);
    j["customer_name"] = jsonOrNull(customerName);
    j["company"] = jsonOrNull(company);
    j["total"] = total;
    j["token"] = jsonOrNull(token);
    return j;
}

qint64 TrashCounts::of(const QString &slug, qint64 typeId) const
{
    if (const auto it = byType.find(typeId); it != byType.end())
        return it->second;
    if (const auto it = bySlug.find(slug); it != bySlug.end())
        return it->second;
    return 0;
}

TrashCounts TrashCounts::fromJson(const Json &answer)
{
    const Json &data = field(answer, "data");
    const Json &map = data.is_object() ? data : answer;

    TrashCounts c;
    const Json &byType = field(map, "by_type");
    if (byType.is_object()) {
        for (const auto &[key, count] : byType.items()) {
            if (const auto id = integerKey(key))
                c.byType[*id] = asInt(count);
        }
    }
    const Json &bySlug = field(map, "by_slug");
    if (bySlug.is_object()) {
        for (const auto &[key, count] : bySlug.items())
            c.bySlug[QString::fromStdString(key)] = asInt(count);
    }
    return c;
}

} // namespace pv
