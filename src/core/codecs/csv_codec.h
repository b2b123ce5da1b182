#pragma once

// Semicolon CSV as the application writes it, and a tolerant reader for the
// files users bring (separator detected from the first line, UTF-8 or
// ISO-8859-1). Nothing here fails: any text gives a table.

#include "core/codecs/cell_value.h"

#include <QByteArrayView>
#include <QString>

namespace pv::codecs {

// Byte-order mark, cells joined by ";", every row ended by `eol`.
QString encodeCsv(const std::vector<CellRow> &rows, const QString &eol = QStringLiteral("\r\n"));
TextTable parseCsv(const QString &text);
// ";", "," or "\t": the most frequent outside quotes on the first line, ties
// to the earlier one.
QChar detectCsvDelimiter(const QString &text);
// Drops a UTF-8 byte-order mark; strict UTF-8, else ISO-8859-1.
QString decodeTextBytes(QByteArrayView bytes);

} // namespace pv::codecs
