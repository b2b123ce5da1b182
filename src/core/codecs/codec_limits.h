#pragma once

// Bounds of the archive and spreadsheet readers. Files come from the user's
// disk or from elsewhere: every reader checks these before it allocates, so a
// damaged or hostile file fails with a format error instead of filling memory.

#include <cstdint>

namespace pv::codecs {

struct CodecLimits
{
    // Whole input handed to a reader.
    std::int64_t maxInputBytes = 64ll * 1024 * 1024;
    // Central-directory records of one archive.
    std::int64_t maxEntries = 10000;
    // Bytes one entry may inflate to, and all entries together.
    std::int64_t maxEntryBytes = 64ll * 1024 * 1024;
    std::int64_t maxTotalBytes = 128ll * 1024 * 1024;
    // Zero-based column index of a sheet cell: XFD is the last column.
    int maxColumn = 16383;
    // Cells of the table a sheet is read into (gaps filled with "" included).
    std::int64_t maxCells = 4'000'000;
};

// The bounds every caller uses unless a test narrows them.
inline const CodecLimits &defaultCodecLimits()
{
    static const CodecLimits limits;
    return limits;
}

} // namespace pv::codecs
