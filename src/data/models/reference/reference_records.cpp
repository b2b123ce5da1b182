#include "data/models/reference/reference_records.h"

#include "core/json/json_helpers.h"
#include "data/models/json_writers.h"

namespace pv {

Language Language::fromJson(const Json &json)
{
    Language l;
    l.id = asInt(field(json, "id"));
    l.name = asText(field(json, "name"));
    l.code = asText(field(json, "code"));
    return l;
}

Json Language::toJson() const
{
    Json j = Json::object();
    j["id"] = id;
    j["name"] = jsonText(name);
    j["code"] = jsonText(code);
    return j;
}

LegalForm LegalForm::fromJson(const Json &json)
{
    LegalForm f;
    f.id = asInt(field(json, "id"));
    f.code = asText(field(json, "code"));
    f.name = asText(field(json, "name"));
    f.translatedName = asTextOrNull(field(json, "translated_name"));
    f.translatedCode = asTextOrNull(field(json, "translated_code"));
    f.raw = rawMap(json);
    return f;
}

Json LegalForm::toJson() const
{
    Json j = Json::object();
    j["id"] = id;
    j["code"] = jsonText(code);
    j["name"] = jsonText(name);
    j["translated_name"] = jsonOrNull(translatedName);
    j["translated_code"] = jsonOrNull(translatedCode);
    return j;
}

ShopCategory ShopCategory::fromJson(const Json &json)
{
    ShopCategory c;
    c.id = asInt(field(json, "id"));
    c.name = asText(field(json, "name"));
    c.description = asTextOrNull(field(json, "description"));
    c.parentId = asIntOrNull(field(json, "parent_id"));
    c.isActive = asBool(field(json, "is_active"), true);
    c.icon = asTextOrNull(field(json, "icon"));
    c.iconClass = asTextOrNull(field(json, "icon_class"));
    c.sfSymbol = asTextOrNull(field(json, "sf_symbol"));
    c.slug = asTextOrNull(field(json, "slug"));
    c.children = mapList(field(json, "children"), &ShopCategory::fromJson);
    return c;
}

Json ShopCategory::toJson() const
{
    Json j = Json::object();
    j["id"] = id;
    j["name"] = jsonText(name);
    j["description"] = jsonOrNull(description);
    j["parent_id"] = jsonOrNull(parentId);
    j["is_active"] = isActive;
    j["icon"] = jsonOrNull(icon);
    j["icon_class"] = jsonOrNull(iconClass);
    j["sf_symbol"] = jsonOrNull(sfSymbol);
    j["slug"] = jsonOrNull(slug);
    j["children"] = jsonList(children);
    return j;
}

EnterpriseCounter EnterpriseCounter::fromJson(const Json &json)
{
    EnterpriseCounter e;
    e.id = asInt(field(json, "id"));
    e.slug = asText(field(json, "slug"));
    e.name = asText(field(json, "name"));
    e.description = asTextOrNull(field(json, "description"));
    e.logo = asTextOrNull(field(json, "logo"));
    e.phone = asTextOrNull(field(json, "phone"));
    e.email = asTextOrNull(field(json, "email"));
    e.website = asTextOrNull(field(json, "website"));
    e.address = asTextOrNull(field(json, "address"));
    e.postcode = asTextOrNull(field(json, "postcode"));
    e.city = asTextOrNull(field(json, "city"));
    return e;
}

Json EnterpriseCounter::toJson() const
{
    Json j = Json::object();
    j["id"] = id;
    j["slug"] = jsonText(slug);
    j["name"] = jsonText(name);
    j["description"] = jsonOrNull(description);
    j["logo"] = jsonOrNull(logo);
    j["phone"] = jsonOrNull(phone);
    j["email"] = jsonOrNull(email);
    j["website"] = jsonOrNull(website);
    j["address"] = jsonOrNull(address);
    j["postcode"] = jsonOrNull(postcode);
    j["city"] = jsonOrNull(city);
    return j;
}

VatReason VatReason::fromJson(const Json &json)
{
    VatReason r;
    r.id = asInt(field(json, "id"));
    r.code = asText(field(json, "code"));
    r.slug = asText(field(json, "slug"));
    r.taxIncluded = asBool(field(json, "tax_included"), true);
    r.label = asText(firstOf(json, {"label", "name"}));
    r.description = asTextOrNull(field(json, "description"));
    return r;
}

Json VatReason::toJson() const
{
    Json j = Json::object();
    j["id"] = id;
    j["code"] = jsonText(code);
    j["slug"] = jsonText(slug);
    j["tax_included"] = taxIncluded;
    j["label"] = jsonText(label);
    j["description"] = jsonOrNull(description);
    return j;
}

VatExemptionArticle VatExemptionArticle::fromJson(const Json &json)
{
    VatExemptionArticle a;
    a.id = asInt(field(json, "id"));
    a.code = asText(field(json, "code"));
    a.countryCode = asTextOrNull(field(json, "country_code"));
    a.article = asText(field(json, "article"));
    a.label = asText(field(json, "label"));
    a.mention = asTextOrNull(field(json, "mention"));
    a.peppolCode = asTextOrNull(field(json, "peppol_code"));
    a.regime = asTextOrNull(field(json, "regime"));
    a.isLocal = asBool(field(json, "is_local"));
    return a;
}

Json VatExemptionArticle::toJson() const
{
    Json j = Json::object();
    j["id"] = id;
    j["code"] = jsonText(code);
    j["country_code"] = jsonOrNull(countryCode);
    j["article"] = jsonText(article);
    j["label"] = jsonText(label);
    j["mention"] = jsonOrNull(mention);
    j["peppol_code"] = jsonOrNull(peppolCode);
    j["regime"] = jsonOrNull(regime);
    j["is_local"] = isLocal;
    return j;
}

} // namespace pv
