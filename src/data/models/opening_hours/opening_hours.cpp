#include "data/models/opening_hours/opening_hours.h"

#include "core/i18n/pv_i18n.h"
#include "core/json/json_helpers.h"
#include "data/models/json_writers.h"

#include <QStringList>

namespace pv {

namespace {

const char *const kWeekdays[] = {"mon", "tue", "wed", "thu", "fri", "sat", "sun"};

} // namespace

QString ohTime(const Json &value)
{
    const QString text = asText(value).trimmed();
    return text.size() >= 5 ? text.left(5) : text;
}

OhRange OhRange::fromJson(const Json &json)
{
    return {ohTime(field(json, "opens_at")), ohTime(field(json, "closes_at"))};
}

Json OhRange::toJson() const
{
    Json j = Json::object();
    j["opens_at"] = jsonText(opensAt);
    j["closes_at"] = jsonText(closesAt);
    return j;
}

bool OhRange::overnight() const
{
    return closesAt != QLatin1String("24:00") && closesAt < opensAt;
}

OhRange OhRange::copyWith(std::optional<QString> newOpensAt, std::optional<QString> newClosesAt) const
{
    return {newOpensAt.value_or(opensAt), newClosesAt.value_or(closesAt)};
}

OhDay OhDay::fromJson(const Json &json)
{
    OhDay d;
    d.weekday = asText(field(json, "weekday")).toLower();
    d.isClosed = asBool(field(json, "is_closed"), true);
    d.is24h = asBool(field(json, "is_24h"));
    d.ranges = mapList(field(json, "ranges"), &OhRange::fromJson);
    return d;
}

Json OhDay::toJson() const
{
    Json j = Json::object();
    j["weekday"] = jsonText(weekday);
    if (isClosed) {
        j["is_closed"] = true;
    } else if (is24h) {
        j["is_24h"] = true;
    } else {
        j["ranges"] = jsonList(ranges);
    }
    return j;
}

QString OhDay::label() const
{
    static const char *const names[] = {PV_TR_NOOP("Lundi"), PV_TR_NOOP("Mardi"),
                                        PV_TR_NOOP("Mercredi"), PV_TR_NOOP("Jeudi"),
                                        PV_TR_NOOP("Vendredi"), PV_TR_NOOP("Samedi"),
                                        PV_TR_NOOP("Dimanche")};
    for (int i = 0; i < 7; ++i) {
        if (weekday == QLatin1String(kWeekdays[i]))
            return pv::tr(QString::fromUtf8(names[i]));
    }
    return weekday.toUpper();
}

QString OhDay::summary(const QString &allDayText, const QString &closedText) const
{
    if (isClosed || (!is24h && ranges.isEmpty()))
        return closedText;
    if (is24h)
        return allDayText;
    QStringList parts;
    for (const OhRange &range : ranges)
        parts.append(range.opensAt + QStringLiteral(" - ") + range.closesAt);
    return parts.join(QStringLiteral(", "));
}

OhDay OhDay::copyWith(const Changes &changes) const
{
    OhDay d = *this;
    if (changes.weekday)
        d.weekday = *changes.weekday;
    if (changes.isClosed)
        d.isClosed = *changes.isClosed;
    if (changes.is24h)
        d.is24h = *changes.is24h;
    if (changes.ranges)
        d.ranges = *changes.ranges;
    return d;
}

QList<OhDay> ohWeek(const Json &value)
{
    const QList<OhDay> listed = mapList(value, &OhDay::fromJson);
    QList<OhDay> week;
    for (const char *key : kWeekdays) {
        const QString weekday = QString::fromLatin1(key);
        OhDay day;
        day.weekday = weekday;
        for (const OhDay &candidate : listed) { // the later of two equal weekdays wins
            if (candidate.weekday == weekday)
                day = candidate;
        }
        week.append(day);
    }
    return week;
}

OhSpecialDay OhSpecialDay::fromJson(const Json &json)
{
    OhSpecialDay s;
    s.id = asInt(field(json, "id"));
    s.date = asDateTime(field(json, "date"));
    s.isClosed = asBool(field(json, "is_closed"), true);
    s.is24h = asBool(field(json, "is_24h"));
    s.ranges = mapList(field(json, "ranges"), &OhRange::fromJson);
    s.label = asTextOrNull(field(json, "label"));
    return s;
}

OhPublic OhPublic::fromJson(const Json &json)
{
    OhPublic p;
    if (json.is_null())
        return p;
    p.hoursSource = asTextOrNull(field(json, "hours_source")).value_or(QStringLiteral("shop"));
    p.hoursSourceReason = asTextOrNull(field(json, "hours_source_reason"));
    p.storeLocationId = asIntOrNull(field(json, "store_location_id"));
    const Json &now = field(json, "now");
    if (now.is_object())
        p.isOpen = asBool(field(now, "is_open"));
    return p;
}

bool OhPublic::fromShop() const
{
    return hoursSource == QLatin1String("shop");
}

OhLocation OhLocation::fromJson(const Json &json)
{
    OhLocation l;
    l.id = asInt(field(json, "id"));
    l.name = asText(field(json, "name"));
    l.isActive = asBool(field(json, "is_active"), true);
    l.isDefault = asBool(field(json, "is_default"));
    l.isPublicMain = asBool(field(json, "is_public_main"));
    l.hasOwnHours = asBool(field(json, "has_own_hours"));
    const Json &days = field(json, "days");
    if (!days.is_null())
        l.days = ohWeek(days);
    l.specialDays = mapList(field(json, "special_days"), &OhSpecialDay::fromJson);
    const Json &publicMap = field(json, "public");
    l.publicHours = OhPublic::fromJson(publicMap.is_object() ? publicMap : Json());
    return l;
}

OpeningHoursOverview OpeningHoursOverview::fromJson(const Json &json)
{
    const Json shop = asMap(field(json, "shop"));
    OpeningHoursOverview o;
    o.shopName = asText(field(shop, "name"));
    o.days = ohWeek(field(shop, "days"));
    o.specialDays = mapList(field(shop, "special_days"), &OhSpecialDay::fromJson);
    o.storeLocations = mapList(field(json, "store_locations"), &OhLocation::fromJson);
    return o;
}

std::optional<OhLocation> OpeningHoursOverview::location(qint64 id) const
{
    for (const OhLocation &l : storeLocations) {
        if (l.id == id)
            return l;
    }
    return std::nullopt;
}

QList<OhLocation> OpeningHoursOverview::activeLocations() const
{
    QList<OhLocation> active;
    for (const OhLocation &l : storeLocations) {
        if (l.isActive)
            active.append(l);
    }
    return active;
}

} // namespace pv
