#include "data/models/integration_setup/accounting_integration.h"

#include "core/json/json_helpers.h"
#include "data/models/optional_readers.h"
#include "data/models/json_writers.h"

namespace pv {

namespace {

// A nested record only when the value is a map.
template <typename Record>
std::optional<Record> recordOfMap(const Json &value)
{
    if (!value.is_object())
        return std::nullopt;
    return Record::fromJson(value);
}

// Each element's text form, a null element giving the empty text; none unless a list.
QStringList itemTexts(const Json &value)
{
    QStringList texts;
    if (value.is_array()) {
        for (const Json &item : value)
            texts.append(asText(item));
    }
    return texts;
}

} // namespace

AccountingDocumentBrief AccountingDocumentBrief::fromJson(const Json &json)
{
    AccountingDocumentBrief d;
    d.id = asInt(field(json, "id"));
    d.number = asTextOrNull(field(json, "number"));
    d.type = asTextOrNull(field(json, "type"));
    d.amount = asDoubleOrNull(field(json, "amount"));
    d.previewUrl = asTextOrNull(field(json, "preview_url"));
    return d;
}

AccountingPartyBrief AccountingPartyBrief::fromJson(const Json &json)
{
    AccountingPartyBrief p;
    p.id = asIntOrNull(field(json, "id"));
    p.name = asText(field(json, "name"));
    p.logoUrl = asTextOrNull(field(json, "logo_url"));
    p.url = asTextOrNull(field(json, "url"));
    return p;
}

AccountingDuplicate AccountingDuplicate::fromJson(const Json &json)
{
    AccountingDuplicate d;
    d.id = asInt(field(json, "id"));
    d.documentId = asIntOrNull(field(json, "document_id"));
    d.status = asTextOrNull(field(json, "status"));
    d.existingLabel = asTextOrNull(field(json, "existing_label"));
    d.existingRef = asTextOrNull(field(json, "existing_ref"));
    d.reasonLabels = itemTexts(field(json, "reason_labels"));
    d.message = asTextOrNull(field(json, "message"));
    d.note = asTextOrNull(field(json, "note"));
    d.document = recordOfMap<AccountingDocumentBrief>(field(json, "document"));
    d.party = recordOfMap<AccountingPartyBrief>(field(json, "party"));
    return d;
}

AccountingConnectorEntry AccountingConnectorEntry::fromJson(const Json &json)
{
    AccountingConnectorEntry e;
    e.documentId = asIntOrNull(field(json, "document_id"));
    e.number = asTextOrNull(field(json, "number"));
    e.date = asTextOrNull(field(json, "date"));
    e.amount = asDoubleOrNull(field(json, "amount")).value_or(0);
    e.remoteNumber = asTextOrNull(field(json, "remote_number"));
    e.party = recordOfMap<AccountingPartyBrief>(field(json, "party"));
    e.document = recordOfMap<AccountingDocumentBrief>(field(json, "document"));
    e.journal = asTextOrNull(field(json, "journal"));
    e.status = asTextOrNull(field(json, "status"));
    e.error = asTextOrNull(field(json, "error"));
    return e;
}

AccountingImportItem AccountingImportItem::fromJson(const Json &json)
{
    AccountingImportItem i;
    i.label = asText(field(json, "label"));
    i.kind = asTextOrNull(field(json, "kind"));
    i.status = asTextOrNull(field(json, "status"));
    i.documentId = asIntOrNull(field(json, "document_id"));
    i.number = asTextOrNull(field(json, "number"));
    i.piece = asTextOrNull(field(json, "piece"));
    i.realNumber = asTextOrNull(field(json, "real_number"));
    i.file = asTextOrNull(field(json, "file"));
    i.amount = asDoubleOrNull(field(json, "amount"));
    i.date = asTextOrNull(field(json, "date"));
    i.party = recordOfMap<AccountingPartyBrief>(field(json, "party"));
    i.document = recordOfMap<AccountingDocumentBrief>(field(json, "document"));
    i.duplicate = recordOfMap<AccountingDuplicate>(field(json, "duplicate"));
    return i;
}

AccountingImportState AccountingImportState::fromJson(const Json &json)
{
    AccountingImportState s;
    s.supported = asBool(field(json, "supported"));
    s.kind = asTextOrNull(field(json, "kind"));
    s.at = asDateTime(field(json, "at"));
    s.from = asTextOrNull(field(json, "from"));
    s.to = asTextOrNull(field(json, "to"));
    s.kinds = itemTexts(field(json, "kinds"));
    s.scanned = asInt(field(json, "scanned"));
    s.candidates = asInt(field(json, "candidates"));
    s.imported = asInt(field(json, "imported"));
    s.toImport = asInt(field(json, "to_import"));
    s.existing = asInt(field(json, "existing"));
    s.noFile = asInt(field(json, "no_file"));
    s.items = recordsOfList(field(json, "items"), AccountingImportItem::fromJson);
    return s;
}

AccountingConnectorState AccountingConnectorState::fromJson(const Json &json)
{
    AccountingConnectorState s;
    s.configured = asBool(field(json, "configured"));
    s.connected = asBool(field(json, "connected"));
    s.authError = asTextOrNull(field(json, "auth_error"));
    s.user = asTextOrNull(field(json, "user"));
    s.folderName = asTextOrNull(field(json, "folder_name"));
    s.folderLabel = asTextOrNull(field(json, "folder_label"));
    s.realtime = asBool(field(json, "realtime"), true);
    s.connectedAt = asDateTime(field(json, "connected_at"));
    s.lastRunAt = asDateTime(field(json, "last_run_at"));
    s.booked = asInt(field(json, "booked"));
    s.sent24h = asInt(field(json, "sent_24h"));
    s.connectUrl = asTextOrNull(field(json, "connect_url"));
    s.history = recordsOfList(field(json, "history"), AccountingConnectorEntry::fromJson);
    s.canCredentials = asBool(field(json, "can_credentials"));
    s.sendToAccountant = asBool(field(json, "send_to_accountant"), true);
    s.preferUbl = asBool(field(json, "prefer_ubl"));
    s.importState = recordOfMap<AccountingImportState>(field(json, "import"));
    s.duplicates = recordsOfList(field(json, "duplicates"), AccountingDuplicate::fromJson);
    s.duplicatesBlocked = asInt(field(json, "duplicates_blocked"));
    return s;
}

AccountingTimeClockState AccountingTimeClockState::fromJson(const Json &json)
{
    AccountingTimeClockState s;
    s.enabled = asBool(field(json, "enabled"));
    s.devicesCount = asInt(field(json, "devices_count"));
    s.employeesCount = asInt(field(json, "employees_count"));
    s.linkedCount = asInt(field(json, "linked_count"));
    s.presentNow = asInt(field(json, "present_now"));
    s.late = asInt(field(json, "late"));
    s.missingOut = asInt(field(json, "missing_out"));
    s.anomalies = asInt(field(json, "anomalies"));
    s.pendingLeaves = asInt(field(json, "pending_leaves"));
    s.lastEventAt = asDateTime(field(json, "last_event_at"));
    s.present = recordsOfList(field(json, "present"), TimeClockPresent::fromJson);
    s.manageUrl = asTextOrNull(field(json, "manage_url"));
    s.integrationUrl = asTextOrNull(field(json, "integration_url"));
    return s;
}

AccountingIntegrationConfig AccountingIntegrationConfig::fromJson(const Json &json)
{
    AccountingIntegrationConfig c;
    c.rules = asMapList(field(json, "rules"));
    c.emailCc = asTextOrNull(field(json, "email_cc"));
    c.includeXml = asBool(field(json, "include_xml"));
    c.autoSendEnabled = asBool(field(json, "auto_send_enabled"));
    c.autoSendDays = asInt(field(json, "auto_send_days"));
    c.frequency = asTextOrNull(field(json, "frequency"));
    c.sendHour = asIntOrNull(field(json, "send_hour"));
    c.raw = rawMap(json);
    return c;
}

Json AccountingIntegrationConfig::toJson() const
{
    Json j = Json::object();
    j["rules"] = rules;
    j["email_cc"] = jsonOrNull(emailCc);
    j["include_xml"] = includeXml;
    j["auto_send_enabled"] = autoSendEnabled;
    j["auto_send_days"] = autoSendDays;
    j["frequency"] = jsonOrNull(frequency);
    j["send_hour"] = jsonOrNull(sendHour);
    return j;
}

AccountingIntegration AccountingIntegration::fromJson(const Json &json, std::optional<qint64> defaultId)
{
    const Json &stats = field(json, "stats");
    AccountingIntegration i;
    i.id = asInt(field(json, "id"));
    i.slug = asText(field(json, "slug"));
    i.name = asText(field(json, "name"));
    i.imageUrl = asTextOrNull(field(json, "image_url"));
    i.kind = asTextOrNull(field(json, "kind"));
    i.connector = recordOfMap<AccountingConnectorState>(field(json, "connector"));
    i.hr = recordOfMap<AccountingTimeClockState>(field(json, "hr"));
    i.webUrl = asTextOrNull(field(json, "web_url"));
    i.documentTypes = asMapList(field(json, "document_types"));
    i.config = AccountingIntegrationConfig::fromJson(asMap(field(json, "config")));
    i.sent = asInt(field(stats, "sent"));
    i.failed = asInt(field(stats, "failed"));
    i.pending = asInt(field(stats, "pending"));
    i.lastSentAt = asDateTime(field(stats, "last_sent_at"));
    i.isDefault = asBool(field(json, "is_default")) || (defaultId && *defaultId == i.id);
    return i;
}

Json AccountingIntegration::toJson() const
{
    Json stats = Json::object();
    stats["sent"] = sent;
    stats["failed"] = failed;
    stats["pending"] = pending;
    stats["last_sent_at"] = isoOrNull(lastSentAt);
    Json j = Json::object();
    j["id"] = id;
    j["slug"] = jsonText(slug);
    j["name"] = jsonText(name);
    j["image_url"] = jsonOrNull(imageUrl);
    j["kind"] = jsonOrNull(kind);
    j["web_url"] = jsonOrNull(webUrl);
    j["document_types"] = documentTypes;
    j["config"] = config.toJson();
    j["stats"] = std::move(stats);
    j["is_default"] = isDefault;
    return j;
}

} // namespace pv
