#include "core/codecs/number_text.h"

#include <charconv>
#include <cmath>
#include <string>

namespace pv::codecs {

QString integerText(long long value)
{
    char buf[24];
    const auto res = std::to_chars(buf, buf + sizeof buf, value);
    return QString::fromLatin1(buf, int(res.ptr - buf));
}

QString shortestNumberText(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-Infinity") : QStringLiteral("Infinity");
    if (value == 0)
        return std::signbit(value) ? QStringLiteral("-0.0") : QStringLiteral("0.0");

    // Shortest round-trip digits and decimal exponent: d.ddd e X
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    std::string sci(buf, res.ptr);
    std::string out;
    std::size_t i = 0;
    if (sci[0] == '-') {
        out.push_back('-');
        i = 1;
    }
    const auto ePos = sci.find('e');
    std::string digits;
    for (std::size_t k = i; k < ePos; ++k)
        if (sci[k] != '.')
            digits.push_back(sci[k]);
    int exp = 0;
    std::from_chars(sci.data() + ePos + 1 + (sci[ePos + 1] == '+' ? 1 : 0), sci.data() + sci.size(), exp);

    const int n = int(digits.size());
    if (exp >= 21 || exp < -6) {
        out += digits.substr(0, 1);
        if (n > 1) {
            out.push_back('.');
            out += digits.substr(1);
        }
        out.push_back('e');
        out.push_back(exp < 0 ? '-' : '+');
        out += std::to_string(exp < 0 ? -exp : exp);
    } else if (exp < 0) {
        out += "0.";
        out.append(std::size_t(-exp - 1), '0');
        out += digits;
    } else if (exp + 1 >= n) {
        out += digits;
        out.append(std::size_t(exp + 1 - n), '0');
        out += ".0";
    } else {
        out += digits.substr(0, std::size_t(exp + 1));
        out.push_back('.');
        out += digits.substr(std::size_t(exp + 1));
    }
    return QString::fromLatin1(out.data(), int(out.size()));
}

} // namespace pv::codecs
