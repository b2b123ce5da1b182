#include "data/models/reference/country.h"

#include "core/json/json_helpers.h"
#include "data/models/json_writers.h"

namespace pv {

Country Country::fromJson(const Json &json)
{
    Country c;
    c.id = asInt(field(json, "id"));
    c.name = asText(field(json, "name"));
    c.code = asText(field(json, "code")).toUpper();
    c.isoCode = asTextOrNull(field(json, "iso_code"));
    c.image = asTextOrNull(field(json, "image"));
    c.flag = asTextOrNull(field(json, "flag"));
    c.peppolTinScheme = asTextOrNull(field(json, "peppol_tin_scheme"));
    c.peppolPinScheme = asTextOrNull(field(json, "peppol_pin_scheme"));
    c.fiscalAccountName = asTextOrNull(field(json, "fiscal_account_name"));
    c.fiscalIban = asTextOrNull(field(json, "fiscal_iban"));
    c.fiscalBic = asTextOrNull(field(json, "fiscal_bic"));
    c.appEnabled = asBool(field(json, "app_enabled"));
    c.isActive = asBool(field(json, "is_active"), true);
    c.raw = rawMap(json);
    return c;
}

Json Country::toJson() const
{
    Json j = Json::object();
    j["id"] = id;
    j["name"] = jsonText(name);
    j["code"] = jsonText(code);
    j["iso_code"] = jsonOrNull(isoCode);
    j["image"] = jsonOrNull(image);
    j["flag"] = jsonOrNull(flag);
    j["peppol_tin_scheme"] = jsonOrNull(peppolTinScheme);
    j["peppol_pin_scheme"] = jsonOrNull(peppolPinScheme);
    j["fiscal_account_name"] = jsonOrNull(fiscalAccountName);
    j["fiscal_iban"] = jsonOrNull(fiscalIban);
    j["fiscal_bic"] = jsonOrNull(fiscalBic);
    j["app_enabled"] = appEnabled;
    j["is_active"] = isActive;
    return j;
}

} // namespace pv
