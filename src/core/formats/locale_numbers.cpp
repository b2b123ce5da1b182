#include "core/formats/locale_numbers.h"

namespace pv {

LocaleNumbers LocaleNumbers::of(const QString &localeName)
{
    if (localeName == QLatin1String("en_GB"))
        return {QLatin1Char('.'), QStringLiteral(","), QLatin1Char('-')};
    if (localeName == QLatin1String("nl_BE") || localeName == QLatin1String("de_DE"))
        return {QLatin1Char(','), QStringLiteral("."), QLatin1Char('-')};
    // French groups with a narrow no-break space.
    return {QLatin1Char(','), QString(QChar(0x202F)), QLatin1Char('-')};
}

QString groupDigits(const QString &digits, const QString &group)
{
    QString out;
    const qsizetype n = digits.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += group;
        out += digits[i];
    }
    return out;
}

} // namespace pv
