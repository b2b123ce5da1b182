#include "data/models/parties/customer.h"

#include "core/i18n/pv_i18n.h"
#include "core/json/json_helpers.h"
#include "data/models/json_writers.h"
#include "data/models/offline_flags.h"

namespace pv {

namespace {

QString joinedNames(const std::optional<QString> &first, const std::optional<QString> &last)
{
    return (first.value_or(QString()) + QLatin1Char(' ') + last.value_or(QString())).trimmed();
}

} // namespace

QString Customer::fullName() const
{
    return joinedNames(firstName, lastName);
}

bool Customer::hasPendingOfflineChange() const
{
    return offlineHasPendingChange(raw);
}

bool Customer::isProvisional() const
{
    return offlineIsProvisional(id, raw);
}

std::optional<QString> Customer::peppolFullId() const
{
    const QString scheme = peppolScheme.value_or(peppol.scheme.value_or(QString()));
    const QString identifier = peppolIdentifier.value_or(peppol.identifier.value_or(QString()));
    if (scheme.isEmpty() || identifier.isEmpty())
        return std::nullopt;
    return scheme + QLatin1Char(':') + identifier;
}

bool Customer::isBlockedVatRegime(const std::optional<QString> &regime)
{
    return regime == QStringLiteral("franchise") || regime == QStringLiteral("non_assujetti");
}

const QStringList &Customer::vatRegimes()
{
    static const QStringList regimes{QStringLiteral("normal"), QStringLiteral("franchise"),
                                     QStringLiteral("non_assujetti"), QStringLiteral("a_verifier")};
    return regimes;
}

QString Customer::vatRegimeLabel(const std::optional<QString> &regime)
{
    if (regime == QStringLiteral("normal"))
        return pv::tr("Assujetti normal");
    if (regime == QStringLiteral("franchise"))
        return pv::tr("Franchisé (petite entreprise)");
    if (regime == QStringLiteral("non_assujetti"))
        return pv::tr("Non assujetti");
    if (regime == QStringLiteral("a_verifier"))
        return pv::tr("À vérifier");
    return pv::tr("Non renseigné");
}

Customer Customer::named(qint64 id, const QString &name)
{
    Customer c;
    c.id = id;
    c.company = name;
    c.displayName = name;
    return c;
}

Customer Customer::fromJson(const Json &map)
{
    Customer c;
    c.id = asInt(field(map, "id"));
    c.firstName = asTextOrNull(field(map, "first_name"));
    c.lastName = asTextOrNull(field(map, "last_name"));
    c.company = asTextOrNull(field(map, "company"));
    c.vatNumber = asTextOrNull(firstOf(map, {"company_identification", "vat_number"}));
    // A present display name wins even when empty; then the company, then the
    // person's names.
    const Json &shownName = firstOf(map, {"display_name", "name"});
    if (!shownName.is_null())
        c.displayName = asText(shownName);
    else if (c.company)
        c.displayName = *c.company;
    else
        c.displayName = joinedNames(c.firstName, c.lastName);
    c.email = asTextOrNull(firstOf(map, {"default_email", "email"}));
    c.phone = asTextOrNull(firstOf(map, {"default_phone", "phone"}));
    c.mobile = asTextOrNull(field(map, "mobile"));
    c.fax = asTextOrNull(field(map, "fax"));
    c.address = asTextOrNull(field(map, "address"));
    c.postalCode = asTextOrNull(firstOf(map, {"postal_code", "postcode"}));
    c.city = asTextOrNull(field(map, "city"));
    c.countryId = asIntOrNull(field(map, "country_id"));
    const Json &country = field(map, "country");
    if (country.is_object())
        c.country = Country::fromJson(country);
    c.languageId = asIntOrNull(field(map, "language_id"));
    c.customerCode = asTextOrNull(field(map, "customer_code"));
    c.token = asTextOrNull(field(map, "token"));
    c.shopId = asIntOrNull(field(map, "shop_id"));
    c.customerGroupId = asIntOrNull(field(map, "customer_group_id"));
    c.isIndividual = asBool(field(map, "is_individual"));
    c.isIntracom = asBool(field(map, "is_intracom"));
    c.isArchived = asBool(field(map, "is_archived"));
    c.isProtected = asBool(field(map, "is_protected"));
    c.vatReasonId = asIntOrNull(field(map, "vat_reason_id"));
    c.vatReasonLabel = asTextOrNull(field(map, "vat_reason_label"));
    c.vatExemptionArticleId = asIntOrNull(field(map, "vat_exemption_article_id"));
    c.vatExemptionMention = asTextOrNull(field(map, "vat_exemption_mention"));
    c.peppolEnabled = asBool(field(map, "peppol_enabled"));
    c.peppolScheme = asTextOrNull(field(map, "peppol_scheme"));
    c.peppolIdentifier = asTextOrNull(field(map, "peppol_identifier"));
    c.peppol = PartyPeppol::fromJson(field(map, "peppol"));
    c.enterpriseStatus = EnterpriseStatus::fromJsonOrNull(field(map, "enterprise_status"));
    c.iconUrl = asTextOrNull(firstOf(map, {"avatar_url", "display_icon"}));
    c.logoUrl = asTextOrNull(firstOf(map, {"resolved_logo", "display_logo", "profile_image"}));
    c.birthdate = asDateTime(field(map, "birthdate"));
    c.createdAt = asDateTime(field(map, "created_at"));
    c.updatedAt = asDateTime(field(map, "updated_at"));
    const std::optional<QString> regime = asTextOrNull(field(map, "vat_regime"));
    if (regime && vatRegimes().contains(*regime))
        c.vatRegime = regime;
    c.deliveryAddresses = mapList(field(map, "delivery_addresses"), CustomerDeliveryAddress::fromJson);
    c.raw = rawMap(map);
    return c;
}

Json Customer::toJson() const
{
    Json j = Json::object();
    j["id"] = id;
    j["first_name"] = jsonOrNull(firstName);
    j["last_name"] = jsonOrNull(lastName);
    j["company"] = jsonOrNull(company);
    j["company_identification"] = jsonOrNull(vatNumber);
    j["default_email"] = jsonOrNull(email);
    j["default_phone"] = jsonOrNull(phone);
    j["mobile"] = jsonOrNull(mobile);
    j["fax"] = jsonOrNull(fax);
    j["address"] = jsonOrNull(address);
    j["postal_code"] = jsonOrNull(postalCode);
    j["city"] = jsonOrNull(city);
    j["country_id"] = jsonOrNull(countryId);
    j["language_id"] = jsonOrNull(languageId);
    j["customer_code"] = jsonOrNull(customerCode);
    j["is_individual"] = isIndividual;
    j["is_intracom"] = isIntracom;
    j["is_archived"] = isArchived;
    j["vat_reason_id"] = jsonOrNull(vatReasonId);
    j["vat_exemption_article_id"] = jsonOrNull(vatExemptionArticleId);
    j["vat_exemption_mention"] = jsonOrNull(vatExemptionMention);
    j["vat_regime"] = jsonOrNull(vatRegime);
    j["peppol_enabled"] = peppolEnabled;
    j["peppol_scheme"] = jsonOrNull(peppolScheme);
    j["peppol_identifier"] = jsonOrNull(peppolIdentifier);
    return withoutNulls(j);
}

} // namespace pv
