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

ProductOptionValue ProductOptionValue::fromJson(const Json &map)
{
    ProductOptionValue value;
    value.id = asInt(field(map, "id"));
    value.value = asText(firstOf(map, {"value", "name", "label"}));
    return value;
}

ProductOptionType ProductOptionType::fromJson(const Json &map)
{
    ProductOptionType type;
    type.id = asInt(field(map, "id"));
    type.name = asText(firstOf(map, {"name", "label"}));
    type.shopId = asIntOrNull(field(map, "shop_id"));
    type.values = mapList(field(map, "values"), ProductOptionValue::fromJson);
    return type;
}

ProductFormFlags ProductFormFlags::fromJson(const Json &map)
{
    ProductFormFlags f;
    f.catalogAdvanced = asBool(field(map, "catalog_advanced"));
    f.ecommerceActive = asBool(field(map, "ecommerce_active"));
    f.marketplaceActive = asBool(field(map, "marketplace_active"));
    f.horecaEnabled = asBool(field(map, "horeca_enabled"));
    return f;
}

ProductCategoryOption ProductCategoryOption::fromJson(const Json &map)
{
    ProductCategoryOption c;
    c.id = asInt(field(map, "id"));
    c.name = asText(field(map, "name"));
    c.depth = asInt(field(map, "depth"));
    c.isDefault = asBool(field(map, "is_default"));
    return c;
}

ProductAllergenOption ProductAllergenOption::fromJson(const Json &map)
{
    ProductAllergenOption a;
    a.id = asInt(field(map, "id"));
    a.name = asText(field(map, "name"));
    a.icon = asTextOrNull(field(map, "icon"));
    return a;
}

ProductWarehouseOption ProductWarehouseOption::fromJson(const Json &map)
{
    ProductWarehouseOption w;
    w.id = asInt(field(map, "id"));
    w.name = asText(field(map, "name"));
    w.code = asTextOrNull(field(map, "code"));
    w.isDefault = asBool(field(map, "is_default"));
    return w;
}

ProductFormMeta ProductFormMeta::fromJson(const Json &map)
{
    ProductFormMeta m;
    m.raw = map.is_object() ? map : Json::object();
    const Json &shop = field(map, "shop");
    m.shopId = asIntOrNull(field(shop, "id"));
    m.shopName = asText(field(shop, "name"));
    m.shopSlug = asTextOrNull(field(shop, "slug"));
    m.shopAppUrl = asText(field(shop, "app_url"));
    const Json &flags = field(map, "flags");
    m.flags = flags.is_object() ? ProductFormFlags::fromJson(flags) : ProductFormFlags{};
    m.taxes = mapList(field(map, "taxes"), ProductTaxOption::fromJson);
    m.categories = mapList(field(map, "categories"), ProductCategoryOption::fromJson);
    m.brands = mapList(field(map, "brands"), NamedId::fromJson);
    m.productTypes = mapList(field(map, "product_types"), NamedId::fromJson);
    m.sparePartsAllowed = asBool(field(map, "spare_parts_allowed"));
    // The top-level value wins, even false; the flags block only fills in.
    const Json &online = field(map, "online_shop_active");
    m.onlineShopActive = asBool(online.is_null() ? field(flags, "online_shop_active") : online);
    m.warranties = mapList(field(map, "warranties"), NamedId::fromJson);
    m.locations = mapList(field(map, "locations"), NamedId::fromJson);
    m.customerGroups = mapList(field(map, "customer_groups"), NamedId::fromJson);
    m.warehouses = mapList(field(map, "warehouses"), ProductWarehouseOption::fromJson);
    m.allergens = mapList(field(map, "allergens"), ProductAllergenOption::fromJson);
    m.languages = mapList(field(map, "languages"), NamedId::fromJson);
    m.optionTypes = mapList(field(map, "option_types"), ProductOptionType::fromJson);
    m.accountingSystemId = asInt(field(map, "accounting_system_id"), 1);
    // An absent or null list keeps the defaults; a present one, even empty, replaces them.
    if (const Json &modes = field(map, "bundle_stock_modes"); !modes.is_null())
        m.bundleStockModes = asStringList(modes);
    if (const Json &statuses = field(map, "batch_statuses"); !statuses.is_null())
        m.batchStatuses = asStringList(statuses);
    return m;
}

ProductFormMeta ProductFormMeta::copyWith(std::optional<QList<NamedId>> newBrands,
                                          std::optional<QList<ProductOptionType>> newOptionTypes) const
{
    ProductFormMeta copy = *this;
    if (newBrands)
        copy.brands = std::move(*newBrands);
    if (newOptionTypes)
        copy.optionTypes = std::move(*newOptionTypes);
    return copy;
}

} // namespace pv
