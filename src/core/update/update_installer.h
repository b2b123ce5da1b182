#pragma once

#include "core/update/app_update_info.h"
#include "core/update/host_updater.h"

#include <QNetworkAccessManager>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>
#include <stdexcept>

namespace pv {

// A failed installation; the text is ready to show.
class UpdateFailure : public std::runtime_error
{
public:
    explicit UpdateFailure(const QString &text)
        : std::runtime_error(text.toStdString())
        , _text(text)
    {
    }
    const QString &text() const { return _text; }

private:
    QString _text;
};

// Installs an offered release: through the host's update framework when it
// can, else by downloading the package and opening it. A package is opened
// only when it came from an https address and its SHA-256 matches the one the
// server gave; anything else is refused and deleted.
class UpdateInstaller
{
public:
    UpdateInstaller();

    // The host's framework; none skips straight to the download.
    std::shared_ptr<HostUpdater> host;
    // Opens a file or an address with the system; replaced by tests.
    std::function<bool(const QUrl &)> openUrl;
    // Where packages are downloaded: the temporary folder unless set.
    QString folder;

    static constexpr std::chrono::seconds kConnectLimit{20};
    static constexpr std::chrono::seconds kReceiveLimit{600};
    static constexpr qint64 kMinimumPackageBytes = 1024;

    // The path of the package that was downloaded and opened, or none when
    // the host installed it or a web page was opened. Throws UpdateFailure.
    QCoro::Task<std::optional<QString>> installUpdate(AppUpdateInfo info, HostUpdater::Progress onProgress);
    // Throws UpdateFailure when the file is gone or cannot be opened.
    QCoro::Task<void> openPackage(QString path);

    // "Pelvaro-<version>-<build>.<extension>" as a plain file name.
    static QString packageFileName(const AppUpdateInfo &info, const QString &packageUrl);
    static QString packageExtension(const QString &packageUrl);
    // Lower-case hexadecimal SHA-256 of a file, or none when it cannot be read.
    static std::optional<QString> fileSha256(const QString &path);
    // A checksum the server gave: exactly 64 hexadecimal digits.
    static bool isSha256(const std::optional<QString> &value);
    // https, or http to a loopback address (the local stand-in).
    static bool isSecureAddress(const QUrl &url);

private:
    QCoro::Task<void> _download(QString url, QString path, HostUpdater::Progress onProgress);
    void _openAddress(const QString &address);
    void _openFile(const QString &path);

    QNetworkAccessManager _network;
};

} // namespace pv
