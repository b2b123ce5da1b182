#include "core/counts/unread_shop.h"

#include "core/json/json_helpers.h"

namespace pv {

UnreadShop UnreadShop::fromJson(const Json &json)
{
    UnreadShop shop;
    shop.id = asInt(firstOf(json, {"shop_id", "id"}));
    shop.name = asText(field(json, "name"));
    shop.iconUrl = asTextOrNull(field(json, "icon_url"));
    shop.logoUrl = asTextOrNull(field(json, "logo_url"));
    shop.unread = asInt(field(json, "unread"));
    return shop;
}

} // namespace pv
