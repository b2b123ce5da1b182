#include "data/models/parties/party_detail.h"

#include "core/i18n/pv_i18n.h"
#include "data/models/json_writers.h"

#include <algorithm>

namespace pv {

PartyStats PartyStats::fromJson(const Json &map)
{
    PartyStats s;
    s.totalSpent = asDouble(field(map, "total_spent"));
    s.averageBasket = asDouble(field(map, "average_basket"));
    s.purchasesCount = asInt(field(map, "purchases_count"));
    s.totalUnpaid = asDouble(field(map, "total_unpaid"));
    s.lastPurchaseDate = asDateTime(field(map, "last_purchase_date"));
    return s;
}

Json PartyStats::toJson() const
{
    Json j = Json::object();
    j["total_spent"] = totalSpent;
    j["average_basket"] = averageBasket;
    j["purchases_count"] = purchasesCount;
    j["total_unpaid"] = totalUnpaid;
    j["last_purchase_date"] = isoOrNull(lastPurchaseDate);
    return j;
}

PartyDocument PartyDocument::fromJson(const Json &map)
{
    PartyDocument d;
    d.id = asInt(field(map, "id"));
    d.documentNumber = asText(field(map, "document_number"));
    d.date = asDateTime(field(map, "date"));
    d.dueDate = asDateTime(field(map, "due_date"));
    d.total = asDouble(field(map, "total"));
    d.remaining = asDouble(field(map, "remaining"));
    d.status = asText(field(map, "status"));
    d.statusColor = asTextOrNull(field(map, "status_color"));
    d.statusSlug = asTextOrNull(field(map, "status_slug"));
    d.statusLabel = asTextOrNull(field(map, "status_label"));
    d.statusBackground = asTextOrNull(field(map, "status_background"));
    d.typeName = asTextOrNull(field(map, "type_name"));
    d.typeSlug = asTextOrNull(field(map, "type_slug"));
    d.typeId = asIntOrNull(field(map, "type_id"));
    d.shareUrl = asTextOrNull(firstOf(map, {"share_url", "download_url"}));
    d.peppolInvoiceId = asIntOrNull(field(map, "peppol_invoice_id"));
    return d;
}

Json PartyDocument::toJson() const
{
    Json j = Json::object();
    j["id"] = id;
    j["document_number"] = jsonText(documentNumber);
    j["date"] = isoOrNull(date);
    j["due_date"] = isoOrNull(dueDate);
    j["total"] = total;
    j["remaining"] = remaining;
    j["status"] = jsonText(status);
    j["status_color"] = jsonOrNull(statusColor);
    j["status_slug"] = jsonOrNull(statusSlug);
    j["status_label"] = jsonOrNull(statusLabel);
    j["status_background"] = jsonOrNull(statusBackground);
    j["type_name"] = jsonOrNull(typeName);
    j["type_slug"] = jsonOrNull(typeSlug);
    j["type_id"] = jsonOrNull(typeId);
    j["share_url"] = jsonOrNull(shareUrl);
    j["peppol_invoice_id"] = jsonOrNull(peppolInvoiceId);
    return j;
}

bool PartyCommunication::isEmail() const
{
    return kind == QStringLiteral("email") || kind == QStringLiteral("reminder");
}

QString PartyCommunication::kindLabel() const
{
    if (kind == QStringLiteral("reminder"))
        return pv::tr("Relance");
    if (kind == QStringLiteral("sms"))
        return pv::tr("SMS");
    if (kind == QStringLiteral("peppol"))
        return pv::tr("Peppol");
    if (kind == QStringLiteral("note"))
        return pv::tr("Note interne");
    if (kind == QStringLiteral("call"))
        return pv::tr("Appel");
    return direction == QStringLiteral("in") ? pv::tr("E-mail reçu") : pv::tr("E-mail envoyé");
}

std::optional<QString> PartyCommunication::openQualityLabel(const std::optional<QString> &quality)
{
    if (quality == QStringLiteral("confirmed"))
        return pv::tr("Ouverture confirmée");
    if (quality == QStringLiteral("probable"))
        return pv::tr("Ouverture probable");
    if (quality == QStringLiteral("auto"))
        return pv::tr("Ouverture automatique (aperçu)");
    return std::nullopt;
}

PartyCommunication PartyCommunication::fromJson(const Json &map)
{
    PartyCommunication c;
    c.id = asInt(field(map, "id"));
    c.kind = asText(field(map, "kind"), QStringLiteral("email"));
    c.direction = asText(field(map, "direction"), QStringLiteral("out"));
    c.title = asText(field(map, "title"));
    c.preview = asTextOrNull(field(map, "preview"));
    c.to = asTextOrNull(field(map, "to"));
    c.status = asText(field(map, "status"));
    c.sentAt = asDateTime(field(map, "sent_at"));
    c.deliveredAt = asDateTime(field(map, "delivered_at"));
    c.openedAt = asDateTime(field(map, "opened_at"));
    c.openQuality = asTextOrNull(field(map, "open_quality"));
    c.hasDetail = asBool(field(map, "has_detail"), true);
    c.documentId = asIntOrNull(field(map, "document_id"));
    c.documentNumber = asTextOrNull(field(map, "document_number"));
    c.documentTypeId = asIntOrNull(field(map, "document_type_id"));
    return c;
}

PartyCommunication PartyCommunication::fromEmailLog(const Json &map)
{
    PartyCommunication c;
    c.id = asInt(field(map, "id"));
    c.kind = asText(field(map, "email_type")) == QStringLiteral("reminder") ? QStringLiteral("reminder")
                                                                          : QStringLiteral("email");
    c.title = asText(field(map, "subject"));
    c.to = asTextOrNull(field(map, "recipient_email"));
    c.status = asText(field(map, "status"), QStringLiteral("sent"));
    c.sentAt = asDateTime(field(map, "sent_at"));
    if (!c.sentAt)
        c.sentAt = asDateTime(field(map, "created_at"));
    c.deliveredAt = asDateTime(field(map, "delivered_at"));
    c.openedAt = asDateTime(field(map, "opened_at"));
    c.openQuality = asTextOrNull(field(map, "open_quality"));
    c.documentId = asIntOrNull(field(map, "document_id"));
    c.documentNumber = asTextOrNull(field(map, "document_number"));
    return c;
}

PartyCommunication PartyCommunication::fromSmsLog(const Json &map)
{
    PartyCommunication c;
    c.id = asInt(field(map, "id"));
    c.kind = QStringLiteral("sms");
    c.title = asText(field(map, "message"));
    c.preview = asTextOrNull(field(map, "message"));
    c.to = asTextOrNull(field(map, "recipient"));
    c.status = asText(field(map, "status"), QStringLiteral("sent"));
    c.sentAt = asDateTime(field(map, "sent_at"));
    if (!c.sentAt)
        c.sentAt = asDateTime(field(map, "created_at"));
    c.deliveredAt = asDateTime(field(map, "delivered_at"));
    c.documentId = asIntOrNull(field(map, "document_id"));
    c.documentNumber = asTextOrNull(field(map, "document_number"));
    return c;
}

Json PartyCommunication::toJson() const
{
    Json j = Json::object();
    j["id"] = id;
    j["kind"] = jsonText(kind);
    j["direction"] = jsonText(direction);
    j["title"] = jsonText(title);
    j["preview"] = jsonOrNull(preview);
    j["to"] = jsonOrNull(to);
    j["status"] = jsonText(status);
    j["sent_at"] = isoOrNull(sentAt);
    j["delivered_at"] = isoOrNull(deliveredAt);
    j["opened_at"] = isoOrNull(openedAt);
    j["open_quality"] = jsonOrNull(openQuality);
    j["has_detail"] = hasDetail;
    j["document_id"] = jsonOrNull(documentId);
    j["document_number"] = jsonOrNull(documentNumber);
    j["document_type_id"] = jsonOrNull(documentTypeId);
    return j;
}

PartyAttachment PartyAttachment::fromJson(const Json &map)
{
    PartyAttachment a;
    a.name = asText(field(map, "name"));
    a.url = asTextOrNull(field(map, "url"));
    a.mime = asTextOrNull(field(map, "mime"));
    return a;
}

PartyCommunicationDetail PartyCommunicationDetail::fromJson(const Json &map)
{
    PartyCommunicationDetail d;
    d.id = asInt(field(map, "id"));
    d.subject = asTextOrNull(field(map, "subject"));
    d.to = asTextOrNull(field(map, "to"));
    d.status = asText(field(map, "status"));
    d.statusLabel = asTextOrNull(field(map, "status_label"));
    d.error = asTextOrNull(field(map, "error"));
    d.sentAt = asDateTime(field(map, "sent_at"));
    d.deliveredAt = asDateTime(field(map, "delivered_at"));
    d.openedAt = asDateTime(field(map, "opened_at"));
    d.openQuality = asTextOrNull(field(map, "open_quality"));
    d.bodyHtml = asTextOrNull(field(map, "body_html"));
    d.bodyText = asTextOrNull(field(map, "body_text"));
    d.attachments = mapList(field(map, "attachments"), PartyAttachment::fromJson);
    d.documentId = asIntOrNull(field(map, "document_id"));
    d.documentNumber = asTextOrNull(field(map, "document_number"));
    return d;
}

PartyDetail PartyDetail::fromJson(const Json &map)
{
    PartyDetail d;
    d.stats = PartyStats::fromJson(field(map, "stats"));
    d.documents = mapList(field(map, "documents"), PartyDocument::fromJson);
    d.emails = asMapList(field(map, "emails"));
    d.smsLogs = asMapList(field(map, "sms_logs"));
    const Json &communications = field(map, "communications");
    if (communications.is_array()) {
        d.communications = mapList(communications, PartyCommunication::fromJson);
    } else {
        for (const Json &row : d.emails)
            d.communications.append(PartyCommunication::fromEmailLog(row));
        for (const Json &row : d.smsLogs)
            d.communications.append(PartyCommunication::fromSmsLog(row));
        // Newest first; undated messages last.
        std::stable_sort(d.communications.begin(), d.communications.end(),
                         [](const PartyCommunication &a, const PartyCommunication &b) {
                             if (!a.sentAt || !b.sentAt)
                                 return a.sentAt.has_value() && !b.sentAt.has_value();
                             return *a.sentAt > *b.sentAt;
                         });
    }
    d.spendingSeries = asDoubleSeries(field(map, "spending_series"));
    d.shopAddress = asTextOrNull(field(map, "shop_address"));
    return d;
}

Json PartyDetail::toJson() const
{
    Json series = Json::object();
    for (const auto &[month, amount] : spendingSeries)
        series[month.toStdString()] = amount;

    Json j = Json::object();
    j["stats"] = stats.toJson();
    j["documents"] = jsonList(documents);
    j["emails"] = emails;
    j["sms_logs"] = smsLogs;
    j["communications"] = jsonList(communications);
    j["spending_series"] = series;
    j["shop_address"] = jsonOrNull(shopAddress);
    return j;
}

CustomerNote CustomerNote::fromJson(const Json &map)
{
    CustomerNote n;
    n.id = asInt(field(map, "id"));
    n.customerId = asIntOrNull(field(map, "customer_id"));
    n.body = asText(firstOf(map, {"body", "content", "note"}));
    n.source = asTextOrNull(field(map, "source"));
    n.author = asTextOrNull(firstOf(map, {"author", "user_name"}));
    n.createdAt = asDateTime(field(map, "created_at"));
    return n;
}

Json CustomerNote::toJson() const
{
    Json j = Json::object();
    j["id"] = id;
    j["customer_id"] = jsonOrNull(customerId);
    j["body"] = jsonText(body);
    j["source"] = jsonOrNull(source);
    j["author"] = jsonOrNull(author);
    j["created_at"] = isoOrNull(createdAt);
    return j;
}

} // namespace pv
