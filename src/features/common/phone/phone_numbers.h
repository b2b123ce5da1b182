#pragma once

#include <QString>

namespace pv::phone {

// The international dialling code of a country ("BE" → "32"); empty when unknown.
QString dialOf(const QString &countryCode);
// A typed phone number in E.164 form for the country: the digits only, a
// leading "00" or "+" taken as international, else the national trunk "0"
// dropped after the country's code. Empty when the text holds no digit.
QString toE164(const QString &countryCode, const QString &typed);

} // namespace pv::phone
