#include "data/models/products/product_category.h"

#include "core/json/json_helpers.h"

namespace pv {

namespace {

Json orNull(const std::optional<QString> &value)
{
    return value ? Json(value->toStdString()) : Json();
}

Json orNull(const std::optional<qint64> &value)
{
    return value ? Json(*value) : Json();
}

} // namespace

ProductCategory ProductCategory::fromJson(const Json &map)
{
    ProductCategory c;
    c.id = asInt(field(map, "id"));
    c.name = asText(field(map, "name"));
    c.description = asTextOrNull(field(map, "description"));
    c.image = asTextOrNull(field(map, "image"));
    c.parentId = asIntOrNull(field(map, "parent_id"));
    c.shopId = asIntOrNull(field(map, "shop_id"));
    c.color = asTextOrNull(field(map, "color"));
    c.icon = asTextOrNull(field(map, "icon"));
    c.position = asIntOrNull(field(map, "position"));
    c.token = asTextOrNull(field(map, "token"));
    c.slug = asTextOrNull(field(map, "slug"));
    c.isDefault = asBool(field(map, "is_default"));
    const bool hasChildren = map.is_object() && map.contains("children");
    c.children = mapList(field(map, hasChildren ? "children" : "subcategories"), ProductCategory::fromJson);
    c.productsCount = asIntOrNull(field(map, "products_count"));
    c.raw = rawMap(map);
    // Display classes of the web pages are not kept.
    if (c.raw.contains("color_class") || c.raw.contains("icon_class")) {
        Json &own = c.raw.edit();
        own.erase("color_class");
        own.erase("icon_class");
    }
    return c;
}

Json ProductCategory::toJson() const
{
    Json json = Json::object();
    json["id"] = id;
    json["name"] = name.toStdString();
    json["description"] = orNull(description);
    json["image"] = orNull(image);
    json["parent_id"] = orNull(parentId);
    json["shop_id"] = orNull(shopId);
    json["color"] = orNull(color);
    json["icon"] = orNull(icon);
    json["position"] = orNull(position);
    json["token"] = orNull(token);
    json["slug"] = orNull(slug);
    json["is_default"] = isDefault;
    Json list = Json::array();
    for (const ProductCategory &child : children)
        list.push_back(child.toJson());
    json["children"] = list;
    return json;
}

} // namespace pv
