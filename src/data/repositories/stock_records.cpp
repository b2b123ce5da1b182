#include "data/repositories/stock_records.h"

#include "core/formats/quantity.h"
#include "core/json/json_helpers.h"

namespace pv {

StockStats StockStats::fromJson(const Json &map)
{
    StockStats s;
    s.totalProducts = asInt(field(map, "total_products"));
    s.totalValue = asDouble(field(map, "total_value"));
    s.lowStock = asInt(field(map, "low_stock"));
    s.outOfStock = asInt(field(map, "out_of_stock"));
    return s;
}

StockCategory StockCategory::fromJson(const Json &map)
{
    StockCategory c;
    c.id = asInt(field(map, "id"));
    c.name = asText(field(map, "name"));
    c.color = asTextOrNull(field(map, "color"));
    return c;
}

StockOption StockOption::fromJson(const Json &map)
{
    StockOption o;
    o.id = asInt(field(map, "id"));
    o.name = asText(field(map, "name"));
    o.code = asTextOrNull(field(map, "code"));
    o.isDefault = asBool(field(map, "is_default"));
    return o;
}

StockProduct StockProduct::fromJson(const Json &map)
{
    StockProduct p;
    p.id = asInt(field(map, "id"));
    p.name = asText(field(map, "name"));
    p.reference = asTextOrNull(field(map, "reference"));
    p.productCode = asTextOrNull(field(map, "product_code"));
    const Json &category = field(map, "category");
    if (category.is_object())
        p.category = StockCategory::fromJson(category);
    p.realStock = asDouble(field(map, "real_stock"));
    p.alertQuantity = asDouble(field(map, "alert_quantity"));
    p.unit = qtyUnitOf(field(map, "unit"));
    p.stockStatus = asText(field(map, "stock_status"), QStringLiteral("in_stock"));
    p.salePrice = asDouble(field(map, "sale_price"));
    p.unitMargin = asDouble(field(map, "unit_margin"));
    p.averagePurchasePrice = asDouble(field(map, "average_purchase_price"));
    p.totalSalesValue = asDouble(field(map, "total_sales_value"));
    p.averageSalePrice = asDouble(field(map, "average_sale_price"));
    p.grossProfit = asDouble(field(map, "gross_profit"));
    p.grossProfitPercent = asDoubleOrNull(field(map, "gross_profit_percent"));
    return p;
}

StockOverview StockOverview::fromJson(const Json &map)
{
    StockOverview o;
    o.products = mapList(asList(field(map, "products")), StockProduct::fromJson);
    o.stats = StockStats::fromJson(asMap(field(map, "stats")));
    o.warehouses = mapList(asList(field(map, "warehouses")), StockOption::fromJson);
    o.categories = mapList(asList(field(map, "categories")), StockOption::fromJson);
    o.currencySymbol = asText(field(map, "currency_symbol"), QStringLiteral("€"));
    const Json &footer = field(map, "footer");
    o.pageStockTotal = asDouble(field(footer, "page_stock_total"));
    o.pageValueTotal = asDouble(field(footer, "page_value_total"));
    const Json &meta = field(map, "meta");
    o.lastPage = asInt(field(meta, "last_page"), 1);
    o.total = asInt(field(meta, "total"));
    o.from = asInt(field(meta, "from"));
    o.to = asInt(field(meta, "to"));
    return o;
}

StockSnapshotRow StockSnapshotRow::fromJson(const Json &map)
{
    StockSnapshotRow r;
    r.productId = asIntOrNull(field(map, "product_id"));
    r.unit = qtyUnitOf(field(map, "unit"));
    r.productName = asTextOrNull(field(map, "product_name"));
    r.sku = asTextOrNull(field(map, "sku"));
    r.quantity = asDouble(field(map, "quantity"));
    r.value = asDouble(field(map, "value"));
    return r;
}

StockMovement StockMovement::fromJson(const Json &map)
{
    StockMovement m;
    m.id = asInt(field(map, "id"));
    m.date = asDateTime(field(map, "date"));
    const Json &product = field(map, "product");
    const Json &ownUnit = field(map, "unit");
    m.unit = qtyUnitOf(ownUnit.is_null() ? field(product, "unit") : ownUnit);
    m.type = asText(field(map, "type"), QStringLiteral("addition")).toLower();
    m.quantity = asDouble(field(map, "quantity"));
    m.reason = asTextOrNull(field(map, "reason"));
    if (product.is_object()) {
        m.productId = asIntOrNull(field(product, "id"));
        m.productName = asTextOrNull(field(product, "name"));
    }
    const Json &document = field(map, "document");
    if (document.is_object()) {
        m.documentId = asIntOrNull(field(document, "id"));
        m.documentToken = asTextOrNull(field(document, "token"));
        m.documentNumber = asTextOrNull(field(document, "number"));
        m.documentTypeLabel = asTextOrNull(firstOf(document, {"type_label", "type_name"}));
        m.documentTypeSlug = asTextOrNull(field(document, "type_slug"));
    }
    return m;
}

} // namespace pv
