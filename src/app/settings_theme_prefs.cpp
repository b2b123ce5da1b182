#include "app/settings_theme_prefs.h"

#include "core/store/device_scoped_prefs.h"

#include <QSettings>

namespace pv {

QCoro::Task<std::optional<QString>> SettingsThemePrefs::getString(QString key)
{
    co_return DeviceScopedPrefs::getString(_store, key);
}

QCoro::Task<void> SettingsThemePrefs::setString(QString key, QString value)
{
    DeviceScopedPrefs::setString(_store, key, value);
    _store.sync();
    co_return;
}

} // namespace pv
