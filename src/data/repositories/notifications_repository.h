#pragma once

#include "data/models/notifications/app_notification.h"
#include "data/repositories/base_repository.h"

namespace pv {

// In-app notifications, their read state and the notification preferences.
class NotificationsRepository : public BaseRepository
{
public:
    using BaseRepository::BaseRepository;

    QCoro::Task<NotificationsPage> list(std::optional<qint64> page = std::nullopt,
                                        std::optional<qint64> perPage = std::nullopt);
    QCoro::Task<NotificationsPage> feed(std::optional<QString> filter, qint64 page,
                                        std::optional<qint64> shopId);
    // The read state the server confirms; the running unread counters follow
    // the answer's counts.
    QCoro::Task<bool> setRead(qint64 id, bool read);
    QCoro::Task<Json> preferences(std::optional<qint64> shopId = std::nullopt);

    // ---- Writes (the running unread counters follow them) -------------------
    QCoro::Task<ApiAck> markRead(qint64 id);
    QCoro::Task<ApiAck> markAllRead();
    // The number of notifications marked read.
    QCoro::Task<qint64> markAllReadScoped(std::optional<qint64> shopId);
    QCoro::Task<ApiAck> remove(qint64 id);
    QCoro::Task<ApiAck> updatePreferences(Json body);
    QCoro::Task<Json> updateShopPreferences(qint64 shopId, Json preferences);
};

} // namespace pv
