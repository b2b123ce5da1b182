#include "features/common/phone/phone_numbers.h"

#include <QHash>

namespace pv::phone {

QString dialOf(const QString &countryCode)
{
    static const QHash<QString, QString> codes = {
        {QStringLiteral("BE"), QStringLiteral("32")},  {QStringLiteral("FR"), QStringLiteral("33")},
        {QStringLiteral("NL"), QStringLiteral("31")},  {QStringLiteral("LU"), QStringLiteral("352")},
        {QStringLiteral("DE"), QStringLiteral("49")},  {QStringLiteral("CH"), QStringLiteral("41")},
        {QStringLiteral("ES"), QStringLiteral("34")},  {QStringLiteral("IT"), QStringLiteral("39")},
        {QStringLiteral("PT"), QStringLiteral("351")}, {QStringLiteral("GB"), QStringLiteral("44")},
        {QStringLiteral("IE"), QStringLiteral("353")}, {QStringLiteral("AT"), QStringLiteral("43")},
        {QStringLiteral("MA"), QStringLiteral("212")}, {QStringLiteral("PL"), QStringLiteral("48")},
        {QStringLiteral("RO"), QStringLiteral("40")},  {QStringLiteral("US"), QStringLiteral("1")},
        {QStringLiteral("CA"), QStringLiteral("1")},
    };
    return codes.value(countryCode.trimmed().toUpper());
}

QString toE164(const QString &countryCode, const QString &typed)
{
    const QString text = typed.trimmed();
    QString digits;
    for (const QChar c : text) {
        if (c.isDigit() && c.unicode() < 128)
            digits += c;
    }
    if (digits.isEmpty())
        return {};
    if (text.startsWith(QLatin1Char('+')))
        return QLatin1Char('+') + digits;
    if (digits.startsWith(QLatin1String("00")))
        return QLatin1Char('+') + digits.mid(2);
    const QString dial = dialOf(countryCode);
    if (dial.isEmpty())
        return QLatin1Char('+') + digits;
    if (digits.startsWith(QLatin1Char('0')))
        digits.remove(0, 1);
    return QLatin1Char('+') + dial + digits;
}

} // namespace pv::phone
