#include "platform/badge/launcher_entry_badge.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QVariantMap>
#include <stdexcept>

namespace pv {

LauncherEntryBadge::LauncherEntryBadge(QString desktopEntry, QDBusConnection bus)
    : _appUri(QStringLiteral("application://") + desktopEntry)
    , _bus(std::move(bus))
{
}

QStringList LauncherEntryBadge::listenerServices()
{
    return {QStringLiteral("com.canonical.Unity"), QStringLiteral("org.kde.plasmashell")};
}

bool LauncherEntryBadge::supported()
{
    if (!_bus.isConnected() || !_bus.interface())
        return false;
    for (const QString &service : listenerServices()) {
        if (_bus.interface()->isServiceRegistered(service).value())
            return true;
    }
    return false;
}

void LauncherEntryBadge::setCount(int count)
{
    QDBusMessage signal = QDBusMessage::createSignal(QString::fromLatin1(kPath), QString::fromLatin1(kInterface),
                                                     QStringLiteral("Update"));
    QVariantMap properties;
    properties.insert(QStringLiteral("count"), qint64(count));
    properties.insert(QStringLiteral("count-visible"), count > 0);
    signal << _appUri << properties;
    if (!_bus.isConnected() || !_bus.send(signal))
        throw std::runtime_error("the launcher entry could not be updated");
}

} // namespace pv
