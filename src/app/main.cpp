#include "app/app_config.h"
#include "app/main_window.h"
#include "core/log.h"

#include <QApplication>
#include <QSettings>
#include <exception>

int main(int argc, char **argv)
{
    pv::log::installTopLevelHooks();
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Pelvaro"));
    QApplication::setApplicationName(QStringLiteral("Pelvaro"));

    try {
        QSettings settings;
        const auto config = pv::AppConfig::fromArguments(
            QApplication::arguments(), settings.value(pv::AppConfig::apiBaseSettingKey).toString());
        qInfo().noquote() << "Pelvaro: API" << config.apiBase;

        pv::MainWindow window;
        if (!config.startInBackground)
            window.show();
        return QApplication::exec();
    } catch (const std::exception &e) {
        pv::log::error(QStringLiteral("start-up failed: %1").arg(QString::fromUtf8(e.what())));
        return 1;
    }
}
