#pragma once

// The application's own DEFLATE decoder (RFC 1951), for the deflated entries of
// the archives it reads. No zlib or gzip wrapper.

#include "core/codecs/codec_limits.h"

#include <QByteArray>
#include <QByteArrayView>

namespace pv::codecs {

// Decodes a raw DEFLATE stream; bytes after the final block are ignored.
// Raises FormatError on a damaged stream and when the output would pass
// `maxOutputBytes`.
QByteArray inflate(QByteArrayView bytes, std::int64_t maxOutputBytes = defaultCodecLimits().maxEntryBytes);

} // namespace pv::codecs
