#pragma once

#include "core/api/api_raw_response.h"
#include "core/api/api_transfer_types.h"
#include "core/api/offline_gateway.h"
#include "core/json.h"

#include <QByteArray>
#include <QList>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QRegularExpression>
#include <QString>
#include <QUrl>
#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>
#include <random>
#include <vector>

class QHttpMultiPart;
class QNetworkRequest;

namespace pv {

struct ExchangeLimits;

// Option records below have constructors on purpose: g++ 12 destroys an
// aggregate temporary (designated initializers included) twice when it is
// built inside a co_await expression. Use the with... setters:
//     co_await api.get(path, ApiGetOptions().withQuery(query));

// The read scope of a call: inside `ApiClient::cacheOnly`, reads are answered
// from the device only. Passed down explicitly by the code that runs there.
struct ReadScope
{
    ReadScope() {}
    explicit ReadScope(bool cacheOnlyScope)
        : cacheOnly(cacheOnlyScope)
    {
    }
    bool cacheOnly = false;
};

struct ApiGetOptions
{
    ApiGetOptions() {}
    std::optional<Json> query;                      // a map; entries are sent in its order
    std::chrono::milliseconds timeout{25000};
    ReadScope scope;
    // Parses the answer on a worker whatever its size: for callers that read
    // many pages in a row (the event loop keeps only the envelope's checks).
    bool parseOffLoop = false;

    ApiGetOptions &withQuery(Json value) { query = std::move(value); return *this; }
    ApiGetOptions &withParseOffLoop(bool value = true) { parseOffLoop = value; return *this; }
    ApiGetOptions &withTimeout(std::chrono::milliseconds value) { timeout = value; return *this; }
    ApiGetOptions &withScope(ReadScope value) { scope = value; return *this; }
};

struct ApiPostLongOptions
{
    ApiPostLongOptions() {}
    std::optional<Json> body;                       // absent sends "{}"
    std::chrono::milliseconds timeout{120000};

    ApiPostLongOptions &withBody(Json value) { body = std::move(value); return *this; }
    ApiPostLongOptions &withTimeout(std::chrono::milliseconds value) { timeout = value; return *this; }
};

struct ApiConditionalOptions
{
    ApiConditionalOptions() {}
    std::optional<QString> etag;                    // sent as If-None-Match when not empty
    std::optional<Json> query;
    std::chrono::milliseconds timeout{20000};

    ApiConditionalOptions &withEtag(std::optional<QString> value) { etag = std::move(value); return *this; }
    ApiConditionalOptions &withQuery(Json value) { query = std::move(value); return *this; }
    ApiConditionalOptions &withTimeout(std::chrono::milliseconds value) { timeout = value; return *this; }
};

// The answer of a conditional GET.
struct ApiConditional
{
    ApiConditional() {}
    std::optional<QString> etag;
    Json json = Json::object();
    bool notModified = false;
};

// Form fields of a multipart request, sent in this order.
using ApiFormFields = QList<QPair<QString, QString>>;

struct ApiUploadOptions
{
    ApiUploadOptions() {}
    QString field = QStringLiteral("files[]");
    std::function<void(qint64 sent, qint64 total)> onProgress;
    std::optional<ApiCancel> cancel;

    ApiUploadOptions &withField(QString value) { field = std::move(value); return *this; }
    ApiUploadOptions &withProgress(std::function<void(qint64, qint64)> value) { onProgress = std::move(value); return *this; }
    ApiUploadOptions &withCancel(ApiCancel value) { cancel = std::move(value); return *this; }
};

struct ApiPostFileOptions
{
    ApiPostFileOptions() {}
    ApiFormFields fields;
    std::chrono::milliseconds timeout{120000};

    ApiPostFileOptions &withFields(ApiFormFields value) { fields = std::move(value); return *this; }
    ApiPostFileOptions &withTimeout(std::chrono::milliseconds value) { timeout = value; return *this; }
};

struct ApiPostRawOptions
{
    ApiPostRawOptions() {}
    std::optional<Json> body;                       // absent sends "{}"
    std::chrono::milliseconds timeout{25000};

    ApiPostRawOptions &withBody(Json value) { body = std::move(value); return *this; }
    ApiPostRawOptions &withTimeout(std::chrono::milliseconds value) { timeout = value; return *this; }
};

// The one client of the server's JSON REST API. Every call gives the answer
// as a JSON map or throws ApiException; the caller never sees the HTTP layer.
//
// Redirects are never followed (a 3xx answer is decoded like any other), the
// bearer token goes only to the host of the base URL, and that URL must be
// https unless it names a loopback address.
class ApiClient : public QObject
{
    Q_OBJECT
public:
    // Throws std::invalid_argument for a base URL that is not https (nor http
    // on a loopback address) or has no host.
    explicit ApiClient(const QString &baseUrl, QObject *parent = nullptr);
    ~ApiClient() override;

    const QString &baseUrl() const { return _baseUrl; }

    const std::optional<QString> &token() const { return _token; }
    void setToken(std::optional<QString> token);

    OfflineGateway *gateway() const { return _gateway.get(); }
    void setGateway(std::shared_ptr<OfflineGateway> gateway) { _gateway = std::move(gateway); }

    // ---- JSON requests ------------------------------------------------------
    QCoro::Task<Json> get(QString path, ApiGetOptions options = {});
    QCoro::Task<Json> post(QString path, std::optional<Json> body = std::nullopt);
    QCoro::Task<Json> put(QString path, Json body);
    QCoro::Task<Json> patch(QString path, Json body);
    // DELETE; an absent body sends none.
    QCoro::Task<Json> del(QString path, std::optional<Json> body = std::nullopt);
    QCoro::Task<Json> postLong(QString path, ApiPostLongOptions options = {});
    // No offline guard and no retry; a transport failure passes through as ApiTransportError.
    QCoro::Task<ApiConditional> getConditional(QString path, ApiConditionalOptions options = {});
    // Whether the server answers at all ("/sync/manifest", 8 s): true below status 500.
    QCoro::Task<bool> probe(Json query);

    // Runs `code` in the cache-only scope: the reads it makes with the scope
    // it is given are answered from the device, never from the network.
    template<typename T>
    static QCoro::Task<T> cacheOnly(const std::function<QCoro::Task<T>(ReadScope)> &code)
    {
        return code(ReadScope(true));
    }

    // ---- Uploads, downloads and raw bodies ----------------------------------
    QCoro::Task<Json> uploadFiles(QString path, ApiFormFields fields, QList<ApiUploadFile> files,
                                  ApiUploadOptions options = {});
    QCoro::Task<Json> postFile(QString path, QByteArray bytes, QString fieldName, QString fileName,
                               ApiPostFileOptions options = {});
    QCoro::Task<ApiRawResponse> postMultipartRaw(QString path, QByteArray pdf, ApiFormFields fields);
    QCoro::Task<ApiRawResponse> postRaw(QString path, ApiPostRawOptions options = {});
    QCoro::Task<QByteArray> getBytes(QString path, std::optional<Json> query = std::nullopt);
    QCoro::Task<ApiDownload> getDownload(QString path, std::optional<Json> query = std::nullopt);

    // ---- Rules shared with callers and tests --------------------------------
    // The wait before retry number `attempt` (0 for the first) after a 429, or none.
    static std::optional<std::chrono::milliseconds> rateLimitWait(const ApiRawResponse &response,
                                                                  int attempt);
    // A time-out, socket, TLS or transport failure of an exchange.
    static bool isNetworkFailure(const std::exception_ptr &error);
    static bool isNetworkFailure(const std::exception &error);

    static QString offlineMessage();
    static QString offlineWriteMessage();

    // Authentication calls are never retried. `path` is compared once
    // normalised (query dropped, dot segments and doubled slashes resolved,
    // percent-decoded, lower case), so that no spelling slips through.
    static bool isAuthenticationPath(const QString &path);

    // The most bytes a JSON answer may have; a larger one is refused (aborted
    // as soon as it is announced or read) as a malformed answer.
    static constexpr qint64 kDefaultAnswerCap = qint64(64) << 20;
    qint64 answerCap() const { return _answerCap; }
    void setAnswerCap(qint64 bytes) { _answerCap = bytes; }
    // Answers at least this large are parsed on a worker, off the event loop.
    static constexpr qsizetype kWorkerParseBytes = 256 * 1024;

    // ---- Class-level hooks --------------------------------------------------
    using WriteCallback = std::function<void(const QString &path)>;
    // Told about every successful JSON write after the write hook. A listener
    // is added once per owner and skipped once its owner is gone.
    static void addWriteListener(QObject *owner, WriteCallback listener);
    static int writeListenerCount();
    static void _dropWriteListeners(); // for the process reset
    // One extra write callback, called before the listeners.
    static WriteCallback writeHook;
    // The wait between two attempts after a 429; replaceable (tests record it).
    static std::function<QCoro::Task<void>(std::chrono::milliseconds)> retrySleep;
    static std::function<QCoro::Task<void>(std::chrono::milliseconds)> defaultRetrySleep();

    // Paths whose byte downloads are exports, kept on the device through `exportStore`.
    static const QRegularExpression &exportPathPattern();
    using ExportStore = std::function<void(const QString &path, const std::optional<Json> &query,
                                           const QByteArray &bytes, const std::optional<QString> &fileName,
                                           const std::optional<QString> &contentType)>;
    using ExportLookup =
        std::function<QCoro::Task<std::optional<ApiDownload>>(QString path, std::optional<Json> query)>;
    static ExportStore exportStore;
    static ExportLookup exportLookup;

private:
    struct Outgoing
    {
        Outgoing(QByteArray m, QUrl u, std::optional<QByteArray> b, std::chrono::milliseconds t,
                 std::optional<QString> e = std::nullopt)
            : method(std::move(m)), url(std::move(u)), body(std::move(b)), timeout(t), etag(std::move(e))
        {
        }
        QByteArray method;
        QUrl url;
        std::optional<QByteArray> body;
        std::chrono::milliseconds timeout{25000};
        std::optional<QString> etag;
        // JSON answers are capped; byte downloads are not read as JSON.
        bool capped = true;

        Outgoing &uncapped() { capped = false; return *this; }
    };

    QUrl _uri(const QString &path, const std::optional<Json> &query = std::nullopt) const;
    QNetworkRequest _request(const QUrl &url, bool json) const;
    QList<QPair<QByteArray, QByteArray>> _headers() const;
    QList<QPair<QByteArray, QByteArray>> _multipartHeaders() const;

    QCoro::Task<ApiRawResponse> _exchange(Outgoing outgoing);
    // decodeApiAnswer, parsing a large body on a worker.
    static QCoro::Task<Json> _decode(ApiRawResponse response, bool offLoop = false);
    QCoro::Task<ApiRawResponse> _send(QString path, Outgoing outgoing);
    template<typename T>
    QCoro::Task<T> _guard(std::function<QCoro::Task<T>()> call,
                          std::function<QCoro::Task<std::optional<T>>()> fallback, QString message);
    QCoro::Task<Json> _getOnline(QString path, std::optional<Json> query, std::chrono::milliseconds timeout,
                                 bool offLoop = false);
    QCoro::Task<std::optional<Json>> _resolveGet(QString path, std::optional<Json> query);
    QCoro::Task<Json> _write(QByteArray method, QString path, std::optional<QByteArray> body,
                             std::chrono::milliseconds timeout);
    QCoro::Task<Json> _writeOnline(QByteArray method, QString path, std::optional<QByteArray> body,
                                   std::chrono::milliseconds timeout);
    static void _wrote(const QString &path);

    QCoro::Task<ApiRawResponse> _multipart(QString path, std::unique_ptr<QHttpMultiPart> form,
                                           ExchangeLimits limits, bool ownClient,
                                           std::function<void(qint64, qint64)> onProgress = {},
                                           std::optional<ApiCancel> cancel = std::nullopt);
    QCoro::Task<QByteArray> _getBytesOnline(QString path, std::optional<Json> query);
    QCoro::Task<std::optional<QByteArray>> _bytesFallback(QString path, std::optional<Json> query);
    QCoro::Task<std::optional<ApiDownload>> _storedCopy(QString path, std::optional<Json> query);

    static std::mt19937 &_jitter();

    QString _baseUrl;
    QUrl _base;
    std::optional<QString> _token;
    std::shared_ptr<OfflineGateway> _gateway;
    QNetworkAccessManager _network;
    qint64 _answerCap = kDefaultAnswerCap;

    // Owners with a listener on ApiWrites::written, one listener each.
    static std::vector<QPointer<QObject>> _writeListenerOwners;
};

} // namespace pv
