#pragma once

#include "core/api/api_raw_response.h"
#include "core/api/api_transfer_types.h"

#include <QNetworkReply>
#include <chrono>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

namespace pv {

// Time limits of one exchange, all measured on pv::Clock. Without the
// optional phases, `limit` covers the whole exchange, from connecting to the
// last byte of the answer. With them, an upload gets `connect` until its first
// byte is sent, then `limit` to send the body, then `afterSent` for the answer.
struct ExchangeLimits
{
    explicit ExchangeLimits(std::chrono::milliseconds whole,
                            std::optional<std::chrono::milliseconds> connectPhase = std::nullopt,
                            std::optional<std::chrono::milliseconds> answerPhase = std::nullopt)
        : limit(whole)
        , connect(connectPhase)
        , afterSent(answerPhase)
    {
    }
    std::chrono::milliseconds limit;
    std::optional<std::chrono::milliseconds> connect;
    std::optional<std::chrono::milliseconds> afterSent;
    // The most answer bytes taken in; beyond them (announced or received) the
    // exchange is aborted and fails as a malformed answer.
    std::optional<qint64> maxBodyBytes;

    ExchangeLimits &withMaxBody(std::optional<qint64> bytes) { maxBodyBytes = bytes; return *this; }
};

using ProgressCallback = std::function<void(qint64 sent, qint64 total)>;

// Awaits a reply that has just been sent and takes it over (it is deleted
// later). Gives the answer for any HTTP status. Throws ApiTransportError when
// no complete answer arrived (the deadline aborted the reply, the connection
// failed or was dropped), ApiCancelled when `cancel` fired, and ApiException
// with the code "ANSWER_TOO_LARGE" when the answer passed `maxBodyBytes`.
QCoro::Task<ApiRawResponse> awaitExchange(QNetworkReply *reply, ExchangeLimits limits,
                                          ProgressCallback onProgress = {},
                                          std::optional<ApiCancel> cancel = std::nullopt);

} // namespace pv
