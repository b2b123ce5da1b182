#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace pv::questionnaire {

// The steps in the order they are offered; the controller's step index points here.
inline constexpr std::array<const char *, 21> kQuizSteps = {
    "welcome", "personal", "contact", "greeting", "country", "vat",       "company",
    "address", "establishment", "sector", "subsector", "tags", "website", "size",
    "bank",    "vatregime", "counter", "peppol", "fiduciary", "volume",   "recap"};

enum class VatStatus { idle, checking, duplicate, valid, invalid, error, badFormat };

enum class FiduciaryMode { none, existing, newOne };
// "none", "existing", "new"
QString fiduciaryModeWireName(FiduciaryMode mode);

// The server id of an interface language: en 1, fr 2, de 3, nl 4; anything else fr.
int languageIdOf(const QString &code);

// Every answer of the questionnaire; the steps change it only through the controller.
struct QuizData
{
    QString languageCode = QStringLiteral("fr");
    int languageId = 2;
    QString firstName;
    QString lastName;
    QString email;
    QString phone;
    QString password;
    QString passwordConfirmation;
    std::optional<qint64> appCountryId;
    QString appCountryCode = QStringLiteral("BE");
    bool waitlistOptIn = false;
    std::optional<qint64> waitlistCountryId;
    QString waitlistEmail;
    QString waitlistCompany;
    bool hasVatNumber = false;
    QString vatCountryCode = QStringLiteral("BE");
    QString vatInput;
    QString vatNumber;
    VatStatus vatStatus = VatStatus::idle;
    std::optional<QString> viesName;
    std::optional<QString> viesAddress;
    std::optional<QString> viesLegalFormName;
    bool prefilledFromVies = false;
    bool vatDuplicate = false;
    std::optional<QString> duplicateCompanyName;
    QString companyName;
    std::optional<qint64> legalFormId;
    std::optional<QString> legalFormCode;
    std::optional<QString> legalFormName;
    QString companyEmail;
    QString companyPhone;
    QString address;
    QString postalCode;
    QString city;
    std::optional<qint64> countryId;
    std::optional<QString> countryName;
    bool hasEstablishment = false;
    QString establishmentName;
    bool establishmentSameAddress = false;
    QString establishmentAddress;
    QString establishmentPostalCode;
    QString establishmentCity;
    std::optional<qint64> parentCategory;
    std::optional<QString> parentCategoryName;
    std::optional<qint64> shopCategoryId;
    std::optional<QString> shopCategoryName;
    QStringList sectorChat;
    std::optional<bool> hasWebsite;
    QString websiteUrl;
    std::optional<QString> companySizeId;
    std::optional<QString> companySizeLabel;
    QString bankIban;
    std::optional<QString> bankName;
    std::optional<QString> bankBic;
    std::optional<qint64> bankId;
    std::optional<QString> vatRegimeSlug;
    std::optional<QString> vatRegimeLabel;
    std::optional<QString> enterpriseCounterId;
    QString pendingEnterpriseCounter;
    bool peppolRequested = false;
    FiduciaryMode fiduciaryMode = FiduciaryMode::none;
    std::optional<qint64> fiduciaryId;
    std::optional<QString> fiduciaryName;
    QString newFiduciaryName;
    QString newFiduciaryEmail;
    QString newFiduciaryVat;
    std::optional<int> salesInvoicesPerMonth;
    std::optional<int> purchaseInvoicesPerMonth;
    bool acceptTerms = false;
    std::optional<QString> referralCode;
};

// A choice of the regime and team-size steps.
struct QuizOption
{
    QString value;
    QString label;
    QString description;
};

} // namespace pv::questionnaire
