#include "theme/pv_theme_host.h"

#include "theme/pv_theme_controller.h"
#include "theme/zeltra_tokens.h"

#include <QApplication>

namespace pv {

PvThemeHost &PvThemeHost::instance()
{
    static PvThemeHost *host = new PvThemeHost; // lives as long as the application
    return *host;
}

PvThemeHost::PvThemeHost()
{
    _platformDark = QApplication::palette().color(QPalette::Window).lightnessF() < 0.5;
}

void PvThemeHost::apply(bool dark)
{
    ZeltraTokens::isDark = dark;
    if (_applied && _applied->isDark == dark)
        return;
    _data = buildPvTheme(dark);
    _applied = _data.colors;
    if (auto *app = qobject_cast<QApplication *>(QCoreApplication::instance())) {
        QApplication::setPalette(_data.palette);
        QApplication::setFont(_data.font);
        app->setStyleSheet(_data.styleSheet);
    }
    emit themeChanged(dark);
}

void PvThemeHost::follow(PvThemeController *controller)
{
    if (_connection)
        disconnect(_connection);
    _controller = controller;
    if (!controller)
        return;
    _connection = connect(controller, &PvThemeController::changed, this, [this] {
        if (_controller)
            apply(_controller->resolveIsDark());
    });
    apply(controller->resolveIsDark());
}

} // namespace pv
