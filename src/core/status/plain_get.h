#pragma once

#include "core/api/api_raw_response.h"

#include <QNetworkAccessManager>
#include <QString>
#include <chrono>
#include <qcoro/qcorotask.h>

namespace pv {

// A GET outside the REST client, for the public service checks that must work
// without a session: no token, no client headers, no offline gateway, only
// "Accept: application/json". Redirects are not followed and `limit` (on
// pv::Clock) covers the whole exchange. Throws ApiTransportError when no
// complete answer arrives; any HTTP status is given back.
QCoro::Task<ApiRawResponse> plainJsonGet(QNetworkAccessManager &network, QString url,
                                         std::chrono::milliseconds limit);

// The API root (the REST client's base URL) joined with `path`.
QString apiRootUrl(const QString &apiRoot, const QString &path);

} // namespace pv
