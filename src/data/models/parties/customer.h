#pragma once

#include "core/json.h"
#include "data/models/raw_json.h"
#include "data/models/parties/enterprise_status.h"
#include "data/models/parties/party_peppol.h"
#include "data/models/reference/country.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace pv {

// A customer party, a person or a company. The customer pages read further
// keys from `raw` ("payment_due_days", "notify_email", "peppol_identity", ...).
struct Customer
{
    qint64 id = 0;
    std::optional<QString> firstName;
    std::optional<QString> lastName;
    std::optional<QString> company;
    std::optional<QString> vatNumber;
    QString displayName;
    std::optional<QString> email;
    std::optional<QString> phone;
    std::optional<QString> mobile;
    std::optional<QString> fax;
    std::optional<QString> address;
    std::optional<QString> postalCode;
    std::optional<QString> city;
    std::optional<qint64> countryId;
    std::optional<Country> country;
    std::optional<qint64> languageId;
    std::optional<QString> customerCode;
    std::optional<QString> token;
    std::optional<qint64> shopId;
    std::optional<qint64> customerGroupId;
    bool isIndividual = false;
    bool isIntracom = false;
    bool isArchived = false;
    bool isProtected = false;
    std::optional<qint64> vatReasonId;
    std::optional<QString> vatReasonLabel;
    std::optional<qint64> vatExemptionArticleId;
    std::optional<QString> vatExemptionMention;
    bool peppolEnabled = false;
    std::optional<QString> peppolScheme;
    std::optional<QString> peppolIdentifier;
    PartyPeppol peppol;
    std::optional<EnterpriseStatus> enterpriseStatus;
    std::optional<QString> iconUrl;
    std::optional<QString> logoUrl;
    std::optional<QDateTime> birthdate;
    std::optional<QDateTime> createdAt;
    std::optional<QDateTime> updatedAt;
    // "normal", "franchise", "non_assujetti" or "a_verifier"; none otherwise.
    std::optional<QString> vatRegime;
    QList<CustomerDeliveryAddress> deliveryAddresses;
    RawJson raw;

    // First and last names joined by a space, trimmed.
    QString fullName() const;
    bool hasPendingOfflineChange() const;
    bool isProvisional() const;
    // "scheme:identifier", the top-level parts first and the Peppol block's
    // standing in; none unless both parts are non-empty.
    std::optional<QString> peppolFullId() const;

    // Regimes that refuse reverse-charge and intra-community VAT.
    static bool isBlockedVatRegime(const std::optional<QString> &regime);
    // The four regime wire values, in order.
    static const QStringList &vatRegimes();
    // The label of a regime as the forms show it ("Non renseigné" for none).
    static QString vatRegimeLabel(const std::optional<QString> &regime);

    // A customer known only by id and name (company and display name).
    static Customer named(qint64 id, const QString &name);
    static Customer fromJson(const Json &map);
    // Known keys in a fixed order; none values left out.
    Json toJson() const;
};

} // namespace pv
