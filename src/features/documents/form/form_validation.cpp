// Validation of the form before a save.
#include "features/documents/form/document_form_controller.h"

#include "core/i18n/pv_i18n.h"
#include "features/common/documents/doc_formats.h"
#include "features/documents/document_type_meta.h"
#include "features/documents/form/invoice_period_presets.h"
#include "features/documents/form/ogm.h"

#include <QRegularExpression>

namespace pv::documents {

namespace {

std::optional<QDate> dayOf(const std::optional<QDateTime> &value)
{
    if (!value)
        return std::nullopt;
    return value->date();
}

QString unreadableNumber()
{
    return pv::tr(QStringLiteral("Nombre illisible."));
}

} // namespace

std::optional<QString> DocumentFormController::communicationError() const
{
    if (type.id() != 7)
        return std::nullopt;
    const QString t = communicationEdit.text();
    if (t.isEmpty() || Ogm::isValid(t))
        return std::nullopt;
    if (Ogm::digits(t).size() >= 12)
        return pv::tr(QStringLiteral("Communication invalide (contrôle modulo 97)."));
    return pv::tr(QStringLiteral("Communication incomplète : 12 chiffres attendus."));
}

QList<FormIssue> DocumentFormController::validate()
{
    static const QRegularExpression accounting(QStringLiteral("^\\d{4,8}$"));
    QList<FormIssue> found;
    const auto add = [&](const char *fieldKey, const QString &message, std::optional<qint64> uid = std::nullopt) {
        found << FormIssue{QString::fromLatin1(fieldKey), message, uid};
    };
    QList<const LineDraft *> filled;
    for (const LineDraft *line : lines)
        if (line->kind == LineKind::product && !line->isBlank())
            filled << line;

    if (!partyId)
        add("party", type.id() == 7 ? pv::tr(QStringLiteral("Choisissez un fournisseur."))
                                    : pv::tr(QStringLiteral("Choisissez un client.")));
    if (filled.isEmpty())
        add("lines", pv::tr(QStringLiteral("Ajoutez au moins une ligne de produit ou de service.")));
    for (const LineDraft *line : filled) {
        if (line->titleText().isEmpty())
            add("title", pv::tr(QStringLiteral("Intitulé manquant.")), line->uid);
        // A typed number that does not read is reported, never taken as 0.
        if (LineDraft::unreadable(line->quantity))
            add("quantity", unreadableNumber(), line->uid);
        else if (parseDecimal(line->quantity.text()) < 1)
            add("quantity", pv::tr(QStringLiteral("Quantité ≥ 1 requise par l'API.")), line->uid);
        if (LineDraft::unreadable(line->unitPrice))
            add("price", unreadableNumber(), line->uid);
        else if (line->price() < 0)
            add("price", pv::tr(QStringLiteral("Prix négatif.")), line->uid);
        if (LineDraft::unreadable(line->discount))
            add("discount", unreadableNumber(), line->uid);
        const QString code = line->accountingCode.text().trimmed();
        if (!code.isEmpty() && !accounting.match(code).hasMatch())
            add("accounting", pv::tr(QStringLiteral("Code PCMN : 4 à 8 chiffres.")), line->uid);
    }
    if (showsInvoicePeriod()) {
        const QString order = pv::tr(QStringLiteral("La date de fin doit être postérieure ou égale à la date de début."));
        if (InvoicePeriodPresets::endBeforeStart(dayOf(invoicePeriodStart), dayOf(invoicePeriodEnd)))
            add("invoice_period", order);
        for (const LineDraft *line : filled) {
            if (InvoicePeriodPresets::endBeforeStart(line->periodStart, line->periodEnd))
                add("line_period", order, line->uid);
            else if (InvoicePeriodPresets::lineOutside(dayOf(invoicePeriodStart), dayOf(invoicePeriodEnd),
                                                       line->periodStart, line->periodEnd))
                add("line_period",
                    pv::tr(QStringLiteral("La période d'une ligne doit rester comprise dans la période de facturation.")),
                    line->uid);
        }
    }
    if (dueDate && dueDate->date() < date.date())
        add("due_date", pv::tr(QStringLiteral("L'échéance précède la date d'émission.")));
    if (currency != QLatin1String("EUR") && !exchangeRate.isBlank()) {
        const auto rate = tryParseDecimal(exchangeRate.text());
        if (!rate || *rate <= 0)
            add("exchange_rate", pv::tr(QStringLiteral("Taux de change invalide.")));
    }
    if (const auto error = communicationError())
        add("communication", *error);
    if (isRecurring && (recurringDayOfMonth < 1 || recurringDayOfMonth > 31))
        add("recurring", pv::tr(QStringLiteral("Jour du mois entre 1 et 31.")));

    issues = found;
    showIssues = !found.isEmpty();
    _notify();
    return found;
}

std::optional<QString> DocumentFormController::issueFor(const QString &fieldKey, std::optional<qint64> lineUid) const
{
    for (const FormIssue &issue : issues)
        if (issue.field == fieldKey && issue.lineUid == lineUid)
            return issue.message;
    return std::nullopt;
}

} // namespace pv::documents
