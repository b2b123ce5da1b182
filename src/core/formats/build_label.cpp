#include "core/formats/build_label.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QSettings>

#ifndef PV_BUILD_TOKEN
#define PV_BUILD_TOKEN ""
#endif
#ifndef PV_BUILD_NUMBER
#define PV_BUILD_NUMBER ""
#endif

namespace pv {

QString kBuildToken()
{
    static const QString token = [] {
        const QString configured = QStringLiteral(PV_BUILD_TOKEN);
        return isBuildToken(configured) ? configured : QString();
    }();
    return token;
}

bool isBuildToken(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("^b[0-9a-z]{4}$"));
    return pattern.match(text).hasMatch();
}

QString buildLabel(const QString &version, const QString &token)
{
    const bool showToken = isBuildToken(token);
    if (version.isEmpty())
        return showToken ? token : QString();
    return showToken ? version + QStringLiteral(" · ") + token : version;
}

AppPackageInfo AppPackageInfo::current()
{
    return AppPackageInfo{QCoreApplication::applicationVersion(), QStringLiteral(PV_BUILD_NUMBER)};
}

void initBuildLabel(QSettings *store, const AppPackageInfo &info)
{
    QSettings own;
    QSettings *settings = store ? store : &own;
    settings->setValue(QStringLiteral("pv_build_token"),
                       info.version + QLatin1Char('+') + info.buildNumber + QLatin1Char('|') + kBuildToken());
    settings->sync();
}

} // namespace pv
