#include "data/models/documents/document_delivery.h"

#include "core/json/json_helpers.h"
#include "data/models/documents/integer_key.h"
#include "data/models/json_writers.h"


namespace pv {

namespace {

// A stock quantity of a list item: numbers as they are, texts with a decimal
// comma, anything else 0.
double stockQuantity(const Json &value)
{
    if (value.is_number())
        return value.get<double>();
    if (value.is_string()) {
        std::string text = asText(value).trimmed().replace(',', '.').toStdString();
        return parseDecimalLiteral(text).value_or(0.0);
    }
    return 0.0;
}

std::map<qint64, double> readStock(const Json &value)
{
    std::map<qint64, double> stock;
    if (value.is_object()) {
        for (const auto &[key, quantity] : value.items()) {
            if (const auto id = integerKey(key))
                stock[*id] = asDouble(quantity);
        }
    } else if (value.is_array()) {
        for (const Json &item : value) {
            if (!item.is_object())
                continue;
            const std::optional<qint64> id = asIntOrNull(firstOf(item, {"warehouse_id", "id"}));
            if (!id)
                continue;
            stock[*id] = stockQuantity(firstOf(item, {"quantity", "qty", "q"}));
        }
    }
    return stock;
}

Json refOrNull(const std::optional<DeliveryDocRef> &ref)
{
    return ref ? ref->toJson() : Json();
}

} // namespace

DeliveryLineProgress DeliveryLineProgress::fromJson(const Json &map)
{
    DeliveryLineProgress l;
    l.orderLineId = asInt(firstOf(map, {"order_line_id", "id"}));
    l.productId = asIntOrNull(field(map, "product_id"));
    l.name = asText(firstOf(map, {"name", "product_name"}));
    l.reference = asTextOrNull(field(map, "reference"));
    l.productCode = asTextOrNull(field(map, "product_code"));
    l.unitPriceHt = asDouble(firstOf(map, {"unit_price_ht", "amount"}));
    l.ordered = asDouble(firstOf(map, {"ordered", "quantity"}));
    l.delivered = asDouble(field(map, "delivered"));
    l.remaining = asDouble(field(map, "remaining"));
    l.invoicedDirect = asDouble(field(map, "invoiced_direct"));
    l.isStockable = asBool(field(map, "is_stockable"));
    l.isBundle = asBool(field(map, "is_bundle"));
    l.warehouseId = asIntOrNull(field(map, "warehouse_id"));
    l.stock = readStock(field(map, "stock"));
    l.stockTotal = asDoubleOrNull(field(map, "stock_total"));
    return l;
}

Json DeliveryLineProgress::toJson() const
{
    Json stockMap = Json::object();
    for (const auto &[warehouse, quantity] : stock)
        stockMap[std::to_string(warehouse)] = quantity;

    Json j = Json::object();
    j["order_line_id"] = orderLineId;
    j["product_id"] = jsonOrNull(productId);
    j["name"] = jsonText(name);
    j["reference"] = jsonOrNull(reference);
    j["product_code"] = jsonOrNull(productCode);
    j["unit_price_ht"] = unitPriceHt;
    j["ordered"] = ordered;
    j["delivered"] = delivered;
    j["remaining"] = remaining;
    j["invoiced_direct"] = invoicedDirect;
    j["is_stockable"] = isStockable;
    j["is_bundle"] = isBundle;
    j["warehouse_id"] = jsonOrNull(warehouseId);
    j["stock"] = stockMap;
    j["stock_total"] = jsonOrNull(stockTotal);
    return j;
}

DeliveryWarehouse DeliveryWarehouse::fromJson(const Json &map)
{
    DeliveryWarehouse w;
    w.id = asInt(field(map, "id"));
    w.name = asText(field(map, "name"));
    w.code = asTextOrNull(field(map, "code"));
    w.isDefault = asBool(field(map, "is_default"));
    return w;
}

Json DeliveryWarehouse::toJson() const
{
    Json j = Json::object();
    j["id"] = id;
    j["name"] = jsonText(name);
    j["code"] = jsonOrNull(code);
    j["is_default"] = isDefault;
    return j;
}

DeliveryPreparation DeliveryPreparation::fromJson(const Json &map)
{
    DeliveryPreparation p;
    p.lines = mapList(field(map, "lines"), DeliveryLineProgress::fromJson);
    p.warehouses = mapList(field(map, "warehouses"), DeliveryWarehouse::fromJson);
    p.defaultWarehouseId = asIntOrNull(field(map, "default_warehouse_id"));
    p.multiWarehouse = asBool(field(map, "multi_warehouse"));
    p.allowNegativeStock = asBool(field(map, "allow_negative_stock"));
    p.invoiced = asBool(field(map, "invoiced"));
    p.hasDeliveries = asBool(field(map, "has_deliveries"));
    p.uninvoicedDeliveries = mapList(field(map, "uninvoiced_deliveries"), DeliveryDocRef::fromJson);
    return p;
}

Json DeliveryPreparation::toJson() const
{
    Json j = Json::object();
    j["lines"] = jsonList(lines);
    j["warehouses"] = jsonList(warehouses);
    j["default_warehouse_id"] = jsonOrNull(defaultWarehouseId);
    j["multi_warehouse"] = multiWarehouse;
    j["allow_negative_stock"] = allowNegativeStock;
    j["invoiced"] = invoiced;
    j["has_deliveries"] = hasDeliveries;
    j["uninvoiced_deliveries"] = jsonList(uninvoicedDeliveries);
    return j;
}

QList<DeliveryDocRef> DocumentDeliveryLinks::activeDeliveryNotes() const
{
    QList<DeliveryDocRef> active;
    for (const DeliveryDocRef &note : deliveryNotes) {
        if (!note.cancelled && !note.deleted)
            active.append(note);
    }
    return active;
}

double DocumentDeliveryLinks::remainingTotal() const
{
    double sum = 0;
    for (const DeliveryLineProgress &line : lines)
        sum += line.remaining;
    return sum;
}

bool DocumentDeliveryLinks::canDeliver() const
{
    return isOrder() && !invoiced && !directInvoice && (lines.isEmpty() || !fullyDelivered);
}

DocumentDeliveryLinks DocumentDeliveryLinks::fromJson(const Json &map)
{
    DocumentDeliveryLinks d;
    d.kind = asText(field(map, "kind"));
    d.deliveryNotes = mapList(field(map, "delivery_notes"), DeliveryDocRef::fromJson);
    d.invoices = mapList(field(map, "invoices"), DeliveryDocRef::fromJson);
    d.orders = mapList(field(map, "orders"), DeliveryDocRef::fromJson);
    d.directInvoice = DeliveryDocRef::fromJsonOrNull(field(map, "direct_invoice"));
    d.order = DeliveryDocRef::fromJsonOrNull(field(map, "order"));
    d.invoice = DeliveryDocRef::fromJsonOrNull(field(map, "invoice"));
    d.lines = mapList(field(map, "lines"), DeliveryLineProgress::fromJson);
    d.fullyDelivered = asBool(field(map, "fully_delivered"));
    d.invoiced = asBool(field(map, "invoiced"));
    d.cancelledAt = asDateTime(field(map, "cancelled_at"));
    d.stock = asTextOrNull(field(map, "stock"));
    const Json &preparation = field(map, "preparation");
    if (preparation.is_object())
        d.preparation = DeliveryPreparation::fromJson(preparation);
    return d;
}

std::optional<DocumentDeliveryLinks> DocumentDeliveryLinks::fromJsonOrNull(const Json &value)
{
    if (!value.is_object() || value.empty())
        return std::nullopt;
    return fromJson(value);
}

Json DocumentDeliveryLinks::toJson() const
{
    Json j = Json::object();
    j["kind"] = jsonText(kind);
    j["delivery_notes"] = jsonList(deliveryNotes);
    j["invoices"] = jsonList(invoices);
    j["orders"] = jsonList(orders);
    j["direct_invoice"] = refOrNull(directInvoice);
    j["order"] = refOrNull(order);
    j["invoice"] = refOrNull(invoice);
    j["lines"] = jsonList(lines);
    j["fully_delivered"] = fullyDelivered;
    j["invoiced"] = invoiced;
    j["cancelled_at"] = isoOrNull(cancelledAt);
    j["stock"] = jsonOrNull(stock);
    j["preparation"] = preparation ? preparation->toJson() : Json();
    return j;
}

DeliveryNoteRow DeliveryNoteRow::fromJson(const Json &map)
{
    DeliveryNoteRow r;
    r.id = asInt(field(map, "id"));
    r.number = asText(firstOf(map, {"number", "document_number"}));
    r.date = asDateTime(field(map, "date"));
    r.token = asTextOrNull(field(map, "token"));
    r.customerId = asIntOrNull(field(map, "customer_id"));
    r.customerName = asTextOrNull(field(map, "customer_name"));
    r.orderId = asIntOrNull(field(map, "order_id"));
    r.orderNumber = asTextOrNull(field(map, "order_number"));
    r.total = asDouble(field(map, "total"));
    r.totalHt = asDouble(field(map, "total_ht"));
    r.cancelled = asBool(field(map, "cancelled"));
    r.invoice = DeliveryDocRef::fromJsonOrNull(field(map, "invoice"));
    return r;
}

Json DeliveryNoteRow::toJson() const
{
    Json j = Json::object();
    j["id"] = id;
    j["number"] = jsonText(number);
    j["date"] = isoOrNull(date);
    j["token"] = jsonOrNull(token);
    j["customer_id"] = jsonOrNull(customerId);
    j["customer_name"] = jsonOrNull(customerName);
    j["order_id"] = jsonOrNull(orderId);
    j["order_number"] = jsonOrNull(orderNumber);
    j["total"] = total;
    j["total_ht"] = totalHt;
    j["cancelled"] = cancelled;
    j["invoice"] = refOrNull(invoice);
    return j;
}

} // namespace pv
