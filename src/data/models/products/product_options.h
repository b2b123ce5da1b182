#pragma once

#include "core/json.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace pv {

// A VAT rate offered in the product form.
struct ProductTaxOption
{
    qint64 id = 0;
    QString name;
    double rate = 0;
    bool isDefault = false;

    static ProductTaxOption fromJson(const Json &map);
};

// An identifier with a name and an optional code (brands, product types,
// accounting and Intrastat codes, ...).
struct NamedId
{
    qint64 id = 0;
    QString name;
    std::optional<QString> code;

    static NamedId fromJson(const Json &map);
};

// A node of the tree of purchase categories.
struct PurchaseCategory
{
    qint64 id = 0;
    QString name;
    std::optional<QString> code;
    std::optional<QString> image;
    std::optional<QString> iconUrl;
    std::optional<QString> iconClass;
    std::optional<QString> classColor;
    std::optional<QString> bgClassColor;
    std::optional<qint64> parentId;
    QList<PurchaseCategory> children;

    static PurchaseCategory fromJson(const Json &map);
    Json toJson() const;
};

// One value of a product option type ("Rouge" of "Couleur").
struct ProductOptionValue
{
    qint64 id = 0;
    QString value;

    static ProductOptionValue fromJson(const Json &map);
};

// An option type of the product form (size, colour), with its values.
struct ProductOptionType
{
    qint64 id = 0;
    QString name;
    std::optional<qint64> shopId;
    QList<ProductOptionValue> values;

    static ProductOptionType fromJson(const Json &map);
};

// The company's catalogue switches as the server reports them.
struct ProductFormFlags
{
    bool catalogAdvanced = false;
    bool ecommerceActive = false;
    bool marketplaceActive = false;
    bool horecaEnabled = false;

    static ProductFormFlags fromJson(const Json &map);
};

// A category offered by the product form; depth indents the choice.
struct ProductCategoryOption
{
    qint64 id = 0;
    QString name;
    qint64 depth = 0;
    bool isDefault = false;

    static ProductCategoryOption fromJson(const Json &map);
};

struct ProductAllergenOption
{
    qint64 id = 0;
    QString name;
    std::optional<QString> icon;

    static ProductAllergenOption fromJson(const Json &map);
};

struct ProductWarehouseOption
{
    qint64 id = 0;
    QString name;
    std::optional<QString> code;
    bool isDefault = false;

    static ProductWarehouseOption fromJson(const Json &map);
};

// The reference data of the product form (the "meta" of the full product).
struct ProductFormMeta
{
    std::optional<qint64> shopId;
    QString shopName;
    std::optional<QString> shopSlug;
    QString shopAppUrl;
    ProductFormFlags flags;
    QList<ProductTaxOption> taxes;
    QList<ProductCategoryOption> categories;
    QList<NamedId> brands;
    QList<NamedId> productTypes;
    bool sparePartsAllowed = false;
    bool onlineShopActive = false;
    QList<NamedId> warranties;
    QList<NamedId> locations;
    QList<NamedId> customerGroups;
    QList<ProductWarehouseOption> warehouses;
    QList<ProductAllergenOption> allergens;
    QList<NamedId> languages;
    QList<ProductOptionType> optionTypes;
    qint64 accountingSystemId = 1;
    QStringList bundleStockModes{QStringLiteral("track_components"), QStringLiteral("track_bundle"),
                                 QStringLiteral("both")};
    QStringList batchStatuses{QStringLiteral("active"), QStringLiteral("expired"), QStringLiteral("recalled"),
                              QStringLiteral("consumed")};
    Json raw = Json::object();

    static ProductFormMeta fromJson(const Json &map);
    // A copy whose brand or option-type list is replaced (after the form
    // created a brand, an option type or a value).
    ProductFormMeta copyWith(std::optional<QList<NamedId>> brands,
                             std::optional<QList<ProductOptionType>> optionTypes = std::nullopt) const;
};

} // namespace pv
