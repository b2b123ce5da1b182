#include "data/models/products/product_full.h"

#include "core/formats/quantity.h"
#include "data/models/first_present.h"
#include "core/json/json_helpers.h"
#include "data/models/optional_readers.h"
#include "data/models/json_writers.h"

namespace pv {

ProductImageInfo ProductImageInfo::fromJson(const Json &map)
{
    ProductImageInfo i;
    i.id = asInt(field(map, "id"));
    i.url = asTextOrNull(field(map, "url"));
    i.thumbnailUrl = asTextOrNull(field(map, "thumbnail_url"));
    i.name = asTextOrNull(field(map, "name"));
    i.isDefault = asBool(field(map, "is_default"));
    i.position = asInt(field(map, "position"));
    return i;
}

ProductGroupPrice ProductGroupPrice::fromJson(const Json &map)
{
    ProductGroupPrice g;
    g.customerGroupId = asIntOrNull(field(map, "customer_group_id"));
    g.price = asDoubleOrNull(field(map, "price"));
    g.discountPercent = asDoubleOrNull(field(map, "discount_percent"));
    g.taxId = asIntOrNull(field(map, "tax_id"));
    g.raw = rawMap(map);
    return g;
}

Json ProductGroupPrice::toJson() const
{
    Json j = Json::object();
    j["customer_group_id"] = jsonOrNull(customerGroupId);
    j["price"] = jsonOrNull(price);
    j["discount_percent"] = jsonOrNull(discountPercent);
    j["tax_id"] = jsonOrNull(taxId);
    return j;
}

ProductVariantOption ProductVariantOption::fromJson(const Json &map)
{
    ProductVariantOption o;
    o.optionTypeId = asInt(field(map, "option_type_id"));
    o.optionValueId = asInt(field(map, "option_value_id"));
    o.type = asText(field(map, "type"));
    o.value = asText(field(map, "value"));
    o.colorHex = asTextOrNull(field(map, "color_hex"));
    return o;
}

Json ProductVariantOption::toJson() const
{
    return Json{{"option_type_id", optionTypeId}, {"option_value_id", optionValueId}};
}

ProductBundleComponent ProductBundleComponent::fromJson(const Json &map)
{
    ProductBundleComponent c;
    c.id = asInt(field(map, "id"));
    c.name = asText(field(map, "name"));
    c.reference = asTextOrNull(field(map, "reference"));
    c.productCode = asTextOrNull(field(map, "product_code"));
    c.salePrice = asDoubleOrNull(field(map, "sale_price"));
    c.quantity = asDouble(field(map, "quantity"), 1.0);
    return c;
}

ProductVariant ProductVariant::fromJson(const Json &map)
{
    ProductVariant v;
    v.id = asInt(field(map, "id"));
    v.name = asText(field(map, "name"));
    v.reference = asTextOrNull(field(map, "reference"));
    v.barcode = asTextOrNull(field(map, "barcode"));
    v.ean = asTextOrNull(field(map, "ean"));
    v.salePrice = asDoubleOrNull(field(map, "sale_price"));
    v.buyPrice = asDoubleOrNull(field(map, "buy_price"));
    v.isActive = asBool(field(map, "is_active"), true);
    v.isStockable = asBool(field(map, "is_stockable"), true);
    v.currentStock = asDoubleOrNull(field(map, "current_stock"));
    v.thumbnailUrl = asTextOrNull(field(map, "thumbnail_url"));
    v.options = asList(field(map, "options"));
    v.optionList = mapList(v.options, ProductVariantOption::fromJson);
    return v;
}

ProductWarehouseStock ProductWarehouseStock::fromJson(const Json &map)
{
    ProductWarehouseStock s;
    s.warehouseId = asInt(field(map, "warehouse_id"));
    s.name = asText(field(map, "name"));
    s.code = asTextOrNull(field(map, "code"));
    s.isDefault = asBool(field(map, "is_default"));
    s.quantity = asDouble(field(map, "quantity"));
    return s;
}

QString ProductBatch::title() const
{
    QStringList parts;
    for (const auto &number : {batchNumber, lotNumber, serialNumber}) {
        if (number && !number->isEmpty())
            parts << *number;
    }
    return parts.join(QStringLiteral(" · "));
}

ProductBatch ProductBatch::fromJson(const Json &map)
{
    ProductBatch b;
    b.id = asInt(field(map, "id"));
    b.manufactureDate = asDateTime(field(map, "manufacture_date"));
    b.expiryDate = asDateTime(field(map, "expiry_date"));
    b.quantity = asInt(field(map, "quantity"));
    b.location = asTextOrNull(field(map, "location"));
    b.supplierReference = asTextOrNull(field(map, "supplier_reference"));
    b.purchasePrice = asDoubleOrNull(field(map, "purchase_price"));
    b.notes = asTextOrNull(field(map, "notes"));
    b.batchNumber = asTextOrNull(field(map, "batch_number"));
    b.lotNumber = asTextOrNull(field(map, "lot_number"));
    b.serialNumber = asTextOrNull(field(map, "serial_number"));
    b.status = asText(field(map, "status"), QStringLiteral("active"));
    b.raw = rawMap(map);
    return b;
}

ProductFull ProductFull::fromJson(const Json &map)
{
    const Json &tax = field(map, "tax");
    const Json &accountingCode = field(map, "accounting_code");

    ProductFull p;
    p.id = asInt(field(map, "id"));
    p.shopId = asIntOrNull(field(map, "shop_id"));
    p.name = asText(field(map, "name"));
    p.slug = asTextOrNull(field(map, "slug"));
    p.reference = asTextOrNull(field(map, "reference"));
    p.sellerReference = asTextOrNull(field(map, "seller_reference"));
    p.productCode = asTextOrNull(field(map, "product_code"));
    p.shortDescription = asTextOrNull(field(map, "short_description"));
    p.description = asTextOrNull(field(map, "description"));
    p.metaTitle = asTextOrNull(field(map, "meta_title"));
    p.metaDescription = asTextOrNull(field(map, "meta_description"));
    p.salePrice = asDouble(field(map, "sale_price"));
    p.salePriceMarketPlace = asDoubleOrNull(field(map, "sale_price_market_place"));
    p.salePriceDestockage = asDoubleOrNull(field(map, "sale_price_destockage"));
    p.buyPrice = asDoubleOrNull(field(map, "buy_price"));
    p.taxId = asIntOrNull(firstPresent({field(map, "tax_id"), field(tax, "id")}));
    p.productCategoryId = asIntOrNull(field(map, "product_category_id"));
    p.brandId = asIntOrNull(field(map, "brand_id"));
    p.productTypeId = asIntOrNull(field(map, "product_type_id"));
    p.isService = boolOrNull(field(map, "is_service"));
    p.isSparePart = boolOrNull(field(map, "is_spare_part"));
    p.warrantyDays = asIntOrNull(field(map, "warranty_days"));
    p.itemLocationId = asIntOrNull(field(map, "item_location_id"));
    p.accountingCodeId = asIntOrNull(field(map, "accounting_code_id"));
    if (accountingCode.is_object())
        p.accountingCodeLabel = asText(field(accountingCode, "code")) + QStringLiteral(" · ")
                              + asText(field(accountingCode, "libelle"));
    p.intrastatCodeId = asIntOrNull(field(map, "intrastat_code_id"));
    p.intrastatCode = asTextOrNull(field(map, "intrastat_code"));
    p.countryOfOrigin = asTextOrNull(field(map, "country_of_origin"));
    p.minimumQuantity = asDoubleOrNull(field(map, "minimum_quantity"));
    p.alertQuantity = asDoubleOrNull(field(map, "alert_quantity"));
    p.currentStock = asDoubleOrNull(field(map, "current_stock"));
    p.unitId = asIntOrNull(field(map, "unit_id"));
    p.unit = qtyUnitOf(field(map, "unit"));
    p.barcode = asTextOrNull(field(map, "barcode"));
    p.upc = asTextOrNull(field(map, "upc"));
    p.ean = asTextOrNull(field(map, "ean"));
    p.sizeLength = asIntOrNull(field(map, "size_length"));
    p.sizeWidth = asIntOrNull(field(map, "size_width"));
    p.sizeHeight = asIntOrNull(field(map, "size_height"));
    p.weight = asDoubleOrNull(field(map, "weight"));
    p.minAge = asInt(field(map, "min_age"));
    p.visible = asBool(field(map, "visible"), true);
    p.isActive = asBool(field(map, "is_active"), true);
    p.widgetVisible = asBool(field(map, "widget_visible"), true);
    p.isArchived = asBool(field(map, "is_archived"));
    p.isHoreca = asBool(field(map, "is_horeca"));
    p.webVisible = asBool(field(map, "web_visible"));
    p.posVisible = asBool(field(map, "pos_visible"), true);
    p.marketplaceVisible = asBool(field(map, "marketplace_visible"));
    p.destockageVisible = asBool(field(map, "destockage_visible"));
    p.isStockable = asBool(field(map, "is_stockable"), true);
    p.isVariant = asBool(field(map, "is_variant"));
    p.baseProductId = asIntOrNull(field(map, "base_product_id"));
    p.baseProductName = asTextOrNull(field(field(map, "base_product"), "name"));
    p.isBundle = asBool(field(map, "is_bundle"));
    p.bundleStockMode = asText(field(map, "bundle_stock_mode"), QStringLiteral("track_components"));
    p.thumbnailUrl = asTextOrNull(field(map, "thumbnail_url"));
    p.images = mapList(field(map, "images"), ProductImageInfo::fromJson);
    p.tags = asStringList(field(map, "tags"));
    p.keywords = asStringList(field(map, "keywords"));
    p.groupPrices = mapList(field(map, "group_prices"), ProductGroupPrice::fromJson);
    p.bundleComponents = mapList(field(map, "bundle_components"), ProductBundleComponent::fromJson);
    p.allergens = asIntList(field(map, "allergens"));
    const Json &translations = field(map, "translations");
    if (translations.is_object()) {
        for (const auto &[language, fields] : translations.items()) {
            if (!fields.is_object())
                continue;
            std::map<QString, QString> texts;
            for (const auto &[name, value] : fields.items())
                texts[QString::fromStdString(name)] = asText(value);
            p.translations[QString::fromStdString(language)] = std::move(texts);
        }
    }
    p.variants = mapList(field(map, "variants"), ProductVariant::fromJson);
    p.warehouseStock = mapList(field(map, "warehouse_stock"), ProductWarehouseStock::fromJson);
    p.batches = mapList(field(map, "batches"), ProductBatch::fromJson);
    p.raw = rawMap(map);
    return p;
}

ProductFullBundle ProductFullBundle::fromJson(const Json &answer)
{
    return ProductFullBundle{ProductFull::fromJson(field(answer, "data")),
                             ProductFormMeta::fromJson(field(answer, "meta"))};
}

} // namespace pv
