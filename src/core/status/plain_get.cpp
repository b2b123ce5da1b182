#include "core/status/plain_get.h"

#include "core/api/http_exchange.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

namespace pv {

QString apiRootUrl(const QString &apiRoot, const QString &path)
{
    QString root = apiRoot;
    while (root.endsWith(QLatin1Char('/')))
        root.chop(1);
    return root + path;
}

QCoro::Task<ApiRawResponse> plainJsonGet(QNetworkAccessManager &network, QString url,
                                         std::chrono::milliseconds limit)
{
    QNetworkRequest request{QUrl(url)};
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setRawHeader("Accept", "application/json");
    QNetworkReply *reply = network.get(request);
    ExchangeLimits limits(limit);
    auto pending = awaitExchange(reply, limits);
    ApiRawResponse response = co_await std::move(pending);
    co_return response;
}

} // namespace pv
