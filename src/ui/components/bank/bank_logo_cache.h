#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

namespace pv {

// Bank logo files, shared by every bank mark of the process: a memory map of
// at most 200 logos (oldest first out), a folder of files in the cache
// directory (fresh for 30 days, older ones kept as a last resort when the
// network fails) and a memory of failed addresses that are not fetched again
// for 5 minutes. Concurrent loads of one address share one download.
class PvBankLogoCache
{
public:
    using Fetcher = std::function<QCoro::Task<std::optional<QByteArray>>(QString address)>;

    static constexpr int kMaxEntries = 200;
    static constexpr qint64 kFailureSeconds = 300;
    static constexpr qint64 kFreshSeconds = 30LL * 24 * 3600;
    // Logos are small marks; a larger body is no logo.
    static constexpr qint64 kMaxBytes = 2 * 1024 * 1024;

    // The bytes of an address, or none when none can be had. Completes
    // without suspending for a remembered logo or a recent failure. Never throws.
    static QCoro::Task<std::optional<QByteArray>> load(QString address);
    // What load() answers at once: the remembered bytes, an empty optional for
    // a recent failure, or nothing at all when it would have to wait.
    static std::optional<std::optional<QByteArray>> immediate(const QString &address);
    static std::optional<QByteArray> remembered(const QString &address);
    // Keeps bytes for an address as a download would (logos bundled or
    // already at hand: previews, the gallery).
    static void remember(const QString &address, const QByteArray &bytes);
    static bool isLoading(const QString &address);

    // The download used; the default is a plain GET with no login token.
    static Fetcher fetcher;
    static QCoro::Task<std::optional<QByteArray>> defaultFetch(QString address);

    // "<cache directory>/bank_logos" unless set (tests point it elsewhere).
    static QString folder();
    static void setFolder(const QString &folder);
    // Forgets memory, failures and the folder choice (not the files).
    static void reset();
};

// The disk file of a logo: the SHA-1 of the address in lower-case hex.
QString pvBankLogoKey(const QString &address);
// A logo file's bytes; none when missing, unreadable, or older than 30 days
// unless `allowStale`. Never throws.
QCoro::Task<std::optional<QByteArray>> pvBankLogoDiskRead(QString key, bool allowStale = false);
// Writes a logo file; errors only cost a later download.
void pvBankLogoDiskWrite(const QString &key, const QByteArray &bytes);

// The tile variant of a bank SVG in the storage
// ("/storage/images/banks/kbc.svg" -> "/images/banks/tile/kbc.svg"); none
// when the address is no such SVG or already a tile.
std::optional<QString> pvBankTileSvgUrl(const QString &address);
// The address names an SVG (case, query and fragment ignored).
bool pvIsBankSvgUrl(const QString &address);
// The first 2 KiB hold "<svg": an error page served as an .svg is no logo.
bool pvLooksLikeSvg(const QByteArray &bytes);
// A raster whose file name holds "_white." is a white mark for a coloured tile.
bool pvIsWhiteMarkUrl(const QString &address);

} // namespace pv
