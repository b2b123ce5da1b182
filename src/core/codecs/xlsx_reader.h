#pragma once

// Reading spreadsheets for import: the first worksheet of an XLSX package as a
// table of texts, or a CSV file. A linear scan of the XML, no styles, number
// formats or formulas; bounded by CodecLimits.

#include "core/codecs/cell_value.h"
#include "core/codecs/codec_limits.h"

#include <QByteArrayView>
#include <QString>

namespace pv::codecs {

// XLSX when the bytes are a ZIP package, a refusal for legacy .xls files,
// CSV otherwise.
TextTable parseSpreadsheet(const QString &fileName, QByteArrayView bytes,
                           const CodecLimits &limits = defaultCodecLimits());
TextTable parseXlsx(QByteArrayView bytes, const CodecLimits &limits = defaultCodecLimits());

// The five XML entities and numeric character references, in one pass; a
// reference to NUL, a surrogate or past U+10FFFF reads as U+FFFD.
QString xmlUnescape(QStringView text);
// The unescaped contents of every `t` element of a fragment, joined.
QString xmlTexts(QStringView fragment);

} // namespace pv::codecs
