#pragma once

#include <QString>

namespace pv::party {

// The issuer identity written into a VAT client listing; empty texts when
// unknown. The listing screen builds it from the current shop.
struct ListingIssuer
{
    QString name;
    QString company;
    QString vatNumber;
    QString address;
    QString postcode;
    QString city;
    QString email;
    QString phone;
    QString countryCode = QStringLiteral("BE");
};

} // namespace pv::party
