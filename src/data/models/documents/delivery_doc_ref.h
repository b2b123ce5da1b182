#pragma once

#include "core/json.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace pv {

// A document of a delivery chain (order, delivery note, invoice).
struct DeliveryDocRef
{
    qint64 id = 0;
    std::optional<QString> type; // type slug of the referenced document
    QString number;
    std::optional<QDateTime> date;
    std::optional<QString> token;
    bool cancelled = false;
    bool deleted = false;
    std::optional<QString> url;

    static DeliveryDocRef fromJson(const Json &map);
    // None unless the value is a map.
    static std::optional<DeliveryDocRef> fromJsonOrNull(const Json &value);
    Json toJson() const;
};

} // namespace pv
