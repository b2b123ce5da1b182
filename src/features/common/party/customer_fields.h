#pragma once

// Values of a customer that several customer screens show the same way.

#include "data/models/parties/customer.h"

#include <QString>
#include <optional>

namespace pv::party {

// The country's ISO code, else its code; none without a country.
std::optional<QString> customerCountryCode(const Customer &customer);
// The VAT number as the raw record holds it ("company_identification", else
// "vat_number"); "" when neither is a non-empty text.
QString customerRawVat(const Customer &customer);
// VIES says the number is invalid and the customer is invoiced under an
// intra-community or other VAT reason.
bool customerVatInvalid(const Customer &customer);

} // namespace pv::party
