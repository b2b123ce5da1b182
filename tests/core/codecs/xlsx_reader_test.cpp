#include "core/codecs/codec_test_support.h"
#include "core/codecs/format_error.h"
#include "core/codecs/xlsx_reader.h"
#include "core/codecs/xlsx_writer.h"
#include "core/codecs/zip_codec.h"

#include <gtest/gtest.h>

using namespace pv::codecs;

namespace xlsx_reader_test {

// A package with the given worksheet XML (and optional parts), stored.
QByteArray workbook(const QString &sheetXml, const QString &sharedStrings = {},
                    const QString &sheetPath = QStringLiteral("xl/worksheets/sheet1.xml"),
                    const QString &workbookXml = {}, const QString &relsXml = {})
{
    ZipWriter w;
    w.addText(QStringLiteral("[Content_Types].xml"), QStringLiteral("<Types/>"));
    if (!workbookXml.isEmpty())
        w.addText(QStringLiteral("xl/workbook.xml"), workbookXml);
    if (!relsXml.isEmpty())
        w.addText(QStringLiteral("xl/_rels/workbook.xml.rels"), relsXml);
    if (!sharedStrings.isEmpty())
        w.addText(QStringLiteral("xl/sharedStrings.xml"), sharedStrings);
    w.addText(sheetPath, QStringLiteral("<worksheet><sheetData>") + sheetXml + QStringLiteral("</sheetData></worksheet>"));
    return w.build();
}

QString errorOf(const std::function<void()> &fn)
{
    try {
        fn();
    } catch (const FormatError &e) {
        return e.message();
    }
    return QStringLiteral("<read>");
}

} // namespace xlsx_reader_test

using namespace xlsx_reader_test;

TEST(XlsxReader, ReadsCellsByTypeAndPosition)
{
    const QString sst = QStringLiteral(
        "<sst><si><t>Nom</t></si><si><r><rPr><b/></rPr><t>Gras</t></r><r><t xml:space=\"preserve\"> et simple</t></r></si>"
        "<si/><si>\n<t>multi\nligne</t>\n</si></sst>");
    const struct
    {
        const char *what;
        QString rows;
        TextTable table;
    } rows[] = {
        {"shared strings, rich runs joined", QStringLiteral("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"s\"><v>1</v></c><c r=\"C1\" t=\"s\"><v>2</v></c></row>"),
         {{"Nom", "Gras et simple", "multi\nligne"}}},
        {"shared index outside or missing", QStringLiteral("<row><c t=\"s\"><v>9</v></c><c t=\"s\"><v>-1</v></c><c t=\"s\"/><c t=\"s\"><v>x</v></c><c><v>1</v></c></row>"),
         {{"", "", "", "", "1"}}},
        {"skipped columns", QStringLiteral("<row r=\"1\"><c r=\"A1\"><v>1</v></c><c r=\"C1\"><v>3</v></c></row>"), {{"1", "", "3"}}},
        {"cells without references follow on", QStringLiteral("<row><c r=\"B1\"><v>b</v></c><c><v>c</v></c><c><v>d</v></c></row>"), {{"", "b", "c", "d"}}},
        {"rows are consecutive, blank rows dropped",
         QStringLiteral("<row r=\"1\"><c><v>1</v></c></row><row r=\"2\"><c t=\"inlineStr\"><is><t> </t></is></c></row><row r=\"5\"/><row r=\"6\"><c><v>6</v></c></row>"),
         {{"1"}, {"6"}}},
        {"numbers", QStringLiteral("<row><c><v>42.0</v></c><c><v>4.2E1</v></c><c><v>0.1</v></c><c><v>1E3</v></c><c><v>4.35E-2</v></c><c t=\"n\"><v>32475123456</v></c><c><v>1e15</v></c><c><v>-0</v></c></row>"),
         {{"42", "42", "0.1", "1000", "4.35E-2", "32475123456", "1e15", "0"}}},
        {"booleans, errors, formula strings", QStringLiteral("<row><c t=\"b\"><v>1</v></c><c t=\"b\"><v>true</v></c><c t=\"e\"><v>#N/A</v></c><c t=\"str\"><f>A1</f><v>a &amp; b</v></c><c t=\"str\"/></row>"),
         {{"1", "0", "#N/A", "a & b", ""}}},
        {"inline strings and references", QStringLiteral("<row><c t=\"inlineStr\"><is><t>&#201;t&#xE9; &lt;x&gt; &amp;lt; &#0; &#xD800; &#x110000; &foo;</t></is></c></row>"),
         {{QStringLiteral("Été <x> &lt; \uFFFD \uFFFD \uFFFD &foo;")}}},
        {"a later cell replaces an earlier one", QStringLiteral("<row><c r=\"B1\"><v>1</v></c><c r=\"A1\"><v>2</v></c><c><v>3</v></c></row>"), {{"2", "3"}}},
        {"prefixed elements are not read", QStringLiteral("<x:row><x:c><x:v>1</x:v></x:c></x:row>"), {}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(parseXlsx(workbook(row.rows, sst)), row.table);
    }
}

TEST(XlsxReader, FollowsTheFirstSheetTab)
{
    const QString wb = QStringLiteral("<workbook><sheets><sheet name=\"Données\" sheetId=\"2\" r:id=\"rId7\"/>"
                                      "<sheet name=\"Autre\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>");
    const QString rels = QStringLiteral("<Relationships><Relationship Id=\"rId1\" Target=\"worksheets/sheet1.xml\"/>"
                                        "<Relationship Id=\"rId7\" Target=\"/xl/worksheets/données.xml\"/></Relationships>");
    ZipWriter w;
    w.addText(QStringLiteral("xl/workbook.xml"), wb);
    w.addText(QStringLiteral("xl/_rels/workbook.xml.rels"), rels);
    w.addText(QStringLiteral("xl/worksheets/sheet1.xml"), QStringLiteral("<sheetData><row><c><v>1</v></c></row></sheetData>"));
    w.addText(QStringLiteral("xl/worksheets/données.xml"), QStringLiteral("<sheetData><row><c><v>2</v></c></row></sheetData>"));
    EXPECT_EQ(parseXlsx(w.build()), (TextTable{{"2"}}));

    // No sheet1 and no tab: the first worksheet entry.
    EXPECT_EQ(parseXlsx(workbook(QStringLiteral("<row><c><v>3</v></c></row>"), {}, QStringLiteral("xl/worksheets/sheet9.xml"))),
              (TextTable{{"3"}}));
}

TEST(XlsxReader, ReadsAWorkbookOfAnotherWriter)
{
    const TextTable expected = {
        {"Nom", "TVA", "Code postal", "Actif", "Solde"},
        {"Dupont & Fils", "BE0123456789", "1000", "1", "12.5"},
        {"Éléonore <SA>", "", "4000", "0", "42"},
        {"Gap", "", "1000", "", ""},
    };
    EXPECT_EQ(parseSpreadsheet(QStringLiteral("clients.xlsx"), test::fixture(QStringLiteral("openpyxl_parties.xlsx"))), expected);
    // The same file under an .xls name is still read as a workbook.
    EXPECT_EQ(parseSpreadsheet(QStringLiteral("clients.XLS"), test::fixture(QStringLiteral("openpyxl_parties.xlsx"))), expected);
}

TEST(XlsxReader, WhatWeWriteReadsBack)
{
    XlsxSheet sheet;
    sheet.headers = {QStringLiteral("Nom"), QStringLiteral("Code")};
    sheet.rows = {{XlsxCell(QStringLiteral("A & <B> \"c\"\ttab")), XlsxCell(QStringLiteral("0470"))},
                  {XlsxCell(12.5), XlsxCell(qint64(3))}};
    EXPECT_EQ(parseXlsx(buildXlsx(sheet)), (TextTable{{"Nom", "Code"}, {"A & <B> \"c\"\ttab", "0470"}, {"12.5", "3"}}));
}

TEST(XlsxReader, RefusalsAndBounds)
{
    CodecLimits tight;
    tight.maxCells = 50;
    const struct
    {
        const char *what;
        QString name;
        QByteArray bytes;
        QString message;
        CodecLimits limits;
    } rows[] = {
        {"CSV under an .xls name", QStringLiteral("a.xls"), QByteArray("a;b\n"),
         QStringLiteral("Le format Excel 97-2003 (.xls) n'est pas pris en charge : enregistrez le fichier en .xlsx ou .csv."), {}},
        {"compound document", QStringLiteral("a.bin"), QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1\x00", 9),
         QStringLiteral("Le format Excel 97-2003 (.xls) n'est pas pris en charge : enregistrez le fichier en .xlsx ou .csv."), {}},
        {"no worksheet", QStringLiteral("a.xlsx"), [] { ZipWriter w; w.addText(QStringLiteral("xl/workbook.xml"), QStringLiteral("<workbook/>")); return w.build(); }(),
         QStringLiteral("Feuille de calcul introuvable"), {}},
        {"column past XFD", QStringLiteral("a.xlsx"), workbook(QStringLiteral("<row><c r=\"XFE1\"><v>1</v></c></row>")),
         QStringLiteral("Référence de cellule hors limites"), {}},
        {"long column letters", QStringLiteral("a.xlsx"), workbook(QStringLiteral("<row><c r=\"ZZZZZZZZZZZZZZ1\"><v>1</v></c></row>")),
         QStringLiteral("Référence de cellule hors limites"), {}},
        {"too many cells", QStringLiteral("a.xlsx"), workbook(QStringLiteral("<row><c r=\"AZ1\"><v>1</v></c></row>")),
         QStringLiteral("Feuille de calcul trop volumineuse"), tight},
        {"damaged package", QStringLiteral("a.xlsx"), QByteArray("PK\x03\x04 broken"), QStringLiteral("Archive ZIP invalide"), {}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(errorOf([&] { parseSpreadsheet(row.name, row.bytes, row.limits); }), row.message);
    }
    // XFD itself is the last column there is.
    EXPECT_EQ(parseXlsx(workbook(QStringLiteral("<row><c r=\"XFD1\"><v>1</v></c></row>"))).front().size(), 16384);
    // Plain text goes to the CSV reader.
    EXPECT_EQ(parseSpreadsheet(QStringLiteral("a.txt"), QByteArray("x,y\n1,2")), (TextTable{{"x", "y"}, {"1", "2"}}));
}
