#include "data/models/agenda/agenda_event.h"

#include "core/text/ecma_regex.h"
#include "data/models/agenda/meeting_provider.h"
#include "core/json/json_helpers.h"
#include "data/models/json_writers.h"

#include <QRegularExpression>

#include <string_view>

namespace pv {

namespace {

// Most event keys sit at the top level or inside "extendedProps".
const Json &topThenExtended(const Json &json, std::string_view key)
{
    const Json &top = field(json, key);
    if (!top.is_null())
        return top;
    return field(field(json, "extendedProps"), key);
}

// true when the key is missing everywhere, else the value as a flag.
bool flagDefaultTrue(const Json &json, std::string_view key)
{
    const Json &value = topThenExtended(json, key);
    return value.is_null() ? true : asBool(value);
}

std::optional<QDateTime> display(const std::optional<QDateTime> &stored, bool allDay)
{
    if (!stored)
        return std::nullopt;
    if (!allDay)
        return stored->toLocalTime();
    return QDateTime(stored->toUTC().date(), QTime(0, 0), Qt::LocalTime);
}

QString twoDigits(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

} // namespace

std::optional<QDateTime> agendaUtc(const Json &value)
{
    const std::optional<QDateTime> read = asDateTime(value);
    if (!read)
        return std::nullopt;
    if (read->timeSpec() == Qt::UTC)
        return read;
    // A Unix time is an instant, not a wall-clock text: keep the instant.
    if (value.is_number_integer())
        return read->toUTC();
    static const QRegularExpression zone = ecmaRegex(QStringLiteral("(Z|[+-]\\d{2}:?\\d{2})$"));
    if (zone.match(asText(value).trimmed()).hasMatch())
        return read->toUTC();
    // No zone: the text's own fields are UTC (read from the fields, so that a
    // time inside a local clock change is kept as written).
    const QTime time = read->time();
    return QDateTime(read->date(), QTime(time.hour(), time.minute(), time.second()), Qt::UTC);
}

AgendaInvitation AgendaInvitation::fromJson(const Json &json)
{
    AgendaInvitation i;
    i.email = asText(field(json, "email"));
    i.name = asTextOrNull(field(json, "name"));
    i.sentCount = asInt(field(json, "sent_count"));
    if (auto sent = asDateTime(field(json, "last_sent_at")))
        i.lastSentAt = sent->toLocalTime();
    return i;
}

Json AgendaInvitation::toJson() const
{
    Json j = Json::object();
    j["email"] = jsonText(email);
    j["name"] = jsonOrNull(name);
    j["sent_count"] = sentCount;
    j["last_sent_at"] = lastSentAt ? isoOrNull(lastSentAt->toUTC()) : Json();
    return j;
}

AgendaEvent AgendaEvent::fromJson(const Json &json)
{
    AgendaEvent e;
    e.id = asInt(field(json, "id"));
    e.title = asText(firstOf(json, {"title", "name"}));
    e.description = asTextOrNull(topThenExtended(json, "description"));
    e.startAt = agendaUtc(firstOf(json, {"start_at", "start"}));
    e.endAt = agendaUtc(firstOf(json, {"end_at", "end"}));
    e.allDay = asBool(firstOf(json, {"all_day", "allDay"}));
    e.color = asTextOrNull(field(json, "color"));
    e.location = asTextOrNull(topThenExtended(json, "location"));
    e.url = asTextOrNull(topThenExtended(json, "url"));
    e.customerId = asIntOrNull(topThenExtended(json, "customer_id"));
    e.supplierId = asIntOrNull(topThenExtended(json, "supplier_id"));
    e.customerName = asTextOrNull(topThenExtended(json, "customer_name"));
    e.supplierName = asTextOrNull(topThenExtended(json, "supplier_name"));
    e.reminderMinutesBefore = asIntOrNull(topThenExtended(json, "reminder_minutes_before"));
    if (const Json &provider = topThenExtended(json, "meeting_provider"); !provider.is_null())
        e.meetingProvider = asTextOrNull(provider);
    else
        e.meetingProvider = meetingProviderOf(e.url);
    if (const Json &invitations = topThenExtended(json, "invitations"); invitations.is_array())
        e.invitations = mapList(invitations, AgendaInvitation::fromJson);
    const QString source = asText(topThenExtended(json, "source"));
    e.source = (source == u"icloud" || source == u"google") ? source : QStringLiteral("pelvaro");
    e.scope = asText(topThenExtended(json, "scope")) == u"user" ? QStringLiteral("user")
                                                                : QStringLiteral("shop");
    e.calendarName = asTextOrNull(topThenExtended(json, "calendar_name"));
    e.ownerName = asTextOrNull(topThenExtended(json, "owner_name"));
    e.canEdit = flagDefaultTrue(json, "can_edit");
    e.linkId = asIntOrNull(topThenExtended(json, "link_id"));
    e.sharedHere = flagDefaultTrue(json, "shared_here");
    return e;
}

Json AgendaEvent::toJson() const
{
    Json j = Json::object();
    j["id"] = id;
    j["title"] = jsonText(title);
    j["description"] = jsonOrNull(description);
    j["start_at"] = startAt ? isoOrNull(startAt->toUTC()) : Json();
    j["end_at"] = endAt ? isoOrNull(endAt->toUTC()) : Json();
    j["all_day"] = allDay;
    j["color"] = jsonOrNull(color);
    j["location"] = jsonOrNull(location);
    j["url"] = jsonOrNull(url);
    j["customer_id"] = jsonOrNull(customerId);
    j["supplier_id"] = jsonOrNull(supplierId);
    j["customer_name"] = jsonOrNull(customerName);
    j["supplier_name"] = jsonOrNull(supplierName);
    j["reminder_minutes_before"] = jsonOrNull(reminderMinutesBefore);
    j["meeting_provider"] = jsonOrNull(meetingProvider);
    j["invitations"] = jsonList(invitations);
    j["source"] = jsonText(source);
    j["scope"] = jsonText(scope);
    j["calendar_name"] = jsonOrNull(calendarName);
    j["owner_name"] = jsonOrNull(ownerName);
    j["can_edit"] = canEdit;
    j["link_id"] = jsonOrNull(linkId);
    j["shared_here"] = sharedHere;
    return withoutNulls(j);
}

std::optional<QDateTime> AgendaEvent::start() const
{
    return display(startAt, allDay);
}

std::optional<QDateTime> AgendaEvent::end() const
{
    return display(endAt, allDay);
}

QString AgendaEvent::serverDateTime(const QDateTime &dateTime, bool allDay)
{
    if (allDay) {
        const QDate d = dateTime.date();
        return QString::number(d.year()) + QLatin1Char('-') + twoDigits(d.month())
            + QLatin1Char('-') + twoDigits(d.day()) + QStringLiteral(" 00:00:00");
    }
    const QDateTime utc = dateTime.toUTC();
    const QDate d = utc.date();
    const QTime t = utc.time();
    return QString::number(d.year()) + QLatin1Char('-') + twoDigits(d.month()) + QLatin1Char('-')
        + twoDigits(d.day()) + QLatin1Char(' ') + twoDigits(t.hour()) + QLatin1Char(':')
        + twoDigits(t.minute()) + QStringLiteral(":00");
}

Json AgendaEvent::payload(const QString &title, const QDateTime &start, const QDateTime &end,
                          bool allDay, const std::optional<QString> &color,
                          const AgendaEventExtras &extras)
{
    const auto trimmedOrNull = [](const std::optional<QString> &text) -> Json {
        const QString t = text.value_or(QString()).trimmed();
        return t.isEmpty() ? Json() : jsonText(t);
    };
    Json p = Json::object();
    p["title"] = jsonText(title);
    p["start_at"] = jsonText(serverDateTime(start, allDay));
    p["end_at"] = jsonText(serverDateTime(end, allDay));
    p["all_day"] = allDay;
    p["color"] = jsonOrNull(color);
    p["location"] = trimmedOrNull(extras.location);
    p["url"] = trimmedOrNull(extras.url);
    const bool blankDescription = extras.description.value_or(QString()).trimmed().isEmpty();
    p["description"] = blankDescription ? Json() : jsonText(*extras.description);
    p["customer_id"] = jsonOrNull(extras.customerId);
    p["supplier_id"] = jsonOrNull(extras.supplierId);
    p["reminder_minutes_before"] = jsonOrNull(extras.reminderMinutesBefore);
    return p;
}

Json AgendaEvent::datesPayload(const QDateTime &start, const QDateTime &end, bool allDay)
{
    Json p = Json::object();
    p["start_at"] = jsonText(serverDateTime(start, allDay));
    p["end_at"] = jsonText(serverDateTime(end, allDay));
    p["all_day"] = allDay;
    return p;
}

AgendaFeed AgendaFeed::fromJson(const Json &json)
{
    AgendaFeed f;
    f.events = mapList(field(json, "events"), AgendaEvent::fromJson);
    f.today = mapList(field(json, "today"), AgendaEvent::fromJson);
    f.upcoming = mapList(field(json, "upcoming"), AgendaEvent::fromJson);
    const Json counts = asMap(field(json, "counts"));
    f.total = asInt(field(counts, "total"), f.events.size());
    f.todayCount = asInt(field(counts, "today"));
    f.upcomingCount = asInt(field(counts, "upcoming"));
    f.raw = json;
    return f;
}

Json AgendaFeed::toJson() const
{
    Json j = Json::object();
    j["events"] = jsonList(events);
    j["today"] = jsonList(today);
    j["upcoming"] = jsonList(upcoming);
    j["counts"] = Json{{"total", total}, {"today", todayCount}, {"upcoming", upcomingCount}};
    return j;
}

AgendaContact AgendaContact::fromJson(const Json &json)
{
    AgendaContact c;
    QString digits;
    for (QChar ch : asText(field(json, "id"))) {
        if (ch >= u'0' && ch <= u'9')
            digits.append(ch);
    }
    c.id = asInt(Json(digits.toStdString()));
    c.type = asText(field(json, "type"));
    c.name = asText(field(json, "name"));
    c.email = asTextOrNull(field(json, "email"));
    c.subtitle = asTextOrNull(field(json, "subtitle"));
    return c;
}

Json AgendaContact::toJson() const
{
    Json j = Json::object();
    j["id"] = id;
    j["type"] = jsonText(type);
    j["name"] = jsonText(name);
    j["email"] = jsonOrNull(email);
    j["subtitle"] = jsonOrNull(subtitle);
    return j;
}

} // namespace pv
