#pragma once

#include "core/json.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

namespace pv {

struct NotificationType
{
    qint64 id = 0;
    QString name;
    QString slug;
    std::optional<QString> description;
    std::optional<QString> colorClass;
    std::optional<QString> iconClass;

    static NotificationType fromJson(const Json &json);
    Json toJson() const;
};

// One notification of the notification centre.
struct AppNotification
{
    qint64 id = 0;
    std::optional<qint64> typeId;
    std::optional<NotificationType> type;
    std::optional<qint64> userId;
    std::optional<qint64> shopId;
    std::optional<QString> shopName;
    QString title;
    QString text; // may hold markup
    bool checked = false;
    bool isAdminNotification = false;
    std::optional<QString> actionUrl;
    std::optional<QString> actionLabel;
    Json data = Json::object();
    std::optional<QDateTime> createdAt;
    std::optional<QDateTime> updatedAt;
    Json raw;

    static AppNotification fromJson(const Json &json);
    Json toJson() const;
};

struct NotificationsPage
{
    QList<AppNotification> items;
    qint64 total = 0;
    qint64 unread = 0;
    qint64 page = 1;
    bool hasMore = false;

    static NotificationsPage fromJson(const Json &json);
    Json toJson() const;
};

} // namespace pv
