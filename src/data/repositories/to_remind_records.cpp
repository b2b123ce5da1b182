#include "data/repositories/to_remind_records.h"

#include "core/json/json_helpers.h"

namespace pv {

namespace {

std::optional<QDateTime> localDateTime(const Json &value)
{
    std::optional<QDateTime> at = asDateTime(value);
    if (at)
        at = at->toLocalTime();
    return at;
}

Json textOrNull(const QString &text)
{
    return text.isEmpty() ? Json() : Json(text.toStdString());
}

} // namespace

Json ToRemindQuery::toQuery() const
{
    Json query = Json::object();
    query["q"] = textOrNull(q.trimmed());
    query["customer_id"] = customerId ? Json(*customerId) : Json();
    query["overdue"] = textOrNull(overdue);
    query["level"] = textOrNull(level);
    query["ignored"] = ignored.toStdString();
    query["min"] = min ? Json(*min) : Json();
    query["max"] = max ? Json(*max) : Json();
    query["sort"] = sort.toStdString();
    return query;
}

ToRemindPaymentType ToRemindPaymentType::fromJson(const Json &map)
{
    ToRemindPaymentType type;
    type.id = asInt(field(map, "id"));
    type.slug = asText(field(map, "slug"));
    type.name = asText(field(map, "name"));
    return type;
}

ToRemindMeta ToRemindMeta::fromJson(const Json &map)
{
    ToRemindMeta meta;
    const QString mode = asText(field(map, "global_mode"));
    meta.globalMode = mode.isEmpty() ? QStringLiteral("off") : mode;
    meta.autoSend = asBool(field(map, "auto_send"));
    meta.autoEnabledAt = localDateTime(field(map, "auto_enabled_at"));
    meta.autoDailyCap = asInt(field(map, "auto_daily_cap"));
    meta.smsEnabled = asBool(field(map, "sms_enabled"));
    meta.smsCanSend = asBool(field(map, "sms_can_send"));
    meta.maxBulkSend = asIntOrNull(field(map, "max_bulk_send")).value_or(25);
    const Json schedule = asMap(field(map, "schedule"));
    meta.first = asIntOrNull(field(schedule, "first"));
    meta.interval = asIntOrNull(field(schedule, "interval"));
    meta.max = asIntOrNull(field(schedule, "max"));
    meta.paymentTypes = mapList(field(map, "payment_types"), ToRemindPaymentType::fromJson);
    return meta;
}

ToRemindRow ToRemindRow::fromJson(const Json &map)
{
    ToRemindRow row;
    row.id = asInt(field(map, "id"));
    row.number = asText(field(map, "number"));
    row.customerName = asText(field(map, "customer_name"));
    row.date = asDateTime(field(map, "date"));
    row.dueDate = asDateTime(field(map, "due_date"));
    row.daysOverdue = asInt(field(map, "days_overdue"));
    row.total = asDoubleOrNull(field(map, "total")).value_or(0);
    row.remaining = asDoubleOrNull(field(map, "remaining")).value_or(0);
    row.level = asInt(field(map, "level"));
    row.ignored = asBool(field(map, "ignored"));
    row.hasEmail = asBool(field(map, "has_email"));
    const Json &next = field(map, "next_auto");
    if (next.is_object())
        row.nextAutoDate = asDateTime(field(next, "date"));
    return row;
}

ToRemindFeed ToRemindFeed::fromJson(const Json &map)
{
    ToRemindFeed feed;
    feed.rows = mapList(field(map, "rows"), ToRemindRow::fromJson);
    feed.total = asInt(field(map, "total"));
    feed.sum = asDoubleOrNull(field(map, "sum")).value_or(0);
    feed.lastPage = asIntOrNull(field(map, "last_page")).value_or(1);
    for (const Json &customer : asMapList(field(map, "customers")))
        feed.customers.append({asInt(field(customer, "id")), asText(field(customer, "name"))});
    feed.meta = ToRemindMeta::fromJson(asMap(field(map, "meta")));
    return feed;
}

ToRemindClosed ToRemindClosed::fromJson(const Json &map)
{
    ToRemindClosed closed;
    closed.id = asInt(field(map, "id"));
    closed.number = asText(field(map, "number"));
    closed.customerName = asText(field(map, "customer_name"));
    closed.remaining = asDoubleOrNull(field(map, "remaining")).value_or(0);
    closed.closedAt = localDateTime(field(map, "closed_at"));
    return closed;
}

} // namespace pv
