#include "core/api/http_exchange.h"

#include "core/api/api_exception.h"
#include "core/api/api_texts.h"
#include "core/api/api_transport_error.h"
#include "core/async/deferred_delete.h"
#include "core/clock.h"

#include <QPointer>
#include <qcoro/qcorosignal.h>

namespace pv {

namespace {

// Watches one reply: arms the deadline, follows the upload phases, forwards
// progress and turns a cancel into an abort. Lives in the awaiting frame.
class ReplyWatch : public QObject
{
public:
    ReplyWatch(QNetworkReply *reply, const ExchangeLimits &limits, ProgressCallback onProgress,
               const std::optional<ApiCancel> &cancel)
        : _reply(reply)
        , _limits(limits)
        , _onProgress(std::move(onProgress))
        , _timer(Clock::instance().createTimer())
    {
        _timer->setSingleShot(true);
        connect(_timer.get(), &Timer::timeout, this, [this] {
            _timedOut = true;
            abortReply();
        });
        const bool phased = _limits.connect.has_value();
        _timer->start(phased ? *_limits.connect : _limits.limit);
        if (phased || _limits.afterSent || _onProgress)
            connect(reply, &QNetworkReply::uploadProgress, this, &ReplyWatch::onUpload);
        if (_limits.maxBodyBytes) {
            connect(reply, &QNetworkReply::metaDataChanged, this, &ReplyWatch::onHeaders);
            connect(reply, &QNetworkReply::downloadProgress, this, &ReplyWatch::onDownload);
        }
        if (cancel) {
            if (cancel->isCancelled()) {
                _cancelled = true;
                abortLater();
            } else {
                connect(cancel->token(), &ApiCancelToken::cancelled, this, [this] {
                    _cancelled = true;
                    abortReply();
                });
            }
        }
    }

    bool timedOut() const { return _timedOut; }
    bool cancelled() const { return _cancelled; }
    bool tooLarge() const { return _tooLarge; }
    void stop() { _timer->stop(); }

private:
    void refuse()
    {
        if (_tooLarge)
            return;
        _tooLarge = true;
        abortReply();
    }

    // A length announced beyond the cap is refused before any of it is read.
    void onHeaders()
    {
        if (!_reply)
            return;
        bool ok = false;
        const qint64 announced = _reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&ok);
        if (ok && announced > *_limits.maxBodyBytes)
            refuse();
    }

    void onDownload(qint64 received, qint64 total)
    {
        if (received > *_limits.maxBodyBytes || total > *_limits.maxBodyBytes)
            refuse();
    }

    void onUpload(qint64 sent, qint64 total)
    {
        // Qt reports (0, 0) once the exchange is over; that is no progress to show.
        if (_onProgress && (sent > 0 || total > 0)) {
            try {
                _onProgress(sent, total);
            } catch (...) {
                // A failing progress display must not break the upload.
            }
        }
        if (_phase == Phase::Connecting && sent > 0 && _limits.connect) {
            _phase = Phase::Sending;
            _timer->start(_limits.limit);
        }
        if (_phase != Phase::Answering && total > 0 && sent >= total && _limits.afterSent) {
            _phase = Phase::Answering;
            _timer->start(*_limits.afterSent);
        }
    }

    void abortReply()
    {
        if (_reply && _reply->isRunning())
            _reply->abort();
    }

    // The reply was made a moment ago: abort it from the event loop, once the
    // caller awaits its end.
    void abortLater()
    {
        QMetaObject::invokeMethod(this, [this] { abortReply(); }, Qt::QueuedConnection);
    }

    enum class Phase { Connecting, Sending, Answering };

    QPointer<QNetworkReply> _reply;
    ExchangeLimits _limits;
    ProgressCallback _onProgress;
    std::unique_ptr<Timer> _timer;
    Phase _phase = Phase::Connecting;
    bool _timedOut = false;
    bool _cancelled = false;
    bool _tooLarge = false;
};

bool isNetworkLayerError(QNetworkReply::NetworkError error)
{
    // Errors below 200 are connection, socket, TLS and proxy failures; the
    // others come from an HTTP status that did arrive.
    return error != QNetworkReply::NoError && int(error) < 200;
}

ApiTransportError transportError(QNetworkReply *reply)
{
    const QNetworkReply::NetworkError error = reply->error();
    ApiTransportError::Kind kind = ApiTransportError::Kind::Client;
    switch (error) {
    case QNetworkReply::SslHandshakeFailedError:
        kind = ApiTransportError::Kind::Tls;
        break;
    case QNetworkReply::OperationCanceledError:
        kind = ApiTransportError::Kind::Aborted;
        break;
    case QNetworkReply::TimeoutError:
        kind = ApiTransportError::Kind::Timeout;
        break;
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::UnknownNetworkError:
        kind = ApiTransportError::Kind::Socket;
        break;
    default:
        break;
    }
    return ApiTransportError(kind, reply->errorString());
}

ApiRawResponse responseOf(QNetworkReply *reply)
{
    ApiRawResponse response;
    response.statusCode = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    for (const auto &[name, value] : reply->rawHeaderPairs()) {
        const QByteArray key = name.toLower();
        auto it = response.headers.find(key);
        if (it == response.headers.end())
            response.headers.insert(key, value);
        else
            it->append(", ").append(value);
    }
    response.body = reply->readAll();
    return response;
}

} // namespace

QCoro::Task<ApiRawResponse> awaitExchange(QNetworkReply *reply, ExchangeLimits limits,
                                          ProgressCallback onProgress, std::optional<ApiCancel> cancel)
{
    std::unique_ptr<QNetworkReply, DeferredDelete> owned(reply);
    ReplyWatch watch(reply, limits, std::move(onProgress), cancel);
    if (!reply->isFinished())
        co_await qCoro(reply, &QNetworkReply::finished);
    watch.stop();

    if (watch.cancelled())
        throw ApiCancelled();
    if (watch.tooLarge()) {
        // Not a network failure: the server answered, with more than any answer may hold.
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        throw ApiException(status, api_texts::answerTooLarge(), QStringLiteral("ANSWER_TOO_LARGE"));
    }
    if (watch.timedOut())
        throw ApiTransportError(ApiTransportError::Kind::Timeout,
                                QStringLiteral("The request timed out"));
    const bool hasStatus = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
    if (!hasStatus || isNetworkLayerError(reply->error()))
        throw transportError(reply);
    co_return responseOf(reply);
}

} // namespace pv
