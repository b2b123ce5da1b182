#pragma once

#include "core/json.h"
#include "data/models/raw_json.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace pv {

// The Peppol block under "peppol" of a customer.
struct PartyPeppol
{
    bool enabled = false;
    std::optional<QString> scheme;
    std::optional<QString> identifier;
    std::optional<QDateTime> validatedAt;
    bool hasIdentity = false;
    RawJson raw;

    static PartyPeppol fromJson(const Json &map);
    // Every key is written, none values as null.
    Json toJson() const;
};

// One delivery address of a customer.
struct CustomerDeliveryAddress
{
    qint64 id = 0;
    std::optional<qint64> customerId;
    std::optional<QString> label;
    std::optional<QString> recipient;
    QString address;
    QString postalCode;
    QString city;
    std::optional<qint64> countryId;
    std::optional<QString> countryCode;
    std::optional<QString> countryName;
    std::optional<QString> phone;
    std::optional<QString> instructions;
    bool isDefault = false;
    std::optional<QString> source;
    std::optional<qint64> storeCustomerAddressId;
    std::optional<QDateTime> updatedAt;
    RawJson raw;

    // "street, postal code city, country", empty parts left out.
    QString oneLine() const;

    static CustomerDeliveryAddress fromJson(const Json &map);
    // None values are left out.
    Json toJson() const;
};

} // namespace pv
