#pragma once

#include <QImage>
#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>
#include <stdexcept>

namespace pv {

// An avatar that could not be loaded: a download that did not answer 200 with
// bytes, or bytes that are no image.
class ImageLoadError : public std::runtime_error
{
public:
    ImageLoadError(int status, const QString &address);
    int status() const { return _status; }
    const QString &address() const { return _address; }

private:
    int _status;
    QString _address;
};

// An avatar picture kept on disk, so that lists of users download each
// picture once per device. The address is its own key: two images with one
// address are the same image.
class DiskCachedImage
{
public:
    explicit DiskCachedImage(QString address);

    const QString &address() const { return _address; }
    bool operator==(const DiskCachedImage &other) const { return _address == other._address; }

    // The memory cache first, then the disk file, then a plain download that
    // is written to the disk file. A file that does not decode is deleted.
    QCoro::Task<QImage> load() const;

    // "pv_avatars" in the temporary folder; one file per address, named by
    // the MD5 of the address.
    static QString cacheFolder();
    static QString cacheFile(const QString &address);
    // Deletes the disk file of an address; errors are ignored.
    static void evictDisk(const QString &address);
    // Forgets every picture held in memory (the disk stays).
    static void clearMemory();

    // Downloads larger than this are refused before they are decoded.
    static constexpr qint64 kMaxBytes = 5 * 1024 * 1024;

private:
    QString _address;
};

// The disk-cached image of a stored avatar path, resolved by PvMedia; none
// for a missing or empty path.
std::optional<DiskCachedImage> pvCachedAvatar(const std::optional<QString> &path);
// The disk-cached image of an address that is already resolved.
DiskCachedImage cachedImage(const QString &address);
// Forgets an avatar in memory and on disk, after the user changed it.
void pvEvictAvatar(const std::optional<QString> &path);

} // namespace pv
