#pragma once

#include "core/json.h"

#include <QByteArray>
#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

namespace pv {

// What the REST client needs of the offline mode: the network status and the
// answers kept on the device. The offline controller installs its
// implementation into ApiClient once, when it starts.
class OfflineGateway
{
public:
    virtual ~OfflineGateway() = default;

    // The network status is not online, or no network interface is up.
    virtual bool isOffline() const = 0;
    // A network interface is up, as the connectivity monitor reports it.
    virtual bool hasInterface() const = 0;
    // An exchange with the server succeeded.
    virtual void onNetworkOk() = 0;
    // An API call failed on the network; the gateway confirms before it goes offline.
    virtual void onNetworkError() = 0;
    // A map answering the GET from the device (carrying "_offline" true), or none.
    virtual QCoro::Task<std::optional<Json>> resolveGet(QString path, std::optional<Json> query) = 0;
    // Keeps a successful online answer for later offline reading; works in the
    // background and ignores its own failures.
    virtual void recordGet(const QString &path, const std::optional<Json> &query, const Json &answer) = 0;
    // The bytes of a file kept on the device for that API path, or none.
    virtual QCoro::Task<std::optional<QByteArray>> resolveBytes(QString path) = 0;
};

} // namespace pv
