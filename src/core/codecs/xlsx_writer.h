#pragma once

// One-sheet XLSX workbooks with the application's fixed look: coloured bold
// header, thin grey borders, optional zebra rows, frozen header, auto-filter.
// Texts go in as inline strings; the package is stored uncompressed.

#include "core/codecs/cell_value.h"

#include <QByteArray>
#include <QString>

namespace pv::codecs {

enum class XlsxStyle { normal, header, muted, success, neutral };

struct XlsxCell
{
    CellValue value;
    XlsxStyle style = XlsxStyle::normal;

    XlsxCell() = default;
    XlsxCell(CellValue v, XlsxStyle s = XlsxStyle::normal) : value(std::move(v)), style(s) {}
    XlsxCell(const QString &text, XlsxStyle s = XlsxStyle::normal) : value(text), style(s) {}
    XlsxCell(const char *text, XlsxStyle s = XlsxStyle::normal) : value(QString::fromUtf8(text)), style(s) {}
    XlsxCell(int number, XlsxStyle s = XlsxStyle::normal) : value(qint64(number)), style(s) {}
    XlsxCell(qint64 number, XlsxStyle s = XlsxStyle::normal) : value(number), style(s) {}
    XlsxCell(double number, XlsxStyle s = XlsxStyle::normal) : value(number), style(s) {}
};

struct XlsxSheet
{
    QString name;
    std::vector<CellValue> headers;
    std::vector<std::vector<XlsxCell>> rows;
    // RRGGBB of the header fill.
    QString accent = QStringLiteral("10B981");
    bool zebra = false;
    bool freezeHeader = false;
    bool autoFilter = false;
};

QByteArray buildXlsx(const XlsxSheet &sheet);
// Zero-based column index to letters: 0 "A", 25 "Z", 26 "AA", 702 "AAA".
QString xlsxColumn(int index);
// Safe for XML content and attributes; drops what XML 1.0 cannot carry
// (control characters but tab, line feed, carriage return; lone surrogates;
// U+FFFE and U+FFFF).
QString xmlEscape(const QString &text);

} // namespace pv::codecs
