#pragma once

// Telephone numbers of parties: the dialling codes of the country menu and
// the readings of a typed number.

#include <QList>
#include <QString>
#include <optional>
#include <utility>

namespace pv::party {

struct DialCode
{
    QString country; // lower case, "xk" for Kosovo
    QString code;    // without "+"
};

// The countries of the phone menu, in menu order.
const QList<DialCode> &dialCodes();

struct DetectedPrefix
{
    QString country;
    QString rest; // the digits after the code, separators removed
    bool operator==(const DetectedPrefix &) const = default;
};

// The country of an international number ("+" or "00"), or none.
std::optional<DetectedPrefix> detectPhonePrefix(const QString &typed);
// The country of the number's code, else the fallback in lower case, else "be".
QString phoneCountry(const std::optional<QString> &number, const std::optional<QString> &fallback = std::nullopt);
// "+" and the country's code; "+32" for a country not in the menu.
QString dialPrefixFor(const QString &country);
// The international number of a national one; empty without digits. Italian
// numbers keep their leading zero.
QString composeE164(const QString &country, const QString &national);
// The two-letter prefix of a VAT number in upper case, or empty.
QString vatCountry(const QString &vat);

} // namespace pv::party
