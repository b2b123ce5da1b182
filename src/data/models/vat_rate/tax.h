#pragma once

#include "core/json.h"

#include <QString>

#include <optional>

namespace pv {

// One VAT rate of the company's reference lists.
struct Tax
{
    qint64 id = 0;
    QString name;
    double rate = 0;
    bool isDefault = false;
    std::optional<qint64> shopId;
    std::optional<qint64> countryId;

    static Tax fromJson(const Json &json);
    Json toJson() const;
};

} // namespace pv
