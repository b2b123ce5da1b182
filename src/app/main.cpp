#include "app/app_config.h"
#include "app/main_window.h"
#include "app/startup/app_composition.h"
#include "app/startup/app_icon.h"
#include "app/startup/startup_selftest.h"
#include "app/settings_theme_prefs.h"
#include "core/async/detach.h"
#include "core/formats/build_label.h"
#include "core/i18n/pv_i18n.h"
#include "core/i18n/pv_i18n_scope.h"
#include "core/local_zone.h"
#include "core/log.h"
#include "platform/deep_links/local_deep_link_listener.h"
#include "theme/pv_fonts.h"
#include "theme/pv_theme_controller.h"
#include "theme/pv_theme_host.h"
#include "ui/accessibility/pv_accessible.h"

#include <QApplication>
#include <QSettings>
#include <exception>

int main(int argc, char **argv)
{
    pv::pinLocalZone();
    pv::log::installTopLevelHooks();
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Pelvaro"));
    QApplication::setApplicationName(QStringLiteral("Pelvaro"));
    QApplication::setWindowIcon(pv::pelvaroAppIcon());

    try {
        QSettings settings;
        const auto config = pv::AppConfig::fromArguments(
            QApplication::arguments(), settings.value(pv::AppConfig::apiBaseSettingKey).toString());
        qInfo().noquote() << "Pelvaro: API" << config.apiBase;
        if (config.selftestStartup)
            return pv::runStartupSelftest(config, qEnvironmentVariable("PELVARO_SELFTEST_TOKEN"));

        pv::initBuildLabel(&settings);
        pv::PvFonts::loadBundled();
        pv::pvEnsureAccessibility();
        pv::SettingsThemePrefs themePrefs(settings);
        pv::PvThemeController theme(&themePrefs);
        pv::PvThemeHost::instance().follow(&theme);
        pv::PvThemeHost::instance().setBlendDuration(std::chrono::milliseconds(200));
        pv::detach(theme.load(), QStringLiteral("theme load"));
        pv::PvI18nScope i18nScope;
        pv::detach(pv::PvI18n::instance().init(), QStringLiteral("translations"));

        // One instance per user: a later launch with a link hands it over.
        const std::optional<QUrl> link = pv::LocalDeepLinkListener::linkInArguments(QApplication::arguments());
        auto links = std::make_unique<pv::LocalDeepLinkListener>(pv::LocalDeepLinkListener::defaultServerName(), link);
        if (!links->listen() && link
            && pv::LocalDeepLinkListener::forward(pv::LocalDeepLinkListener::defaultServerName(), *link))
            return 0;
        pv::PlatformBackends platform = pv::PlatformBackends::system();
        platform.deepLinks = std::move(links);
        pv::AppComposition composition(config, settings, std::move(platform));
        pv::detach(composition.start(), QStringLiteral("start-up"));
        if (!config.startInBackground)
            composition.window().show();
        return QApplication::exec();
    } catch (const std::exception &e) {
        pv::log::error(QStringLiteral("start-up failed: %1").arg(QString::fromUtf8(e.what())));
        return 1;
    }
}
