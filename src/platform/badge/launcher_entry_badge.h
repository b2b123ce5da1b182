#pragma once

#include "core/counts/app_icon_badge.h"

#include <QDBusConnection>
#include <QString>
#include <QStringList>

namespace pv {

// The count on the application's launcher icon through the launcher-entry
// signal that docks and task managers listen to on the session bus. A desktop
// that runs none of the known listeners has no badge: supported() says so and
// nothing is sent.
class LauncherEntryBadge final : public AppIconBadge
{
public:
    static constexpr const char *kInterface = "com.canonical.Unity.LauncherEntry";
    static constexpr const char *kPath = "/be/pelvaro/LauncherEntry";

    explicit LauncherEntryBadge(QString desktopEntry = QStringLiteral("pelvaro.desktop"),
                                QDBusConnection bus = QDBusConnection::sessionBus());

    // Bus names of the listeners this desktop may run.
    static QStringList listenerServices();

    bool supported() override;
    // Throws std::runtime_error when the signal cannot be sent.
    void setCount(int count) override;

private:
    QString _appUri;
    QDBusConnection _bus;
};

} // namespace pv
