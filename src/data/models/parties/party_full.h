#pragma once

#include "core/json.h"
#include "data/models/raw_json.h"
#include "data/models/parties/customer.h"
#include "data/models/parties/enterprise_status.h"
#include "data/models/parties/supplier.h"
#include "data/models/reference/country.h"
#include "data/models/reference/reference_records.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <string_view>

namespace pv {

// One e-mail address of a customer; it receives e-mails unless told otherwise.
struct CustomerEmailEntry
{
    std::optional<qint64> id;
    QString email;
    bool isDefault = false;
    bool receivesEmail = true;

    static CustomerEmailEntry fromJson(const Json &map);
    Json toJson() const; // the id is not written
};

// One phone number of a customer; it receives SMS only when told so.
struct CustomerPhoneEntry
{
    std::optional<qint64> id;
    QString phone;
    bool isDefault = false;
    bool receivesSms = false;

    static CustomerPhoneEntry fromJson(const Json &map);
    Json toJson() const; // the id is not written
};

// Access of a customer to the customer portal.
struct PartyPortalInfo
{
    bool enabled = false;
    std::optional<QDateTime> enabledAt;
    std::optional<QDateTime> lastLoginAt;

    static PartyPortalInfo fromJson(const Json &map);
};

// The enterprise record a party is linked to.
struct EnterpriseCard
{
    qint64 id = 0;
    std::optional<QString> name;
    std::optional<QString> vatNumber;
    std::optional<QString> peppolFullId;
    std::optional<QString> logo;

    static std::optional<EnterpriseCard> fromJsonOrNull(const Json &value);
};

// One run of the checks of a party.
struct VerificationLogEntry
{
    qint64 id = 0;
    QString trigger = QStringLiteral("manual"); // "document_created", "form_saved", "manual"
    std::optional<QDateTime> at;
    std::optional<qint64> documentId;
    std::optional<QString> documentNumber;
    std::optional<bool> viesValid;
    std::optional<bool> registryActive;
    std::optional<bool> peppolRegistered;
    std::optional<QString> retainmentStatus;
    std::optional<bool> intracomEligible;
    bool intracomMismatch = false;

    QString triggerLabel() const;
    QString intracomLabel() const;
    QString retainmentLabel() const;

    static VerificationLogEntry fromJson(const Json &map);
};

struct CustomerFull
{
    Customer customer;
    QList<CustomerEmailEntry> emails;
    QList<CustomerPhoneEntry> phones;
    std::optional<EnterpriseCard> enterpriseCard;
    bool enterpriseUnlinked = false;
    std::optional<EnterpriseStatus> verdict;
    QList<VerificationLogEntry> verificationLogs;
    PartyPortalInfo portal;
    bool smsEnabled = false;
    std::optional<QString> avatarUrl;

    static CustomerFull fromJson(const Json &map);
};

struct SupplierFull
{
    Supplier supplier;
    std::optional<EnterpriseCard> enterpriseCard;
    bool enterpriseUnlinked = false;
    std::optional<EnterpriseStatus> verdict;
    QList<VerificationLogEntry> verificationLogs;
    std::optional<QString> avatarUrl;

    static SupplierFull fromJson(const Json &map);
};

struct EnterpriseLinkResult
{
    std::optional<EnterpriseCard> enterprise;
    std::optional<EnterpriseStatus> verdict;

    static EnterpriseLinkResult fromJson(const Json &map);
};

// A company found in the enterprise register.
struct RegistryCompany
{
    std::optional<QString> name;
    std::optional<QString> vatNumber;
    std::optional<QString> kboNumber;
    std::optional<QString> address;
    std::optional<QString> postalCode;
    std::optional<QString> city;
    std::optional<QString> countryCode;
    std::optional<QString> countryName;
    std::optional<QString> phone;
    std::optional<QString> email;
    std::optional<QString> website;
    std::optional<QString> legalForm;
    std::optional<QString> status;
    std::optional<QString> statusCode; // "AC" for an active company
    std::optional<QString> situation;
    std::optional<QString> startDate;
    std::optional<QString> type;
    std::optional<QString> peppolId;
    std::optional<qint64> countryId;
    std::optional<bool> peppolActive;
    RawJson raw;

    bool isActive() const;

    // None unless the answer reports success, found (absent counts as found)
    // and a "company" map.
    static std::optional<RegistryCompany> fromResponse(const Json &answer);
};

struct PeppolLookupResult
{
    QStringList ids;

    std::optional<QString> first() const;
    static PeppolLookupResult fromJson(const Json &map);
};

// One entry of a form list.
struct FormOption
{
    qint64 id = 0;
    QString label;
    std::optional<QString> subtitle;
    std::optional<QString> code;
    std::optional<QString> color;
    std::optional<qint64> parentId;
    RawJson raw;

    static FormOption fromJson(const Json &map, std::string_view labelKey = "label",
                               std::string_view subtitleKey = {});
};

// Reference lists and switches of the customer and supplier forms.
struct PartyFormMeta
{
    std::optional<qint64> shopId;
    std::optional<qint64> shopCountryId;
    QString shopCountryCode = QStringLiteral("BE");
    QStringList euCountries;
    bool hasCompanySearch = false;
    QList<Country> countries;
    QList<Language> languages;
    QList<VatReason> vatReasons;
    QList<VatExemptionArticle> vatExemptionArticles;
    QList<FormOption> customerGroups;
    QList<FormOption> customerStatuses;
    bool smsEnabled = false;
    QList<FormOption> categories;
    QList<FormOption> paymentTypes;
    QList<FormOption> bankAccounts;
    QList<FormOption> bankCards;
    QList<FormOption> purchaseCategories;
    QList<FormOption> accountingCodes;

    std::optional<qint64> countryIdOf(const QString &code) const;
    std::optional<qint64> belgiumId() const { return countryIdOf(QStringLiteral("BE")); }
    // The country's ISO code, else its code, upper-cased; "" when unknown.
    QString codeOf(const std::optional<qint64> &countryId) const;
    // An EU country other than the shop's own.
    bool intracomAllowed(const std::optional<qint64> &countryId) const;

    static PartyFormMeta fromJson(const Json &map);
};

} // namespace pv
