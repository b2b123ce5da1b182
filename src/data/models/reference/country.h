#pragma once

#include "core/json.h"
#include "data/models/raw_json.h"

#include <QString>
#include <optional>

namespace pv {

// A country of the reference lists; parties nest one.
struct Country
{
    qint64 id = 0;
    QString name;
    QString code; // upper case, such as "BE"
    std::optional<QString> isoCode;
    std::optional<QString> image;
    std::optional<QString> flag;
    std::optional<QString> peppolTinScheme;
    std::optional<QString> peppolPinScheme;
    std::optional<QString> fiscalAccountName;
    std::optional<QString> fiscalIban;
    std::optional<QString> fiscalBic;
    bool appEnabled = false;
    bool isActive = true;
    RawJson raw;

    static Country fromJson(const Json &json);
    Json toJson() const;
};

} // namespace pv
