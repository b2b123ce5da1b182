#include "data/models/products/product.h"

#include "core/formats/quantity.h"
#include "data/models/first_present.h"
#include "core/json/json_helpers.h"
#include "data/models/json_writers.h"
#include "data/models/offline_flags.h"

namespace pv {

double Product::salePriceTtc() const
{
    const double rate = tax ? tax->rate : 0.0;
    return salePrice * (1 + rate / 100);
}

qint64 Product::productTypeId() const
{
    const Json &service = field(raw, "is_service");
    const Json &sparePart = field(raw, "is_spare_part");
    if (!service.is_null() || !sparePart.is_null()) {
        if (asBool(service))
            return 2;
        if (asBool(sparePart))
            return 3;
        return 1;
    }
    const std::optional<qint64> type = asIntOrNull(field(raw, "product_type_id"));
    if (type == 2 || type == 3)
        return *type;
    if (!type && !isStockable)
        return 2;
    return 1;
}

std::optional<qint64> Product::warrantyDays() const
{
    return asIntOrNull(field(raw, "warranty_days"));
}

bool Product::hasPendingOfflineChange() const
{
    return offlineHasPendingChange(raw);
}

bool Product::isProvisional() const
{
    return offlineIsProvisional(id, raw);
}

Product Product::fromJson(const Json &map)
{
    const Json &tax = field(map, "tax");
    const Json &category = field(map, "category");

    Product p;
    p.id = asInt(field(map, "id"));
    p.name = asText(field(map, "name"));
    p.reference = asTextOrNull(field(map, "reference"));
    p.productCode = asTextOrNull(field(map, "product_code"));
    p.description = asTextOrNull(field(map, "description"));
    p.salePrice = asDouble(firstOf(map, {"sale_price", "price"}));
    p.buyPrice = asDoubleOrNull(field(map, "buy_price"));
    p.isActive = asBool(field(map, "is_active"), true);
    p.isStockable = asBool(field(map, "is_stockable"));
    p.currentStock = asDoubleOrNull(field(map, "current_stock"));
    p.stockQuantity = asDoubleOrNull(field(map, "stock_quantity"));
    p.alertQuantity = asDoubleOrNull(field(map, "alert_quantity"));
    p.unitId = asIntOrNull(field(map, "unit_id"));
    p.unit = qtyUnitOf(field(map, "unit"));
    p.barcode = asTextOrNull(field(map, "barcode"));
    p.visible = asBool(field(map, "visible"), true);
    p.weight = asDoubleOrNull(field(map, "weight"));
    p.shopId = asIntOrNull(field(map, "shop_id"));
    p.taxId = asIntOrNull(firstPresent({field(map, "tax_id"), field(tax, "id")}));
    if (tax.is_object())
        p.tax = Tax::fromJson(tax);
    p.categoryId = asIntOrNull(firstPresent({field(map, "product_category_id"), field(category, "id")}));
    p.categoryName = asTextOrNull(field(category, "name"));
    p.imageUrl = asTextOrNull(field(map, "image_url"));
    p.thumbnailUrl = asTextOrNull(field(map, "thumbnail_url"));
    p.createdAt = asDateTime(field(map, "created_at"));
    p.updatedAt = asDateTime(field(map, "updated_at"));
    p.raw = rawMap(map);
    return p;
}

Json Product::toJson() const
{
    Json j = Json::object();
    j["id"] = id;
    j["name"] = jsonText(name);
    j["reference"] = jsonOrNull(reference);
    j["product_code"] = jsonOrNull(productCode);
    j["description"] = jsonOrNull(description);
    j["sale_price"] = salePrice;
    j["buy_price"] = jsonOrNull(buyPrice);
    j["is_active"] = isActive;
    j["is_stockable"] = isStockable;
    j["stock_quantity"] = stockQuantity ? qtyJson(*stockQuantity) : Json();
    j["alert_quantity"] = alertQuantity ? qtyJson(*alertQuantity) : Json();
    j["unit_id"] = jsonOrNull(unitId);
    j["barcode"] = jsonOrNull(barcode);
    j["visible"] = visible;
    j["weight"] = jsonOrNull(weight);
    j["shop_id"] = jsonOrNull(shopId);
    j["tax_id"] = jsonOrNull(taxId);
    j["product_category_id"] = jsonOrNull(categoryId);
    return withoutNulls(j);
}

} // namespace pv
