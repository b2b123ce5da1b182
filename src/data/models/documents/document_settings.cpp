#include "data/models/documents/document_settings.h"

#include "core/json/json_helpers.h"
#include "data/models/json_writers.h"

namespace pv {

bool DocumentType::expectsSupplier() const
{
    if (partyKind == QStringLiteral("supplier"))
        return true;
    return isEntry;
}

DocumentType DocumentType::fromJson(const Json &map)
{
    DocumentType t;
    t.id = asInt(field(map, "id"));
    t.name = asText(field(map, "name"));
    t.description = asTextOrNull(field(map, "description"));
    t.prefix = asTextOrNull(field(map, "prefix"));
    t.slug = asText(field(map, "slug"));
    t.direction = asTextOrNull(field(map, "direction"));
    t.partyKind = asTextOrNull(field(map, "party_kind"));
    t.isEntry = asBool(field(map, "is_entry"));
    t.isExit = asBool(field(map, "is_exit"));
    t.isActive = asBool(field(map, "is_active"), true);
    t.documentsCount = asInt(field(map, "documents_count"));
    return t;
}

Json DocumentType::toJson() const
{
    Json j = Json::object();
    j["id"] = id;
    j["name"] = jsonText(name);
    j["description"] = jsonOrNull(description);
    j["prefix"] = jsonOrNull(prefix);
    j["slug"] = jsonText(slug);
    j["direction"] = jsonOrNull(direction);
    j["party_kind"] = jsonOrNull(partyKind);
    j["is_entry"] = isEntry;
    j["is_exit"] = isExit;
    j["is_active"] = isActive;
    j["documents_count"] = documentsCount;
    return j;
}

DocumentLineAttribute DocumentLineAttribute::fromJson(const Json &map)
{
    DocumentLineAttribute a;
    a.id = asInt(field(map, "id"));
    a.name = asText(field(map, "name"));
    a.abbreviation = asTextOrNull(field(map, "abbreviation"));
    a.description = asTextOrNull(field(map, "description"));
    return a;
}

Json DocumentLineAttribute::toJson() const
{
    Json j = Json::object();
    j["id"] = id;
    j["name"] = jsonText(name);
    j["abbreviation"] = jsonOrNull(abbreviation);
    j["description"] = jsonOrNull(description);
    return j;
}

DocumentTemplate DocumentTemplate::fromJson(const Json &map)
{
    DocumentTemplate t;
    t.id = asInt(field(map, "id"));
    t.name = asText(field(map, "name"));
    t.thumbnailUrl = asTextOrNull(field(map, "thumbnail_url"));
    t.previewPdfPath = asTextOrNull(field(map, "preview_pdf_path"));
    t.isSelected = asBool(field(map, "is_selected"));
    return t;
}

QList<DocumentTemplate> DocumentTemplate::listFromAnswer(const Json &answer)
{
    const std::optional<qint64> selectedId = asIntOrNull(field(answer, "selected_id"));
    QList<DocumentTemplate> templates;
    for (const Json &map : asMapList(firstOf(answer, {"templates", "data"}))) {
        DocumentTemplate t = fromJson(map);
        if (selectedId && t.id == *selectedId)
            t.isSelected = true;
        templates.append(t);
    }
    return templates;
}

Json DocumentTemplate::toJson() const
{
    Json j = Json::object();
    j["id"] = id;
    j["name"] = jsonText(name);
    j["thumbnail_url"] = jsonOrNull(thumbnailUrl);
    j["preview_pdf_path"] = jsonOrNull(previewPdfPath);
    j["is_selected"] = isSelected;
    return j;
}

DocumentSetting DocumentSetting::fromJson(const Json &map)
{
    DocumentSetting s;
    s.id = asInt(field(map, "id"));
    s.documentTypeId = asIntOrNull(field(map, "document_type_id"));
    s.documentTypeName = asText(field(map, "document_type_name"));
    s.prefix = asTextOrNull(field(map, "prefix"));
    s.isActive = asBool(field(map, "is_active"), true);
    s.qrcode = asBool(field(map, "qrcode"));
    s.emailNotification = asBool(field(map, "email_notification"));
    s.smsNotification = asBool(field(map, "sms_notification"));
    s.footerContent = asTextOrNull(field(map, "footer_content"));
    s.raw = rawMap(map);
    return s;
}

Json DocumentSetting::toJson() const
{
    Json j = Json::object();
    j["id"] = id;
    j["document_type_id"] = jsonOrNull(documentTypeId);
    j["document_type_name"] = jsonText(documentTypeName);
    j["prefix"] = jsonOrNull(prefix);
    j["is_active"] = isActive;
    j["qrcode"] = qrcode;
    j["email_notification"] = emailNotification;
    j["sms_notification"] = smsNotification;
    j["footer_content"] = jsonOrNull(footerContent);
    return j;
}

ReminderSettings ReminderSettings::fromJson(const Json &map)
{
    ReminderSettings r;
    r.autoSend = asBool(field(map, "auto_send"));
    r.autoFormalNotice = asBool(field(map, "auto_formal_notice"));
    r.smsNotification = asBool(field(map, "sms_notification"));
    r.delayBeforePoliteReminder = asInt(field(map, "delay_before_polite_reminder"));
    r.politeRepeatCount = asInt(field(map, "polite_repeat_count"));
    r.politeIntervalDays = asInt(field(map, "polite_interval_days"));
    r.raw = rawMap(map);
    return r;
}

Json ReminderSettings::toJson() const
{
    Json j = Json::object();
    j["auto_send"] = autoSend;
    j["auto_formal_notice"] = autoFormalNotice;
    j["sms_notification"] = smsNotification;
    j["delay_before_polite_reminder"] = delayBeforePoliteReminder;
    j["polite_repeat_count"] = politeRepeatCount;
    j["polite_interval_days"] = politeIntervalDays;
    return j;
}

DocumentSettingsBundle DocumentSettingsBundle::fromJson(const Json &map)
{
    DocumentSettingsBundle b;
    b.settings = mapList(firstOf(map, {"settings", "data"}), DocumentSetting::fromJson);
    b.reminder = ReminderSettings::fromJson(field(map, "reminder"));
    return b;
}

Json DocumentSettingsBundle::toJson() const
{
    Json j = Json::object();
    j["settings"] = jsonList(settings);
    j["reminder"] = reminder.toJson();
    return j;
}

ReminderTemplate ReminderTemplate::fromJson(const Json &map)
{
    ReminderTemplate t;
    t.type = asText(field(map, "type"));
    t.subject = asTextOrNull(field(map, "subject"));
    t.body = asText(firstOf(map, {"body", "message"}));
    return t;
}

Json ReminderTemplate::toJson() const
{
    Json j = Json::object();
    j["type"] = jsonText(type);
    j["subject"] = jsonOrNull(subject);
    j["body"] = jsonText(body);
    return j;
}

DocumentReminderData DocumentReminderData::fromJson(const Json &answer)
{
    const Json &data = field(answer, "data");
    const Json &map = data.is_object() ? data : answer;

    DocumentReminderData r;
    r.documentNumber = asText(field(map, "document_number"));
    r.customerName = asTextOrNull(field(map, "customer_name"));
    r.customerEmail = asTextOrNull(field(map, "customer_email"));
    r.customerPhone = asTextOrNull(field(map, "customer_phone"));
    r.total = asDouble(field(map, "total"));
    r.totalPaid = asDouble(field(map, "total_paid"));
    r.remaining = asDouble(field(map, "remaining"));
    r.daysOverdue = asInt(field(map, "days_overdue"));
    r.dueDate = asDateTime(field(map, "due_date"));
    r.reminderCount = asInt(field(map, "reminder_count"));
    r.smsEnabled = asBool(field(map, "sms_enabled"));
    r.templates = mapList(field(map, "templates"), ReminderTemplate::fromJson);
    r.smsTemplates = mapList(field(map, "sms_templates"), ReminderTemplate::fromJson);
    r.smsLocale = asTextOrNull(field(map, "sms_locale"));
    const Json &canSend = field(map, "sms_can_send");
    r.smsCanSend = canSend.is_null() ? true : asBool(canSend);
    r.smsBlockReason = asTextOrNull(field(map, "sms_block_reason"));
    return r;
}

Json DocumentReminderData::toJson() const
{
    Json j = Json::object();
    j["document_number"] = jsonText(documentNumber);
    j["customer_name"] = jsonOrNull(customerName);
    j["customer_email"] = jsonOrNull(customerEmail);
    j["customer_phone"] = jsonOrNull(customerPhone);
    j["total"] = total;
    j["total_paid"] = totalPaid;
    j["remaining"] = remaining;
    j["days_overdue"] = daysOverdue;
    j["due_date"] = isoOrNull(dueDate);
    j["reminder_count"] = reminderCount;
    j["sms_enabled"] = smsEnabled;
    j["templates"] = jsonList(templates);
    j["sms_templates"] = jsonList(smsTemplates);
    j["sms_locale"] = jsonOrNull(smsLocale);
    j["sms_can_send"] = smsCanSend;
    j["sms_block_reason"] = jsonOrNull(smsBlockReason);
    return j;
}

} // namespace pv
