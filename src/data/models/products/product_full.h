#pragma once

#include "core/json.h"
#include "data/models/raw_json.h"
#include "data/models/products/product_options.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <map>
#include <optional>

namespace pv {

// One picture of a product.
struct ProductImageInfo
{
    qint64 id = 0;
    std::optional<QString> url;
    std::optional<QString> thumbnailUrl;
    std::optional<QString> name;
    bool isDefault = false;
    qint64 position = 0;

    static ProductImageInfo fromJson(const Json &map);
};

// The price of a product for one customer group; further keys stay in raw.
struct ProductGroupPrice
{
    std::optional<qint64> customerGroupId;
    std::optional<double> price;
    std::optional<double> discountPercent;
    std::optional<qint64> taxId;
    RawJson raw;

    static ProductGroupPrice fromJson(const Json &map);
    // The four keys in order, a missing value as null.
    Json toJson() const;
};

// One component of a bundle.
struct ProductBundleComponent
{
    qint64 id = 0;
    QString name;
    std::optional<QString> reference;
    std::optional<QString> productCode;
    std::optional<double> salePrice;
    double quantity = 1.0;

    static ProductBundleComponent fromJson(const Json &map);
};

// One attribute value of a variant.
struct ProductVariantOption
{
    qint64 optionTypeId = 0;
    qint64 optionValueId = 0;
    QString type;
    QString value;
    std::optional<QString> colorHex;

    static ProductVariantOption fromJson(const Json &map);
    // Only the two ids: what the variant requests send.
    Json toJson() const;
};

// One variant of a product.
struct ProductVariant
{
    qint64 id = 0;
    QString name;
    std::optional<QString> reference;
    std::optional<QString> barcode;
    std::optional<QString> ean;
    std::optional<double> salePrice;
    std::optional<double> buyPrice;
    bool isActive = true;
    bool isStockable = true;
    std::optional<double> currentStock;
    std::optional<QString> thumbnailUrl;
    Json options = Json::array();
    QList<ProductVariantOption> optionList;

    static ProductVariant fromJson(const Json &map);
};

// The stock of a product in one warehouse.
struct ProductWarehouseStock
{
    qint64 warehouseId = 0;
    QString name;
    std::optional<QString> code;
    bool isDefault = false;
    double quantity = 0;

    static ProductWarehouseStock fromJson(const Json &map);
};

// One lot of a product; further keys stay in raw.
struct ProductBatch
{
    qint64 id = 0;
    std::optional<QString> batchNumber;
    std::optional<QString> lotNumber;
    std::optional<QString> serialNumber;
    std::optional<QDateTime> manufactureDate;
    std::optional<QDateTime> expiryDate;
    // Whole units: a decimal is truncated, a numeric text rounded.
    qint64 quantity = 0;
    std::optional<QString> location;
    std::optional<QString> supplierReference;
    std::optional<double> purchasePrice;
    std::optional<QString> notes;
    QString status = QStringLiteral("active");
    RawJson raw;

    // The three numbers that are set, joined with " · ".
    QString title() const;

    static ProductBatch fromJson(const Json &map);
};

// The complete product of the product form (read only).
struct ProductFull
{
    qint64 id = 0;
    std::optional<qint64> shopId;
    QString name;
    std::optional<QString> slug;
    std::optional<QString> reference;
    std::optional<QString> sellerReference;
    std::optional<QString> productCode;
    std::optional<QString> shortDescription;
    std::optional<QString> description;
    std::optional<QString> metaTitle;
    std::optional<QString> metaDescription;
    double salePrice = 0;
    std::optional<double> salePriceMarketPlace;
    std::optional<double> salePriceDestockage;
    std::optional<double> buyPrice;
    std::optional<qint64> taxId;
    std::optional<qint64> productCategoryId;
    std::optional<qint64> brandId;
    std::optional<qint64> productTypeId;
    std::optional<bool> isService;
    std::optional<bool> isSparePart;
    std::optional<qint64> warrantyDays;
    std::optional<qint64> itemLocationId;
    std::optional<qint64> accountingCodeId;
    std::optional<QString> accountingCodeLabel;
    std::optional<qint64> intrastatCodeId;
    std::optional<QString> intrastatCode;
    std::optional<QString> countryOfOrigin;
    std::optional<double> minimumQuantity;
    std::optional<double> alertQuantity;
    std::optional<double> currentStock;
    std::optional<qint64> unitId;
    std::optional<QString> unit;
    std::optional<QString> barcode;
    std::optional<QString> upc;
    std::optional<QString> ean;
    std::optional<qint64> sizeLength;
    std::optional<qint64> sizeWidth;
    std::optional<qint64> sizeHeight;
    std::optional<double> weight;
    qint64 minAge = 0;
    bool visible = true;
    bool isActive = true;
    bool widgetVisible = true;
    bool isArchived = false;
    bool isHoreca = false;
    bool webVisible = false;
    bool posVisible = true;
    bool marketplaceVisible = false;
    bool destockageVisible = false;
    bool isStockable = true;
    bool isVariant = false;
    std::optional<qint64> baseProductId;
    std::optional<QString> baseProductName;
    bool isBundle = false;
    QString bundleStockMode = QStringLiteral("track_components");
    std::optional<QString> thumbnailUrl;
    QList<ProductImageInfo> images;
    QStringList tags;
    QStringList keywords;
    QList<ProductGroupPrice> groupPrices;
    QList<ProductBundleComponent> bundleComponents;
    QList<qint64> allergens;
    // language code -> field name -> text
    std::map<QString, std::map<QString, QString>> translations;
    QList<ProductVariant> variants;
    QList<ProductWarehouseStock> warehouseStock;
    QList<ProductBatch> batches;
    RawJson raw;

    static ProductFull fromJson(const Json &map);
};

// The full product answer: the product and the form's option lists.
struct ProductFullBundle
{
    ProductFull product;
    ProductFormMeta meta;

    static ProductFullBundle fromJson(const Json &answer);
};

} // namespace pv
