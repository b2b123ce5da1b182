#include "data/models/products/product_options.h"

#include "core/json/json_helpers.h"
#include "data/models/json_writers.h"

namespace pv {

ProductTaxOption ProductTaxOption::fromJson(const Json &map)
{
    ProductTaxOption t;
    t.id = asInt(field(map, "id"));
    t.name = asText(field(map, "name"));
    t.rate = asDouble(field(map, "rate"));
    t.isDefault = asBool(field(map, "is_default"));
    return t;
}

NamedId NamedId::fromJson(const Json &map)
{
    NamedId n;
    n.id = asInt(field(map, "id"));
    n.name = asText(firstOf(map, {"name", "libelle", "value", "cn_code"}));
    n.code = asTextOrNull(firstOf(map, {"code", "cn_code"}));
    return n;
}

PurchaseCategory PurchaseCategory::fromJson(const Json &map)
{
    PurchaseCategory c;
    c.id = asInt(field(map, "id"));
    c.name = asText(field(map, "name"));
    c.code = asTextOrNull(field(map, "code"));
    c.image = asTextOrNull(field(map, "image"));
    c.iconUrl = asTextOrNull(field(map, "icon_url"));
    c.iconClass = asTextOrNull(field(map, "icon_class"));
    c.classColor = asTextOrNull(firstOf(map, {"class_color", "color_class"}));
    c.bgClassColor = asTextOrNull(field(map, "bg_class_color"));
    c.parentId = asIntOrNull(field(map, "parent_id"));
    c.children = mapList(field(map, "children"), PurchaseCategory::fromJson);
    return c;
}

Json PurchaseCategory::toJson() const
{
    Json j = Json::object();
    j["id"] = id;
    j["name"] = jsonText(name);
    j["code"] = jsonOrNull(code);
    j["image"] = jsonOrNull(image);
    j["icon_url"] = jsonOrNull(iconUrl);
    j["icon_class"] = jsonOrNull(iconClass);
    j["class_color"] = jsonOrNull(classColor);
    j["bg_class_color"] = jsonOrNull(bgClassColor);
    j["parent_id"] = jsonOrNull(parentId);
    j["children"] = jsonList(children);
    return j;
}

ProductFormMeta ProductFormMeta::fromJson(const Json &map)
{
    ProductFormMeta m;
    m.taxes = mapList(field(map, "taxes"), ProductTaxOption::fromJson);
    m.brands = mapList(field(map, "brands"), NamedId::fromJson);
    m.productTypes = mapList(field(map, "product_types"), NamedId::fromJson);
    m.warranties = mapList(field(map, "warranties"), NamedId::fromJson);
    m.locations = mapList(field(map, "locations"), NamedId::fromJson);
    m.customerGroups = mapList(field(map, "customer_groups"), NamedId::fromJson);
    m.languages = mapList(field(map, "languages"), NamedId::fromJson);
    const QStringList modes = asStringList(field(map, "bundle_stock_modes"));
    if (!modes.isEmpty())
        m.bundleStockModes = modes;
    return m;
}

} // namespace pv
