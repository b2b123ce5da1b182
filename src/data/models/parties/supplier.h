#pragma once

#include "core/json.h"
#include "data/models/raw_json.h"
#include "data/models/parties/enterprise_status.h"
#include "data/models/reference/country.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace pv {

// A supplier party. The supplier form reads "peppol_identity" and
// "default_accounting_code_id" from `raw`.
struct Supplier
{
    qint64 id = 0;
    QString company;
    QString displayName;
    std::optional<QString> supplierCode;
    std::optional<QString> contactPerson;
    std::optional<QString> address;
    std::optional<QString> postalCode;
    std::optional<QString> city;
    std::optional<qint64> countryId;
    std::optional<Country> country;
    std::optional<QString> vatNumber;
    std::optional<QString> iban;
    std::optional<QString> bic;
    std::optional<QString> email;
    std::optional<QString> phone;
    std::optional<QString> website;
    bool peppolEnabled = false;
    std::optional<QString> peppolScheme;
    std::optional<QString> peppolIdentifier;
    std::optional<QDateTime> peppolValidatedAt;
    std::optional<EnterpriseStatus> enterpriseStatus;
    std::optional<qint64> categoryId;
    std::optional<qint64> defaultPurchaseCategoryId;
    std::optional<qint64> defaultPaymentTypeId;
    std::optional<qint64> defaultBankAccountId;
    std::optional<qint64> defaultBankCardId;
    std::optional<qint64> shopId;
    std::optional<QString> token;
    bool isArchived = false;
    std::optional<QString> iconUrl;
    std::optional<QString> logoUrl;
    std::optional<QDateTime> createdAt;
    std::optional<QDateTime> updatedAt;
    RawJson raw;

    bool hasPendingOfflineChange() const;
    bool isProvisional() const;

    // A supplier known by id and name, optionally with its VAT number.
    static Supplier named(qint64 id, const QString &name,
                          const std::optional<QString> &vatNumber = std::nullopt);
    static Supplier fromJson(const Json &map);
    // Known keys in a fixed order; none values left out.
    Json toJson() const;
};

} // namespace pv
