#include "features/documents/form/form_text_rules.h"

#include "core/i18n/pv_i18n.h"

#include "core/text/ecma_regex.h"

#include <QRegularExpression>

namespace pv::documents {

bool purchaseCreditNoteHint(const QString &text)
{
    static const QRegularExpression separators(QStringLiteral("[_.\\-]+"));
    static const QRegularExpression words = ecmaRegex(
        QStringLiteral("(?<![\\p{L}])(note\\s*de\\s*cr[ée]dit|facture\\s*d['’]\\s*avoir|facture\\s*rectificative|"
                       "credit\\s*-?\\s*nota|kredi[e]?t\\s*-?\\s*nota|credit\\s*-?\\s*factuur|creditfactuur|"
                       "credit\\s*-?\\s*note|credit\\s*memo|credit\\s*invoice|gutschrift|rechnungskorrektur|"
                       "stornorechnung|korrekturrechnung|nota\\s*(di\\s*)?credito|nota\\s*di\\s*accredito|"
                       "nota\\s*de\\s*cr[ée]dito|factura\\s*rectificativa|factura\\s*de\\s*abono|"
                       "avoir\\s*(n[°ºo]|#|:))(?![\\p{L}])"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    QString plain = text;
    plain.replace(separators, QStringLiteral(" "));
    return words.match(plain).hasMatch();
}

QString maskIban(const QString &iban)
{
    QString compact;
    for (const QChar c : iban)
        if (!c.isSpace())
            compact += c;
    compact = compact.toUpper();
    if (compact.size() <= 8)
        return compact;
    const QString masked = compact.left(4) + QString(compact.size() - 8, QLatin1Char('*')) + compact.right(4);
    QString grouped;
    for (qsizetype i = 0; i < masked.size(); i += 4) {
        if (!grouped.isEmpty())
            grouped += QLatin1Char(' ');
        grouped += masked.mid(i, 4);
    }
    return grouped;
}

QString vatRegimeLabel(const std::optional<QString> &regime)
{
    if (regime == QStringLiteral("normal"))
        return pv::tr(QStringLiteral("Assujetti normal"));
    if (regime == QStringLiteral("franchise"))
        return pv::tr(QStringLiteral("Franchisé (petite entreprise)"));
    if (regime == QStringLiteral("non_assujetti"))
        return pv::tr(QStringLiteral("Non assujetti"));
    if (regime == QStringLiteral("a_verifier"))
        return pv::tr(QStringLiteral("À vérifier"));
    return pv::tr(QStringLiteral("Non renseigné"));
}


} // namespace pv::documents
