#include "data/models/todo/todo_task.h"

#include "core/clock.h"
#include "core/json/json_helpers.h"
#include "data/models/json_writers.h"

namespace pv {

namespace {

std::optional<QDateTime> localTime(const std::optional<QDateTime> &value)
{
    return value ? std::optional<QDateTime>(value->toLocalTime()) : std::nullopt;
}

} // namespace

TodoTask TodoTask::fromJson(const Json &json)
{
    TodoTask t;
    t.id = asInt(field(json, "id"));
    t.title = asText(field(json, "title"));
    t.description = asTextOrNull(field(json, "description"));
    t.category = asTextOrNull(field(json, "category"));
    if (const auto due = asDateTime(field(json, "due_date")))
        t.dueDate = due->date().startOfDay(); // the day as read, without any zone shift
    t.dueTime = asTextOrNull(field(json, "due_time"));
    t.completedAt = localTime(asDateTime(field(json, "completed_at")));
    t.priority = asText(field(json, "priority"), QStringLiteral("normal"));
    t.color = asTextOrNull(field(json, "color"));
    t.sortOrder = asIntOrNull(field(json, "sort_order"));
    t.createdAt = localTime(asDateTime(field(json, "created_at")));
    t.updatedAt = localTime(asDateTime(field(json, "updated_at")));
    t.userId = asIntOrNull(field(json, "user_id"));
    t.customerId = asIntOrNull(field(json, "customer_id"));
    t.bookId = asIntOrNull(field(json, "book_id"));
    t.raw = rawMap(json);
    return t;
}

Json TodoTask::toJson() const
{
    Json j = Json::object();
    j["id"] = id;
    j["user_id"] = jsonOrNull(userId);
    j["customer_id"] = jsonOrNull(customerId);
    j["book_id"] = jsonOrNull(bookId);
    j["due_time"] = jsonOrNull(dueTime);
    j["title"] = jsonText(title);
    j["description"] = jsonOrNull(description);
    j["category"] = jsonOrNull(category);
    j["color"] = jsonOrNull(color);
    j["due_date"] = apiDateOrNull(dueDate);
    j["completed_at"] = completedAt ? isoOrNull(completedAt->toUTC()) : Json();
    j["priority"] = jsonText(priority);
    j["sort_order"] = jsonOrNull(sortOrder);
    return withoutNulls(j);
}

TodoTask TodoTask::copyWith(const Changes &changes) const
{
    TodoTask t = *this;
    if (changes.clearDescription)
        t.description.reset();
    else if (changes.description)
        t.description = changes.description;
    if (changes.clearCategory)
        t.category.reset();
    else if (changes.category)
        t.category = changes.category;
    if (changes.clearCompleted)
        t.completedAt.reset();
    else if (changes.completedAt)
        t.completedAt = changes.completedAt;
    if (changes.priority)
        t.priority = *changes.priority;
    return t;
}

Json TodoTask::payload(const QString &title, const std::optional<QString> &description,
                       const std::optional<QString> &category, const std::optional<QString> &color,
                       const std::optional<QDate> &dueDate, const QString &priority)
{
    Json j = Json::object();
    j["title"] = jsonText(title);
    j["description"] = jsonOrNull(description);
    j["category"] = jsonOrNull(category);
    j["color"] = jsonOrNull(color);
    j["due_date"] = dueDate && dueDate->isValid() ? Json(apiDate(*dueDate).toStdString()) : Json();
    j["priority"] = jsonText(priority);
    return j;
}

bool TodoTask::isOverdue() const
{
    if (completedAt || !dueDate)
        return false;
    const QDateTime startOfToday = Clock::instance().now().toLocalTime().date().startOfDay();
    return *dueDate < startOfToday;
}

TodoFeed TodoFeed::fromJson(const Json &json)
{
    const Json counts = asMap(field(json, "counts"));
    TodoFeed f;
    f.tasks = mapList(firstOf(json, {"tasks", "data"}), &TodoTask::fromJson);
    f.pending = asInt(field(counts, "pending"));
    f.completed = asInt(field(counts, "completed"));
    f.overdue = asInt(field(counts, "overdue"));
    f.raw = rawMap(json);
    return f;
}

Json TodoFeed::toJson() const
{
    Json counts = Json::object();
    counts["pending"] = pending;
    counts["completed"] = completed;
    counts["overdue"] = overdue;
    Json j = Json::object();
    j["tasks"] = jsonList(tasks);
    j["counts"] = counts;
    return j;
}

} // namespace pv
