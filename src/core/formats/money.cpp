#include "core/formats/money.h"

#include "core/formats/locale_numbers.h"

#include <charconv>
#include <cmath>
#include <string>

namespace pv {

namespace {

// Adds one to a string of decimal digits.
void incrementDigits(std::string &digits)
{
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return;
        }
        *it = '0';
    }
    digits.insert(digits.begin(), '1');
}

} // namespace

QString formatBelgianNumber(double amount, int decimals, const QString &group)
{
    if (!std::isfinite(amount))
        return std::isnan(amount) ? QStringLiteral("NaN") : (amount < 0 ? QStringLiteral("-∞") : QStringLiteral("∞"));
    // Round the shortest decimal text of the amount (what the user sees as
    // 1.005, not its binary neighbour 1.00499...), half away from zero.
    char buffer[512];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(amount), std::chars_format::fixed);
    const std::string text(buffer, result.ptr);
    const std::size_t point = text.find('.');
    std::string integer = text.substr(0, point);
    std::string fraction = point == std::string::npos ? std::string() : text.substr(point + 1);
    fraction.resize(std::max<std::size_t>(fraction.size(), std::size_t(decimals) + 1), '0');
    const bool roundUp = fraction[std::size_t(decimals)] >= '5';
    std::string digits = integer + fraction.substr(0, std::size_t(decimals));
    if (roundUp)
        incrementDigits(digits);
    integer = digits.substr(0, digits.size() - std::size_t(decimals));
    const std::string places = digits.substr(digits.size() - std::size_t(decimals));

    const LocaleNumbers fr = LocaleNumbers::of(QStringLiteral("fr_BE"));
    const bool zero = digits.find_first_not_of('0') == std::string::npos;
    QString out = amount < 0 && !zero ? QString(fr.minus) : QString();
    out += groupDigits(QString::fromLatin1(integer), group);
    if (decimals > 0)
        out += fr.decimal + QString::fromLatin1(places);
    return out;
}

QString formatMoney(double amount)
{
    const QString symbol = QString(QChar(0x00A0)) + QStringLiteral("€");
    return formatBelgianNumber(amount, 2, LocaleNumbers::of(QStringLiteral("fr_BE")).group) + symbol;
}

} // namespace pv
