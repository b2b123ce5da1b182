#include "ui/media/avatar_cache.h"
#include "core/process/process_state.h"
#include "core/async/copied.h"

#include "core/api/http_exchange.h"
#include "theme/pv_media.h"

#include <QCache>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

namespace pv {

namespace {

// Pictures decoded in this run, in front of the disk; cost in kilobytes.
QCache<QString, QImage> &memory()
{
    static QCache<QString, QImage> cache(32 * 1024);
    return cache;
}

QNetworkAccessManager &network()
{
    static QNetworkAccessManager *manager = new QNetworkAccessManager(); // lives with the application
    return *manager;
}

std::optional<QByteArray> readCached(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > DiskCachedImage::kMaxBytes)
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    if (bytes.isEmpty())
        return std::nullopt;
    return bytes;
}

void writeCached(const QString &path, const QByteArray &bytes)
{
    // A failed write only costs a later download.
    QDir().mkpath(DiskCachedImage::cacheFolder());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(bytes);
        file.flush();
    }
}

QCoro::Task<QByteArray> download(QString address)
{
    const QUrl url(address);
    const QString scheme = url.scheme().toLower();
    // The address comes from server data: only web addresses are fetched.
    if ((scheme != QLatin1String("https") && scheme != QLatin1String("http")) || url.host().isEmpty())
        throw ImageLoadError(0, address);
    QNetworkRequest request{url};
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply *reply = network().get(request);
    // Refuse a body that announces or grows past the cap before it is held whole.
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64 total) {
        if (received > DiskCachedImage::kMaxBytes || total > DiskCachedImage::kMaxBytes)
            reply->abort();
    });
    ExchangeLimits limits(std::chrono::seconds(30));
    auto pending = awaitExchange(reply, limits);
    ApiRawResponse response;
    try {
        response = co_await std::move(pending);
    } catch (const std::exception &) {
        throw ImageLoadError(0, address);
    }
    if (response.statusCode != 200 || response.body.isEmpty())
        throw ImageLoadError(response.statusCode, address);
    co_return response.body;
}

} // namespace

ImageLoadError::ImageLoadError(int status, const QString &address)
    : std::runtime_error(("avatar " + QString::number(status) + " " + address).toStdString())
    , _status(status)
    , _address(address)
{
}

DiskCachedImage::DiskCachedImage(QString address)
    : _address(std::move(address))
{
}

QString DiskCachedImage::cacheFolder()
{
    return QDir(QDir::tempPath()).filePath(QStringLiteral("pv_avatars"));
}

QString DiskCachedImage::cacheFile(const QString &address)
{
    const QByteArray digest = QCryptographicHash::hash(address.toUtf8(), QCryptographicHash::Md5).toHex();
    return QDir(cacheFolder()).filePath(QString::fromLatin1(digest));
}

void DiskCachedImage::evictDisk(const QString &address)
{
    QFile::remove(cacheFile(address));
}

void DiskCachedImage::clearMemory()
{
    memory().clear();
}

QCoro::Task<QImage> DiskCachedImage::load() const
{
    const QString address = _address;
    if (const QImage *held = memory().object(address))
        co_return copied(*held);
    const QString path = cacheFile(address);
    std::optional<QByteArray> bytes = readCached(path);
    if (!bytes) {
        auto fetching = download(address);
        QByteArray fetched = co_await std::move(fetching);
        writeCached(path, fetched);
        bytes = std::move(fetched);
    }
    QImage image;
    if (!image.loadFromData(*bytes)) {
        // A broken file must not be used again.
        QFile::remove(path);
        throw ImageLoadError(200, address);
    }
    memory().insert(address, new QImage(image), int(qMax<qsizetype>(1, image.sizeInBytes() / 1024)));
    co_return image;
}

std::optional<DiskCachedImage> pvCachedAvatar(const std::optional<QString> &path)
{
    if (!path || path->isEmpty())
        return std::nullopt;
    return DiskCachedImage(PvMedia::resolve(*path));
}

DiskCachedImage cachedImage(const QString &address)
{
    return DiskCachedImage(address);
}

void pvEvictAvatar(const std::optional<QString> &path)
{
    if (!path || path->isEmpty())
        return;
    const QString address = PvMedia::resolve(*path);
    memory().remove(address);
    DiskCachedImage::evictDisk(address);
}

namespace {
const ProcessReset avatarMemoryReset("DiskCachedImage memory", [] {
    DiskCachedImage::clearMemory();
},
                        ProcessState::Lifetime::session);
} // namespace

} // namespace pv
