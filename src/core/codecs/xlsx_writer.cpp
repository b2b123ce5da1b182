#include "core/codecs/xlsx_writer.h"

#include "core/codecs/number_text.h"
#include "core/codecs/zip_codec.h"

#include <algorithm>

namespace pv::codecs {

namespace xlsx_writer {

const QString kDecl = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>");

bool isNumber(const CellValue &v)
{
    return v.index() == 2 || v.index() == 3;
}

bool isEmpty(const CellValue &v)
{
    return v.index() == 0 || (v.index() == 1 && std::get<QString>(v).isEmpty());
}

int styleIndex(XlsxStyle style, bool striped)
{
    int base = 2;
    switch (style) {
    case XlsxStyle::header: return 1;
    case XlsxStyle::normal: base = 2; break;
    case XlsxStyle::muted: base = 4; break;
    case XlsxStyle::success: base = 6; break;
    case XlsxStyle::neutral: base = 8; break;
    }
    return striped ? base + 1 : base;
}

void cell(QString &out, const QString &ref, int s, const CellValue &value)
{
    out += QLatin1String("<c r=\"") + ref + QLatin1String("\" s=\"") + QString::number(s) + QLatin1Char('"');
    if (isEmpty(value)) {
        out += QLatin1String("/>");
    } else if (isNumber(value)) {
        out += QLatin1String("><v>") + cellText(value) + QLatin1String("</v></c>");
    } else {
        out += QLatin1String(" t=\"inlineStr\"><is><t xml:space=\"preserve\">") + xmlEscape(cellText(value)) +
               QLatin1String("</t></is></c>");
    }
}

QString sheetName(const QString &raw)
{
    QString name = raw;
    for (QChar &c : name)
        if (QStringLiteral("\\/?*[]:").contains(c))
            c = QLatin1Char(' ');
    if (name.size() > 31)
        name.truncate(31);
    return xmlEscape(name);
}

QString worksheet(const XlsxSheet &sheet)
{
    std::size_t columns = sheet.headers.size();
    for (const auto &row : sheet.rows)
        columns = std::max(columns, row.size());
    std::vector<int> widths(columns, 8);
    auto widen = [&](std::size_t col, const CellValue &v) {
        const auto len = cellText(v).size();
        widths[col] = std::max(widths[col], int(std::min<qsizetype>(len + 2, 60)));
    };
    for (std::size_t c = 0; c < sheet.headers.size(); ++c)
        widen(c, sheet.headers[c]);
    for (const auto &row : sheet.rows)
        for (std::size_t c = 0; c < row.size(); ++c)
            widen(c, row[c].value);

    QString out = kDecl;
    out += QLatin1String("<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                         "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">");
    out += QLatin1String("<sheetViews><sheetView workbookViewId=\"0\"");
    if (sheet.freezeHeader)
        out += QLatin1String("><pane ySplit=\"1\" topLeftCell=\"A2\" activePane=\"bottomLeft\" state=\"frozen\"/></sheetView>");
    else
        out += QLatin1String("/>");
    out += QLatin1String("</sheetViews><sheetFormatPr defaultRowHeight=\"15\"/><cols>");
    for (std::size_t c = 0; c < columns; ++c) {
        const QString k = QString::number(c + 1);
        out += QLatin1String("<col min=\"") + k + QLatin1String("\" max=\"") + k + QLatin1String("\" width=\"") +
               QString::number(widths[c]) + QLatin1String("\" customWidth=\"1\"/>");
    }
    out += QLatin1String("</cols><sheetData><row r=\"1\" ht=\"25\" customHeight=\"1\">");
    for (std::size_t c = 0; c < sheet.headers.size(); ++c)
        cell(out, xlsxColumn(int(c)) + QLatin1Char('1'), 1, sheet.headers[c]);
    out += QLatin1String("</row>");
    for (std::size_t i = 0; i < sheet.rows.size(); ++i) {
        const QString r = QString::number(i + 2);
        const bool striped = sheet.zebra && i % 2 == 0;
        out += QLatin1String("<row r=\"") + r + QLatin1String("\">");
        const auto &row = sheet.rows[i];
        for (std::size_t c = 0; c < row.size(); ++c)
            cell(out, xlsxColumn(int(c)) + r, styleIndex(row[c].style, striped), row[c].value);
        out += QLatin1String("</row>");
    }
    out += QLatin1String("</sheetData>");
    if (sheet.autoFilter && columns > 0)
        out += QLatin1String("<autoFilter ref=\"A1:") + xlsxColumn(int(columns) - 1) + QLatin1String("1\"/>");
    out += QLatin1String("</worksheet>");
    return out;
}

QString styles(const QString &accent)
{
    QString out = kDecl;
    out += QLatin1String("<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">");
    out += QLatin1String("<fonts count=\"5\">");
    auto font = [&](bool bold, const char *colour) {
        out += QLatin1String("<font>");
        if (bold)
            out += QLatin1String("<b/>");
        out += QLatin1String("<sz val=\"11\"/>");
        if (colour)
            out += QLatin1String("<color rgb=\"") + QLatin1String(colour) + QLatin1String("\"/>");
        out += QLatin1String("<name val=\"Calibri\"/></font>");
    };
    font(false, nullptr);
    font(true, "FFFFFFFF");
    font(false, "FF9CA3AF");
    font(false, "FF059669");
    font(false, "FF6B7280");
    out += QLatin1String("</fonts><fills count=\"4\"><fill><patternFill patternType=\"none\"/></fill>"
                         "<fill><patternFill patternType=\"gray125\"/></fill>"
                         "<fill><patternFill patternType=\"solid\"><fgColor rgb=\"FF");
    out += xmlEscape(accent.toUpper());
    out += QLatin1String("\"/><bgColor indexed=\"64\"/></patternFill></fill>"
                         "<fill><patternFill patternType=\"solid\"><fgColor rgb=\"FFF9FAFB\"/><bgColor indexed=\"64\"/></patternFill></fill>"
                         "</fills><borders count=\"2\"><border><left/><right/><top/><bottom/><diagonal/></border>"
                         "<border><left style=\"thin\"><color rgb=\"FFE5E7EB\"/></left><right style=\"thin\"><color rgb=\"FFE5E7EB\"/></right>"
                         "<top style=\"thin\"><color rgb=\"FFE5E7EB\"/></top><bottom style=\"thin\"><color rgb=\"FFE5E7EB\"/></bottom><diagonal/></border>"
                         "</borders><cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/></cellStyleXfs>"
                         "<cellXfs count=\"10\">"
                         "<xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/>"
                         "<xf numFmtId=\"0\" fontId=\"1\" fillId=\"2\" borderId=\"1\" xfId=\"0\" applyFont=\"1\" applyFill=\"1\" applyBorder=\"1\" applyAlignment=\"1\"><alignment horizontal=\"center\" vertical=\"center\"/></xf>");
    struct Xf { int font; int fill; };
    const Xf xfs[] = {{0, 0}, {0, 3}, {2, 0}, {2, 3}, {3, 0}, {3, 3}, {4, 0}, {4, 3}};
    for (const auto &xf : xfs) {
        out += QLatin1String("<xf numFmtId=\"0\" fontId=\"") + QString::number(xf.font) + QLatin1String("\" fillId=\"") +
               QString::number(xf.fill) + QLatin1String("\" borderId=\"1\" xfId=\"0\"");
        if (xf.font != 0)
            out += QLatin1String(" applyFont=\"1\"");
        if (xf.fill != 0)
            out += QLatin1String(" applyFill=\"1\"");
        out += QLatin1String(" applyBorder=\"1\"/>");
    }
    out += QLatin1String("</cellXfs><cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/></cellStyles></styleSheet>");
    return out;
}

} // namespace xlsx_writer

QString xlsxColumn(int index)
{
    QString letters;
    int n = index + 1;
    while (n > 0) {
        const int rem = (n - 1) % 26;
        letters.prepend(QChar(u'A' + rem));
        n = (n - 1) / 26;
    }
    return letters;
}

QString xmlEscape(const QString &text)
{
    QString out;
    out.reserve(text.size());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = text[i].unicode();
        switch (c) {
        case u'&': out += QLatin1String("&amp;"); continue;
        case u'<': out += QLatin1String("&lt;"); continue;
        case u'>': out += QLatin1String("&gt;"); continue;
        case u'"': out += QLatin1String("&quot;"); continue;
        default: break;
        }
        if (c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r')
            continue;
        if (c == 0xFFFE || c == 0xFFFF)
            continue;
        if (QChar::isHighSurrogate(c)) {
            if (i + 1 < n && QChar::isLowSurrogate(text[i + 1].unicode())) {
                out += text[i];
                out += text[++i];
            }
            continue;
        }
        if (QChar::isLowSurrogate(c))
            continue;
        out += QChar(c);
    }
    return out;
}

QByteArray buildXlsx(const XlsxSheet &sheet)
{
    using namespace xlsx_writer;
    const QString rel = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships/");
    ZipWriter zip;
    zip.addText(QStringLiteral("[Content_Types].xml"),
                kDecl + QLatin1String("<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
                "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
                "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
                "<Override PartName=\"/xl/workbook.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
                "<Override PartName=\"/xl/worksheets/sheet1.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>"
                "<Override PartName=\"/xl/styles.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/>"
                "<Override PartName=\"/docProps/core.xml\" ContentType=\"application/vnd.openxmlformats-package.core-properties+xml\"/>"
                "<Override PartName=\"/docProps/app.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.extended-properties+xml\"/>"
                "</Types>"));
    zip.addText(QStringLiteral("_rels/.rels"),
                kDecl + QLatin1String("<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">") +
                QLatin1String("<Relationship Id=\"rId1\" Type=\"") + rel + QLatin1String("officeDocument\" Target=\"xl/workbook.xml\"/>") +
                QLatin1String("<Relationship Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties\" Target=\"docProps/core.xml\"/>") +
                QLatin1String("<Relationship Id=\"rId3\" Type=\"") + rel + QLatin1String("extended-properties\" Target=\"docProps/app.xml\"/>") +
                QLatin1String("</Relationships>"));
    zip.addText(QStringLiteral("docProps/core.xml"),
                kDecl + QLatin1String("<cp:coreProperties xmlns:cp=\"http://schemas.openxmlformats.org/package/2006/metadata/core-properties\" "
                "xmlns:dc=\"http://purl.org/dc/elements/1.1/\" xmlns:dcterms=\"http://purl.org/dc/terms/\" "
                "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"><dc:creator>Pelvaro</dc:creator></cp:coreProperties>"));
    zip.addText(QStringLiteral("docProps/app.xml"),
                kDecl + QLatin1String("<Properties xmlns=\"http://schemas.openxmlformats.org/officeDocument/2006/extended-properties\">"
                "<Application>Pelvaro</Application></Properties>"));
    zip.addText(QStringLiteral("xl/workbook.xml"),
                kDecl + QLatin1String("<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets><sheet name=\"") +
                sheetName(sheet.name) + QLatin1String("\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"));
    zip.addText(QStringLiteral("xl/_rels/workbook.xml.rels"),
                kDecl + QLatin1String("<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">") +
                QLatin1String("<Relationship Id=\"rId1\" Type=\"") + rel + QLatin1String("worksheet\" Target=\"worksheets/sheet1.xml\"/>") +
                QLatin1String("<Relationship Id=\"rId2\" Type=\"") + rel + QLatin1String("styles\" Target=\"styles.xml\"/>") +
                QLatin1String("</Relationships>"));
    zip.addText(QStringLiteral("xl/styles.xml"), styles(sheet.accent));
    zip.addText(QStringLiteral("xl/worksheets/sheet1.xml"), worksheet(sheet));
    return zip.build();
}

} // namespace pv::codecs
