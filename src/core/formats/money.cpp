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

QString formatMoney(double amount)
{
    const QString symbol = QString(QChar(0x00A0)) + QStringLiteral("€");
    if (std::isnan(amount))
        return QStringLiteral("NaN") + symbol;
    if (std::isinf(amount))
        return (amount < 0 ? QStringLiteral("-∞") : QStringLiteral("∞")) + symbol;

    // Round the shortest decimal text of the amount (what the user sees as
    // 1.005, not its binary neighbour 1.00499...), half away from zero.
    char buffer[512];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(amount), std::chars_format::fixed);
    const std::string text(buffer, result.ptr);
    const std::size_t point = text.find('.');
    std::string integer = text.substr(0, point);
    std::string fraction = point == std::string::npos ? std::string() : text.substr(point + 1);
    fraction.resize(std::max<std::size_t>(fraction.size(), 3), '0');
    const bool roundUp = fraction[2] >= '5';
    std::string cents = integer + fraction.substr(0, 2);
    if (roundUp)
        incrementDigits(cents);
    integer = cents.substr(0, cents.size() - 2);
    const std::string decimals = cents.substr(cents.size() - 2);

    const LocaleNumbers fr = LocaleNumbers::of(QStringLiteral("fr_BE"));
    const bool zero = cents.find_first_not_of('0') == std::string::npos;
    QString out = amount < 0 && !zero ? QString(fr.minus) : QString();
    out += groupDigits(QString::fromLatin1(integer), fr.group);
    out += fr.decimal + QString::fromLatin1(decimals);
    return out + symbol;
}

} // namespace pv
