#pragma once

#include <QString>

namespace pv {

// Number symbols of the application's formatting locales ("fr_BE", "nl_BE",
// "en_GB", "de_DE"). Kept here rather than asked of QLocale so that texts stay
// the same whatever the system's locale data; unknown names give fr_BE.
struct LocaleNumbers
{
    QChar decimal;
    QString group;
    QChar minus;

    static LocaleNumbers of(const QString &localeName);
};

// Digits of a non-negative whole number with the group separator every three digits.
QString groupDigits(const QString &digits, const QString &group);

} // namespace pv
