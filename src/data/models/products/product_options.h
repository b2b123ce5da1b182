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

// The option lists of the product form (the "meta" of the full product).
struct ProductFormMeta
{
    QList<ProductTaxOption> taxes;
    QList<NamedId> brands;
    QList<NamedId> productTypes;
    QList<NamedId> warranties;
    QList<NamedId> locations;
    QList<NamedId> customerGroups;
    QList<NamedId> languages;
    QStringList bundleStockModes{QStringLiteral("track_components"), QStringLiteral("track_bundle"),
                                 QStringLiteral("both")};

    static ProductFormMeta fromJson(const Json &map);
};

} // namespace pv
