#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class QSettings;

namespace pv {

// Preferences kept per device class (see DeviceScope). Reads take the scoped
// key and fall back to the plain key written before preferences were scoped;
// writes touch the scoped key only.
class DeviceScopedPrefs
{
public:
    static std::optional<QString> getString(const QSettings &store, const QString &key);
    static std::optional<bool> getBool(const QSettings &store, const QString &key);
    static std::optional<QStringList> getStringList(const QSettings &store, const QString &key);

    static void setString(QSettings &store, const QString &key, const QString &value);
    static void setBool(QSettings &store, const QString &key, bool value);
    static void setStringList(QSettings &store, const QString &key, const QStringList &value);

    // Every scoped key of this device class, in ascending order.
    static QStringList keysOfCurrentDevice(const QSettings &store);
    // Removes them (in memory and on disk) and gives how many there were.
    static int resetCurrentDevice(QSettings &store);
};

} // namespace pv
