#include "features/documents/form/form_text_rules.h"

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

} // namespace pv::documents
