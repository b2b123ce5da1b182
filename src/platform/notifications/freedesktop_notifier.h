#pragma once

#include "platform/notifications/desktop_notifier.h"

#include <QDBusConnection>
#include <QHash>
#include <QPointer>
#include <QStringList>
#include <optional>

namespace pv {

// Notifications through the desktop's notification service on the session
// bus (org.freedesktop.Notifications). When the service is missing or
// refuses, the fallback (the status item's message) shows it instead.
class FreedesktopNotifier final : public DesktopNotifier
{
    Q_OBJECT
public:
    static constexpr const char *kService = "org.freedesktop.Notifications";
    static constexpr const char *kPath = "/org/freedesktop/Notifications";

    explicit FreedesktopNotifier(DesktopNotifier *fallback = nullptr,
                                 QDBusConnection bus = QDBusConnection::sessionBus(), QObject *parent = nullptr);

    bool available() const override;
    QCoro::Task<bool> show(QString id, QString title, QString body) override;

    // Server-side text with "<", ">" and "&" shown literally where the
    // service would read markup.
    static QString escapeMarkup(const QString &text);

private slots:
    void onActionInvoked(uint serverId, const QString &action);
    void onClosed(uint serverId, uint reason);

private:
    bool _serviceRegistered() const;
    QCoro::Task<std::optional<QStringList>> _capabilities();
    QCoro::Task<bool> _fallback(QString id, QString title, QString body);

    QPointer<DesktopNotifier> _fallbackNotifier;
    QDBusConnection _bus;
    std::optional<QStringList> _caps;
    QHash<uint, QString> _idsByServer;
    QHash<QString, uint> _serverById;
};

} // namespace pv
