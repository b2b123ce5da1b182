#include "platform/notifications/freedesktop_notifier.h"
#include "core/async/copied.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QVariantMap>
#include <memory>
#include <qcoro/qcorosignal.h>

namespace pv {

namespace {

QString iface()
{
    return QString::fromLatin1(FreedesktopNotifier::kService);
}

// Waits for a D-Bus call; the reply message, or an error message on failure.
QCoro::Task<QDBusMessage> callAsync(QDBusConnection bus, QDBusMessage message)
{
    auto watcher = std::make_unique<QDBusPendingCallWatcher>(bus.asyncCall(message, 5000));
    if (!watcher->isFinished())
        co_await qCoro(watcher.get(), &QDBusPendingCallWatcher::finished);
    co_return watcher->reply();
}

} // namespace

FreedesktopNotifier::FreedesktopNotifier(DesktopNotifier *fallback, QDBusConnection bus, QObject *parent)
    : DesktopNotifier(parent)
    , _fallbackNotifier(fallback)
    , _bus(std::move(bus))
{
    if (_bus.isConnected()) {
        _bus.connect(iface(), QString::fromLatin1(kPath), iface(), QStringLiteral("ActionInvoked"), this,
                     SLOT(onActionInvoked(uint, QString)));
        _bus.connect(iface(), QString::fromLatin1(kPath), iface(), QStringLiteral("NotificationClosed"), this,
                     SLOT(onClosed(uint, uint)));
    }
    if (fallback)
        connect(fallback, &DesktopNotifier::clicked, this, &DesktopNotifier::clicked);
}

bool FreedesktopNotifier::_serviceRegistered() const
{
    if (!_bus.isConnected() || !_bus.interface())
        return false;
    if (_bus.interface()->isServiceRegistered(iface()).value())
        return true;
    // Many desktops start their notification daemon on the first call.
    return _bus.interface()->activatableServiceNames().value().contains(iface());
}

bool FreedesktopNotifier::available() const
{
    return _serviceRegistered() || (_fallbackNotifier && _fallbackNotifier->available());
}

QString FreedesktopNotifier::escapeMarkup(const QString &text)
{
    return text.toHtmlEscaped();
}

QCoro::Task<std::optional<QStringList>> FreedesktopNotifier::_capabilities()
{
    if (_caps)
        co_return copied(_caps);
    QDBusMessage call = QDBusMessage::createMethodCall(iface(), QString::fromLatin1(kPath), iface(),
                                                       QStringLiteral("GetCapabilities"));
    QPointer<FreedesktopNotifier> self(this);
    auto calling = callAsync(_bus, call);
    const QDBusMessage reply = co_await std::move(calling);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        co_return std::nullopt;
    const QStringList caps = reply.arguments().constFirst().toStringList();
    if (self)
        self->_caps = caps;
    co_return caps;
}

QCoro::Task<bool> FreedesktopNotifier::_fallback(QString id, QString title, QString body)
{
    if (!_fallbackNotifier)
        co_return false;
    auto pending = _fallbackNotifier->show(std::move(id), std::move(title), std::move(body));
    co_return co_await std::move(pending);
}

QCoro::Task<bool> FreedesktopNotifier::show(QString id, QString title, QString body)
{
    QPointer<FreedesktopNotifier> self(this);
    if (!_serviceRegistered()) {
        auto pending = _fallback(std::move(id), std::move(title), std::move(body));
        co_return co_await std::move(pending);
    }
    auto asking = _capabilities();
    const std::optional<QStringList> caps = co_await std::move(asking);
    if (!self)
        co_return false;
    // Texts come from the server: never let the service read them as markup.
    const bool markup = caps && caps->contains(QStringLiteral("body-markup"));
    const QString shownBody = markup ? escapeMarkup(body) : body;
    const QStringList actions = caps && caps->contains(QStringLiteral("actions"))
                                    ? QStringList{QStringLiteral("default"), QStringLiteral("Ouvrir")}
                                    : QStringList{};
    QDBusMessage call = QDBusMessage::createMethodCall(iface(), QString::fromLatin1(kPath), iface(),
                                                       QStringLiteral("Notify"));
    QVariantMap hints;
    hints.insert(QStringLiteral("desktop-entry"), QStringLiteral("pelvaro"));
    call << QStringLiteral("Pelvaro") << _serverById.value(id, 0u) << QString() << title << shownBody << actions
         << hints << int(-1);
    auto calling = callAsync(_bus, call);
    const QDBusMessage reply = co_await std::move(calling);
    if (!self)
        co_return false;
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        auto pending = _fallback(std::move(id), std::move(title), std::move(body));
        co_return co_await std::move(pending);
    }
    const uint serverId = reply.arguments().constFirst().toUInt();
    _idsByServer.insert(serverId, id);
    _serverById.insert(id, serverId);
    co_return true;
}

void FreedesktopNotifier::onActionInvoked(uint serverId, const QString &action)
{
    const QString id = _idsByServer.value(serverId);
    if (!id.isEmpty() && action == QLatin1String("default"))
        emit clicked(id);
}

void FreedesktopNotifier::onClosed(uint serverId, uint)
{
    const QString id = _idsByServer.take(serverId);
    if (!id.isEmpty() && _serverById.value(id) == serverId)
        _serverById.remove(id);
}

} // namespace pv
