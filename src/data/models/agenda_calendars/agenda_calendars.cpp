#include "data/models/agenda_calendars/agenda_calendars.h"

#include "core/json/json_helpers.h"

#include <algorithm>

namespace pv {

namespace {

QString scopeOf(const Json &value)
{
    return asText(value) == u"user" ? QStringLiteral("user") : QStringLiteral("shop");
}

} // namespace

AgendaCalendarLink AgendaCalendarLink::fromJson(const Json &json)
{
    AgendaCalendarLink l;
    l.key = asText(field(json, "key"));
    l.linkId = asIntOrNull(field(json, "link_id"));
    l.name = asText(field(json, "name"));
    l.color = asTextOrNull(field(json, "color"));
    l.provider = asTextOrNull(field(json, "provider"));
    if (const Json &source = field(json, "source"); !source.is_null())
        l.source = asText(source);
    else if (l.provider == QStringLiteral("google"))
        l.source = QStringLiteral("google");
    else if (l.provider == QStringLiteral("apple"))
        l.source = QStringLiteral("icloud");
    else
        l.source = QStringLiteral("pelvaro");
    l.scope = scopeOf(field(json, "scope"));
    l.canWrite = asBool(field(json, "can_write"), true);
    l.ownerName = asTextOrNull(field(json, "owner_name"));
    l.isMine = asBool(field(json, "is_mine"));
    l.enabledHere = asBool(field(json, "enabled_here"), true);
    l.homeShopName = asTextOrNull(field(json, "home_shop_name"));
    l.account = asTextOrNull(field(json, "account"));
    if (auto synced = asDateTime(field(json, "last_sync_at")))
        l.lastSyncAt = synced->toLocalTime();
    if (const Json &shops = field(json, "shops"); shops.is_array()) {
        for (const Json &entry : shops) {
            if (!entry.is_object())
                continue;
            const qint64 shopId = asInt(field(entry, "shop_id"));
            const bool enabled = asBool(field(entry, "enabled"));
            auto it = std::find_if(l.shops.begin(), l.shops.end(),
                                   [shopId](const auto &pair) { return pair.first == shopId; });
            if (it != l.shops.end())
                it->second = enabled;
            else
                l.shops.append({shopId, enabled});
        }
    }
    return l;
}

std::optional<bool> AgendaCalendarLink::enabledIn(qint64 shopId) const
{
    for (const auto &[id, enabled] : shops) {
        if (id == shopId)
            return enabled;
    }
    return std::nullopt;
}

IcloudAvailableCalendar IcloudAvailableCalendar::fromJson(const Json &json)
{
    IcloudAvailableCalendar c;
    c.href = asText(field(json, "href"));
    c.name = asText(field(json, "name"));
    c.color = asTextOrNull(field(json, "color"));
    c.linked = asBool(field(json, "linked"));
    c.scope = asTextOrNull(field(json, "scope"));
    c.homeShopId = asIntOrNull(field(json, "home_shop_id"));
    return c;
}

AgendaShopRef AgendaShopRef::fromJson(const Json &json)
{
    return AgendaShopRef{asInt(field(json, "id")), asText(field(json, "name"))};
}

AgendaCalendarsState AgendaCalendarsState::fromJson(const Json &json)
{
    AgendaCalendarsState s;
    s.calendars = mapList(field(json, "calendars"), AgendaCalendarLink::fromJson);
    s.mine = mapList(field(json, "mine"), AgendaCalendarLink::fromJson);
    s.shops = mapList(field(json, "shops"), AgendaShopRef::fromJson);
    const Json icloud = asMap(field(json, "icloud"));
    s.icloudConnected = asBool(field(icloud, "connected"));
    s.appleId = asTextOrNull(field(icloud, "apple_id"));
    s.icloudLastError = asTextOrNull(field(icloud, "last_error"));
    s.icloudListError = asTextOrNull(field(icloud, "list_error"));
    s.available = mapList(field(icloud, "available"), IcloudAvailableCalendar::fromJson);
    const Json google = asMap(field(json, "google"));
    s.googleConnected = asBool(field(google, "connected"));
    s.googleCalendarId = asTextOrNull(field(google, "calendar_id"));
    if (auto link = asMapOrNull(field(google, "link")))
        s.googleLink = AgendaCalendarLink::fromJson(*link);
    s.googleScope = scopeOf(field(google, "scope"));
    s.googleIsMine = asBool(field(google, "is_mine"));
    s.connectUrlShop = asTextOrNull(field(google, "connect_url_shop"));
    s.connectUrlUser = asTextOrNull(field(google, "connect_url_user"));
    s.webUrl = asTextOrNull(field(google, "web_url"));
    return s;
}

} // namespace pv
