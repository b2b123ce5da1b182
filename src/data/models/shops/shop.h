#pragma once

#include "core/json.h"
#include "data/models/raw_json.h"

#include <QString>
#include <optional>

namespace pv {

// One company file of the user. Other code reads further keys from `raw`.
struct Shop
{
    qint64 id = 0;
    QString name;
    std::optional<QString> token;
    std::optional<qint64> enterpriseId;
    std::optional<QString> company;
    std::optional<QString> companyIdentification;
    std::optional<QString> email;
    std::optional<QString> phone;
    std::optional<QString> mobile;
    std::optional<QString> address;
    std::optional<QString> city;
    std::optional<QString> postcode;
    std::optional<qint64> countryId;
    std::optional<qint64> stateId;
    std::optional<qint64> timezoneId;
    std::optional<qint64> legalFormId;
    std::optional<qint64> vatRegimeId;
    bool isVatExempt = false;
    std::optional<qint64> enterpriseCounterId;
    std::optional<QString> logoUrl;
    std::optional<QString> iconUrl;
    std::optional<QString> slug;
    bool websiteEnabled = false;
    std::optional<QString> bankName;
    std::optional<QString> bankIban;
    std::optional<QString> bankBic;
    std::optional<QString> peppolScheme;
    std::optional<QString> peppolIdentifier;
    bool autoImportPeppol = false;
    qint64 peppolPendingCount = 0;
    RawJson raw;

    static Shop fromJson(const Json &json);
    Json toJson() const;
};

} // namespace pv
