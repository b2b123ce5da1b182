#pragma once

#include "core/json.h"

#include <QString>
#include <optional>

namespace pv {

class StandinServer;

// What the stand-in's VIES, register and Peppol answers know of a VAT number.
struct StandinKnownCompany
{
    const char *vat; // normalised: letters and digits, upper case
    const char *name;
    const char *street;
    const char *postalCode;
    const char *city;
    const char *countryCode;
    bool peppol;
};

// The fixed table of companies the checks know; others are invalid on VIES
// and unknown to the register and to Peppol.
const StandinKnownCompany *standinKnownCompany(const QString &vat);
// The four Belgian numbers the guided tours type, in their order.
QStringList standinTourVatNumbers();

// The customer form's routes: form meta, full records with contact lists,
// avatar, portal password, verdicts and logs, enterprise link, and the
// register and Peppol look-ups (the VIES answers come from the sign-up
// routes, which know the same companies). Installed by the demo seed and by
// the tests that need them.
void installCustomerFormRoutes(StandinServer &server);

} // namespace pv
