#pragma once

#include "core/json.h"

#include <QString>

#include <optional>

namespace pv {

// A way of paying (cash, bank transfer, card, ...).
struct PaymentType
{
    qint64 id = 0;
    QString name;
    QString slug;
    std::optional<QString> image;
    bool isActive = true;

    static PaymentType fromJson(const Json &json);
    Json toJson() const;

    bool isCash() const { return slug == QStringLiteral("cash"); }
};

} // namespace pv
