#include "core/codecs/zip_codec.h"

#include "core/codecs/format_error.h"
#include "core/codecs/inflate.h"
#include "core/i18n/pv_i18n.h"

#include <algorithm>
#include <array>

namespace pv::codecs {

namespace zip_codec {

const std::array<std::uint32_t, 256> &crcTable()
{
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? (c >> 1) ^ 0xEDB88320u : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    return table;
}

void u16(QByteArray &out, std::uint32_t v)
{
    out.append(char(v & 0xFF));
    out.append(char((v >> 8) & 0xFF));
}

void u32(QByteArray &out, std::uint32_t v)
{
    u16(out, v & 0xFFFF);
    u16(out, v >> 16);
}

[[noreturn]] void invalid()
{
    throw FormatError(QStringLiteral(PV_TR_NOOP("Archive ZIP invalide")));
}

// Bounds-checked little-endian reads: every offset is checked in 64 bits
// before a byte is touched.
struct Reader
{
    const std::uint8_t *data;
    std::int64_t size;

    void need(std::int64_t offset, std::int64_t length) const
    {
        if (offset < 0 || length < 0 || offset > size || length > size - offset)
            invalid();
    }
    std::uint32_t u16(std::int64_t at) const
    {
        need(at, 2);
        return std::uint32_t(data[at]) | std::uint32_t(data[at + 1]) << 8;
    }
    std::uint32_t u32(std::int64_t at) const
    {
        need(at, 4);
        return u16(at) | u16(at + 2) << 16;
    }
    bool sig(std::int64_t at, std::uint32_t value) const
    {
        return at >= 0 && at <= size - 4 && u32(at) == value;
    }
};

constexpr std::uint32_t kLocalSig = 0x04034b50;
constexpr std::uint32_t kCentralSig = 0x02014b50;
constexpr std::uint32_t kEndSig = 0x06054b50;
constexpr std::uint32_t kZip64LocatorSig = 0x07064b50;

bool unsafeName(const QString &name)
{
    if (name.startsWith(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name.contains(QChar(0)))
        return true;
    const auto parts = name.split(QLatin1Char('/'));
    return std::any_of(parts.cbegin(), parts.cend(), [](const QString &p) { return p == QLatin1String(".."); });
}

} // namespace zip_codec

const QByteArray *ZipEntries::find(const QString &name) const
{
    for (const auto &e : _list)
        if (e.name == name)
            return &e.data;
    return nullptr;
}

QByteArray *ZipEntries::find(const QString &name)
{
    for (auto &e : _list)
        if (e.name == name)
            return &e.data;
    return nullptr;
}

void ZipEntries::put(const QString &name, QByteArray data)
{
    if (auto *existing = find(name))
        *existing = std::move(data);
    else
        _list.push_back({name, std::move(data)});
}

void ZipEntries::remove(const QString &name)
{
    _list.erase(std::remove_if(_list.begin(), _list.end(), [&](const ZipEntry &e) { return e.name == name; }),
                _list.end());
}

std::uint32_t crc32(QByteArrayView bytes)
{
    const auto &table = zip_codec::crcTable();
    std::uint32_t c = 0xFFFFFFFFu;
    for (const char ch : bytes)
        c = table[(c ^ std::uint8_t(ch)) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

void ZipWriter::add(const QString &name, QByteArray bytes)
{
    if (zip_codec::unsafeName(name))
        throw FormatError(QStringLiteral(PV_TR_NOOP("Nom de fichier invalide dans l'archive")));
    _entries.push_back({name, std::move(bytes)});
}

void ZipWriter::addText(const QString &name, const QString &text)
{
    add(name, text.toUtf8());
}

QByteArray ZipWriter::build() const
{
    using namespace zip_codec;
    // No ZIP64 form: past these the archive could not be described.
    if (_entries.size() > 0xFFFF)
        throw FormatError(QStringLiteral(PV_TR_NOOP("Archive ZIP trop volumineuse")));
    QByteArray out;
    QByteArray central;
    for (const auto &entry : _entries) {
        const QByteArray name = entry.name.toUtf8();
        const auto offset = std::uint64_t(out.size());
        if (offset > 0xFFFFFFFEu || std::uint64_t(entry.data.size()) > 0xFFFFFFFEu || name.size() > 0xFFFF)
            throw FormatError(QStringLiteral(PV_TR_NOOP("Archive ZIP trop volumineuse")));
        const std::uint32_t crc = crc32(entry.data);
        const auto size = std::uint32_t(entry.data.size());

        u32(out, kLocalSig);
        u16(out, 20);
        u16(out, 0x0800);
        u16(out, 0);
        u16(out, 0);
        u16(out, 0x0021);
        u32(out, crc);
        u32(out, size);
        u32(out, size);
        u16(out, std::uint32_t(name.size()));
        u16(out, 0);
        out.append(name);
        out.append(entry.data);

        u32(central, kCentralSig);
        u16(central, 20);
        u16(central, 20);
        u16(central, 0x0800);
        u16(central, 0);
        u16(central, 0);
        u16(central, 0x0021);
        u32(central, crc);
        u32(central, size);
        u32(central, size);
        u16(central, std::uint32_t(name.size()));
        u16(central, 0);
        u16(central, 0);
        u16(central, 0);
        u16(central, 0);
        u32(central, 0);
        u32(central, std::uint32_t(offset));
        central.append(name);
    }
    const auto cdOffset = std::uint64_t(out.size());
    if (cdOffset > 0xFFFFFFFEu || std::uint64_t(central.size()) > 0xFFFFFFFEu)
        throw FormatError(QStringLiteral(PV_TR_NOOP("Archive ZIP trop volumineuse")));
    out.append(central);
    u32(out, kEndSig);
    u16(out, 0);
    u16(out, 0);
    u16(out, std::uint32_t(_entries.size()));
    u16(out, std::uint32_t(_entries.size()));
    u32(out, std::uint32_t(central.size()));
    u32(out, std::uint32_t(cdOffset));
    u16(out, 0);
    return out;
}

bool looksLikeZip(QByteArrayView bytes)
{
    return bytes.size() > 4 && std::uint8_t(bytes[0]) == 0x50 && std::uint8_t(bytes[1]) == 0x4B &&
           std::uint8_t(bytes[2]) == 0x03 && std::uint8_t(bytes[3]) == 0x04;
}

ZipEntries readZip(QByteArrayView bytes, const CodecLimits &limits)
{
    using namespace zip_codec;
    if (bytes.size() > limits.maxInputBytes)
        throw FormatError(QStringLiteral(PV_TR_NOOP("Archive ZIP trop volumineuse")));
    const Reader r{reinterpret_cast<const std::uint8_t *>(bytes.data()), std::int64_t(bytes.size())};

    std::int64_t end = -1;
    for (std::int64_t at = r.size - 22; at >= 0 && at >= r.size - 65557; --at) {
        if (r.sig(at, kEndSig)) {
            end = at;
            break;
        }
    }
    if (end < 0)
        invalid();
    const std::int64_t count = r.u16(end + 10);
    const std::int64_t cdOffset = r.u32(end + 16);
    // ZIP64 archives announce themselves by saturated fields or a locator
    // record just before the end record; their real figures are elsewhere.
    if (count == 0xFFFF || cdOffset == 0xFFFFFFFF || r.sig(end - 20, kZip64LocatorSig))
        invalid();
    if (count > limits.maxEntries)
        throw FormatError(QStringLiteral(PV_TR_NOOP("Archive ZIP trop volumineuse")));

    struct Record
    {
        QString name;
        std::uint32_t method;
        std::int64_t local;
        std::int64_t dataStart;
        std::int64_t compressed;
        std::int64_t uncompressed;
    };
    std::vector<Record> records;
    records.reserve(std::size_t(count));
    std::int64_t at = cdOffset;
    for (std::int64_t i = 0; i < count; ++i) {
        if (!r.sig(at, kCentralSig))
            invalid();
        const std::uint32_t method = r.u16(at + 10);
        const std::int64_t compressed = r.u32(at + 20);
        const std::int64_t uncompressed = r.u32(at + 24);
        const std::int64_t nameLen = r.u16(at + 28);
        const std::int64_t extraLen = r.u16(at + 30);
        const std::int64_t commentLen = r.u16(at + 32);
        const std::int64_t local = r.u32(at + 42);
        if (compressed == 0xFFFFFFFF || uncompressed == 0xFFFFFFFF || local == 0xFFFFFFFF)
            invalid();
        r.need(at + 46, nameLen + extraLen + commentLen);
        const QString name = QString::fromUtf8(reinterpret_cast<const char *>(r.data + at + 46), qsizetype(nameLen));
        if (!r.sig(local, kLocalSig))
            invalid();
        const std::int64_t dataStart = local + 30 + r.u16(local + 26) + r.u16(local + 28);
        r.need(dataStart, compressed);
        records.push_back({name, method, local, dataStart, compressed, uncompressed});
        at += 46 + nameLen + extraLen + commentLen;
    }

    // Two records sharing the bytes of one entry are how archive bombs
    // multiply a small stream: no sound writer produces them. Checked before
    // anything is inflated.
    std::vector<const Record *> byOffset;
    byOffset.reserve(records.size());
    for (const auto &rec : records)
        byOffset.push_back(&rec);
    std::sort(byOffset.begin(), byOffset.end(), [](const Record *a, const Record *b) { return a->local < b->local; });
    for (std::size_t k = 1; k < byOffset.size(); ++k)
        if (byOffset[k]->local < byOffset[k - 1]->dataStart + byOffset[k - 1]->compressed)
            invalid();

    ZipEntries result;
    std::int64_t total = 0;
    for (const auto &rec : records) {
        QByteArray data;
        const QByteArrayView raw(r.data + rec.dataStart, qsizetype(rec.compressed));
        const std::int64_t room = std::min(limits.maxEntryBytes, limits.maxTotalBytes - total);
        if (rec.method == 0) {
            if (rec.compressed > room)
                throw FormatError(QStringLiteral(PV_TR_NOOP("Archive ZIP trop volumineuse")));
            data = raw.toByteArray();
        } else if (rec.method == 8) {
            if (rec.uncompressed > room)
                throw FormatError(QStringLiteral(PV_TR_NOOP("Archive ZIP trop volumineuse")));
            data = inflate(raw, room);
        } else {
            throw FormatError(QStringLiteral(PV_TR_NOOP("Compression ZIP non prise en charge ({method})")),
                              {{QStringLiteral("method"), QString::number(rec.method)}});
        }
        total += data.size();
        result.put(rec.name, std::move(data));
    }
    return result;
}

} // namespace pv::codecs
