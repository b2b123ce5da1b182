#include "core/store/device_scoped_prefs.h"

#include "core/store/device_scope.h"

#include <QSettings>
#include <QVariant>
#include <algorithm>

namespace pv {

namespace {

// The stored value of the scoped key, else of the plain key; an invalid
// QVariant when neither holds anything.
QVariant lookUp(const QSettings &store, const QString &key)
{
    const QVariant scoped = store.value(DeviceScope::key(key));
    if (scoped.isValid() && !scoped.isNull())
        return scoped;
    return store.value(key);
}

} // namespace

std::optional<QString> DeviceScopedPrefs::getString(const QSettings &store, const QString &key)
{
    const QVariant value = lookUp(store, key);
    if (!value.isValid() || value.isNull() || !value.canConvert<QString>())
        return std::nullopt;
    return value.toString();
}

std::optional<bool> DeviceScopedPrefs::getBool(const QSettings &store, const QString &key)
{
    const QVariant value = lookUp(store, key);
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    // Settings files give booleans back as text.
    const QString text = value.toString();
    if (text == QLatin1String("true"))
        return true;
    if (text == QLatin1String("false"))
        return false;
    return std::nullopt;
}

std::optional<QStringList> DeviceScopedPrefs::getStringList(const QSettings &store, const QString &key)
{
    const QVariant value = lookUp(store, key);
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    // A one-item list comes back from a settings file as a plain text.
    if (value.typeId() == QMetaType::QString)
        return QStringList{value.toString()};
    if (!value.canConvert<QStringList>())
        return std::nullopt;
    return value.toStringList();
}

void DeviceScopedPrefs::setString(QSettings &store, const QString &key, const QString &value)
{
    store.setValue(DeviceScope::key(key), value);
}

void DeviceScopedPrefs::setBool(QSettings &store, const QString &key, bool value)
{
    store.setValue(DeviceScope::key(key), value);
}

void DeviceScopedPrefs::setStringList(QSettings &store, const QString &key, const QStringList &value)
{
    store.setValue(DeviceScope::key(key), value);
}

QStringList DeviceScopedPrefs::keysOfCurrentDevice(const QSettings &store)
{
    const QString suffix = DeviceScope::suffix();
    QStringList keys;
    for (const QString &key : store.allKeys()) {
        if (key.endsWith(suffix))
            keys.append(key);
    }
    std::sort(keys.begin(), keys.end());
    return keys;
}

int DeviceScopedPrefs::resetCurrentDevice(QSettings &store)
{
    const QStringList keys = keysOfCurrentDevice(store);
    for (const QString &key : keys)
        store.remove(key);
    store.sync();
    return int(keys.size());
}

} // namespace pv
