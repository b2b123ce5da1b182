#pragma once

#include "core/json.h"
#include "data/models/raw_json.h"

#include <QList>
#include <QString>
#include <optional>

namespace pv {

// A category of the catalogue, with its sub-categories.
struct ProductCategory
{
    qint64 id = 0;
    QString name;
    std::optional<QString> description;
    std::optional<QString> image;
    std::optional<qint64> parentId;
    std::optional<qint64> shopId;
    std::optional<QString> color;
    std::optional<QString> icon;
    std::optional<qint64> position;
    std::optional<QString> token;
    std::optional<QString> slug;
    bool isDefault = false;
    QList<ProductCategory> children;
    std::optional<qint64> productsCount;
    RawJson raw;

    static ProductCategory fromJson(const Json &map);
    // "products_count" is not written; absent values are written as null.
    Json toJson() const;
};

} // namespace pv
