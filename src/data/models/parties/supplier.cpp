#include "data/models/parties/supplier.h"

#include "core/json/json_helpers.h"
#include "data/models/json_writers.h"
#include "data/models/offline_flags.h"

namespace pv {

bool Supplier::hasPendingOfflineChange() const
{
    return offlineHasPendingChange(raw);
}

bool Supplier::isProvisional() const
{
    return offlineIsProvisional(id, raw);
}

Supplier Supplier::named(qint64 id, const QString &name, const std::optional<QString> &vatNumber)
{
    Supplier s;
    s.id = id;
    s.company = name;
    s.displayName = name;
    s.vatNumber = vatNumber;
    return s;
}

Supplier Supplier::fromJson(const Json &map)
{
    Supplier s;
    s.id = asInt(field(map, "id"));
    s.company = asText(firstOf(map, {"company", "name"}));
    s.displayName = asText(field(map, "display_name"), s.company);
    s.supplierCode = asTextOrNull(field(map, "supplier_code"));
    s.contactPerson = asTextOrNull(firstOf(map, {"contact_personne", "contact_person"}));
    s.address = asTextOrNull(field(map, "address"));
    s.postalCode = asTextOrNull(field(map, "postal_code"));
    s.city = asTextOrNull(field(map, "city"));
    s.countryId = asIntOrNull(field(map, "country_id"));
    const Json &country = field(map, "country");
    if (country.is_object())
        s.country = Country::fromJson(country);
    s.vatNumber = asTextOrNull(firstOf(map, {"vat_number", "company_identification"}));
    s.iban = asTextOrNull(field(map, "iban"));
    s.bic = asTextOrNull(field(map, "bic"));
    s.email = asTextOrNull(field(map, "email"));
    s.phone = asTextOrNull(field(map, "phone"));
    s.website = asTextOrNull(field(map, "website"));
    s.peppolEnabled = asBool(field(map, "peppol_enabled"));
    s.peppolScheme = asTextOrNull(field(map, "peppol_scheme"));
    s.peppolIdentifier = asTextOrNull(field(map, "peppol_identifier"));
    s.peppolValidatedAt = asDateTime(field(map, "peppol_validated_at"));
    s.enterpriseStatus = EnterpriseStatus::fromJsonOrNull(field(map, "enterprise_status"));
    s.categoryId = asIntOrNull(field(map, "category_id"));
    s.defaultPurchaseCategoryId = asIntOrNull(field(map, "default_purchase_category_id"));
    s.defaultPaymentTypeId = asIntOrNull(field(map, "default_payment_type_id"));
    s.defaultBankAccountId = asIntOrNull(field(map, "default_bank_account_id"));
    s.defaultBankCardId = asIntOrNull(field(map, "default_bank_card_id"));
    s.shopId = asIntOrNull(field(map, "shop_id"));
    s.token = asTextOrNull(field(map, "token"));
    s.isArchived = asBool(field(map, "is_archived"));
    s.iconUrl = asTextOrNull(field(map, "display_icon"));
    s.logoUrl = asTextOrNull(firstOf(map, {"display_logo", "profile_image"}));
    s.createdAt = asDateTime(field(map, "created_at"));
    s.updatedAt = asDateTime(field(map, "updated_at"));
    s.raw = rawMap(map);
    return s;
}

Json Supplier::toJson() const
{
    Json j = Json::object();
    j["id"] = id;
    j["company"] = jsonText(company);
    j["supplier_code"] = jsonOrNull(supplierCode);
    j["contact_personne"] = jsonOrNull(contactPerson);
    j["address"] = jsonOrNull(address);
    j["postal_code"] = jsonOrNull(postalCode);
    j["city"] = jsonOrNull(city);
    j["country_id"] = jsonOrNull(countryId);
    j["vat_number"] = jsonOrNull(vatNumber);
    j["iban"] = jsonOrNull(iban);
    j["bic"] = jsonOrNull(bic);
    j["email"] = jsonOrNull(email);
    j["phone"] = jsonOrNull(phone);
    j["website"] = jsonOrNull(website);
    j["peppol_enabled"] = peppolEnabled;
    j["peppol_scheme"] = jsonOrNull(peppolScheme);
    j["peppol_identifier"] = jsonOrNull(peppolIdentifier);
    j["category_id"] = jsonOrNull(categoryId);
    j["default_purchase_category_id"] = jsonOrNull(defaultPurchaseCategoryId);
    j["default_payment_type_id"] = jsonOrNull(defaultPaymentTypeId);
    j["default_bank_account_id"] = jsonOrNull(defaultBankAccountId);
    j["default_bank_card_id"] = jsonOrNull(defaultBankCardId);
    j["is_archived"] = isArchived;
    return withoutNulls(j);
}

} // namespace pv
