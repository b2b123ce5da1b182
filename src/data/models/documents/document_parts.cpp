#include "data/models/documents/document_parts.h"

#include "data/models/documents/iso_date_reader.h"
#include "core/json/json_helpers.h"
#include "data/models/json_writers.h"

namespace pv {

namespace {

Json utcIsoOrNull(const std::optional<QDateTime> &dateTime)
{
    if (!dateTime || !dateTime->isValid())
        return Json();
    return isoDateTime(dateTime->toUTC()).toStdString();
}

} // namespace

const DocumentFiles &DocumentFiles::empty()
{
    static const DocumentFiles files;
    return files;
}

DocumentFiles DocumentFiles::fromJson(const Json &map)
{
    DocumentFiles f;
    f.hasOriginal = asBool(field(map, "has_original"));
    f.originalUrl = asTextOrNull(field(map, "original_url"));
    f.viewUrl = asTextOrNull(field(map, "view_url"));
    f.raw = rawMap(map);
    return f;
}

Json DocumentFiles::toJson() const
{
    Json j = Json::object();
    j["has_original"] = hasOriginal;
    j["original_url"] = jsonOrNull(originalUrl);
    j["view_url"] = jsonOrNull(viewUrl);
    return j;
}

const DocumentActivity &DocumentActivity::empty()
{
    static const DocumentActivity activity;
    return activity;
}

DocumentActivity DocumentActivity::fromJson(const Json &map)
{
    DocumentActivity a;
    a.emailSent = asBool(field(map, "email_sent"));
    a.emailOpened = asBool(field(map, "email_opened"));
    a.emailCount = asInt(field(map, "email_count"));
    a.peppolSent = asBool(field(map, "peppol_sent"));
    a.reminderCount = asInt(field(map, "reminder_count"));
    a.emailSentCount = asInt(field(map, "email_sent_count"));
    a.emailDelivered = asBool(field(map, "email_delivered"));
    a.lastEmailSentAt = isoOnlyLocalDateTime(field(map, "last_email_sent_at"));
    a.lastEmailOpenedAt = isoOnlyLocalDateTime(field(map, "last_email_opened_at"));
    a.lastReminderAt = isoOnlyLocalDateTime(field(map, "last_reminder_at"));
    a.raw = rawMap(map);
    return a;
}

Json DocumentActivity::toJson() const
{
    Json j = Json::object();
    j["email_sent"] = emailSent;
    j["email_opened"] = emailOpened;
    j["email_count"] = emailCount;
    j["peppol_sent"] = peppolSent;
    j["reminder_count"] = reminderCount;
    j["email_sent_count"] = emailSentCount;
    j["email_delivered"] = emailDelivered;
    j["last_email_sent_at"] = utcIsoOrNull(lastEmailSentAt);
    j["last_email_opened_at"] = utcIsoOrNull(lastEmailOpenedAt);
    j["last_reminder_at"] = utcIsoOrNull(lastReminderAt);
    return j;
}

const DocumentDeliveryBadge &DocumentDeliveryBadge::empty()
{
    static const DocumentDeliveryBadge badge;
    return badge;
}

DocumentDeliveryBadge DocumentDeliveryBadge::fromJson(const std::optional<Json> &map)
{
    return map ? fromMap(*map) : DocumentDeliveryBadge();
}

DocumentDeliveryBadge DocumentDeliveryBadge::fromMap(const Json &map)
{
    DocumentDeliveryBadge b;
    b.hasDeliveries = asBool(field(map, "has_deliveries"));
    b.deliveryNotesCount = asInt(field(map, "delivery_notes_count"));
    b.cancelled = asBool(field(map, "cancelled"));
    b.invoiced = asBool(field(map, "invoiced"));
    b.invoice = DeliveryDocRef::fromJsonOrNull(field(map, "invoice"));
    b.stockFromDelivery = asBool(field(map, "stock_from_delivery"));
    b.present = true;
    return b;
}

Json DocumentDeliveryBadge::toJson() const
{
    Json j = Json::object();
    j["has_deliveries"] = hasDeliveries;
    j["delivery_notes_count"] = deliveryNotesCount;
    j["cancelled"] = cancelled;
    j["invoiced"] = invoiced;
    j["invoice"] = invoice ? invoice->toJson() : Json();
    j["stock_from_delivery"] = stockFromDelivery;
    return j;
}

bool documentNeedsReview(const Json &raw)
{
    if (raw.is_object() && raw.contains("needs_review"))
        return asBool(field(raw, "needs_review"));
    return asIntOrNull(field(raw, "is_check")) == 0;
}

} // namespace pv
