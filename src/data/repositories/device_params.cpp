#include "data/repositories/device_params.h"
#include "core/process/process_state.h"

#include "core/store/device_identity.h"

#include <QHostInfo>

namespace pv {

std::function<std::optional<QString>()> DeviceParams::pushToken;
static const ProcessReset pushTokenReset("DeviceParams::pushToken", [] { DeviceParams::pushToken = nullptr; });

QString DeviceParams::nameFromHost(const QString &hostName)
{
    QString name = hostName.trimmed();
    if (name.endsWith(QLatin1String(".local"), Qt::CaseInsensitive))
        name.chop(6);
    name.replace(QLatin1Char('-'), QLatin1Char(' '));
    static const QStringList generic{QStringLiteral("localhost"), QStringLiteral("iphone"),
                                     QStringLiteral("ipad"), QStringLiteral("ipod")};
    if (name.isEmpty() || generic.contains(name.toLower()))
        return QStringLiteral("Mac");
    return name;
}

QString DeviceParams::name()
{
    return nameFromHost(QHostInfo::localHostName());
}

QCoro::Task<Json> DeviceParams::params()
{
    std::optional<QString> id;
    try {
        auto pending = DeviceIdentity::id();
        id = co_await std::move(pending);
    } catch (...) {
        id.reset();
    }
    const std::optional<QString> token = pushToken ? pushToken() : std::nullopt;
    Json block = Json::object();
    block["device_id"] = id && !id->isEmpty() ? Json(id->toStdString()) : Json();
    block["device_name"] = name().toStdString();
    block["platform"] = "macos";
    block["device_token"] = token ? Json(token->toStdString()) : Json();
    co_return block;
}

} // namespace pv
