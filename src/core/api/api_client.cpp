#include "core/api/api_client.h"
#include "core/process/process_state.h"

#include "core/api/api_writes.h"
#include "core/api/api_decoder.h"
#include "core/api/api_exception.h"
#include "core/api/api_texts.h"
#include "core/api/api_transport_error.h"
#include "core/api/form_query.h"
#include "core/api/http_exchange.h"
#include "core/clock.h"
#include "core/async_failure_log.h"
#include "core/presence/app_presence.h"

#include <QFuture>
#include <QHostAddress>
#include <QNetworkRequest>
#include <QStringList>
#include <QtConcurrent/QtConcurrentRun>
#include <qcoro/qcorofuture.h>
#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

namespace pv {

using namespace std::chrono_literals;

std::vector<QPointer<QObject>> ApiClient::_writeListenerOwners;
ApiClient::WriteCallback ApiClient::writeHook;
std::function<QCoro::Task<void>(std::chrono::milliseconds)> ApiClient::retrySleep =
    ApiClient::defaultRetrySleep();
static const ProcessReset writeHookReset("ApiClient::writeHook", [] { ApiClient::writeHook = nullptr; });
static const ProcessReset writeListenersReset("ApiClient write listeners", [] { ApiClient::_dropWriteListeners(); });

ApiWrites &ApiWrites::instance()
{
    // Never destroyed: listeners may outlive the end of main.
    static ApiWrites *const writes = new ApiWrites;
    return *writes;
}
static const ProcessReset retrySleepReset("ApiClient::retrySleep",
                                          [] { ApiClient::retrySleep = ApiClient::defaultRetrySleep(); });

namespace {

bool isLoopbackHost(const QString &host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

// An API path as the server routes it: without query or fragment,
// percent-decoded, dot segments and empty segments resolved, in lower case.
QString normalisedApiPath(const QString &path)
{
    qsizetype cut = path.size();
    for (const QChar mark : {QLatin1Char('?'), QLatin1Char('#')}) {
        if (const qsizetype at = path.indexOf(mark); at >= 0)
            cut = std::min(cut, at);
    }
    const QString decoded = QUrl::fromPercentEncoding(path.left(cut).toUtf8());
    QStringList segments;
    for (const QString &segment : decoded.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (segment == QLatin1String("."))
            continue;
        if (segment == QLatin1String("..")) {
            if (!segments.isEmpty())
                segments.removeLast();
            continue;
        }
        segments.append(segment);
    }
    QString normal = QLatin1Char('/') + segments.join(QLatin1Char('/'));
    if (!segments.isEmpty() && (decoded.endsWith(QLatin1Char('/')) || decoded.endsWith(QLatin1String("/."))))
        normal += QLatin1Char('/');
    return normal.toLower();
}

QByteArray jsonText(const Json &value)
{
    return QByteArray::fromStdString(value.dump(-1, ' ', false, Json::error_handler_t::replace));
}

QCoro::Task<void> sleepOnClock(std::chrono::milliseconds duration)
{
    co_await Clock::instance().sleep(duration);
}

} // namespace

// A retry could lock the account or send a second code.
bool ApiClient::isAuthenticationPath(const QString &path)
{
    static const std::array<QLatin1String, 12> prefixes = {
        QLatin1String("/login"),          QLatin1String("/apple-login"),
        QLatin1String("/google-login"),   QLatin1String("/register"),
        QLatin1String("/forgot-password"), QLatin1String("/reset-password"),
        QLatin1String("/activation/"),    QLatin1String("/two-factor/"),
        QLatin1String("/user/change-password"), QLatin1String("/user/set-password"),
        QLatin1String("/demo"),           QLatin1String("/passkeys"),
    };
    const QString normal = normalisedApiPath(path);
    for (const QLatin1String &prefix : prefixes) {
        if (normal.startsWith(prefix))
            return true;
    }
    return false;
}

ApiClient::ApiClient(const QString &baseUrl, QObject *parent)
    : QObject(parent)
    , _baseUrl(baseUrl.endsWith(QLatin1Char('/')) ? baseUrl.chopped(1) : baseUrl)
    , _base(_baseUrl, QUrl::StrictMode)
{
    const QString scheme = _base.scheme().toLower();
    const bool secure = scheme == QLatin1String("https");
    const bool loopback = scheme == QLatin1String("http") && isLoopbackHost(_base.host());
    if (!_base.isValid() || _base.host().isEmpty() || (!secure && !loopback))
        throw std::invalid_argument("the API base URL must be https (or http on a loopback address)");
    _network.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
}

ApiClient::~ApiClient() = default;

void ApiClient::setToken(std::optional<QString> token) { _token = std::move(token); }

QString ApiClient::offlineMessage() { return api_texts::offlineRead(); }

QString ApiClient::offlineWriteMessage() { return api_texts::offlineWrite(); }

std::function<QCoro::Task<void>(std::chrono::milliseconds)> ApiClient::defaultRetrySleep()
{
    return &sleepOnClock;
}

std::mt19937 &ApiClient::_jitter()
{
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}

// ---- URL and headers ----------------------------------------------------------

QUrl ApiClient::_uri(const QString &path, const std::optional<Json> &query) const
{
    QUrl url(_baseUrl + path, QUrl::TolerantMode);
    if (query) {
        const QByteArray text = formQuery(*query);
        url.setQuery(text.isEmpty() ? QString() : QString::fromLatin1(text), QUrl::StrictMode);
    }
    // The token is sent with every request: a path must never move it to
    // another server.
    if (!url.isValid() || url.scheme() != _base.scheme() || url.host() != _base.host()
        || url.port() != _base.port())
        throw std::invalid_argument("an API path must stay on the API host");
    return url;
}

QList<QPair<QByteArray, QByteArray>> ApiClient::_headers() const
{
    QList<QPair<QByteArray, QByteArray>> headers;
    headers.append(qMakePair(QByteArray("Accept"), QByteArray("application/json")));
    headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("application/json")));
    if (_token)
        headers.append(qMakePair(QByteArray("Authorization"), "Bearer " + _token->toUtf8()));
    headers.append(AppPresence::headers());
    return headers;
}

QList<QPair<QByteArray, QByteArray>> ApiClient::_multipartHeaders() const
{
    QList<QPair<QByteArray, QByteArray>> headers;
    headers.append(qMakePair(QByteArray("Accept"), QByteArray("application/json")));
    if (_token)
        headers.append(qMakePair(QByteArray("Authorization"), "Bearer " + _token->toUtf8()));
    headers.append(AppPresence::headers());
    return headers;
}

QNetworkRequest ApiClient::_request(const QUrl &url, bool json) const
{
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    // No cookie jar and no HTTP cache: the bearer token is the only credential.
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    for (const auto &[name, value] : json ? _headers() : _multipartHeaders())
        request.setRawHeader(name, value);
    return request;
}

// ---- Sending --------------------------------------------------------------------

QCoro::Task<ApiRawResponse> ApiClient::_exchange(Outgoing outgoing)
{
    QNetworkRequest request = _request(outgoing.url, true);
    if (outgoing.etag && !outgoing.etag->isEmpty())
        request.setRawHeader("If-None-Match", outgoing.etag->toUtf8());
    QNetworkReply *reply = nullptr;
    if (outgoing.method == "GET" && !outgoing.body)
        reply = _network.get(request);
    else if (outgoing.method == "DELETE" && !outgoing.body)
        reply = _network.deleteResource(request);
    else
        reply = _network.sendCustomRequest(request, outgoing.method, outgoing.body.value_or(QByteArray()));
    ExchangeLimits limits(outgoing.timeout);
    if (outgoing.capped)
        limits.withMaxBody(_answerCap);
    co_return co_await awaitExchange(reply, limits);
}

QCoro::Task<Json> ApiClient::_decode(ApiRawResponse response, bool offLoop)
{
    if (!offLoop && response.body.size() < kWorkerParseBytes)
        co_return decodeApiAnswer(response);
    // parseApiBody throws nothing, so the worker's result always comes back.
    QFuture<ApiBody> parsing = QtConcurrent::run([body = response.body] { return parseApiBody(body); });
    ApiBody body = co_await parsing;
    co_return decodeApiAnswer(response, std::move(body));
}

QCoro::Task<ApiRawResponse> ApiClient::_send(QString path, Outgoing outgoing)
{
    QPointer<ApiClient> self(this);
    for (int retries = 0;; ++retries) {
        ApiRawResponse response = co_await _exchange(outgoing);
        if (response.statusCode != 429 || retries >= 2 || isAuthenticationPath(path))
            co_return response;
        const std::optional<std::chrono::milliseconds> wait = rateLimitWait(response, retries);
        if (!wait)
            co_return response;
        std::uniform_int_distribution<int> jitter(0, 499);
        const std::chrono::milliseconds total = *wait + std::chrono::milliseconds(jitter(_jitter()) + 150);
        auto sleep = retrySleep ? retrySleep : defaultRetrySleep();
        co_await sleep(total);
        if (!self)
            throw ApiTransportError(ApiTransportError::Kind::Aborted, QStringLiteral("Client closed"));
    }
}

std::optional<std::chrono::milliseconds> ApiClient::rateLimitWait(const ApiRawResponse &response, int attempt)
{
    const std::optional<Json> body = apiJsonOf(response.body);
    if (body && body->contains("code")) {
        const Json &code = (*body)["code"];
        if (!code.is_null() && code != "too_many_requests" && code != "TOO_MANY_ATTEMPTS")
            return std::nullopt;
    }
    std::optional<qint64> seconds;
    if (const auto header = apiRetryAfter(response)) {
        seconds = header->count();
    } else if (body && body->contains("retry_after") && (*body)["retry_after"].is_number()) {
        const Json &value = (*body)["retry_after"];
        if (value.is_number_integer())
            seconds = value.get<qint64>();
        else if (const double d = value.get<double>(); std::isfinite(d) && std::fabs(d) < 1e15)
            seconds = qint64(std::trunc(d));
    }
    if (!seconds)
        seconds = qint64(1) << (attempt + 1);
    if (*seconds > 20)
        return std::nullopt;
    // A negative "retry_after" is no reason to wait.
    return std::chrono::seconds(std::max<qint64>(0, *seconds));
}

bool ApiClient::isNetworkFailure(const std::exception &error)
{
    if (dynamic_cast<const ApiTransportError *>(&error))
        return true;
    if (dynamic_cast<const ApiException *>(&error))
        return false;
    static const std::array<const char *, 5> markers = {
        "Connection closed", "Connection reset", "Failed host lookup", "Network is unreachable",
        "Connection refused"};
    const std::string_view text(error.what());
    for (const char *marker : markers) {
        if (text.find(marker) != std::string_view::npos)
            return true;
    }
    return false;
}

bool ApiClient::isNetworkFailure(const std::exception_ptr &error)
{
    if (!error)
        return false;
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        return isNetworkFailure(e);
    } catch (...) {
        return false;
    }
}

// ---- The offline guard ------------------------------------------------------------

template<typename T>
QCoro::Task<T> ApiClient::_guard(std::function<QCoro::Task<T>()> call,
                                 std::function<QCoro::Task<std::optional<T>>()> fallback, QString message)
{
    // Held for the whole call: the gateway is fixed once installed, but keep it alive regardless.
    const std::shared_ptr<OfflineGateway> gateway = _gateway;
    if (gateway && gateway->isOffline() && (fallback || !gateway->hasInterface())) {
        if (fallback) {
            std::optional<T> answer = co_await fallback();
            if (answer)
                co_return std::move(*answer);
        }
        throw ApiException(0, message, QStringLiteral("OFFLINE"));
    }

    QPointer<ApiClient> self(this);
    std::exception_ptr failure;
    try {
        T result = co_await call();
        if (gateway)
            gateway->onNetworkOk();
        co_return result;
    } catch (...) {
        failure = std::current_exception();
    }
    // A client closed meanwhile has no device answers to offer.
    if (!self || !isNetworkFailure(failure))
        std::rethrow_exception(failure);
    if (!gateway)
        throw ApiException(0, api_texts::networkUnavailable(), QStringLiteral("NETWORK"));
    gateway->onNetworkError();
    if (fallback) {
        std::optional<T> answer = co_await fallback();
        if (answer)
            co_return std::move(*answer);
    }
    throw ApiException(0, message, QStringLiteral("OFFLINE"));
}

template QCoro::Task<QByteArray> ApiClient::_guard<QByteArray>(
    std::function<QCoro::Task<QByteArray>()>, std::function<QCoro::Task<std::optional<QByteArray>>()>, QString);

// ---- JSON requests --------------------------------------------------------------

QCoro::Task<Json> ApiClient::get(QString path, ApiGetOptions options)
{
    if (options.scope.cacheOnly) {
        const std::shared_ptr<OfflineGateway> gateway = _gateway;
        if (gateway) {
            std::optional<Json> answer = co_await gateway->resolveGet(path, options.query);
            if (answer && answer->is_object())
                co_return std::move(*answer);
        }
        throw ApiException(0, QStringLiteral("cache"), QStringLiteral("NO_CACHE"));
    }
    // Lambdas are built here, outside the co_await expression (see ApiGetOptions).
    std::function<QCoro::Task<std::optional<Json>>()> fallback;
    if (_gateway)
        fallback = [this, path, query = options.query] { return _resolveGet(path, query); };
    std::function<QCoro::Task<Json>()> call = [this, path, query = options.query, timeout = options.timeout,
                                               offLoop = options.parseOffLoop] {
        return _getOnline(path, query, timeout, offLoop);
    };
    QCoro::Task<Json> guarded = _guard<Json>(std::move(call), std::move(fallback), offlineMessage());
    co_return co_await std::move(guarded);
}

QCoro::Task<std::optional<Json>> ApiClient::_resolveGet(QString path, std::optional<Json> query)
{
    const std::shared_ptr<OfflineGateway> gateway = _gateway;
    if (!gateway)
        co_return std::nullopt;
    std::optional<Json> answer = co_await gateway->resolveGet(path, query);
    if (answer && !answer->is_object())
        co_return std::nullopt;
    co_return answer;
}

QCoro::Task<Json> ApiClient::_getOnline(QString path, std::optional<Json> query,
                                        std::chrono::milliseconds timeout, bool offLoop)
{
    QPointer<ApiClient> self(this);
    ApiRawResponse response = co_await _send(path, Outgoing{"GET", _uri(path, query), std::nullopt, timeout, {}});
    Json answer = co_await _decode(std::move(response), offLoop);
    if (self && self->_gateway) {
        try {
            self->_gateway->recordGet(path, query, answer);
        } catch (...) {
            // Keeping a copy for offline reading is a convenience, never a failure of the read.
        }
    }
    co_return answer;
}

QCoro::Task<Json> ApiClient::post(QString path, std::optional<Json> body)
{
    return _write("POST", std::move(path), jsonText(body.value_or(Json::object())), 25s);
}

QCoro::Task<Json> ApiClient::put(QString path, Json body)
{
    return _write("PUT", std::move(path), jsonText(body), 25s);
}

QCoro::Task<Json> ApiClient::patch(QString path, Json body)
{
    return _write("PATCH", std::move(path), jsonText(body), 25s);
}

QCoro::Task<Json> ApiClient::del(QString path, std::optional<Json> body)
{
    std::optional<QByteArray> bytes;
    if (body)
        bytes = jsonText(*body);
    return _write("DELETE", std::move(path), std::move(bytes), 25s);
}

QCoro::Task<Json> ApiClient::postLong(QString path, ApiPostLongOptions options)
{
    return _write("POST", std::move(path), jsonText(options.body.value_or(Json::object())), options.timeout);
}

QCoro::Task<Json> ApiClient::_write(QByteArray method, QString path, std::optional<QByteArray> body,
                                    std::chrono::milliseconds timeout)
{
    std::function<QCoro::Task<Json>()> call = [this, method, path, body, timeout] {
        return _writeOnline(method, path, body, timeout);
    };
    QCoro::Task<Json> guarded = _guard<Json>(std::move(call), {}, offlineWriteMessage());
    co_return co_await std::move(guarded);
}

QCoro::Task<Json> ApiClient::_writeOnline(QByteArray method, QString path, std::optional<QByteArray> body,
                                          std::chrono::milliseconds timeout)
{
    ApiRawResponse response = co_await _send(path, Outgoing{method, _uri(path), std::move(body), timeout, {}});
    Json answer = co_await _decode(std::move(response));
    _wrote(path);
    co_return answer;
}

void ApiClient::_wrote(const QString &path)
{
    if (writeHook) {
        try {
            writeHook(path);
        } catch (...) {
            // A listener's failure never fails the write that already succeeded.
        }
    }
    emit ApiWrites::instance().written(path);
}

void ApiClient::addWriteListener(QObject *owner, WriteCallback listener)
{
    std::erase_if(_writeListenerOwners, [](const QPointer<QObject> &o) { return o.isNull(); });
    if (!owner || !listener)
        return;
    if (std::find(_writeListenerOwners.begin(), _writeListenerOwners.end(), owner) != _writeListenerOwners.end())
        return;
    _writeListenerOwners.emplace_back(owner);
    QObject::connect(
        &ApiWrites::instance(), &ApiWrites::written, owner,
        [callback = std::move(listener)](const QString &path) {
            // A listener's failure never fails the write that already succeeded.
            try {
                callback(path);
            } catch (...) {
                pv::log::asyncFailure(QStringLiteral("api_client: ApiClient::_wrote"));
            }
        },
        Qt::DirectConnection);
}

int ApiClient::writeListenerCount()
{
    return int(std::count_if(_writeListenerOwners.begin(), _writeListenerOwners.end(),
                             [](const QPointer<QObject> &o) { return !o.isNull(); }));
}

void ApiClient::_dropWriteListeners()
{
    QObject::disconnect(&ApiWrites::instance(), &ApiWrites::written, nullptr, nullptr);
    _writeListenerOwners.clear();
}

QCoro::Task<ApiConditional> ApiClient::getConditional(QString path, ApiConditionalOptions options)
{
    ApiRawResponse response = co_await _exchange(
        Outgoing{"GET", _uri(path, options.query), std::nullopt, options.timeout, options.etag});
    ApiConditional result;
    if (response.statusCode == 304) {
        result.etag = options.etag;
        result.notModified = true;
        co_return result;
    }
    result.json = decodeApiAnswer(response);
    if (const auto header = response.header("etag"))
        result.etag = QString::fromUtf8(*header);
    co_return result;
}

QCoro::Task<bool> ApiClient::probe(Json query)
{
    try {
        ApiRawResponse response =
            co_await _exchange(Outgoing{"GET", _uri(QStringLiteral("/sync/manifest"), query), std::nullopt, 8s, {}});
        co_return response.statusCode < 500;
    } catch (...) {
        co_return false;
    }
}

} // namespace pv
