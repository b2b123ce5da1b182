#include "data/models/settings/company_card_settings.h"

#include "data/models/first_present.h"
#include "core/json/json_helpers.h"
#include "data/models/json_writers.h"

namespace pv {

SignatureSettings SignatureSettings::fromJson(const Json &json)
{
    SignatureSettings s;
    s.templateName = asTextOrNull(
        firstPresent({field(json, "template"), field(field(json, "signature"), "template")}));
    s.fields = asMap(firstOf(json, {"signature", "fields", "settings"}));
    s.html = asTextOrNull(firstOf(json, {"html", "preview"}));
    s.raw = rawMap(json);
    return s;
}

Json SignatureSettings::toJson() const
{
    Json j = Json::object();
    j["template"] = jsonOrNull(templateName);
    j["signature"] = fields;
    j["html"] = jsonOrNull(html);
    return j;
}

VCardSettings VCardSettings::fromJson(const Json &json)
{
    const Json &shop = field(json, "shop");
    VCardSettings v;
    v.settings = asMap(field(json, "settings"));
    v.defaults = asMap(field(json, "defaults"));
    v.presets = asMapList(field(json, "presets"));
    v.cardUrl = asTextOrNull(field(json, "card_url"));
    v.previewUrl = asTextOrNull(field(json, "preview_url"));
    v.shopId = asIntOrNull(field(shop, "id"));
    v.shopName = asTextOrNull(field(shop, "name"));
    v.socials = asMapList(field(json, "socials"));
    v.availableSocials = asMapList(field(json, "available_socials"));
    return v;
}

Json VCardSettings::toJson() const
{
    Json shop = Json::object();
    shop["id"] = jsonOrNull(shopId);
    shop["name"] = jsonOrNull(shopName);
    Json j = Json::object();
    j["settings"] = settings;
    j["defaults"] = defaults;
    j["presets"] = presets;
    j["card_url"] = jsonOrNull(cardUrl);
    j["preview_url"] = jsonOrNull(previewUrl);
    j["shop"] = shop;
    j["socials"] = socials;
    j["available_socials"] = availableSocials;
    return j;
}

} // namespace pv
