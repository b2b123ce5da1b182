#include "offline/network/connectivity_monitor.h"

#include <QNetworkInformation>
#include <stdexcept>

namespace pv {

namespace {

QStringList kindsOf(QNetworkInformation *info)
{
    if (info->reachability() == QNetworkInformation::Reachability::Disconnected)
        return {QStringLiteral("none")};
    switch (info->transportMedium()) {
    case QNetworkInformation::TransportMedium::WiFi:
        return {QStringLiteral("wifi")};
    case QNetworkInformation::TransportMedium::Ethernet:
        return {QStringLiteral("ethernet")};
    case QNetworkInformation::TransportMedium::Cellular:
        return {QStringLiteral("mobile")};
    default:
        return {QStringLiteral("other")};
    }
}

} // namespace

SystemConnectivityMonitor::SystemConnectivityMonitor(QObject *parent)
    : ConnectivityMonitor(parent)
{
    if (!QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability))
        throw std::runtime_error("no connectivity backend");
    QNetworkInformation *info = QNetworkInformation::instance();
    connect(info, &QNetworkInformation::reachabilityChanged, this, [this, info] { emit changed(kindsOf(info)); });
}

QStringList SystemConnectivityMonitor::interfaces()
{
    QNetworkInformation *info = QNetworkInformation::instance();
    if (!info)
        throw std::runtime_error("no connectivity backend");
    return kindsOf(info);
}

} // namespace pv
