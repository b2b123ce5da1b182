#pragma once

#include "core/json.h"
#include "data/models/raw_json.h"
#include "data/models/vat_rate/tax.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace pv {

// A catalogue product as listed and picked into document lines. The sale
// price excludes VAT.
struct Product
{
    qint64 id = 0; // negative for a product created offline
    QString name;
    std::optional<QString> reference;
    std::optional<QString> productCode;
    std::optional<QString> description;
    double salePrice = 0;
    std::optional<double> buyPrice;
    bool isActive = true;
    bool isStockable = false;
    std::optional<double> currentStock;
    std::optional<double> stockQuantity;
    std::optional<double> alertQuantity;
    std::optional<qint64> unitId;
    std::optional<QString> unit;
    std::optional<QString> barcode;
    bool visible = true;
    std::optional<double> weight;
    std::optional<qint64> shopId;
    std::optional<qint64> taxId;
    std::optional<Tax> tax;
    std::optional<qint64> categoryId;
    std::optional<QString> categoryName;
    std::optional<QString> imageUrl;
    std::optional<QString> thumbnailUrl;
    std::optional<QDateTime> createdAt;
    std::optional<QDateTime> updatedAt;
    RawJson raw;

    // The sale price with the tax record's rate applied (not rounded).
    double salePriceTtc() const;
    // 1 goods, 2 service, 3 spare part.
    qint64 productTypeId() const;
    bool isService() const { return productTypeId() == 2; }
    std::optional<qint64> warrantyDays() const;
    bool hasPendingOfflineChange() const;
    bool isProvisional() const;

    static Product fromJson(const Json &map);
    // Known keys in a fixed order, quantities through qtyJson, none values
    // left out.
    Json toJson() const;
};

} // namespace pv
