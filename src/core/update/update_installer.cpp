#include "core/update/update_installer.h"

#include "core/clock.h"
#include "core/files/safe_file_name.h"
#include "core/i18n/pv_i18n.h"

#include <QCryptographicHash>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QRegularExpression>
#include <QtDebug>
#include <qcoro/qcorosignal.h>

namespace pv {

namespace {

QString lowerPath(const QString &address) { return QUrl(address).path().toLower(); }

bool isPackagePath(const QString &path)
{
    return path.endsWith(QLatin1String(".dmg")) || path.endsWith(QLatin1String(".zip"))
        || path.endsWith(QLatin1String(".pkg"));
}

void report(const HostUpdater::Progress &onProgress, std::optional<double> value)
{
    if (!onProgress)
        return;
    try {
        onProgress(value);
    } catch (...) {
        // A failing progress display must not break the installation.
    }
}

bool isConnectionError(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::UnknownNetworkError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyNotFoundError:
        return true;
    default:
        return false;
    }
}

} // namespace

UpdateInstaller::UpdateInstaller()
    : openUrl([](const QUrl &url) { return QDesktopServices::openUrl(url); })
    , folder(QDir::tempPath())
{
}

QString UpdateInstaller::packageExtension(const QString &packageUrl)
{
    const QString path = lowerPath(packageUrl);
    if (path.endsWith(QLatin1String(".tar.gz")))
        return QStringLiteral("tar.gz");
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    if (dot > slash && dot < path.size() - 1)
        return path.mid(dot + 1);
    return QStringLiteral("dmg");
}

QString UpdateInstaller::packageFileName(const AppUpdateInfo &info, const QString &packageUrl)
{
    const QString name = QStringLiteral("Pelvaro-%1-%2.%3")
                             .arg(info.version)
                             .arg(info.build.value_or(0))
                             .arg(packageExtension(packageUrl));
    return safeFileName(name, QStringLiteral("Pelvaro-update"));
}

std::optional<QString> UpdateInstaller::fileSha256(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&file))
        return std::nullopt;
    return QString::fromLatin1(hash.result().toHex());
}

bool UpdateInstaller::isSha256(const std::optional<QString> &value)
{
    static const QRegularExpression hex(QStringLiteral("^[0-9a-fA-F]{64}$"));
    return value && hex.match(*value).hasMatch();
}

bool UpdateInstaller::isSecureAddress(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return !url.host().isEmpty();
    if (scheme != QLatin1String("http"))
        return false;
    const QString host = url.host();
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

QCoro::Task<std::optional<QString>> UpdateInstaller::installUpdate(AppUpdateInfo info,
                                                                   HostUpdater::Progress onProgress)
{
    if (host) {
        bool installed = false;
        try {
            auto installing = host->install(onProgress);
            installed = co_await std::move(installing);
        } catch (const std::exception &e) {
            qDebug().noquote() << QStringLiteral("app update: host install ") + QString::fromUtf8(e.what());
        }
        if (installed)
            co_return std::nullopt;
        qDebug().noquote() << QStringLiteral("app update: host install unavailable, downloading the package");
    }

    const QString address = info.packageUrl().value_or(QString()).trimmed();
    if (address.isEmpty())
        throw UpdateFailure(pv::tr(QStringLiteral("Le serveur n'indique aucun fichier de mise à jour pour Mac.")));
    if (!isPackagePath(lowerPath(address))) {
        _openAddress(address);
        co_return std::nullopt;
    }

    const QString path = safeFilePath(folder, packageFileName(info, address), QStringLiteral("Pelvaro-update"));
    // Code from the network is opened only when the server vouched for it
    // with a checksum and it came over an authenticated channel.
    if (!isSecureAddress(QUrl(address))) {
        QFile::remove(path);
        throw UpdateFailure(pv::tr(
            QStringLiteral("L'adresse du fichier de mise à jour n'est pas sécurisée (https requis) : installation refusée.")));
    }
    if (!isSha256(info.packageSha256)) {
        QFile::remove(path);
        throw UpdateFailure(pv::tr(QStringLiteral(
            "Le serveur n'indique pas d'empreinte SHA-256 valide pour la mise à jour : installation refusée.")));
    }
    const QString expected = info.packageSha256->toLower();

    const bool present = QFileInfo::exists(path) && fileSha256(path) == expected;
    if (!present) {
        auto downloading = _download(address, path, onProgress);
        co_await std::move(downloading);
        if (fileSha256(path) != expected) {
            QFile::remove(path);
            throw UpdateFailure(
                pv::tr(QStringLiteral("Paquet corrompu (empreinte SHA-256 différente). Réessayez plus tard.")));
        }
    }
    report(onProgress, 1.0);
    _openFile(path);
    co_return path;
}

QCoro::Task<void> UpdateInstaller::_download(QString url, QString path, HostUpdater::Progress onProgress)
{
    QFile::remove(path);
    report(onProgress, std::nullopt);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw UpdateFailure(pv::tr(QStringLiteral("Téléchargement de la mise à jour impossible ({error})."),
                                   {{QStringLiteral("error"), file.errorString()}}));

    QNetworkRequest request{QUrl(url)};
    // Package hosts often redirect to a storage host; never to plain http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QPointer<QNetworkReply> reply = _network.get(request);
    std::unique_ptr<Timer> connectTimer = Clock::instance().createTimer();
    std::unique_ptr<Timer> receiveTimer = Clock::instance().createTimer();
    connectTimer->setSingleShot(true);
    receiveTimer->setSingleShot(true);
    bool timedOut = false;
    bool writeFailed = false;
    auto expire = [&] {
        timedOut = true;
        if (reply && reply->isRunning())
            reply->abort();
    };
    QObject::connect(connectTimer.get(), &Timer::timeout, reply, expire);
    QObject::connect(receiveTimer.get(), &Timer::timeout, reply, expire);
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [&] {
        connectTimer->stop();
        receiveTimer->start(kReceiveLimit);
    });
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [&] {
        connectTimer->stop();
        receiveTimer->start(kReceiveLimit);
        const QByteArray chunk = reply->readAll();
        if (file.write(chunk) != chunk.size() && !writeFailed) {
            writeFailed = true;
            reply->abort();
        }
    });
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [&](qint64 received, qint64 total) {
        if (total < 1)
            report(onProgress, std::nullopt);
        else
            report(onProgress, std::clamp(double(received) / double(total), 0.0, 1.0));
    });
    connectTimer->start(kConnectLimit);
    if (!reply->isFinished())
        co_await qCoro(reply.data(), &QNetworkReply::finished);
    connectTimer->stop();
    receiveTimer->stop();
    const QByteArray rest = reply->readAll();
    if (!rest.isEmpty() && file.write(rest) != rest.size())
        writeFailed = true;
    file.close();
    reply->disconnect();
    reply->deleteLater();

    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const int code = status.isValid() ? status.toInt() : 0;
    const QNetworkReply::NetworkError error = reply->error();
    std::optional<QString> failure;
    if (timedOut) {
        failure = pv::tr(QStringLiteral(
            "Le téléchargement de la mise à jour a expiré. Vérifiez votre connexion puis réessayez."));
    } else if (writeFailed) {
        failure = pv::tr(QStringLiteral("Téléchargement de la mise à jour impossible ({error})."),
                         {{QStringLiteral("error"), file.errorString()}});
    } else if (status.isValid() && (code < 200 || code > 299)) {
        failure = pv::tr(QStringLiteral("Le fichier de mise à jour est introuvable sur le serveur (HTTP {code})."),
                         {{QStringLiteral("code"), QString::number(code)}});
    } else if (error != QNetworkReply::NoError && isConnectionError(error)) {
        failure = pv::tr(QStringLiteral("Pas de connexion à Internet : impossible de télécharger la mise à jour."));
    } else if (error != QNetworkReply::NoError) {
        failure = pv::tr(QStringLiteral("Téléchargement de la mise à jour impossible ({error})."),
                         {{QStringLiteral("error"), reply->errorString()}});
    }
    if (failure) {
        QFile::remove(path);
        throw UpdateFailure(*failure);
    }
    if (QFileInfo(path).size() < kMinimumPackageBytes) {
        QFile::remove(path);
        throw UpdateFailure(pv::tr(QStringLiteral("Téléchargement incomplet.")));
    }
}

void UpdateInstaller::_openFile(const QString &path)
{
    if (!openUrl || !openUrl(QUrl::fromLocalFile(path)))
        throw UpdateFailure(pv::tr(QStringLiteral("Impossible d'ouvrir ")) + path);
}

void UpdateInstaller::_openAddress(const QString &address)
{
    if (address.isEmpty())
        throw UpdateFailure(pv::tr(QStringLiteral("Aucun lien de téléchargement.")));
    const QUrl url(address);
    const QString scheme = url.scheme().toLower();
    // Only web pages go to the browser: an address from the server must not
    // start another program.
    const bool web = (scheme == QLatin1String("https") || scheme == QLatin1String("http")) && !url.host().isEmpty();
    if (!web || !openUrl || !openUrl(url))
        throw UpdateFailure(pv::tr(QStringLiteral("Impossible d'ouvrir ")) + address);
}

QCoro::Task<void> UpdateInstaller::openPackage(QString path)
{
    if (!QFileInfo::exists(path))
        throw UpdateFailure(
            pv::tr(QStringLiteral("Le fichier de mise à jour n'existe plus. Relancez l'installation.")));
    _openFile(path);
    co_return;
}

} // namespace pv
