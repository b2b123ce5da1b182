#include "data/models/shops/shop.h"

#include "core/json/json_helpers.h"
#include "data/models/json_writers.h"

namespace pv {

Shop Shop::fromJson(const Json &json)
{
    Shop s;
    s.id = asInt(field(json, "id"));
    s.name = asText(firstOf(json, {"name", "company"}));
    s.token = asTextOrNull(field(json, "token"));
    s.enterpriseId = asIntOrNull(field(json, "enterprise_id"));
    s.company = asTextOrNull(field(json, "company"));
    s.companyIdentification = asTextOrNull(firstOf(json, {"company_identification", "vat_number"}));
    s.email = asTextOrNull(firstOf(json, {"email", "shop_email"}));
    s.phone = asTextOrNull(firstOf(json, {"phone", "shop_phone"}));
    s.mobile = asTextOrNull(field(json, "mobile"));
    s.address = asTextOrNull(firstOf(json, {"address", "shop_address"}));
    s.city = asTextOrNull(field(json, "city"));
    s.postcode = asTextOrNull(field(json, "postcode"));
    s.countryId = asIntOrNull(field(json, "country_id"));
    s.stateId = asIntOrNull(field(json, "state_id"));
    s.timezoneId = asIntOrNull(field(json, "timezone_id"));
    s.legalFormId = asIntOrNull(field(json, "legal_form_id"));
    s.vatRegimeId = asIntOrNull(field(json, "vat_regime_id"));
    s.isVatExempt = asBool(field(json, "is_vat_exempt"));
    s.enterpriseCounterId = asIntOrNull(field(json, "enterprise_counter_id"));
    s.logoUrl = asTextOrNull(firstOf(json, {"logo_url", "logo"}));
    s.iconUrl = asTextOrNull(firstOf(json, {"icon_url", "icon"}));
    s.slug = asTextOrNull(firstOf(json, {"slug", "website_slug"}));
    s.websiteEnabled = asBool(field(json, "website_enabled"));
    s.bankName = asTextOrNull(firstOf(json, {"bank_name", "default_bank_name"}));
    s.bankIban = asTextOrNull(firstOf(json, {"bank_iban", "default_iban"}));
    s.bankBic = asTextOrNull(firstOf(json, {"bank_bic", "default_bic"}));
    s.peppolScheme = asTextOrNull(field(json, "peppol_scheme"));
    s.peppolIdentifier = asTextOrNull(field(json, "peppol_identifier"));
    s.autoImportPeppol = asBool(field(json, "auto_import_peppol"));
    s.peppolPendingCount =
        asInt(firstOf(json, {"peppol_pending_count", "pending_peppol_documents_count"}));
    s.raw = rawMap(json);
    return s;
}

Json Shop::toJson() const
{
    Json j = Json::object();
    j["id"] = id;
    j["name"] = jsonText(name);
    j["token"] = jsonOrNull(token);
    j["enterprise_id"] = jsonOrNull(enterpriseId);
    j["company"] = jsonOrNull(company);
    j["company_identification"] = jsonOrNull(companyIdentification);
    j["email"] = jsonOrNull(email);
    j["phone"] = jsonOrNull(phone);
    j["mobile"] = jsonOrNull(mobile);
    j["address"] = jsonOrNull(address);
    j["city"] = jsonOrNull(city);
    j["postcode"] = jsonOrNull(postcode);
    j["country_id"] = jsonOrNull(countryId);
    j["state_id"] = jsonOrNull(stateId);
    j["timezone_id"] = jsonOrNull(timezoneId);
    j["legal_form_id"] = jsonOrNull(legalFormId);
    j["vat_regime_id"] = jsonOrNull(vatRegimeId);
    j["is_vat_exempt"] = isVatExempt;
    j["enterprise_counter_id"] = jsonOrNull(enterpriseCounterId);
    j["logo_url"] = jsonOrNull(logoUrl);
    j["icon_url"] = jsonOrNull(iconUrl);
    j["slug"] = jsonOrNull(slug);
    j["website_enabled"] = websiteEnabled;
    j["bank_name"] = jsonOrNull(bankName);
    j["bank_iban"] = jsonOrNull(bankIban);
    j["bank_bic"] = jsonOrNull(bankBic);
    j["peppol_scheme"] = jsonOrNull(peppolScheme);
    j["peppol_identifier"] = jsonOrNull(peppolIdentifier);
    j["auto_import_peppol"] = autoImportPeppol;
    j["peppol_pending_count"] = peppolPendingCount;
    return j;
}

} // namespace pv
