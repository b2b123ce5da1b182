#include "app/shell/shell_controller.h"

#include "data/repositories/notifications_repository.h"
#include "data/repositories/repositories.h"

namespace pv {

namespace {

QCoro::Task<void> markOne(NotificationsRepository *repository, qint64 id)
{
    co_await repository->markRead(id);
}

QCoro::Task<void> markAll(NotificationsRepository *repository)
{
    co_await repository->markAllRead();
}

} // namespace

std::optional<NotificationsPage> ShellController::notificationsPage() const
{
    if (!_notifications)
        return std::nullopt;
    return NotificationsPage::fromJson(*_notifications);
}

QCoro::Task<void> ShellController::markNotificationRead(qint64 id)
{
    QPointer<ShellController> self(this);
    co_await _safe(self, markOne(_repos.notifications.get(), id), QStringLiteral("notification read "));
    if (!self)
        co_return;
    co_await _safe(self, refreshNotifications(), QStringLiteral("notifications "));
}

QCoro::Task<void> ShellController::markAllNotificationsRead()
{
    QPointer<ShellController> self(this);
    co_await _safe(self, markAll(_repos.notifications.get()), QStringLiteral("notifications read "));
    if (!self)
        co_return;
    co_await _safe(self, refreshNotifications(), QStringLiteral("notifications "));
}

} // namespace pv
