// Filling the form from the edit data of an existing or duplicated document.
#include "features/documents/form/document_form_controller.h"

#include "core/async/detach.h"
#include "core/clock.h"
#include "core/i18n/pv_i18n.h"
#include "core/json/json_helpers.h"
#include "data/repositories/documents_repository.h"
#include "data/repositories/repositories.h"
#include "features/common/documents/doc_formats.h"
#include "features/documents/document_type_meta.h"
#include "features/documents/form/ogm.h"

namespace pv::documents {

namespace {

std::optional<QDateTime> localOf(const std::optional<QDateTime> &value)
{
    if (!value)
        return std::nullopt;
    return value->toLocalTime();
}

} // namespace

std::optional<int> DocumentFormController::_termFor(const QDateTime &issue, const std::optional<QDateTime> &due)
{
    if (!due)
        return std::nullopt;
    const qint64 days = issue.date().daysTo(due->date());
    for (int term : {0, 7, 8, 14, 15, 30, 45, 60, 90})
        if (days == term)
            return term;
    return std::nullopt;
}

QCoro::Task<DocumentEditData> DocumentFormController::_editDataOffline(Repositories *repos, qint64 id)
{
    // The offline gateway answers a document created offline from the device.
    const DocumentDetail detail = co_await repos->documents->show(id);
    DocumentEditData data = DocumentEditData::fromDetail(detail);
    if (data.document["document_type_id"].is_null())
        data.document["document_type_id"] = type.id();
    co_return data;
}

QCoro::Task<void> DocumentFormController::_copyNumber(QCoro::Task<QString> pending)
{
    QPointer<DocumentFormController> self(this);
    const QString text = co_await std::move(pending);
    if (!self || disposed)
        co_return;
    number.setText(text);
    _notify();
}

void DocumentFormController::_applyEdit(const DocumentEditData &edit, bool copy)
{
    const Json &doc = edit.document;
    const Json &answer = edit.raw.get();
    const Json &dataBlock = field(answer, "data");
    editMap = doc;
    const bool purchase = type.id() == 7;

    partyId = asIntOrNull(field(doc, purchase ? "supplier_id" : "customer_id"));
    if (partyId && !refs.party(partyId)) {
        PartyOption known;
        known.id = *partyId;
        const auto name = asTextOrNull(firstOf(doc, {"customer_name", "party_name", "company"}));
        known.name = name ? *name : QStringLiteral("Contact #") + QString::number(*partyId);
        refs.parties << known;
    }

    const QDateTime now = Clock::instance().now().toLocalTime();
    if (copy) {
        date = now;
        dueDate = QDateTime(now.date().addDays(30), now.time());
        paymentTermDays = 30;
        if (_repos)
            detach(_copyNumber(_nextNumber(_repos)), QStringLiteral("document copy number"));
    } else {
        date = localOf(asDateTime(field(doc, "date"))).value_or(now);
        invoicePeriodStart = localOf(asDateTime(field(doc, "invoice_period_start")));
        invoicePeriodEnd = localOf(asDateTime(field(doc, "invoice_period_end")));
        invoicePeriodCode = asTextOrNull(field(doc, "invoice_period_code"));
        customerOrderReference.setText(asText(field(doc, "customer_order_reference")));
        dueDate = localOf(asDateTime(field(doc, "due_date")));
        paymentTermDays = _termFor(date, dueDate);
        number.setText(asText(field(doc, "document_number")));
        communication.setText(asText(field(doc, "communication")));
        communicationEdit.setText(Ogm::fromWire(communication.text()));
        _loadedCommunication = communicationEdit.text();

        const qint64 status = asInt(field(doc, "status_id"), 1);
        const bool peppol = !field(doc, "peppol_invoice_id").is_null();
        const bool locked = !field(doc, "validated_at").is_null() || asBool(field(doc, "is_validated"))
                            || asBool(field(doc, "is_locked"));
        bool editable = status == 1 && !peppol && !locked;
        if (doc.is_object() && doc.contains("can_edit"))
            editable = asBool(field(doc, "can_edit"), true);
        readOnly = !editable;
        if (peppol)
            readOnlyReason = pv::tr(QStringLiteral("Ce document a été envoyé via Peppol : il ne peut plus être modifié."));
        else if (status == 2)
            readOnlyReason = pv::tr(QStringLiteral("Ce document a été envoyé : il ne peut plus être modifié."));
        else if (status == 3 || status == 4)
            readOnlyReason = pv::tr(QStringLiteral("Ce document a été payé : il ne peut plus être modifié."));
        else
            readOnlyReason = pv::tr(QStringLiteral("Ce document a été envoyé/validé : il ne peut plus être modifié."));
    }

    object.setText(asText(field(doc, "object")));
    if (dataBlock.is_object() && dataBlock.contains("notes"))
        notes.setText(asText(field(dataBlock, "notes")));
    else
        notes.setText(asText(firstOf(doc, {"notes", "special_note"})));
    internalNote.setText(asText(field(doc, "internal_note")));

    for (const char *key : {"conditions", "general_conditions", "terms"}) {
        if (!doc.is_object() || !doc.contains(key))
            continue;
        conditionsKey = QString::fromLatin1(key);
        const QString text = asText(field(doc, key));
        conditions.setText(text.contains(QLatin1Char('<')) ? conditionsPlainText(text) : text);
        break;
    }

    currency = asText(field(doc, "original_currency"));
    if (currency.isEmpty())
        currency = QStringLiteral("EUR");
    languageId = asIntOrNull(field(doc, "language_id"));
    templateId = asIntOrNull(firstOf(doc, {"document_template_id", "template_id"}));
    if (!templateId)
        templateId = refs.selectedTemplateId;

    const Json &designSource = dataBlock.is_object() ? dataBlock : answer;
    designId = asIntOrNull(field(designSource, "design_id"));
    if (!designId)
        designId = asIntOrNull(field(doc, "design_id"));
    designTouched = copy && designId.has_value();
    if (const auto options = asMapOrNull(field(designSource, "design_options")))
        _readDesignOptions(options);
    else if (const auto own = asMapOrNull(field(doc, "design_options")))
        _readDesignOptions(own);

    bankAccountId = asIntOrNull(firstOf(doc, {"bank_account_id", "shop_bank_account_id"}));

    const std::optional<DocumentDeliveryOptions> options = edit.delivery();
    if (options) {
        deliveryOptionsAvailable = true;
        delivery = options;
        if (options->languageId)
            languageId = options->languageId;
        if (options->bankAccountId)
            bankAccountId = options->bankAccountId;
        const bool fromDocument = options->recipientEmailSource == QStringLiteral("document");
        recipientEmail.setText(copy && !fromDocument ? QString() : options->recipientEmail.value_or(QString()));
        _deliveryPartyId = partyId;
    } else if (edit.id() > 0) {
        deliveryOptionsAvailable = false;
    }

    extraRecipients.clear();
    _recipientMigrated = false;
    bool appended = false;
    if (options) {
        extraRecipients = options->additionalRecipients;
        const QString own = options->recipientEmail.value_or(QString()).trimmed().toLower();
        const QString billing = options->billingEmail().value_or(QString()).toLower();
        if (options->recipientEmailSource == QStringLiteral("document") && !own.isEmpty() && own != billing
            && !extraRecipients.contains(own)) {
            extraRecipients << own;
            appended = true;
            _recipientMigrated = !copy;
        }
    }
    if (!copy) {
        _loadedLanguageId = languageId;
        _loadedBankAccountId = bankAccountId;
        _loadedRecipients = extraRecipients;
        if (_recipientMigrated && appended)
            _loadedRecipients.removeLast();
    }

    purchaseCategoryId = asIntOrNull(field(doc, "purchase_category_id"));
    parentDocumentId = asIntOrNull(field(doc, "parent_document_id"));
    vatReasonId = asIntOrNull(field(doc, "vat_reason_id"));
    vatExemptionArticleId = asIntOrNull(field(doc, "vat_exemption_article_id"));
    vatExemptionMention.setText(asText(field(doc, "vat_exemption_mention")));
    vehicleId = asIntOrNull(field(doc, "vehicle_id"));
    inRouteSheet = asBool(field(doc, "in_route_sheet"));
    const double distance = asDouble(field(doc, "distance_km"));
    distanceKm.setText(distance == 0 ? QString() : numToField(distance));
    const auto rate = asDoubleOrNull(field(doc, "exchange_rate"));
    exchangeRate.setText(!rate || currency == QLatin1String("EUR") ? QString() : numToField(*rate));
    exchangeRateDate = localOf(asDateTime(field(doc, "exchange_rate_date")));

    isRecurring = !copy && asBool(field(doc, "is_recurring"));
    recurringDayOfMonth = int(asInt(field(doc, "recurring_day_of_month"), date.date().day()));
    recurringFrequency = asText(field(doc, "recurring_frequency"));
    if (!QStringList{QStringLiteral("monthly"), QStringLiteral("quarterly"), QStringLiteral("yearly")}.contains(
            recurringFrequency))
        recurringFrequency = QStringLiteral("monthly");
    recurringEndDate = localOf(asDateTime(field(doc, "recurring_end_date")));
    nextRecurringDate = localOf(asDateTime(field(doc, "next_recurring_date")));

    for (const DocumentLine &line : edit.lines)
        _adopt(LineDraft::fromApi(line, !copy));

    if (purchase) {
        QString kind = asText(field(doc, "document_kind"));
        if (kind.isEmpty())
            kind = asText(field(answer, "document_kind"));
        const double total = asDouble(firstOf(doc, {"amount_ttc", "total"}));
        creditNote = kind == QLatin1String("credit_note") || asBool(field(doc, "is_credit_note"))
                     || (kind.isEmpty() && total < -0.004);
        if (creditNote) {
            // Stored with negative prices, edited with positive ones.
            for (LineDraft *line : lines)
                if (line->kind == LineKind::product && line->price() != 0)
                    line->unitPrice.setText(numToField(-line->price()));
        }
    }

    if (!vatReasonId) {
        for (const LineDraft *line : lines) {
            if (!line->vatReasonId)
                continue;
            vatReasonId = line->vatReasonId;
            if (!vatExemptionArticleId)
                vatExemptionArticleId = line->vatExemptionArticleId;
            if (vatExemptionMention.isBlank() && line->vatExemptionMention && !line->vatExemptionMention->isEmpty())
                vatExemptionMention.setText(*line->vatExemptionMention);
            break;
        }
    }
    if (!vatReasonId)
        if (const auto normal = refs.normalVatReason())
            vatReasonId = normal->id;

    if (lines.isEmpty())
        addProductLine();
    for (const LineDraft *line : lines)
        if (line->hasAdvancedData() || line->kind != LineKind::product)
            advancedMode = true;
}

} // namespace pv::documents
