#pragma once

#include "core/json.h"

#include <QString>
#include <optional>

namespace pv {

// One shop's unread notifications, as an item of "by_shop".
struct UnreadShop
{
    qint64 id = 0;
    QString name;
    std::optional<QString> iconUrl;
    std::optional<QString> logoUrl;
    qint64 unread = 0;

    static UnreadShop fromJson(const Json &json);
    bool operator==(const UnreadShop &) const = default;
};

} // namespace pv
