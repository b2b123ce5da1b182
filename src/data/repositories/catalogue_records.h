#pragma once

// Small records of the product form and the stock settings that the
// repositories answer and that no model file holds yet.

#include "core/json.h"
#include "data/models/products/product_options.h"

#include <QList>
#include <QString>
#include <optional>

namespace pv {

// A warehouse of the shop.
struct Warehouse
{
    qint64 id = 0;
    QString name;
    std::optional<QString> code;
    std::optional<QString> address;
    bool isDefault = false;
    bool isActive = true;

    static Warehouse fromJson(const Json &map);
};

// The brand that the product form created, and whether it already existed.
struct CreatedBrand
{
    qint64 id = 0;
    QString name;
    std::optional<QString> code;
    bool existing = false;
};

} // namespace pv
