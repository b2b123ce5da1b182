#include "features/common/list_columns/remote_list_flags.h"

#include "core/api/api_raw_response.h"
#include "core/clock.h"
#include "core/json/json_bounds.h"
#include "core/status/plain_get.h"
#include "core/json/json_helpers.h"

#include <QtDebug>

namespace pv {

RemoteListFlags &RemoteListFlags::instance()
{
    static RemoteListFlags *flags = new RemoteListFlags();
    return *flags;
}

RemoteListFlags::RemoteListFlags(QObject *parent)
    : QObject(parent)
{
    _network.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
}

QCoro::Task<void> RemoteListFlags::refresh()
{
    const QDateTime now = Clock::instance().now();
    if (_refreshing || (_lastAttempt && _lastAttempt->msecsTo(now) < qint64(kMinimumInterval.count()) * 1000))
        co_return;
    _refreshing = true;
    _lastAttempt = now;
    try {
        const QString url = apiRootUrl(_apiRoot, QStringLiteral("/app-settings"));
        auto pending = plainJsonGet(_network, url, kRequestLimit);
        const ApiRawResponse response = co_await std::move(pending);
        if (response.statusCode >= 200 && response.statusCode <= 299) {
            const Json body = parseOutsideJsonOrThrow(response.body.toStdString());
            const Json settings = field(body, "data").is_object() ? field(body, "data") : body;
            if (const std::optional<Json> map = asMapOrNull(settings)) {
                if (map->contains("purchases_show_check_column")) {
                    const bool value = asBool(field(*map, "purchases_show_check_column"));
                    if (value != _purchasesShowCheckColumn) {
                        _purchasesShowCheckColumn = value;
                        emit changed();
                    }
                }
            }
        }
    } catch (const std::exception &e) {
        qDebug().noquote() << QStringLiteral("remote list flags: ") + QString::fromUtf8(e.what());
    } catch (...) {
        qDebug().noquote() << QStringLiteral("remote list flags: unknown failure");
    }
    _refreshing = false;
}

} // namespace pv
