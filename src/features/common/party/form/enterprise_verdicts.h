#pragma once

// What the enterprise checks of a party say, in words.

#include "data/models/parties/enterprise_status.h"

#include <QDateTime>
#include <QString>
#include <optional>

namespace pv::party {

// Whether verdicts apply: a VAT number of two letters then 4 to 14 letters or
// digits (blanks, ".", "-" and "/" ignored), and not a private customer.
bool showEnterpriseVerdict(const std::optional<QString> &vat, bool isIndividual = false, bool supplier = false);

// Local "dd/MM/yyyy HH:mm"; "" for none.
QString formatDateTimeBe(const std::optional<QDateTime> &at);

struct EnterpriseVerdictTexts
{
    static QString activity(const std::optional<EnterpriseStatus> &status);
    static QString vies(const std::optional<EnterpriseStatus> &status);
    static QString peppol(const std::optional<EnterpriseStatus> &status);
    static QString retainment(const EnterpriseStatus &status);
    static QString checkedLabel(const std::optional<QDateTime> &at);
};

// A VIES answer.
struct ViesResult
{
    bool valid = false;
    std::optional<QString> name;
    std::optional<QString> street;
    std::optional<QString> postalCode;
    std::optional<QString> city;
    QString countryCode;

    static ViesResult fromJson(const Json &map);
};

} // namespace pv::party
