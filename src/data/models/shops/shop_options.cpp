#include "data/models/shops/shop_options.h"

#include "core/json/json_helpers.h"
#include "data/models/json_writers.h"

namespace pv {

NamedOption NamedOption::fromJson(const Json &json)
{
    NamedOption o;
    o.id = asInt(field(json, "id"));
    o.name = asText(firstOf(json, {"name", "label"}));
    o.code = asTextOrNull(firstOf(json, {"code", "offset", "logo"}));
    o.extra = asTextOrNull(firstOf(json, {"format_string", "iso_code"}));
    return o;
}

Json NamedOption::toJson() const
{
    Json j = Json::object();
    j["id"] = id;
    j["name"] = jsonText(name);
    j["code"] = jsonOrNull(code);
    j["extra"] = jsonOrNull(extra);
    return j;
}

ShopOptions ShopOptions::fromJson(const Json &json)
{
    const Json &nested = field(json, "options");
    const Json &source = nested.is_object() ? nested : json;
    ShopOptions o;
    o.countries = mapList(field(source, "countries"), &NamedOption::fromJson);
    o.languages = mapList(field(source, "languages"), &NamedOption::fromJson);
    o.timezones = mapList(field(source, "timezones"), &NamedOption::fromJson);
    o.dateFormats = mapList(field(source, "date_formats"), &NamedOption::fromJson);
    o.timeFormats = mapList(field(source, "time_formats"), &NamedOption::fromJson);
    o.categories = mapList(field(source, "categories"), &NamedOption::fromJson);
    o.currencies = mapList(firstOf(source, {"devises", "currencies"}), &NamedOption::fromJson);
    o.shops = mapList(field(source, "shops"), &Shop::fromJson);
    return o;
}

Json ShopOptions::toJson() const
{
    Json j = Json::object();
    j["countries"] = jsonList(countries);
    j["languages"] = jsonList(languages);
    j["timezones"] = jsonList(timezones);
    j["date_formats"] = jsonList(dateFormats);
    j["time_formats"] = jsonList(timeFormats);
    j["categories"] = jsonList(categories);
    j["devises"] = jsonList(currencies);
    j["shops"] = jsonList(shops);
    return j;
}

} // namespace pv
