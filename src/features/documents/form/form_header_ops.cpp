// Party picker entries, exemption article and mention, term choices,
// recurrence and the purchase's kind.
#include "features/documents/form/document_form_controller.h"

#include "features/documents/document_type_meta.h"
#include "features/documents/form/form_text_rules.h"

#include <algorithm>

namespace pv::documents {

void DocumentFormController::updateParty(const PartyOption &option)
{
    for (PartyOption &p : refs.parties)
        if (p.id == option.id)
            p = option;
    if (partyId == option.id) {
        if (partyVatBlocked() && isBlockedVatReason(vatReasonId)) {
            const auto normal = refs.normalVatReason();
            setVatReason(normal ? std::optional<qint64>(normal->id) : std::nullopt, std::nullopt, std::nullopt,
                         false);
        }
        if (!partyHasPeppol())
            sendPeppol = false;
    }
    touch();
}

void DocumentFormController::addParty(const PartyOption &option)
{
    if (!refs.party(option.id))
        refs.parties.prepend(option);
    setParty(option.id);
}

void DocumentFormController::setExemptionArticle(std::optional<qint64> id)
{
    vatExemptionArticleId = id;
    const auto article = refs.article(id);
    vatExemptionMention.setText(article && article->mention ? *article->mention : QString());
    if (zeroVatRegime()) {
        const QString mention = vatExemptionMention.text();
        for (LineDraft *line : lines) {
            if (line->kind != LineKind::product)
                continue;
            line->vatExemptionArticleId = id;
            line->vatExemptionMention = mention.isEmpty() ? std::nullopt : std::optional(mention);
        }
    }
    touch();
}

void DocumentFormController::setExemptionMention(const QString &text)
{
    if (zeroVatRegime()) {
        const QString mention = text.trimmed();
        for (LineDraft *line : lines)
            if (line->kind == LineKind::product)
                line->vatExemptionMention = mention.isEmpty() ? std::nullopt : std::optional(mention);
    }
    touch();
}

QList<int> DocumentFormController::paymentTermOptions() const
{
    QList<int> options{0, 7, 8, 14, 15, 30, 45, 60, 90};
    if (paymentTermDays && !paymentTermEom && !options.contains(*paymentTermDays)) {
        options << *paymentTermDays;
        std::sort(options.begin(), options.end());
    }
    return options;
}

void DocumentFormController::setRecurring(bool on)
{
    isRecurring = on;
    if (on && recurringDayOfMonth < 1)
        recurringDayOfMonth = std::clamp(date.date().day(), 1, 31);
    touch();
}

bool DocumentFormController::looksLikeCreditNote() const
{
    if (type.id() != 7 || creditNote)
        return false;
    return purchaseCreditNoteHint(object.text() + QLatin1Char(' ') + number.text());
}

void DocumentFormController::setCreditNote(bool value)
{
    if (type.id() != 7 || value == creditNote)
        return;
    creditNote = value;
    touch();
}

QString DocumentFormController::legalMention() const
{
    const QString typed = vatExemptionMention.text().trimmed();
    if (!typed.isEmpty())
        return typed;
    if (const auto article = exemptionArticle(); article && article->mention && !article->mention->isEmpty())
        return *article->mention;
    if (const auto reason = vatReason(); reason && reason->description)
        return *reason->description;
    return {};
}

} // namespace pv::documents
