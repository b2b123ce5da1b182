#include "theme/pv_theme_controller.h"

#include "theme/pv_theme_host.h"

#include <exception>

namespace pv {

const QString PvThemeController::prefKey = QStringLiteral("pv-theme");
const QString ThemeController::prefKey = QStringLiteral("zeltra_theme_mode");

QString pvThemeModeName(PvThemeMode mode)
{
    switch (mode) {
    case PvThemeMode::system: return QStringLiteral("system");
    case PvThemeMode::dark: return QStringLiteral("dark");
    case PvThemeMode::light: break;
    }
    return QStringLiteral("light");
}

PvThemeController::PvThemeController(PvThemePrefs *prefs, QObject *parent)
    : QObject(parent), _prefs(prefs)
{
}

QCoro::Task<void> PvThemeController::load()
{
    std::optional<QString> stored;
    try {
        if (_prefs)
            stored = co_await _prefs->getString(prefKey);
    } catch (const std::exception &) {
        co_return;
    }
    if (stored) {
        if (*stored == QLatin1String("dark"))
            _mode = PvThemeMode::dark;
        else if (*stored == QLatin1String("system"))
            _mode = PvThemeMode::system;
        else
            _mode = PvThemeMode::light;
    }
    emit changed();
}

QCoro::Task<void> PvThemeController::setMode(PvThemeMode mode)
{
    if (mode == _mode)
        co_return;
    _mode = mode;
    emit changed();
    try {
        if (_prefs)
            co_await _prefs->setString(prefKey, pvThemeModeName(mode));
    } catch (const std::exception &) {
        // The preference is best effort; the mode stays active for this run.
    }
}

QCoro::Task<void> PvThemeController::toggle()
{
    co_await setMode(_mode == PvThemeMode::dark ? PvThemeMode::light : PvThemeMode::dark);
}

bool PvThemeController::resolveIsDark() const
{
    return _mode == PvThemeMode::dark || (_mode == PvThemeMode::system && pvPlatformIsDark());
}

ThemeController::ThemeController(PvThemePrefs *prefs, QObject *parent)
    : QObject(parent), _prefs(prefs)
{
}

QCoro::Task<void> ThemeController::load()
{
    std::optional<QString> stored;
    try {
        if (_prefs)
            stored = co_await _prefs->getString(prefKey);
    } catch (const std::exception &) {
        co_return;
    }
    if (stored && *stored == QLatin1String("system"))
        _mode = PvThemeMode::system;
    else if (stored && *stored == QLatin1String("dark"))
        _mode = PvThemeMode::dark;
    else
        _mode = PvThemeMode::light;
    emit changed();
}

bool pvPlatformIsDark()
{
    return PvThemeHost::instance().platformIsDark();
}

} // namespace pv
