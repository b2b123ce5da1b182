#pragma once

#include <QString>

class QSettings;

namespace pv {

// The short build token compiled into the application (PV_BUILD_TOKEN), kept
// only when it is a build token, else empty.
QString kBuildToken();
// "b" followed by four lower-case letters or digits.
bool isBuildToken(const QString &text);
// "1.4.2 · b7k2q", the version alone, or the token alone when the version is empty.
QString buildLabel(const QString &version, const QString &token = kBuildToken());

// The application's version and build number as the package reports them.
struct AppPackageInfo
{
    QString version;
    QString buildNumber;

    static AppPackageInfo current();
};

// Writes "pv_build_token" = version + "+" + build number + "|" + token, read by
// the host program's About panel. Failures are ignored. `store` is the
// application's QSettings unless given.
void initBuildLabel(QSettings *store = nullptr, const AppPackageInfo &info = AppPackageInfo::current());

} // namespace pv
