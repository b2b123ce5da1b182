#pragma once

#include "core/json.h"

#include <QString>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

namespace pv {

// The device block that login requests carry.
class DeviceParams
{
public:
    // "device_id", "device_name", "platform", "device_token", in that order;
    // an identifier that cannot be read is null, never a failure.
    static QCoro::Task<Json> params();

    // The computer's name as sent at login, from its host name.
    static QString name();
    static QString nameFromHost(const QString &hostName);

    // The current push token; none while the host has given none (push is
    // not offered on this platform unless a service installs a source).
    static std::function<std::optional<QString>()> pushToken;
};

} // namespace pv
