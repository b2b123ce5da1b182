#include "core/files/pdf_bytes.h"

#include "core/files/private_temp_dir.h"

#include "core/api/api_client.h"
#include "core/api/api_exception.h"
#include "core/api/api_texts.h"
#include "core/api/http_exchange.h"
#include "core/files/safe_file_name.h"
#include "core/i18n/pv_i18n.h"
#include "core/media/media_urls.h"

#include <QDesktopServices>
#include <QDir>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <stdexcept>

namespace pv {

namespace {

PdfOfflineHooks &hooks()
{
    static PdfOfflineHooks installed;
    return installed;
}

FileOpener &opener()
{
    static FileOpener current = [](const QUrl &url) { return QDesktopServices::openUrl(url); };
    return current;
}

QNetworkAccessManager &network()
{
    // Lives as long as the application: the helper has no owner of its own.
    static QNetworkAccessManager *manager = new QNetworkAccessManager();
    return *manager;
}

QByteArray storedOrOffline(const QString &address)
{
    if (std::optional<QByteArray> stored = hooks().read(address))
        return *stored;
    throw ApiException(0, api_texts::offlineRead(), QStringLiteral("OFFLINE"));
}

QCoro::Task<QByteArray> download(QString url)
{
    const QUrl target(url);
    const QString scheme = target.scheme().toLower();
    // Addresses come from server data: never let one read a local file.
    if ((scheme != QLatin1String("https") && scheme != QLatin1String("http")) || target.host().isEmpty())
        throw ApiException(0, pv::tr("Téléchargement impossible."));
    QNetworkRequest request{target};
    // No session header goes with it, so a redirect may be followed, but
    // never from https down to http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply *reply = network().get(request);
    ExchangeLimits limits(std::chrono::seconds(40));
    auto pending = awaitExchange(reply, limits);
    ApiRawResponse response = co_await std::move(pending);
    if (response.statusCode >= 400)
        throw ApiException(response.statusCode, pv::tr("Téléchargement impossible."));
    co_return response.body;
}

} // namespace

void setPdfOfflineHooks(PdfOfflineHooks installed)
{
    hooks() = std::move(installed);
}

const PdfOfflineHooks &pdfOfflineHooks()
{
    return hooks();
}

QCoro::Task<QByteArray> fetchPdfBytes(QString address)
{
    const bool fallback = bool(hooks().read);
    if (fallback && hooks().isOffline && hooks().isOffline())
        co_return storedOrOffline(address);

    bool networkFailed = false;
    QByteArray bytes;
    try {
        const QString url = resolveMediaUrl(address);
        auto fetching = download(url);
        bytes = co_await std::move(fetching);
    } catch (const std::exception &error) {
        if (!fallback || !ApiClient::isNetworkFailure(error))
            throw;
        networkFailed = true;
    }
    if (networkFailed)
        co_return storedOrOffline(address);
    if (fallback && hooks().store)
        hooks().store(address, bytes);
    co_return bytes;
}

void setFileOpener(FileOpener replacement)
{
    opener() = std::move(replacement);
}

bool openLocalFile(const QString &path)
{
    return opener() && opener()(QUrl::fromLocalFile(path));
}

QString openPdfBytes(const QByteArray &bytes, const QString &fileName)
{
    const QString path = safeFilePath(privateTempDir(), fileName, QStringLiteral("document.pdf"));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw std::runtime_error(("cannot write " + path).toStdString());
    if (!opener() || !opener()(QUrl::fromLocalFile(path)))
        throw std::runtime_error(("cannot open " + path).toStdString());
    return path;
}

} // namespace pv
