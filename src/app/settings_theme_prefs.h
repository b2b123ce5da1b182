#pragma once

#include "theme/pv_theme_controller.h"

class QSettings;

namespace pv {

// The theme controllers' preference texts, kept per device class in the
// application's settings.
class SettingsThemePrefs final : public PvThemePrefs
{
public:
    explicit SettingsThemePrefs(QSettings &store)
        : _store(store)
    {}
    QCoro::Task<std::optional<QString>> getString(QString key) override;
    QCoro::Task<void> setString(QString key, QString value) override;

private:
    QSettings &_store;
};

} // namespace pv
