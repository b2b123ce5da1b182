#pragma once

// ZIP packages (PKWARE APPNOTE) without an archive library. The writer stores
// every entry uncompressed with UTF-8 names; the reader takes stored and
// deflated entries, inflated by our own decoder, within CodecLimits.

#include "core/codecs/codec_limits.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <vector>

namespace pv::codecs {

struct ZipEntry
{
    QString name;
    QByteArray data;
};

// Entries in central-directory order; a repeated name keeps its first place
// and takes the later bytes.
class ZipEntries
{
public:
    const std::vector<ZipEntry> &list() const { return _list; }
    std::vector<ZipEntry> &list() { return _list; }
    const QByteArray *find(const QString &name) const;
    QByteArray *find(const QString &name);
    bool contains(const QString &name) const { return find(name) != nullptr; }
    void put(const QString &name, QByteArray data);
    void remove(const QString &name);
    std::size_t size() const { return _list.size(); }

private:
    std::vector<ZipEntry> _list;
};

class ZipWriter
{
public:
    ZipWriter() = default;

    // Appends an entry. A name that could leave the extraction folder ("..",
    // a leading "/", a backslash or NUL) is refused with a FormatError.
    void add(const QString &name, QByteArray bytes);
    void addText(const QString &name, const QString &text);
    // The whole archive; may be called again after more entries.
    QByteArray build() const;

    const std::vector<ZipEntry> &entries() const { return _entries; }

private:
    std::vector<ZipEntry> _entries;
};

// CRC-32 of ISO 3309 (reflected, polynomial 0xEDB88320), as ZIP uses it.
std::uint32_t crc32(QByteArrayView bytes);

ZipEntries readZip(QByteArrayView bytes, const CodecLimits &limits = defaultCodecLimits());

// True when there are more than 4 bytes and they start with a local header.
bool looksLikeZip(QByteArrayView bytes);

} // namespace pv::codecs
