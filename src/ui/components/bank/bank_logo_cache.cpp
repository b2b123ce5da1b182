#include "ui/components/bank/bank_logo_cache.h"

#include "core/async/shared_task.h"
#include "core/clock.h"
#include "core/process/process_state.h"
#include "ui/media/public_picture_fetch.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringDecoder>
#include <map>
#include <vector>

namespace pv {

namespace {

using Bytes = std::optional<QByteArray>;

struct LogoState
{
    // Insertion order of the memory map, for the eviction of the oldest.
    std::vector<QString> order;
    std::map<QString, QByteArray> memory;
    std::map<QString, QDateTime> failedAt;
    struct Pending
    {
        quint64 id;
        SharedTask<Bytes> task;
    };
    std::map<QString, Pending> pending;
    quint64 nextPending = 0;
    // Bumped by a reset: work started before it must not fill the new state.
    quint64 epoch = 0;
    QString folder;
};

LogoState &logoState()
{
    static LogoState state;
    return state;
}

void rememberLogo(const QString &address, const QByteArray &bytes)
{
    LogoState &s = logoState();
    if (s.memory.count(address) == 0) {
        while (int(s.memory.size()) >= PvBankLogoCache::kMaxEntries && !s.order.empty()) {
            s.memory.erase(s.order.front());
            s.order.erase(s.order.begin());
        }
        s.order.push_back(address);
    }
    s.memory[address] = bytes;
}

bool failedRecently(const QString &address)
{
    const auto &failed = logoState().failedAt;
    const auto it = failed.find(address);
    return it != failed.end() && it->second.secsTo(Clock::instance().now()) < PvBankLogoCache::kFailureSeconds;
}

QCoro::Task<Bytes> fetchLogo(QString address)
{
    const quint64 epoch = logoState().epoch;
    const QString key = pvBankLogoKey(address);
    auto fresh = pvBankLogoDiskRead(key);
    if (Bytes bytes = co_await std::move(fresh)) {
        rememberLogo(address, *bytes);
        co_return bytes;
    }
    Bytes downloaded;
    try {
        auto fetching = PvBankLogoCache::fetcher ? PvBankLogoCache::fetcher(address)
                                                 : PvBankLogoCache::defaultFetch(address);
        downloaded = co_await std::move(fetching);
    } catch (...) {
        downloaded.reset();
    }
    if (epoch != logoState().epoch)
        co_return downloaded;
    if (downloaded && !downloaded->isEmpty()) {
        rememberLogo(address, *downloaded);
        logoState().failedAt.erase(address);
        pvBankLogoDiskWrite(key, *downloaded);
        co_return downloaded;
    }
    auto stale = pvBankLogoDiskRead(key, true);
    if (Bytes bytes = co_await std::move(stale)) {
        rememberLogo(address, *bytes);
        co_return bytes;
    }
    if (epoch != logoState().epoch)
        co_return std::nullopt;
    logoState().failedAt[address] = Clock::instance().now();
    co_return std::nullopt;
}

QCoro::Task<Bytes> fetchAndRelease(QString address, quint64 id)
{
    auto fetching = fetchLogo(address);
    Bytes bytes = co_await std::move(fetching);
    auto &pending = logoState().pending;
    const auto it = pending.find(address);
    if (it != pending.end() && it->second.id == id)
        pending.erase(it);
    co_return bytes;
}

const ProcessReset bankLogoReset("PvBankLogoCache", [] { PvBankLogoCache::reset(); });

} // namespace

PvBankLogoCache::Fetcher PvBankLogoCache::fetcher;

std::optional<std::optional<QByteArray>> PvBankLogoCache::immediate(const QString &address)
{
    if (auto bytes = remembered(address))
        return Bytes(*bytes);
    if (failedRecently(address))
        return Bytes();
    return std::nullopt;
}

std::optional<QByteArray> PvBankLogoCache::remembered(const QString &address)
{
    const auto &memory = logoState().memory;
    const auto it = memory.find(address);
    if (it == memory.end())
        return std::nullopt;
    return it->second;
}

void PvBankLogoCache::remember(const QString &address, const QByteArray &bytes) { rememberLogo(address, bytes); }

bool PvBankLogoCache::isLoading(const QString &address) { return logoState().pending.count(address) > 0; }

QCoro::Task<std::optional<QByteArray>> PvBankLogoCache::load(QString address)
{
    if (auto answer = immediate(address))
        co_return *answer;
    auto &pending = logoState().pending;
    auto it = pending.find(address);
    if (it == pending.end()) {
        const quint64 id = ++logoState().nextPending;
        SharedTask<Bytes> task(fetchAndRelease(address, id));
        // A load that finished without waiting (a fresh file) has nothing to share.
        if (task.isDone()) {
            auto done = task.wait();
            co_return co_await std::move(done);
        }
        it = pending.emplace(address, LogoState::Pending{id, task}).first;
    }
    auto waiting = it->second.task.wait();
    co_return co_await std::move(waiting);
}

QCoro::Task<std::optional<QByteArray>> PvBankLogoCache::defaultFetch(QString address)
{
    auto fetching = pvFetchPublicPicture(address, kMaxBytes, std::chrono::seconds(12));
    const PublicPictureAnswer answer = co_await std::move(fetching);
    if (!answer.ok())
        co_return std::nullopt;
    co_return answer.body;
}

QString PvBankLogoCache::folder()
{
    QString &folder = logoState().folder;
    if (folder.isEmpty()) {
        folder = QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/bank_logos");
        QDir().mkpath(folder);
    }
    return folder;
}

void PvBankLogoCache::setFolder(const QString &folder)
{
    logoState().folder = folder;
    QDir().mkpath(folder);
}

void PvBankLogoCache::reset()
{
    LogoState &s = logoState();
    s.order.clear();
    s.memory.clear();
    s.failedAt.clear();
    s.pending.clear();
    ++s.epoch;
    s.folder.clear();
    fetcher = nullptr;
}

QString pvBankLogoKey(const QString &address)
{
    return QString::fromLatin1(QCryptographicHash::hash(address.toUtf8(), QCryptographicHash::Sha1).toHex());
}

QCoro::Task<std::optional<QByteArray>> pvBankLogoDiskRead(QString key, bool allowStale)
{
    const QString path = QDir(PvBankLogoCache::folder()).filePath(key);
    const QFileInfo info(path);
    if (!info.isFile() || info.size() > PvBankLogoCache::kMaxBytes)
        co_return std::nullopt;
    if (!allowStale && info.lastModified().secsTo(Clock::instance().now()) > PvBankLogoCache::kFreshSeconds)
        co_return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        co_return std::nullopt;
    co_return file.readAll();
}

void pvBankLogoDiskWrite(const QString &key, const QByteArray &bytes)
{
    QFile file(QDir(PvBankLogoCache::folder()).filePath(key));
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

std::optional<QString> pvBankTileSvgUrl(const QString &address)
{
    static const QRegularExpression bankSvg(QStringLiteral(R"((?:/storage)?/images/banks/(?!tile/)([^?#]+\.svg))"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = bankSvg.match(address);
    if (!match.hasMatch())
        return std::nullopt;
    QString tile = address;
    tile.replace(match.capturedStart(), match.capturedLength(), QStringLiteral("/images/banks/tile/") + match.captured(1));
    return tile;
}

namespace {
QString addressPath(const QString &address)
{
    QString text = address.toLower();
    text = text.left(text.indexOf(QLatin1Char('?')) < 0 ? text.size() : text.indexOf(QLatin1Char('?')));
    return text.left(text.indexOf(QLatin1Char('#')) < 0 ? text.size() : text.indexOf(QLatin1Char('#')));
}
} // namespace

bool pvIsBankSvgUrl(const QString &address) { return addressPath(address).endsWith(QLatin1String(".svg")); }

bool pvLooksLikeSvg(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString head = utf8.decode(bytes.left(2048));
    return head.toLower().contains(QLatin1String("<svg"));
}

bool pvIsWhiteMarkUrl(const QString &address)
{
    QString text = address.toLower();
    const qsizetype question = text.indexOf(QLatin1Char('?'));
    if (question >= 0)
        text.truncate(question);
    return text.mid(text.lastIndexOf(QLatin1Char('/')) + 1).contains(QLatin1String("_white."));
}

} // namespace pv
