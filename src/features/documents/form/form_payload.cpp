// The body that creates or updates the document on the server.
#include "features/documents/form/document_form_controller.h"
#include "features/documents/form/form_text_rules.h"

#include "core/api/api_exception.h"
#include "core/i18n/pv_i18n.h"
#include "core/json/json_helpers.h"
#include "data/models/json_writers.h"
#include "features/common/documents/doc_formats.h"
#include "features/documents/document_type_meta.h"
#include "features/documents/form/ogm.h"

namespace pv::documents {

namespace {

Json dayOrNull(const std::optional<QDateTime> &value)
{
    return value ? Json(apiDate(value->date()).toStdString()) : Json(nullptr);
}

std::string textOf(const FormTextField &field)
{
    return field.text().trimmed().toStdString();
}

} // namespace

bool DocumentFormController::showsInvoicePeriod() const
{
    const qint64 id = type.id();
    return id == 2 || id == 5 || id == 7;
}

bool DocumentFormController::showsCustomerOrderRef() const
{
    const qint64 id = type.id();
    return id == 2 || id == 4 || id == 5;
}

bool DocumentFormController::showsVehicle() const
{
    return type.id() == 7 && refs.isVehicleCategory(purchaseCategoryId);
}

bool DocumentFormController::showsRecipientTags() const
{
    return type.id() != 7 && deliveryOptionsAvailable != false;
}

bool DocumentFormController::currencyLocked() const
{
    return type.id() != 7;
}

std::optional<QString> DocumentFormController::vatRegimeConflict() const
{
    if (!partyVatBlocked() || !isBlockedVatReason(vatReasonId))
        return std::nullopt;
    const auto p = party();
    return pv::tr(QStringLiteral("Ce client est {regime} : l'autoliquidation et l'exonération intracommunautaire "
                                 "ne sont pas applicables. Appliquez la TVA."),
                  {{QStringLiteral("regime"), vatRegimeLabel(p ? p->vatRegime : std::nullopt).toLower()}});
}

Json DocumentFormController::_deliveryPayload() const
{
    Json map = Json::object();
    if (!documentId) {
        if (languageId)
            map["language_id"] = *languageId;
        if (bankAccountId)
            map["bank_account_id"] = *bankAccountId;
        if (showsRecipientTags() && !extraRecipients.isEmpty())
            map["additional_recipients"] = jsonStringList(extraRecipients);
        return map;
    }
    if (languageId != _loadedLanguageId)
        map["language_id"] = languageId == shopLanguageId() ? Json(nullptr) : jsonOrNull(languageId);
    if (bankAccountId != _loadedBankAccountId)
        map["bank_account_id"] = bankAccountId == _defaultBankAccountId() ? Json(nullptr) : jsonOrNull(bankAccountId);
    bool recipientsChanged = extraRecipients.size() != _loadedRecipients.size();
    for (const QString &r : extraRecipients)
        if (!_loadedRecipients.contains(r))
            recipientsChanged = true;
    const bool available = deliveryOptionsAvailable != false;
    if (type.id() != 7 && available && (recipientsChanged || _recipientMigrated))
        map["additional_recipients"] = jsonStringList(extraRecipients);
    if (type.expectsCustomer() && available && _recipientMigrated)
        map["recipient_email"] = "";
    return map;
}

Json DocumentFormController::payload() const
{
    if (const auto conflict = vatRegimeConflict())
        throw ApiException(422, *conflict, QStringLiteral("vat_regime"));
    QList<const LineDraft *> sent;
    for (const LineDraft *line : lines)
        if (line->kind != LineKind::product || !line->isBlank())
            sent << line;
    // A typed number that does not read must never go out as 0.
    for (const LineDraft *line : sent)
        if (line->kind == LineKind::product
            && (LineDraft::unreadable(line->quantity) || LineDraft::unreadable(line->unitPrice)
                || LineDraft::unreadable(line->discount)))
            throw ApiException(422, pv::tr(QStringLiteral("Nombre illisible.")), QStringLiteral("invalid_number"));
    const bool zero = zeroVatRegime();
    const qint64 id = type.id();

    Json body = Json::object();
    body["document_type_id"] = documentTypeId.value_or(id);
    body[id == 7 ? "supplier_id" : "customer_id"] = jsonOrNull(partyId);
    body["date"] = apiDate(date.date()).toStdString();
    body["due_date"] = dayOrNull(dueDate);
    if (showsInvoicePeriod()) {
        body["invoice_period_start"] = dayOrNull(invoicePeriodStart);
        body["invoice_period_end"] = dayOrNull(invoicePeriodEnd);
        body["invoice_period_code"] =
            !invoicePeriodStart && !invoicePeriodEnd ? Json(nullptr) : jsonOrNull(invoicePeriodCode);
    }
    if (showsCustomerOrderRef())
        body["customer_order_reference"] = textOf(customerOrderReference);
    body["notes"] = textOf(notes);
    body["object"] = textOf(object);
    body["internal_note"] = textOf(internalNote);
    if (conditionsKey)
        body[conditionsKey->toStdString()] = textOf(conditions);
    if (!number.isBlank())
        body["document_number"] = textOf(number);
    if (!currencyLocked()) {
        body["currency"] = currency.toStdString();
        body["original_currency"] = currency.toStdString();
        if (currency != QLatin1String("EUR")) {
            const double rate = parseDecimal(exchangeRate.text());
            if (rate > 0)
                body["exchange_rate"] = rate;
            if (exchangeRateDate)
                body["exchange_rate_date"] = apiDate(exchangeRateDate->date()).toStdString();
        }
    }
    if (id == 7 && communicationEdit.text() != _loadedCommunication)
        body["communication"] = Ogm::wire(communicationEdit.text()).toStdString();
    const Json deliveryKeys = _deliveryPayload();
    for (const auto &[key, value] : deliveryKeys.items())
        body[key] = value;
    if (templateId)
        body["document_template_id"] = *templateId;
    if (designTouched && id != 7)
        body["design_id"] = jsonOrNull(designId);
    body["vat_reason_id"] = jsonOrNull(vatReasonId);
    body["tax_included"] = !zero;
    if (zero && vatExemptionArticleId)
        body["vat_exemption_article_id"] = *vatExemptionArticleId;
    if (zero && !vatExemptionMention.isBlank())
        body["vat_exemption_mention"] = textOf(vatExemptionMention);
    if (id == 7) {
        const bool vehicle = showsVehicle();
        body["purchase_category_id"] = jsonOrNull(purchaseCategoryId);
        body["vehicle_id"] = vehicle ? jsonOrNull(vehicleId) : Json(nullptr);
        body["in_route_sheet"] = vehicle && inRouteSheet;
        const double distance = parseDecimal(distanceKm.text());
        body["distance_km"] = vehicle && inRouteSheet && distance > 0 ? Json(distance) : Json(nullptr);
    }
    if (id == 5)
        body["parent_document_id"] = jsonOrNull(parentDocumentId);
    if (id == 2) {
        body["is_recurring"] = isRecurring;
        if (isRecurring) {
            body["recurring_day_of_month"] = recurringDayOfMonth;
            body["recurring_frequency"] = recurringFrequency.toStdString();
            body["recurring_end_date"] = dayOrNull(recurringEndDate);
        }
    }
    Json sentLines = Json::array();
    for (const LineDraft *line : sent)
        sentLines.push_back(line->toJson());
    body["lines"] = std::move(sentLines);
    if (id == 7)
        body["document_kind"] = creditNote ? "credit_note" : "invoice";
    return body;
}

} // namespace pv::documents
