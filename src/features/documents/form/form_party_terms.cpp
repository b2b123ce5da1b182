// Party, VAT reason, dates and terms of the form.
#include "features/documents/form/document_form_controller.h"

#include "core/async/detach.h"
#include "data/repositories/repositories.h"
#include "data/repositories/settings_repository.h"
#include "core/clock.h"
#include "features/documents/document_type_meta.h"
#include "features/documents/form/invoice_period_presets.h"

namespace pv::documents {

namespace {

QDateTime dayAfter(const QDateTime &from, int days)
{
    return QDateTime(from.date().addDays(days), from.time());
}

QDateTime endOfMonth(const QDateTime &from)
{
    const QDate d = from.date();
    return QDateTime(QDate(d.year(), d.month(), d.daysInMonth()), from.time());
}

// The due date of a term: calendar days after the date, then the month's end.
QDateTime applyTerm(const DueTerm &term, const QDateTime &from)
{
    const QDateTime due = dayAfter(from, term.days);
    return term.eom ? endOfMonth(due) : due;
}

} // namespace

void DocumentFormController::setParty(qint64 id)
{
    partyId = id;
    const auto p = party();
    if (p && !documentId) {
        if (p->vatReasonId && refs.vatReason(p->vatReasonId))
            setVatReason(p->vatReasonId, p->vatExemptionArticleId, p->vatExemptionMention, false);
        if (type.id() == 7 && p->defaultPurchaseCategoryId)
            purchaseCategoryId = p->defaultPurchaseCategoryId;
    }
    if (partyVatBlocked() && isBlockedVatReason(vatReasonId)) {
        const auto normal = refs.normalVatReason();
        setVatReason(normal ? std::optional<qint64>(normal->id) : std::nullopt, std::nullopt, std::nullopt, false);
    }
    if (!partyHasPeppol())
        sendPeppol = false;
    if (!documentId) {
        _followPartyEmail();
        detach(_refreshDueTerm(), QStringLiteral("document form due term"));
    }
    detach(_loadDelivery(false), QStringLiteral("document form delivery options"));
    touch();
}

bool DocumentFormController::partyHasPeppol() const
{
    const auto p = party();
    return p && p->hasPeppol();
}

bool DocumentFormController::partyVatBlocked() const
{
    if (type.id() == 7)
        return false;
    const auto p = party();
    return p && p->vatRegimeBlocked();
}

bool DocumentFormController::isBlockedVatReason(std::optional<qint64> id) const
{
    if (!id)
        return false;
    if (const auto reason = refs.vatReason(id))
        return reason->code == QLatin1String("contracting_vat") || reason->code == QLatin1String("intra_community_vat");
    return *id == 2 || *id == 3;
}

bool DocumentFormController::zeroVatRegime() const
{
    const auto reason = vatReason();
    return reason && !reason->taxIncluded;
}

void DocumentFormController::setVatReason(std::optional<qint64> id, std::optional<qint64> articleId,
                                          std::optional<QString> mention, bool notify)
{
    if (partyVatBlocked() && isBlockedVatReason(id))
        return;
    const bool wasZero = zeroVatRegime();
    vatReasonId = id;
    const bool isZero = zeroVatRegime();
    if (isZero) {
        const auto candidates = refs.articlesFor(vatReason()->code.isEmpty() ? std::nullopt
                                                                              : std::optional(vatReason()->code));
        std::optional<VatExemptionArticle> chosen;
        for (const VatExemptionArticle &a : candidates)
            if (articleId && a.id == *articleId)
                chosen = a;
        if (!chosen && !candidates.isEmpty())
            chosen = candidates.first();
        vatExemptionArticleId = chosen ? std::optional(chosen->id) : std::nullopt;
        vatExemptionMention.setText(mention ? *mention : chosen ? chosen->mention.value_or(QString()) : QString());
    } else {
        vatExemptionArticleId.reset();
        vatExemptionMention.clear();
    }
    for (LineDraft *line : lines) {
        if (line->kind != LineKind::product)
            continue;
        if (isZero) {
            if (!wasZero)
                line->_rateBeforeExemption = line->taxRate;
            line->taxRate = 0;
            line->vatReasonId = vatReasonId;
            line->vatExemptionArticleId = vatExemptionArticleId;
            line->vatExemptionMention = vatExemptionMention.isBlank()
                                            ? std::nullopt
                                            : std::optional(vatExemptionMention.text());
        } else if (wasZero) {
            line->taxRate = line->_rateBeforeExemption.value_or(refs.defaultTaxRate());
            line->_rateBeforeExemption.reset();
            line->vatReasonId.reset();
            line->vatExemptionArticleId.reset();
            line->vatExemptionMention.reset();
        }
    }
    if (notify)
        touch();
}

void DocumentFormController::setDate(const QDateTime &value)
{
    date = value;
    if (paymentTermDays)
        dueDate = applyTerm(DueTerm{*paymentTermDays, paymentTermEom}, date);
    touch();
}

void DocumentFormController::setPaymentTerm(std::optional<int> days)
{
    dueTermTouched = true;
    if (days == -1) {
        paymentTermEom = true;
        paymentTermDays = 0;
        dueDate = endOfMonth(date);
    } else {
        paymentTermEom = false;
        paymentTermDays = days;
        if (days)
            dueDate = dayAfter(date, *days);
    }
    touch();
}

void DocumentFormController::setDueDate(const std::optional<QDateTime> &value)
{
    dueDate = value;
    dueTermTouched = true;
    paymentTermEom = false;
    paymentTermDays = value ? _termFor(date, value) : std::nullopt;
    touch();
}

void DocumentFormController::setInvoicePeriod(const std::optional<QDateTime> &start,
                                              const std::optional<QDateTime> &end)
{
    invoicePeriodStart = start;
    invoicePeriodEnd = end;
    if (!start && !end)
        invoicePeriodCode.reset();
    touch();
}

void DocumentFormController::applyInvoicePeriodPreset(int preset)
{
    const QDate today = Clock::instance().now().toLocalTime().date();
    const auto [first, last] = InvoicePeriodPresets::range(InvoicePeriodPresets::Preset(preset), today);
    setInvoicePeriod(QDateTime(first, QTime(0, 0)), QDateTime(last, QTime(0, 0)));
}

void DocumentFormController::setInvoicePeriodCode(const std::optional<QString> &code)
{
    invoicePeriodCode = code && !code->isEmpty() ? code : std::nullopt;
    touch();
}

void DocumentFormController::setCurrency(const QString &code)
{
    currency = code;
    if (code == QLatin1String("EUR")) {
        exchangeRate.clear();
        exchangeRateDate.reset();
    }
    touch();
}

void DocumentFormController::setPurchaseCategory(std::optional<qint64> id)
{
    purchaseCategoryId = id;
    if (!refs.isVehicleCategory(id)) {
        vehicleId.reset();
        inRouteSheet = false;
        distanceKm.clear();
    }
    touch();
}

QCoro::Task<void> DocumentFormController::_refreshDueTerm()
{
    if (!_repos || documentId || dueTermTouched)
        co_return;
    QPointer<DocumentFormController> self(this);
    const int seq = ++_dueTermSeq;
    const std::optional<qint64> customer = type.id() != 7 ? partyId : std::nullopt;
    std::optional<DueTerm> term;
    try {
        term = co_await _repos->settings->resolveDueTerm(customer, documentTypeId.value_or(type.id()));
    } catch (...) {
        co_return;
    }
    // Dropped when the form closed, a newer request started or the user chose.
    if (!term || !self || disposed || seq != _dueTermSeq || dueTermTouched)
        co_return;
    paymentTermDays = term->days;
    paymentTermEom = term->eom;
    dueDate = applyTerm(*term, date);
    _notify();
}

} // namespace pv::documents
