#include "data/models/parties/party_full.h"

#include "core/i18n/pv_i18n.h"
#include "core/json/json_helpers.h"
#include "data/models/json_writers.h"
#include "data/models/parties/json_bool_only.h"

namespace pv {

namespace {

template <typename Record>
QList<Record> eachMap(const Json &value)
{
    QList<Record> records;
    for (const Json &map : asMapList(value))
        records.append(Record::fromJson(map));
    return records;
}

QList<FormOption> options(const Json &value, std::string_view labelKey = "label",
                          std::string_view subtitleKey = {})
{
    QList<FormOption> list;
    for (const Json &map : asMapList(value))
        list.append(FormOption::fromJson(map, labelKey, subtitleKey));
    return list;
}

} // namespace

CustomerEmailEntry CustomerEmailEntry::fromJson(const Json &map)
{
    CustomerEmailEntry e;
    e.id = asIntOrNull(field(map, "id"));
    e.email = asText(field(map, "email"));
    e.isDefault = asBool(field(map, "is_default"));
    e.receivesEmail = asBool(field(map, "receives_email"), true);
    return e;
}

Json CustomerEmailEntry::toJson() const
{
    Json j = Json::object();
    j["email"] = jsonText(email);
    j["is_default"] = isDefault;
    j["receives_email"] = receivesEmail;
    return j;
}

CustomerPhoneEntry CustomerPhoneEntry::fromJson(const Json &map)
{
    CustomerPhoneEntry p;
    p.id = asIntOrNull(field(map, "id"));
    p.phone = asText(field(map, "phone"));
    p.isDefault = asBool(field(map, "is_default"));
    p.receivesSms = asBool(field(map, "receives_sms"));
    return p;
}

Json CustomerPhoneEntry::toJson() const
{
    Json j = Json::object();
    j["phone"] = jsonText(phone);
    j["is_default"] = isDefault;
    j["receives_sms"] = receivesSms;
    return j;
}

PartyPortalInfo PartyPortalInfo::fromJson(const Json &map)
{
    PartyPortalInfo p;
    p.enabled = asBool(field(map, "enabled"));
    p.enabledAt = asDateTime(field(map, "enabled_at"));
    p.lastLoginAt = asDateTime(field(map, "last_login_at"));
    return p;
}

std::optional<EnterpriseCard> EnterpriseCard::fromJsonOrNull(const Json &value)
{
    if (!value.is_object())
        return std::nullopt;
    EnterpriseCard c;
    c.id = asInt(field(value, "id"));
    c.name = asTextOrNull(field(value, "name"));
    c.vatNumber = asTextOrNull(field(value, "vat_number"));
    c.peppolFullId = asTextOrNull(field(value, "peppol_full_id"));
    c.logo = asTextOrNull(field(value, "logo"));
    return c;
}

QString VerificationLogEntry::triggerLabel() const
{
    if (trigger == QStringLiteral("document_created"))
        return pv::tr("Document généré");
    if (trigger == QStringLiteral("form_saved"))
        return pv::tr("Fiche enregistrée");
    return pv::tr("Vérification manuelle");
}

QString VerificationLogEntry::intracomLabel() const
{
    if (intracomMismatch)
        return pv::tr("Intracom appliqué sans éligibilité confirmée");
    return intracomEligible == true ? pv::tr("Éligible intracom (UE, VIES valide)")
                                    : pv::tr("Non éligible intracom");
}

QString VerificationLogEntry::retainmentLabel() const
{
    return retainmentStatus == QStringLiteral("obligation") ? pv::tr("Retenue art. 30bis : obligation")
                                                            : pv::tr("Retenue art. 30bis : aucune");
}

VerificationLogEntry VerificationLogEntry::fromJson(const Json &map)
{
    VerificationLogEntry v;
    v.id = asInt(field(map, "id"));
    v.trigger = asText(field(map, "trigger"), QStringLiteral("manual"));
    v.at = asDateTime(field(map, "at"));
    v.documentId = asIntOrNull(field(map, "document_id"));
    v.documentNumber = asTextOrNull(field(map, "document_number"));
    v.viesValid = jsonBoolOnly(field(map, "vies_valid"));
    v.registryActive = jsonBoolOnly(field(map, "registry_active"));
    v.peppolRegistered = jsonBoolOnly(field(map, "peppol_registered"));
    v.retainmentStatus = asTextOrNull(field(map, "retainment_status"));
    v.intracomEligible = jsonBoolOnly(field(map, "intracom_eligible"));
    v.intracomMismatch = asBool(field(map, "intracom_mismatch"));
    return v;
}

CustomerFull CustomerFull::fromJson(const Json &map)
{
    CustomerFull f;
    f.customer = Customer::fromJson(map);
    f.emails = eachMap<CustomerEmailEntry>(field(map, "emails"));
    f.phones = eachMap<CustomerPhoneEntry>(field(map, "phones"));
    f.enterpriseCard = EnterpriseCard::fromJsonOrNull(field(map, "enterprise_card"));
    f.enterpriseUnlinked = asBool(field(map, "enterprise_unlinked"));
    f.verdict = EnterpriseStatus::fromJsonOrNull(field(map, "verdict"));
    f.verificationLogs = eachMap<VerificationLogEntry>(field(map, "verification_logs"));
    f.portal = PartyPortalInfo::fromJson(field(map, "portal"));
    f.smsEnabled = asBool(field(map, "sms_enabled"));
    f.avatarUrl = asTextOrNull(field(map, "avatar_url"));
    return f;
}

SupplierFull SupplierFull::fromJson(const Json &map)
{
    SupplierFull f;
    f.supplier = Supplier::fromJson(map);
    f.enterpriseCard = EnterpriseCard::fromJsonOrNull(field(map, "enterprise_card"));
    f.enterpriseUnlinked = asBool(field(map, "enterprise_unlinked"));
    f.verdict = EnterpriseStatus::fromJsonOrNull(field(map, "verdict"));
    f.verificationLogs = eachMap<VerificationLogEntry>(field(map, "verification_logs"));
    f.avatarUrl = asTextOrNull(field(map, "avatar_url"));
    return f;
}

EnterpriseLinkResult EnterpriseLinkResult::fromJson(const Json &map)
{
    EnterpriseLinkResult r;
    r.enterprise = EnterpriseCard::fromJsonOrNull(field(map, "enterprise"));
    r.verdict = EnterpriseStatus::fromJsonOrNull(field(map, "verdict"));
    return r;
}

bool RegistryCompany::isActive() const
{
    return statusCode.value_or(QString()).toUpper() == QStringLiteral("AC")
        || status.value_or(QString()).toLower().startsWith(QStringLiteral("acti"));
}

std::optional<RegistryCompany> RegistryCompany::fromResponse(const Json &answer)
{
    if (!asBool(field(answer, "success")))
        return std::nullopt;
    if (!asBool(field(answer, "found"), true))
        return std::nullopt;
    const Json &company = field(answer, "company");
    if (!company.is_object())
        return std::nullopt;

    RegistryCompany c;
    c.name = asTextOrNull(field(company, "name"));
    c.vatNumber = asTextOrNull(field(company, "vat_number"));
    c.kboNumber = asTextOrNull(field(company, "kbo_number"));
    c.address = asTextOrNull(field(company, "address"));
    c.postalCode = asTextOrNull(field(company, "postal_code"));
    c.city = asTextOrNull(field(company, "city"));
    c.countryCode = asTextOrNull(field(company, "country_code"));
    c.countryName = asTextOrNull(field(company, "country_name"));
    c.phone = asTextOrNull(field(company, "phone"));
    c.email = asTextOrNull(field(company, "email"));
    c.website = asTextOrNull(field(company, "website"));
    c.legalForm = asTextOrNull(field(company, "legal_form"));
    c.status = asTextOrNull(field(company, "status"));
    c.statusCode = asTextOrNull(field(company, "status_code"));
    c.situation = asTextOrNull(field(company, "situation"));
    c.startDate = asTextOrNull(field(company, "start_date"));
    c.type = asTextOrNull(field(company, "type"));
    const Json &peppol = field(company, "peppol"); // null unless a map
    c.peppolId = asTextOrNull(field(peppol, "id"));
    c.countryId = asIntOrNull(field(company, "country_id"));
    c.peppolActive = jsonBoolOnly(field(peppol, "active"));
    c.raw = company;
    return c;
}

std::optional<QString> PeppolLookupResult::first() const
{
    if (ids.isEmpty())
        return std::nullopt;
    return ids.first();
}

PeppolLookupResult PeppolLookupResult::fromJson(const Json &map)
{
    return PeppolLookupResult{asStringList(field(map, "ids"))};
}

FormOption FormOption::fromJson(const Json &map, std::string_view labelKey, std::string_view subtitleKey)
{
    FormOption o;
    o.id = asInt(field(map, "id"));
    o.label = asText(firstOf(map, {labelKey, "name", "label"}));
    if (!subtitleKey.empty())
        o.subtitle = asTextOrNull(field(map, subtitleKey));
    o.code = asTextOrNull(field(map, "code"));
    o.color = asTextOrNull(field(map, "color"));
    o.parentId = asIntOrNull(field(map, "parent_id"));
    o.raw = rawMap(map);
    return o;
}

std::optional<qint64> PartyFormMeta::countryIdOf(const QString &code) const
{
    const QString wanted = code.toUpper();
    for (const Country &country : countries) {
        if (country.code.toUpper() == wanted)
            return country.id;
    }
    return std::nullopt;
}

QString PartyFormMeta::codeOf(const std::optional<qint64> &countryId) const
{
    if (!countryId)
        return QString();
    for (const Country &country : countries) {
        if (country.id == *countryId)
            return country.isoCode.value_or(country.code).toUpper();
    }
    return QString();
}

bool PartyFormMeta::intracomAllowed(const std::optional<qint64> &countryId) const
{
    const QString code = codeOf(countryId);
    return !code.isEmpty() && euCountries.contains(code) && code != shopCountryCode;
}

PartyFormMeta PartyFormMeta::fromJson(const Json &map)
{
    const Json &shop = field(map, "shop");

    PartyFormMeta m;
    m.shopId = asIntOrNull(field(shop, "id"));
    m.shopCountryId = asIntOrNull(field(shop, "country_id"));
    m.shopCountryCode = asText(field(shop, "country_code"), QStringLiteral("BE")).toUpper();
    for (const QString &code : asStringList(field(map, "eu_countries")))
        m.euCountries.append(code.toUpper());
    m.hasCompanySearch = asBool(field(map, "has_company_search"));
    m.countries = eachMap<Country>(field(map, "countries"));
    m.languages = eachMap<Language>(field(map, "languages"));
    m.vatReasons = eachMap<VatReason>(field(map, "vat_reasons"));
    m.vatExemptionArticles = eachMap<VatExemptionArticle>(field(map, "vat_exemption_articles"));
    m.customerGroups = options(field(map, "customer_groups"), "name");
    m.customerStatuses = options(field(map, "customer_statuses"));
    m.smsEnabled = asBool(field(map, "sms_enabled"));
    m.categories = options(field(map, "categories"), "name");
    m.paymentTypes = options(field(map, "payment_types"), "name");
    m.bankAccounts = options(field(map, "bank_accounts"), "label", "iban");
    m.bankCards = options(field(map, "bank_cards"), "label", "last_four");
    m.purchaseCategories = options(field(map, "purchase_categories"), "name");
    m.accountingCodes = options(field(map, "accounting_codes"), "label", "code");
    return m;
}

} // namespace pv
