// Review hints of an imported document: matched parties, accounting codes
// per line and the supplier's default code.
#include "features/documents/form/document_form_controller.h"

#include "core/json/json_helpers.h"
#include "data/repositories/documents_repository.h"
#include "data/repositories/repositories.h"

namespace pv::documents {

namespace {

bool withoutCode(const LineDraft &line)
{
    return line.accountingCode.isBlank() && !line.accountingCodeId;
}

} // namespace

void DocumentFormController::_setAccounting(LineDraft &line, const Json &suggestion)
{
    line.accountingCode.setText(asText(field(suggestion, "code")));
    line.accountingCodeId = asIntOrNull(field(suggestion, "id"));
    line.accountingCodeLabel = asTextOrNull(firstOf(suggestion, {"libelle", "label"}));
}

QCoro::Task<void> DocumentFormController::loadReviewHints(Repositories *repos)
{
    if (!documentId || !repos)
        co_return;
    QPointer<DocumentFormController> self(this);
    Json answer;
    try {
        answer = co_await repos->documents->reviewData(*documentId);
    } catch (...) {
        co_return;
    }
    if (!self || disposed)
        co_return;
    reviewData = answer.is_object() ? answer : Json::object();
    partySuggestions.clear();
    for (const Json &entry : asMapList(field(field(reviewData, "suggestions"), "matches")))
        partySuggestions << PartySuggestion::fromJson(entry);

    _applying = true;
    if (!partyId && !partySuggestions.isEmpty() && partySuggestions.first().score >= 80)
        applyPartySuggestion(partySuggestions.first(), false);

    for (const Json &entry : asMapList(field(reviewData, "lines"))) {
        std::optional<Json> suggestion = asMapOrNull(field(entry, "accounting_code"));
        if (!suggestion)
            suggestion = asMapOrNull(field(entry, "accounting_suggestion"));
        if (!suggestion)
            continue;
        const std::optional<qint64> id = asIntOrNull(field(entry, "id"));
        const QString description = asText(field(entry, "description")).trimmed();
        for (LineDraft *line : lines) {
            const bool candidate = (id && line->lineId == id) || line->titleText() == description;
            if (candidate && withoutCode(*line)) {
                _setAccounting(*line, *suggestion);
                break;
            }
        }
    }
    if (const auto fallback = asMapOrNull(field(reviewData, "supplier_default_code")))
        for (LineDraft *line : lines)
            if (line->kind == LineKind::product && withoutCode(*line))
                _setAccounting(*line, *fallback);
    if (!dueDate)
        dueDate = date;
    _applying = false;
    snapshotNow();
    _notify();
}

void DocumentFormController::applyPartySuggestion(const PartySuggestion &suggestion, bool notify)
{
    if (!refs.party(suggestion.id)) {
        PartyOption option;
        option.id = suggestion.id;
        option.name = suggestion.name;
        option.vatNumber = suggestion.vatNumber;
        option.city = suggestion.city;
        refs.parties.prepend(option);
    }
    partyId = suggestion.id;
    if (notify)
        touch();
}

void DocumentFormController::dismissPartySuggestions()
{
    partySuggestions.clear();
    _notify();
}

} // namespace pv::documents
