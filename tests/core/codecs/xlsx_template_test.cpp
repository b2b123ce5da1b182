#include "core/codecs/format_error.h"
#include "core/codecs/xlsx_template.h"
#include "core/codecs/zip_codec.h"

#include <gtest/gtest.h>

using namespace pv::codecs;

namespace xlsx_template_test {

QByteArray templateWith(const QString &sheetData, bool calcChain = true, const QString &calcPr = QStringLiteral("<calcPr calcId=\"191029\"/>"))
{
    ZipWriter w;
    w.addText(QStringLiteral("xl/workbook.xml"), QStringLiteral("<workbook><sheets><sheet name=\"L\" sheetId=\"1\" r:id=\"rId1\"/></sheets>") + calcPr + QStringLiteral("</workbook>"));
    w.addText(QStringLiteral("[Content_Types].xml"),
              QStringLiteral("<Types><Override PartName=\"/xl/calcChain.xml\" ContentType=\"x\"/><Override PartName=\"/xl/workbook.xml\" ContentType=\"y\"/></Types>"));
    w.addText(QStringLiteral("xl/_rels/workbook.xml.rels"),
              QStringLiteral("<Relationships><Relationship Id=\"rId9\" Target=\"calcChain.xml\"/><Relationship Id=\"rId1\" Target=\"worksheets/sheet1.xml\"/></Relationships>"));
    w.addText(QStringLiteral("xl/worksheets/sheet1.xml"), QStringLiteral("<worksheet>") + sheetData + QStringLiteral("</worksheet>"));
    if (calcChain)
        w.addText(QStringLiteral("xl/calcChain.xml"), QStringLiteral("<calcChain/>"));
    return w.build();
}

QString sheetOf(const QByteArray &workbook)
{
    return QString::fromUtf8(*readZip(workbook).find(QStringLiteral("xl/worksheets/sheet1.xml")));
}

} // namespace xlsx_template_test

using namespace xlsx_template_test;

TEST(XlsxTemplate, WritesValuesByTheNumericTextRule)
{
    const QString base = QStringLiteral("<sheetData><row r=\"1\"><c r=\"A1\" s=\"4\" t=\"s\"><v>0</v></c></row></sheetData>");
    const struct
    {
        CellValue value;
        QString cell;
    } rows[] = {
        {std::monostate{}, QStringLiteral("<c r=\"A1\" s=\"4\"/>")},
        {QString(), QStringLiteral("<c r=\"A1\" s=\"4\"/>")},
        {QStringLiteral("0123"), QStringLiteral("<c r=\"A1\" s=\"4\" t=\"inlineStr\"><is><t xml:space=\"preserve\">0123</t></is></c>")},
        {QStringLiteral("00"), QStringLiteral("<c r=\"A1\" s=\"4\" t=\"inlineStr\"><is><t xml:space=\"preserve\">00</t></is></c>")},
        {QStringLiteral("0"), QStringLiteral("<c r=\"A1\" s=\"4\"><v>0</v></c>")},
        {QStringLiteral("0.5"), QStringLiteral("<c r=\"A1\" s=\"4\"><v>0.5</v></c>")},
        {QStringLiteral("+12"), QStringLiteral("<c r=\"A1\" s=\"4\"><v>12</v></c>")},
        {QStringLiteral("1e5"), QStringLiteral("<c r=\"A1\" s=\"4\"><v>100000</v></c>")},
        {QStringLiteral("-7.50"), QStringLiteral("<c r=\"A1\" s=\"4\"><v>-7.5</v></c>")},
        {QStringLiteral("0470 12 34 56"), QStringLiteral("<c r=\"A1\" s=\"4\" t=\"inlineStr\"><is><t xml:space=\"preserve\">0470 12 34 56</t></is></c>")},
        {QStringLiteral("1234567890123456789012345"), QStringLiteral("<c r=\"A1\" s=\"4\" t=\"inlineStr\"><is><t xml:space=\"preserve\">1234567890123456789012345</t></is></c>")},
        {QStringLiteral("1234567890123456789012345.0"), QStringLiteral("<c r=\"A1\" s=\"4\"><v>1.2345678901234568e+24</v></c>")},
        {QStringLiteral("BE0123456789"), QStringLiteral("<c r=\"A1\" s=\"4\" t=\"inlineStr\"><is><t xml:space=\"preserve\">BE0123456789</t></is></c>")},
        {QStringLiteral("a & <b>"), QStringLiteral("<c r=\"A1\" s=\"4\" t=\"inlineStr\"><is><t xml:space=\"preserve\">a &amp; &lt;b&gt;</t></is></c>")},
        {1234.0, QStringLiteral("<c r=\"A1\" s=\"4\"><v>1234</v></c>")},
        {1e21, QStringLiteral("<c r=\"A1\" s=\"4\"><v>1e+21</v></c>")},
        {qint64(2026), QStringLiteral("<c r=\"A1\" s=\"4\"><v>2026</v></c>")},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.cell.toStdString());
        const QString sheet = sheetOf(fillXlsxTemplate(templateWith(base), {{QStringLiteral("A1"), row.value}}));
        EXPECT_EQ(sheet, QStringLiteral("<worksheet><sheetData><row r=\"1\">") + row.cell + QStringLiteral("</row></sheetData></worksheet>"));
    }
}

TEST(XlsxTemplate, PlacesRowsAndCellsInOrder)
{
    const struct
    {
        const char *what;
        QString sheet;
        std::vector<CellWrite> writes;
        QString expected;
    } rows[] = {
        {"row after the last", QStringLiteral("<sheetData><row r=\"25\"/></sheetData>"), {{QStringLiteral("B30"), QStringLiteral("x")}},
         QStringLiteral("<sheetData><row r=\"25\"/><row r=\"30\"><c r=\"B30\" t=\"inlineStr\"><is><t xml:space=\"preserve\">x</t></is></c></row></sheetData>")},
        {"row between two", QStringLiteral("<sheetData><row r=\"10\"></row><row r=\"14\"></row></sheetData>"), {{QStringLiteral("A12"), qint64(1)}},
         QStringLiteral("<sheetData><row r=\"10\"></row><row r=\"12\"><c r=\"A12\"><v>1</v></c></row><row r=\"14\"></row></sheetData>")},
        {"cell between two, self-closing row opened", QStringLiteral("<sheetData><row r=\"3\" spans=\"1:4\"><c r=\"A3\"/><c r=\"D3\" s=\"2\"/></row><row r=\"4\" ht=\"20\"/></sheetData>"),
         {{QStringLiteral("C3"), qint64(5)}, {QStringLiteral("B4"), qint64(6)}},
         QStringLiteral("<sheetData><row r=\"3\" spans=\"1:4\"><c r=\"A3\"/><c r=\"C3\"><v>5</v></c><c r=\"D3\" s=\"2\"/></row><row r=\"4\" ht=\"20\"><c r=\"B4\"><v>6</v></c></row></sheetData>")},
        {"the last of two writes wins", QStringLiteral("<sheetData><row r=\"1\"><c r=\"A1\" s=\"1\"><f>B1</f><v>3</v></c></row></sheetData>"),
         {{QStringLiteral("A1"), qint64(1)}, {QStringLiteral("A1"), qint64(2)}},
         QStringLiteral("<sheetData><row r=\"1\"><c r=\"A1\" s=\"1\"><v>2</v></c></row></sheetData>")},
        {"anchor of a shared formula overwritten",
         QStringLiteral("<sheetData><row r=\"20\"><c r=\"E20\"><f t=\"shared\" ref=\"E20:E22\" si=\"0\">SUM(A20:$D20)&amp;&quot;A1&quot;&amp;$B$2</f><v>1</v></c></row>"
                        "<row r=\"21\"><c r=\"E21\"><f t=\"shared\" si=\"0\"/><v>2</v></c><c r=\"F21\"><f t=\"shared\" si=\"1\"/></c></row>"
                        "<row r=\"22\"><c r=\"E22\" s=\"3\"> <f t=\"shared\" si=\"0\" /><v>3</v></c></row></sheetData>"),
         {{QStringLiteral("E20"), qint64(0)}},
         QStringLiteral("<sheetData><row r=\"20\"><c r=\"E20\"><v>0</v></c></row>"
                        "<row r=\"21\"><c r=\"E21\"><f>SUM(A21:$D21)&amp;&quot;A1&quot;&amp;$B$2</f><v>2</v></c><c r=\"F21\"><f t=\"shared\" si=\"1\"/></c></row>"
                        "<row r=\"22\"><c r=\"E22\" s=\"3\"> <f>SUM(A22:$D22)&amp;&quot;A1&quot;&amp;$B$2</f><v>3</v></c></row></sheetData>")},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(sheetOf(fillXlsxTemplate(templateWith(row.sheet), row.writes)),
                  QStringLiteral("<worksheet>") + row.expected + QStringLiteral("</worksheet>"));
    }
    EXPECT_EQ(shiftFormula(QStringLiteral("LOG10(A1)+B$2+$C3+SHEET1+AAAA1"), 2, 1), QStringLiteral("LOG10(B3)+C$2+$C5+SHEET1+AAAA1"));
}

TEST(XlsxTemplate, AsksForRecalculationAndDropsTheCalculationChain)
{
    const QString sheet = QStringLiteral("<sheetData><row r=\"1\"/></sheetData>");
    const struct
    {
        const char *what;
        QString calcPr;
        QString workbookEnd;
    } rows[] = {
        {"existing calcPr", QStringLiteral("<calcPr calcId=\"191029\"/>"), QStringLiteral("<calcPr calcId=\"191029\" fullCalcOnLoad=\"1\"/></workbook>")},
        {"already full", QStringLiteral("<calcPr fullCalcOnLoad=\"1\"/>"), QStringLiteral("<calcPr fullCalcOnLoad=\"1\"/></workbook>")},
        {"none", QString(), QStringLiteral("</sheets><calcPr fullCalcOnLoad=\"1\"/></workbook>")},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        const ZipEntries out = readZip(fillXlsxTemplate(templateWith(sheet, true, row.calcPr), {{QStringLiteral("A1"), qint64(1)}}));
        EXPECT_EQ(out.list().front().name, QStringLiteral("[Content_Types].xml"));
        EXPECT_FALSE(out.contains(QStringLiteral("xl/calcChain.xml")));
        EXPECT_FALSE(out.find(QStringLiteral("[Content_Types].xml"))->contains("calcChain"));
        EXPECT_FALSE(out.find(QStringLiteral("xl/_rels/workbook.xml.rels"))->contains("calcChain"));
        EXPECT_TRUE(out.find(QStringLiteral("xl/_rels/workbook.xml.rels"))->contains("rId1"));
        EXPECT_TRUE(QString::fromUtf8(*out.find(QStringLiteral("xl/workbook.xml"))).endsWith(row.workbookEnd));
    }
}

TEST(XlsxTemplate, Refusals)
{
    const auto errorOf = [](const QByteArray &tpl) {
        try {
            fillXlsxTemplate(tpl, {{QStringLiteral("A5"), qint64(1)}});
        } catch (const FormatError &e) {
            return e.message();
        }
        return QStringLiteral("<filled>");
    };
    ZipWriter noSheet;
    noSheet.addText(QStringLiteral("xl/workbook.xml"), QStringLiteral("<workbook/>"));
    EXPECT_EQ(errorOf(noSheet.build()), QStringLiteral("Feuille introuvable dans le modèle"));
    EXPECT_EQ(errorOf(templateWith(QStringLiteral("<sheetData/>"))), QStringLiteral("Modèle sans données"));
    EXPECT_EQ(errorOf(QByteArray("not a zip")), QStringLiteral("Archive ZIP invalide"));
}
