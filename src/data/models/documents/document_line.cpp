#include "data/models/documents/document_line.h"

#include "core/json/json_helpers.h"
#include "data/models/json_writers.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace pv {

double DocumentLine::roundCommercial(double value, double factor)
{
    const double scaled = value * factor;
    if (!std::isfinite(scaled))
        return value;
    // The C locale may use a decimal comma: to_chars/from_chars ignore it.
    char buffer[64];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, scaled,
                                       std::chars_format::general, 15);
    double reparsed = scaled;
    std::from_chars(buffer, written.ptr, reparsed);
    return std::round(reparsed) / factor;
}

double DocumentLine::round2(double value)
{
    return roundCommercial(value, 100);
}

double DocumentLine::round4(double value)
{
    return roundCommercial(value, 10000);
}

double DocumentLine::totalHt() const
{
    if (subtotal)
        return *subtotal;
    const double q = round2(quantity);
    const double gross = q * unitPrice;
    const double d = std::clamp(discount, 0.0, 100.0);
    const double discountAmount = d == 0 ? 0 : round2(d * gross / 100);
    return round2(gross - discountAmount);
}

DocumentLine DocumentLine::fromJson(const Json &map)
{
    DocumentLine l;
    l.id = asIntOrNull(field(map, "id"));
    l.productId = asIntOrNull(field(map, "product_id"));
    l.productName = asText(firstOf(map, {"product_name", "name", "description"}));
    l.description = asTextOrNull(firstOf(map, {"description", "text"}));
    l.quantity = asDouble(field(map, "quantity"), 1);
    l.unitPrice = asDouble(firstOf(map, {"sale_price", "unit_price", "price", "amount"}));
    l.discount = asDouble(field(map, "discount"));
    l.taxRate = asDouble(field(map, "tax_rate"));
    l.subtotal = asDoubleOrNull(field(map, "subtotal"));
    l.attributeId = asIntOrNull(firstOf(map, {"attribute_id", "document_line_attribute_id"}));
    l.purchaseCategoryId = asIntOrNull(field(map, "purchase_category_id"));
    l.vatReasonId = asIntOrNull(field(map, "vat_reason_id"));
    l.vatExemptionArticleId = asIntOrNull(field(map, "vat_exemption_article_id"));
    l.vatExemptionMention = asTextOrNull(field(map, "vat_exemption_mention"));
    l.pageBreak = asBool(field(map, "page_break"));
    l.raw = rawMap(map);
    return l;
}

Json DocumentLine::toJson() const
{
    Json j = Json::object();
    if (id)
        j["id"] = *id;
    if (productId)
        j["product_id"] = *productId;
    j["product_name"] = jsonText(productName);
    j["description"] = jsonText(description.value_or(QString()));
    j["quantity"] = quantity;
    j["sale_price"] = unitPrice;
    j["unit_price"] = unitPrice;
    j["discount"] = discount;
    j["tax_rate"] = taxRate;
    if (attributeId)
        j["attribute_id"] = *attributeId;
    if (purchaseCategoryId)
        j["purchase_category_id"] = *purchaseCategoryId;
    if (vatReasonId)
        j["vat_reason_id"] = *vatReasonId;
    if (vatExemptionArticleId)
        j["vat_exemption_article_id"] = *vatExemptionArticleId;
    if (vatExemptionMention)
        j["vat_exemption_mention"] = vatExemptionMention->toStdString();
    return j;
}

} // namespace pv
