#include "core/codecs/codec_test_support.h"
#include "core/codecs/xlsx_reader.h"
#include "core/codecs/xlsx_writer.h"
#include "core/codecs/zip_codec.h"

#include <gtest/gtest.h>

using namespace pv::codecs;

namespace xlsx_writer_test {

XlsxSheet partiesSheet()
{
    XlsxSheet sheet;
    sheet.name = QStringLiteral("Clients: actifs/2026");
    sheet.headers = {QStringLiteral("Code"), QStringLiteral("Nom"), QString(), QStringLiteral("Solde"),
                     QStringLiteral("Statut")};
    sheet.zebra = true;
    sheet.freezeHeader = true;
    sheet.autoFilter = true;
    sheet.accent = QStringLiteral("f59e0b");
    sheet.rows = {
        {XlsxCell(QStringLiteral("C001"), XlsxStyle::muted), XlsxCell(QStringLiteral("Dupont & <Fils>")),
         XlsxCell(QStringLiteral("0470")), XlsxCell(1234.5), XlsxCell(QStringLiteral("Actif"), XlsxStyle::success)},
        {XlsxCell(QStringLiteral("C002"), XlsxStyle::muted), XlsxCell(QStringLiteral("ligne\tavec\x0c saut\x0b")),
         XlsxCell(), XlsxCell(qint64(-7)), XlsxCell(QStringLiteral("Archivé"), XlsxStyle::neutral)},
        {XlsxCell(QStringLiteral("C003")), XlsxCell(QString(100, QLatin1Char('x')) + QChar(0xD800) + QChar(0xFFFE))},
    };
    return sheet;
}

} // namespace xlsx_writer_test

using namespace xlsx_writer_test;

TEST(XlsxWriter, ColumnLettersAndEscaping)
{
    const struct
    {
        int index;
        const char *letters;
    } columns[] = {{0, "A"}, {25, "Z"}, {26, "AA"}, {701, "ZZ"}, {702, "AAA"}, {16383, "XFD"}};
    for (const auto &c : columns) {
        SCOPED_TRACE(c.letters);
        EXPECT_EQ(xlsxColumn(c.index), QLatin1String(c.letters));
    }
    const struct
    {
        QString in;
        QString out;
    } texts[] = {
        {QStringLiteral("a&b<c>\"d'"), QStringLiteral("a&amp;b&lt;c&gt;&quot;d'")},
        {QStringLiteral("t\tl\nr\r"), QStringLiteral("t\tl\nr\r")},
        {QStringLiteral("f\x0c" "v\x0b" "n") + QChar(0) + QChar(0x1F), QStringLiteral("fvn")},
        {QStringLiteral("a") + QChar(0xDC00) + QChar(0xFFFF) + QStringLiteral("b"), QStringLiteral("ab")},
        {QStringLiteral("😀"), QStringLiteral("😀")},
    };
    for (const auto &t : texts) {
        SCOPED_TRACE(t.in.toStdString());
        EXPECT_EQ(xmlEscape(t.in), t.out);
    }
}

TEST(XlsxWriter, PackageHasTheEightPartsInOrderAndEachIsWellFormed)
{
    const ZipEntries zip = readZip(buildXlsx(partiesSheet()));
    const QStringList expected = {QStringLiteral("[Content_Types].xml"), QStringLiteral("_rels/.rels"),
                                  QStringLiteral("docProps/core.xml"), QStringLiteral("docProps/app.xml"),
                                  QStringLiteral("xl/workbook.xml"), QStringLiteral("xl/_rels/workbook.xml.rels"),
                                  QStringLiteral("xl/styles.xml"), QStringLiteral("xl/worksheets/sheet1.xml")};
    ASSERT_EQ(zip.size(), std::size_t(expected.size()));
    for (std::size_t i = 0; i < zip.size(); ++i) {
        const auto &entry = zip.list()[i];
        SCOPED_TRACE(entry.name.toStdString());
        EXPECT_EQ(entry.name, expected[qsizetype(i)]);
        EXPECT_TRUE(entry.data.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"));
        EXPECT_FALSE(entry.data.contains('\n'));
        const QString path = test::tempPath(QStringLiteral("part%1.xml").arg(i));
        test::writeFile(path, entry.data);
        const auto lint = test::runTool(QStringLiteral("xmllint"), {QStringLiteral("--noout"), path});
        EXPECT_EQ(lint.exitCode, 0) << lint.err.toStdString();
    }
    const QString sheet = QString::fromUtf8(*zip.find(QStringLiteral("xl/worksheets/sheet1.xml")));
    // Widths: "C001" keeps 8, 100 characters cap at 60, dropped characters do not count... the
    // width follows the text before escaping.
    EXPECT_TRUE(sheet.contains(QStringLiteral("<col min=\"1\" max=\"1\" width=\"8\" customWidth=\"1\"/>")));
    EXPECT_TRUE(sheet.contains(QStringLiteral("<col min=\"2\" max=\"2\" width=\"60\" customWidth=\"1\"/>")));
    EXPECT_TRUE(sheet.contains(QStringLiteral("<c r=\"C2\" s=\"3\" t=\"inlineStr\"><is><t xml:space=\"preserve\">0470</t></is></c>")));
    EXPECT_TRUE(sheet.contains(QStringLiteral("<c r=\"D2\" s=\"3\"><v>1234.5</v></c>")));
    EXPECT_TRUE(sheet.contains(QStringLiteral("<c r=\"C3\" s=\"2\"/>")));
    EXPECT_TRUE(sheet.contains(QStringLiteral("<c r=\"C1\" s=\"1\"/>")));
    EXPECT_TRUE(sheet.contains(QStringLiteral("<autoFilter ref=\"A1:E1\"/>")));
    EXPECT_TRUE(sheet.contains(QStringLiteral(">ligne\tavec saut</t>")));
    const QString workbook = QString::fromUtf8(*zip.find(QStringLiteral("xl/workbook.xml")));
    EXPECT_TRUE(workbook.contains(QStringLiteral("name=\"Clients  actifs 2026\"")));
    EXPECT_TRUE(zip.find(QStringLiteral("xl/styles.xml"))->contains("<fgColor rgb=\"FFF59E0B\"/>"));

    // No columns at all: no filter, empty cols.
    XlsxSheet empty;
    empty.autoFilter = true;
    const QString emptySheet = QString::fromUtf8(*readZip(buildXlsx(empty)).find(QStringLiteral("xl/worksheets/sheet1.xml")));
    EXPECT_TRUE(emptySheet.contains(QStringLiteral("<cols></cols>")));
    EXPECT_FALSE(emptySheet.contains(QStringLiteral("autoFilter")));
}

TEST(XlsxWriter, OpenpyxlReadsPaneFilterCreatorAndCellTypes)
{
    const QString path = test::tempPath(QStringLiteral("parties.xlsx"));
    test::writeFile(path, buildXlsx(partiesSheet()));
    const auto run = test::runTool(test::python(), {QStringLiteral("-c"), QStringLiteral(
        "import sys, openpyxl\n"
        "wb = openpyxl.load_workbook(sys.argv[1])\n"
        "ws = wb.active\n"
        "out = [ws.title, str(ws.freeze_panes), str(ws.auto_filter.ref), wb.properties.creator]\n"
        "for row in ws.iter_rows(min_row=1, max_row=3):\n"
        "    out.append('|'.join(c.data_type + ':' + repr(c.value) for c in row))\n"
        "out.append(str(ws['A2'].font.color.rgb) + ' ' + str(ws['A2'].fill.fgColor.rgb) + ' ' + str(ws['A3'].fill.fill_type))\n"
        "out.append(str(ws['A1'].font.b) + ' ' + str(ws.column_dimensions['B'].width))\n"
        "sys.stdout.write('\\n'.join(out))\n"), path});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QStringList lines = QString::fromUtf8(run.out).split(QLatin1Char('\n'));
    const QStringList expected = {
        QStringLiteral("Clients  actifs 2026"),
        QStringLiteral("A2"),
        QStringLiteral("A1:E1"),
        QStringLiteral("Pelvaro"),
        QStringLiteral("s:'Code'|s:'Nom'|n:None|s:'Solde'|s:'Statut'"),
        QStringLiteral("s:'C001'|s:'Dupont & <Fils>'|s:'0470'|n:1234.5|s:'Actif'"),
        QStringLiteral("s:'C002'|s:'ligne\\tavec saut'|n:None|n:-7|s:'Archivé'"),
        QStringLiteral("FF9CA3AF FFF9FAFB None"),
        QStringLiteral("True 60.0"),
    };
    ASSERT_EQ(lines.size(), expected.size()) << run.out.toStdString();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(lines[i], expected[i]);
    }
}

TEST(XlsxWriter, ZebraStripesEvenDataRowsOnly)
{
    for (const bool zebra : {true, false}) {
        SCOPED_TRACE(zebra);
        XlsxSheet sheet;
        sheet.zebra = zebra;
        sheet.headers = {QStringLiteral("h")};
        for (int i = 0; i < 4; ++i)
            sheet.rows.push_back({XlsxCell(QStringLiteral("v"))});
        const QString xml = QString::fromUtf8(*readZip(buildXlsx(sheet)).find(QStringLiteral("xl/worksheets/sheet1.xml")));
        for (int r = 2; r <= 5; ++r) {
            const int s = zebra && r % 2 == 0 ? 3 : 2;
            EXPECT_TRUE(xml.contains(QStringLiteral("<c r=\"A%1\" s=\"%2\"").arg(r).arg(s))) << r;
        }
    }
}
