#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

namespace pv {

// Where the application finds the mobile API: "--api-base URL" on the command
// line wins over the stored setting, which wins over the built-in default.
struct AppConfig
{
    QString apiBase;
    bool startInBackground = false;
    // "--selftest-startup": run the start-up against the API with the token of
    // PELVARO_SELFTEST_TOKEN in a throw-away profile, then exit.
    bool selftestStartup = false;
    // The "pelvaro:" link the application was started with (a deep link
    // handed over by the desktop), empty otherwise.
    QUrl startAddress;

    static constexpr const char *apiBaseSettingKey = "pv_api_base";
    static QString defaultApiBase();

    // Unknown arguments are left to Qt. A trailing slash is dropped so that
    // every path can be appended as it stands.
    static AppConfig fromArguments(const QStringList &arguments, const QString &storedApiBase);
};

} // namespace pv
