#pragma once

#include "core/json.h"
#include "data/models/raw_json.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

namespace pv {

struct TodoTask
{
    qint64 id = 0;
    QString title;
    std::optional<QString> description;
    std::optional<QString> category;
    std::optional<QDateTime> dueDate; // the calendar day only, local midnight
    std::optional<QString> dueTime;   // the server's text, unchanged
    std::optional<QDateTime> completedAt;
    QString priority = QStringLiteral("normal");
    std::optional<QString> color;
    std::optional<qint64> sortOrder;
    std::optional<QDateTime> createdAt;
    std::optional<QDateTime> updatedAt;
    std::optional<qint64> userId;
    std::optional<qint64> customerId;
    std::optional<qint64> bookId;
    RawJson raw;

    static TodoTask fromJson(const Json &json);
    // Keys whose value is none are left out.
    Json toJson() const;

    struct Changes
    {
        std::optional<QString> category;
        bool clearCategory = false;
        bool clearCompleted = false;
        bool clearDescription = false;
        std::optional<QDateTime> completedAt;
        std::optional<QString> description;
        std::optional<QString> priority;
    };
    TodoTask copyWith(const Changes &changes) const;

    // Body of a creation or update; none values stay as nulls.
    static Json payload(const QString &title, const std::optional<QString> &description,
                        const std::optional<QString> &category, const std::optional<QString> &color,
                        const std::optional<QDate> &dueDate, const QString &priority);

    // Open and due before today (local time).
    bool isOverdue() const;
};

struct TodoFeed
{
    QList<TodoTask> tasks;
    qint64 pending = 0;
    qint64 completed = 0;
    qint64 overdue = 0;
    RawJson raw;

    static TodoFeed fromJson(const Json &json);
    Json toJson() const;
};

} // namespace pv
