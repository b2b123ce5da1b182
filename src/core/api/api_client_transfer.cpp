#include "core/api/api_client.h"
#include "core/process/process_state.h"
#include "core/async/copied.h"
#include "core/async/deferred_delete.h"

#include "core/api/api_decoder.h"
#include "core/api/api_exception.h"
#include "core/api/api_transport_error.h"
#include "core/api/content_disposition.h"
#include "core/api/http_exchange.h"
#include "core/clock.h"

#include <QHttpMultiPart>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <stdexcept>

namespace pv {

using namespace std::chrono_literals;

ApiClient::ExportStore ApiClient::exportStore;
ApiClient::ExportLookup ApiClient::exportLookup;
static const ProcessReset exportHooksReset("ApiClient::exportStore/exportLookup", [] {
    ApiClient::exportStore = nullptr;
    ApiClient::exportLookup = nullptr;
});

namespace {

// A value inside a quoted header parameter: quotes and line breaks would end
// the parameter or the header.
QByteArray quotedParameter(const QString &text)
{
    QByteArray bytes = text.toUtf8();
    bytes.replace('"', "%22");
    bytes.replace('\r', "%0D");
    bytes.replace('\n', "%0A");
    return bytes;
}

QHttpPart textPart(const QString &name, const QString &value)
{
    QHttpPart part;
    part.setRawHeader("Content-Disposition", "form-data; name=\"" + quotedParameter(name) + '"');
    part.setBody(value.toUtf8());
    return part;
}

QHttpPart filePart(const QString &name, const QString &fileName, const QByteArray &bytes,
                   const std::optional<QString> &contentType)
{
    QHttpPart part;
    part.setRawHeader("Content-Disposition", "form-data; name=\"" + quotedParameter(name) + "\"; filename=\""
                                                 + quotedParameter(fileName) + '"');
    if (contentType) {
        static const QRegularExpression mediaType(
            QStringLiteral("^[A-Za-z0-9!#$&^_.+-]+/[A-Za-z0-9!#$&^_.+-]+(\\s*;\\s*[A-Za-z0-9!#$&^_.+-]+=[^\\r\\n;]+)*$"));
        if (!mediaType.match(*contentType).hasMatch())
            throw std::invalid_argument("not a media type: " + contentType->toStdString());
        part.setRawHeader("Content-Type", contentType->toUtf8());
    }
    part.setBody(bytes);
    return part;
}

std::unique_ptr<QHttpMultiPart> formOf(const ApiFormFields &fields)
{
    auto form = std::make_unique<QHttpMultiPart>(QHttpMultiPart::FormDataType);
    for (const auto &[name, value] : fields)
        form->append(textPart(name, value));
    return form;
}

bool isSuccess(int status) { return status >= 200 && status <= 299; }

// "Retry-After" of a busy download: a plain integer (no spaces), 6 otherwise, kept in 1..30.
int busyRetryAfter(const ApiRawResponse &response)
{
    int seconds = 6;
    if (const auto header = response.header("retry-after")) {
        bool ok = false;
        const qlonglong value = header->toLongLong(&ok);
        if (ok && *header == header->trimmed())
            seconds = int(std::clamp<qlonglong>(value, 1, 30));
    }
    return std::clamp(seconds, 1, 30);
}

std::optional<QString> headerText(const ApiRawResponse &response, const QByteArray &name)
{
    if (const auto value = response.header(name))
        return QString::fromUtf8(*value);
    return std::nullopt;
}

void keepExport(const QString &path, const std::optional<Json> &query, const QByteArray &bytes,
                const std::optional<QString> &fileName, const std::optional<QString> &contentType)
{
    if (!ApiClient::exportStore)
        return;
    try {
        ApiClient::exportStore(path, query, bytes, fileName, contentType);
    } catch (...) {
        // Keeping a copy on the device never fails the download.
    }
}

} // namespace

const QRegularExpression &ApiClient::exportPathPattern()
{
    static const QRegularExpression pattern(
        QStringLiteral("(export|/pdf$|\\.pdf$|\\.csv$|/zip$|/payslip|/download$|/presence-register|/shifts/pdf)"));
    return pattern;
}

QCoro::Task<ApiRawResponse> ApiClient::_multipart(QString path, std::unique_ptr<QHttpMultiPart> form,
                                                  ExchangeLimits limits, bool ownClient,
                                                  std::function<void(qint64, qint64)> onProgress,
                                                  std::optional<ApiCancel> cancel)
{
    const QNetworkRequest request = _request(_uri(path), false);
    // An upload may have a client of its own, closed when the upload ends.
    std::unique_ptr<QNetworkAccessManager, DeferredDelete> own;
    QNetworkAccessManager *network = &_network;
    if (ownClient) {
        own.reset(new QNetworkAccessManager);
        own->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
        network = own.get();
    }
    QNetworkReply *reply = network->post(request, form.get());
    form.release()->setParent(reply);
    co_return co_await awaitExchange(reply, limits, std::move(onProgress), std::move(cancel));
}

QCoro::Task<Json> ApiClient::uploadFiles(QString path, ApiFormFields fields, QList<ApiUploadFile> files,
                                         ApiUploadOptions options)
{
    std::unique_ptr<QHttpMultiPart> form = formOf(fields);
    for (const ApiUploadFile &file : files)
        form->append(filePart(options.field, file.filename, file.bytes, file.contentType));
    if (options.cancel && options.cancel->isCancelled())
        throw ApiCancelled();

    ApiRawResponse response;
    try {
        response = co_await _multipart(path, std::move(form), ExchangeLimits{600s, 25s, 120s}, true,
                                       std::move(options.onProgress), options.cancel);
    } catch (const ApiTransportError &error) {
        if (error.kind() == ApiTransportError::Kind::Timeout)
            throw ApiException(0, QStringLiteral("Délai dépassé, vérifiez votre connexion."));
        throw ApiException(0, QStringLiteral("Erreur réseau, vérifiez votre connexion."));
    }
    co_return decodeApiAnswer(response);
}

QCoro::Task<Json> ApiClient::postFile(QString path, QByteArray bytes, QString fieldName, QString fileName,
                                      ApiPostFileOptions options)
{
    std::unique_ptr<QHttpMultiPart> form = formOf(options.fields);
    form->append(filePart(fieldName, fileName, bytes, std::nullopt));
    ApiRawResponse response = co_await _multipart(
        path, std::move(form), ExchangeLimits{options.timeout, std::nullopt, options.timeout}, false);
    if (response.statusCode >= 300 && response.statusCode <= 399)
        throw ApiException(response.statusCode, QStringLiteral("Le serveur a mis trop de temps à répondre."),
                           QStringLiteral("redirect"));
    co_return decodeApiAnswer(response);
}

QCoro::Task<ApiRawResponse> ApiClient::postMultipartRaw(QString path, QByteArray pdf, ApiFormFields fields)
{
    std::unique_ptr<QHttpMultiPart> form = formOf(fields);
    form->append(filePart(QStringLiteral("file"), QStringLiteral("document.pdf"), pdf, std::nullopt));
    ApiRawResponse response =
        co_await _multipart(path, std::move(form), ExchangeLimits{120s, std::nullopt, 120s}, false);
    if (!isSuccess(response.statusCode))
        decodeApiAnswer(response);
    co_return response;
}

QCoro::Task<ApiRawResponse> ApiClient::postRaw(QString path, ApiPostRawOptions options)
{
    const QByteArray body = QByteArray::fromStdString(
        options.body.value_or(Json::object()).dump(-1, ' ', false, Json::error_handler_t::replace));
    ApiRawResponse response = co_await _exchange(Outgoing{"POST", _uri(path), body, options.timeout, {}});
    if (!isSuccess(response.statusCode))
        decodeApiAnswer(response);
    co_return response;
}

QCoro::Task<QByteArray> ApiClient::getBytes(QString path, std::optional<Json> query)
{
    std::function<QCoro::Task<QByteArray>()> call = [this, path, query] { return _getBytesOnline(path, query); };
    std::function<QCoro::Task<std::optional<QByteArray>>()> fallback = [this, path, query] {
        return _bytesFallback(path, query);
    };
    QCoro::Task<QByteArray> guarded = _guard<QByteArray>(std::move(call), std::move(fallback), offlineMessage());
    co_return co_await std::move(guarded);
}

QCoro::Task<QByteArray> ApiClient::_getBytesOnline(QString path, std::optional<Json> query)
{
    ApiRawResponse response = co_await _exchange(Outgoing{"GET", _uri(path, query), std::nullopt, 40s, {}}.uncapped());
    if (response.statusCode >= 400)
        throw ApiException(response.statusCode, QStringLiteral("Téléchargement impossible."));
    if (exportPathPattern().match(path).hasMatch() && !path.startsWith(QLatin1String("/sync")))
        keepExport(path, query, response.body, std::nullopt, headerText(response, "content-type"));
    co_return response.body;
}

QCoro::Task<std::optional<QByteArray>> ApiClient::_bytesFallback(QString path, std::optional<Json> query)
{
    if (const std::shared_ptr<OfflineGateway> gateway = _gateway) {
        std::optional<QByteArray> bytes = co_await gateway->resolveBytes(path);
        if (bytes)
            co_return bytes;
    }
    std::optional<ApiDownload> copy = co_await _storedCopy(path, query);
    if (copy)
        co_return copied(copy->bytes);
    co_return std::nullopt;
}

QCoro::Task<std::optional<ApiDownload>> ApiClient::_storedCopy(QString path, std::optional<Json> query)
{
    if (!exportLookup)
        co_return std::nullopt;
    std::optional<ApiDownload> copy;
    try {
        copy = co_await exportLookup(path, query);
    } catch (...) {
        // An unreadable stored copy is no copy.
        co_return std::nullopt;
    }
    co_return copy;
}

QCoro::Task<ApiDownload> ApiClient::getDownload(QString path, std::optional<Json> query)
{
    const std::shared_ptr<OfflineGateway> gateway = _gateway;
    if (gateway && gateway->isOffline() && !gateway->hasInterface()) {
        std::optional<ApiDownload> copy = co_await _storedCopy(path, query);
        if (copy)
            co_return std::move(*copy);
    }

    ApiRawResponse response;
    std::exception_ptr failure;
    try {
        response = co_await _exchange(Outgoing{"GET", _uri(path, query), std::nullopt, 180s, {}}.uncapped());
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        if (!isNetworkFailure(failure))
            std::rethrow_exception(failure);
        if (gateway)
            gateway->onNetworkError();
        std::optional<ApiDownload> copy = co_await _storedCopy(path, query);
        if (copy)
            co_return std::move(*copy);
        std::rethrow_exception(failure);
    }

    const int status = response.statusCode;
    if (status == 503 || status == 429) {
        ApiDownload busy;
        busy.statusCode = status;
        busy.busy = true;
        busy.retryAfter = busyRetryAfter(response);
        co_return busy;
    }
    if (status >= 400)
        throw ApiException(status, QStringLiteral("Téléchargement impossible (HTTP %1).").arg(status));

    ApiDownload download;
    download.bytes = response.body;
    if (const auto disposition = response.header("content-disposition"))
        download.fileName = contentDispositionFileName(*disposition);
    download.statusCode = status;
    download.contentType = headerText(response, "content-type");
    keepExport(path, query, download.bytes, download.fileName, download.contentType);
    co_return download;
}

} // namespace pv
