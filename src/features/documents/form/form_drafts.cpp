// Local drafts, the restore snapshot and values read from imported files.
#include "features/documents/form/document_form_controller.h"

#include "core/clock.h"
#include "core/json/json_helpers.h"
#include "features/common/documents/doc_formats.h"
#include "features/documents/document_type_meta.h"
#include "features/documents/form/document_draft_store.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace pv::documents {

namespace {

std::optional<QDateTime> draftDate(const Json &map, std::string_view key)
{
    const auto value = asDateTime(field(map, key));
    if (!value)
        return std::nullopt;
    return value->toLocalTime();
}

bool hasKey(const Json &map, const char *key)
{
    return map.is_object() && map.contains(key);
}

// Whole days from `from` to `to`, counted on the calendar so that a clock
// change never adds or loses one.
qint64 wholeDaysBetween(const QDateTime &from, const QDateTime &to)
{
    qint64 days = from.date().daysTo(to.date());
    while (days > 0 && QDateTime(from.date().addDays(days), from.time(), from.timeSpec()) > to)
        --days;
    return days;
}

// A number read from an imported reading: a number, or a text with "," as
// the decimal point.
std::optional<double> readNumber(const Json &value)
{
    if (value.is_number())
        return value.get<double>();
    if (value.is_string()) {
        QString text = QString::fromStdString(value.get<std::string>()).trimmed();
        text.replace(QLatin1Char(','), QLatin1Char('.'));
        bool ok = false;
        const double read = QLocale::c().toDouble(text, &ok);
        if (ok && std::isfinite(read))
            return read;
    }
    return std::nullopt;
}

} // namespace

bool DocumentFormController::_restoreDraft(const Json &map)
{
    bool content = !field(map, "party_id").is_null() || !asText(field(map, "object")).isEmpty()
                   || !asText(field(map, "notes")).isEmpty();
    for (const Json &line : asMapList(field(map, "lines")))
        if (!asText(field(line, "title")).isEmpty() || asDouble(field(line, "unit_price")) != 0
            || !asText(field(line, "text_html")).isEmpty())
            content = true;
    if (!content)
        return false;
    if (const auto saved = draftDate(map, "saved_at"))
        if (wholeDaysBetween(*saved, Clock::instance().now().toLocalTime()) > 7)
            return false;
    _applyDraft(map, false);
    return true;
}

void DocumentFormController::_applyDraft(const Json &map, bool exact)
{
    const auto text = [&](const char *key) { return asText(field(map, key)); };
    const auto intOr = [&](const char *key, std::optional<qint64> keep) {
        const auto value = asIntOrNull(field(map, key));
        return value ? value : keep;
    };

    partyId = asIntOrNull(field(map, "party_id"));
    if (partyId && !refs.party(partyId))
        partyId.reset();
    for (auto [target, key] : {std::pair{&object, "object"}, std::pair{&number, "number"},
                               std::pair{&recipientEmail, "recipient_email"}, std::pair{&conditions, "conditions"}})
        if (exact || !text(key).isEmpty())
            target->setText(text(key));
    if (const auto d = draftDate(map, "date"))
        date = *d;
    if (exact)
        dueDate = draftDate(map, "due_date");
    else if (const auto due = draftDate(map, "due_date"))
        dueDate = due;
    invoicePeriodStart = draftDate(map, "invoice_period_start");
    invoicePeriodEnd = draftDate(map, "invoice_period_end");
    invoicePeriodCode = asTextOrNull(field(map, "invoice_period_code"));
    for (auto [target, key] : {std::pair{&customerOrderReference, "customer_order_reference"},
                               std::pair{&vatExemptionMention, "vat_exemption_mention"}, std::pair{&notes, "notes"},
                               std::pair{&internalNote, "internal_note"}, std::pair{&distanceKm, "distance_km"},
                               std::pair{&exchangeRate, "exchange_rate"}})
        target->setText(text(key));
    const auto term = asIntOrNull(field(map, "payment_term_days"));
    paymentTermDays = term ? std::optional<int>(int(*term)) : std::nullopt;
    paymentTermEom = asBool(field(map, "payment_term_eom"));
    sendEmail = asBool(field(map, "send_email"));
    sendPeppol = asBool(field(map, "send_peppol"));
    inRouteSheet = asBool(field(map, "in_route_sheet"));
    isRecurring = asBool(field(map, "is_recurring"));
    currency = text("currency");
    if (currency.isEmpty())
        currency = QStringLiteral("EUR");
    languageId = exact ? asIntOrNull(field(map, "language_id")) : intOr("language_id", languageId);
    templateId = intOr("template_id", templateId);
    bankAccountId = intOr("bank_account_id", bankAccountId);
    vatReasonId = intOr("vat_reason_id", vatReasonId);
    if (exact || asBool(field(map, "design_touched"))) {
        designId = asIntOrNull(field(map, "design_id"));
        designTouched = asBool(field(map, "design_touched"));
    }
    purchaseCategoryId = asIntOrNull(field(map, "purchase_category_id"));
    vatExemptionArticleId = asIntOrNull(field(map, "vat_exemption_article_id"));
    parentDocumentId = asIntOrNull(field(map, "parent_document_id"));
    vehicleId = asIntOrNull(field(map, "vehicle_id"));
    if (const auto c = asTextOrNull(field(map, "communication")))
        communication.setText(*c);
    if (hasKey(map, "communication_edit"))
        communicationEdit.setText(text("communication_edit"));
    if (field(map, "extra_recipients").is_array()) {
        extraRecipients.clear();
        for (const QString &r : asStringList(field(map, "extra_recipients")))
            if (!r.isEmpty())
                extraRecipients << r;
    }
    exchangeRateDate = draftDate(map, "exchange_rate_date");
    recurringEndDate = draftDate(map, "recurring_end_date");
    recurringDayOfMonth = int(asInt(field(map, "recurring_day_of_month"), 1));
    recurringFrequency = text("recurring_frequency");
    if (recurringFrequency.isEmpty())
        recurringFrequency = QStringLiteral("monthly");
    if (type.id() == 7 && (exact || hasKey(map, "credit_note")))
        creditNote = asBool(field(map, "credit_note"));

    _clearLines();
    for (const Json &line : asMapList(field(map, "lines")))
        _adopt(LineDraft::fromDraft(line));
    if (lines.isEmpty())
        _adopt(_newProductLine());
    for (const LineDraft *line : lines)
        if (line->hasAdvancedData() || line->kind != LineKind::product)
            advancedMode = true;
}

void DocumentFormController::dismissDraftBanner()
{
    draftRestored = false;
    _notify();
}

void DocumentFormController::discardDraft()
{
    DocumentDraftStore::clearDraft(type.slug());
    draftRestored = false;
    _notify();
}

void DocumentFormController::restore()
{
    if (!snapshot)
        return;
    const bool wasApplying = _applying;
    _applying = true;
    _applyDraft(*snapshot, true);
    _applying = wasApplying;
    issues.clear();
    showIssues = false;
    _notify();
}

void DocumentFormController::applyOcr(const Json &reading)
{
    if (const QString read = asText(field(reading, "document_number")); !read.isEmpty())
        number.setText(read);
    if (const auto d = asDateTime(field(reading, "date")))
        date = d->toLocalTime();
    if (const auto due = asDateTime(field(reading, "due_date")))
        dueDate = due->toLocalTime();
    else if (!dueDate)
        dueDate = date;
    paymentTermDays = _termFor(date, dueDate);

    const Json readLines = asMapList(field(reading, "lines"));
    if (!readLines.empty()) {
        _clearLines();
        for (const Json &read : readLines) {
            LineDraftInit init;
            const Json &description = field(read, "description");
            init.title = description.is_null() ? QString()
                         : description.is_string() ? QString::fromStdString(description.get<std::string>())
                                                   : QString::fromStdString(description.dump());
            const double quantity = readNumber(field(read, "quantity")).value_or(1);
            init.quantity = quantity == 0 ? 1 : quantity;
            init.unitPrice = readNumber(field(read, "amount")).value_or(0);
            init.taxRate = readNumber(field(read, "tax_rate")).value_or(defaultTaxRate());
            init.discount = std::clamp(readNumber(field(read, "discount")).value_or(0), 0.0, 100.0);
            if (!refs.lineAttributes.isEmpty())
                init.attributeId = refs.lineAttributes.first().id;
            _adopt(new LineDraft(init));
        }
        if (const auto code = asMapOrNull(field(reviewData, "supplier_default_code")))
            for (LineDraft *line : lines)
                _setAccounting(*line, *code);
    }
    touch();
}

} // namespace pv::documents
