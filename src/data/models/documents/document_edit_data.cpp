#include "data/models/documents/document_edit_data.h"

#include "core/json/json_helpers.h"
#include "data/models/json_writers.h"

namespace pv {

DeliveryEmail DeliveryEmail::fromJson(const Json &map)
{
    DeliveryEmail e;
    e.email = asText(field(map, "email")).trimmed();
    e.isDefault = asBool(field(map, "is_default"));
    e.isBilling = asBool(field(map, "is_billing"));
    return e;
}

DeliveryBankAccount DeliveryBankAccount::fromJson(const Json &map)
{
    DeliveryBankAccount b;
    b.id = asInt(field(map, "id"));
    b.bankName = asTextOrNull(field(map, "bank_name"));
    b.ibanMasked = asTextOrNull(field(map, "iban_masked"));
    b.isDefault = asBool(field(map, "is_default"));
    return b;
}

DeliveryLanguage DeliveryLanguage::fromJson(const Json &map)
{
    DeliveryLanguage l;
    l.id = asInt(field(map, "id"));
    l.code = asText(field(map, "code"));
    l.name = asText(field(map, "name"));
    l.isDefault = asBool(field(map, "is_default"));
    return l;
}

std::optional<qint64> DocumentDeliveryOptions::shopLanguageId() const
{
    for (const DeliveryLanguage &language : languages) {
        if (language.isDefault)
            return language.id;
    }
    return std::nullopt;
}

std::optional<QString> DocumentDeliveryOptions::billingEmail() const
{
    for (const DeliveryEmail &e : emails) {
        if (e.isBilling)
            return e.email;
    }
    for (const DeliveryEmail &e : emails) {
        if (e.isDefault)
            return e.email;
    }
    return std::nullopt;
}

DocumentDeliveryOptions DocumentDeliveryOptions::fromDefaults(const Json &payload)
{
    return parse(asMap(field(payload, "defaults")), asMap(field(payload, "delivery_options")));
}

std::optional<DocumentDeliveryOptions> DocumentDeliveryOptions::fromEdit(const Json &payload)
{
    if (!payload.is_object() || (!payload.contains("delivery_options") && !payload.contains("recipient_email")))
        return std::nullopt;
    return parse(payload, asMap(field(payload, "delivery_options")));
}

DocumentDeliveryOptions DocumentDeliveryOptions::parse(const Json &values, const Json &options)
{
    DocumentDeliveryOptions o;
    const Json &recipients = field(values, "additional_recipients");
    if (recipients.is_array()) {
        for (const Json &item : recipients) {
            const QString address = asText(item).trimmed().toLower();
            if (!address.isEmpty())
                o.additionalRecipients.append(address);
        }
    }
    o.languageId = asIntOrNull(field(values, "language_id"));
    const QString recipient = asText(field(values, "recipient_email")).trimmed();
    if (!recipient.isEmpty())
        o.recipientEmail = recipient;
    o.bankAccountId = asIntOrNull(field(values, "bank_account_id"));
    o.recipientEmailSource = asTextOrNull(field(values, "recipient_email_source"));
    o.languages = mapList(field(options, "languages"), DeliveryLanguage::fromJson);
    o.bankAccounts = mapList(field(options, "bank_accounts"), DeliveryBankAccount::fromJson);
    for (const DeliveryEmail &e : mapList(field(options, "emails"), DeliveryEmail::fromJson)) {
        if (!e.email.isEmpty())
            o.emails.append(e);
    }
    return o;
}

qint64 DocumentEditData::id() const
{
    return asInt(field(document, "id"));
}

std::optional<qint64> DocumentEditData::customerId() const
{
    return asIntOrNull(field(document, "customer_id"));
}

std::optional<qint64> DocumentEditData::supplierId() const
{
    return asIntOrNull(field(document, "supplier_id"));
}

std::optional<QDateTime> DocumentEditData::date() const
{
    return asDateTime(field(document, "date"));
}

std::optional<QDateTime> DocumentEditData::dueDate() const
{
    return asDateTime(field(document, "due_date"));
}

std::optional<DocumentDeliveryOptions> DocumentEditData::delivery() const
{
    const Json &data = field(raw, "data");
    return DocumentDeliveryOptions::fromEdit(data.is_object() ? data : raw.get());
}

DocumentEditData DocumentEditData::fromJson(const Json &answer)
{
    const Json &data = field(answer, "data");
    const Json &payload = data.is_object() ? data : answer;

    DocumentEditData e;
    e.document = asMapOrNull(field(payload, "document")).value_or(asMap(payload));
    e.lines = mapList(firstOf(payload, {"lines", "document_lines"}), DocumentLine::fromJson);
    e.products = asMapList(field(payload, "products"));
    e.customers = asMapList(firstOf(payload, {"clients", "customers"}));
    e.suppliers = asMapList(field(payload, "suppliers"));
    e.attributes = asMapList(field(payload, "attributes"));
    e.documentTypes = asMapList(field(payload, "document_types"));
    e.taxes = mapList(field(payload, "taxes"), Tax::fromJson);
    e.notes = asTextOrNull(field(payload, "notes"));
    e.raw = rawMap(answer);
    return e;
}

DocumentEditData DocumentEditData::fromDetail(const DocumentDetail &detail)
{
    DocumentEditData e;
    e.document = detail.raw;
    e.document["id"] = detail.id;
    e.document["document_number"] = jsonText(detail.documentNumber);
    e.document["document_type_id"] = jsonOrNull(detail.documentTypeId);
    e.document["customer_id"] = detail.customer ? Json(detail.customer->id) : field(detail.raw, "customer_id");
    e.document["supplier_id"] = detail.supplier ? Json(detail.supplier->id) : field(detail.raw, "supplier_id");
    e.lines = detail.lines;
    e.notes = detail.notes;
    e.raw = detail.raw;
    return e;
}

Json DocumentEditData::toJson() const
{
    Json j = Json::object();
    j["document"] = document;
    j["lines"] = jsonList(lines);
    j["products"] = products;
    j["clients"] = customers;
    j["suppliers"] = suppliers;
    j["attributes"] = attributes;
    j["document_types"] = documentTypes;
    j["taxes"] = jsonList(taxes);
    j["notes"] = jsonOrNull(notes);
    return j;
}

} // namespace pv
