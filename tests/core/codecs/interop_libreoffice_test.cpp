// Round trips through LibreOffice, when it is installed: a written workbook and
// a filled listing template converted to CSV, formulas recalculated on load.

#include "core/codecs/codec_test_support.h"
#include "core/codecs/csv_codec.h"
#include "core/codecs/xlsx_template.h"
#include "core/codecs/xlsx_writer.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <gtest/gtest.h>

using namespace pv::codecs;

namespace interop_libreoffice_test {

// The first sheet as CSV (comma, UTF-8), or a skip reason.
TextTable convert(const QString &xlsxPath)
{
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    const QString outDir = QFileInfo(xlsxPath).absolutePath();
    const auto run = test::runTool(soffice, {QStringLiteral("--headless"), QStringLiteral("--convert-to"),
                                             QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76"),
                                             QStringLiteral("--outdir"), outDir, xlsxPath});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    QFile csv(outDir + QLatin1Char('/') + QFileInfo(xlsxPath).completeBaseName() + QStringLiteral(".csv"));
    if (!csv.open(QIODevice::ReadOnly))
        return {};
    return parseCsv(decodeTextBytes(csv.readAll()));
}

} // namespace interop_libreoffice_test

using namespace interop_libreoffice_test;

TEST(Interop, LibreOfficeReadsWrittenAndFilledWorkbooks)
{
    if (QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty())
        GTEST_SKIP() << "soffice not installed";

    XlsxSheet sheet;
    sheet.name = QStringLiteral("Clients");
    sheet.headers = {QStringLiteral("Nom"), QStringLiteral("Code"), QStringLiteral("Solde")};
    sheet.rows = {{XlsxCell(QStringLiteral("Dupont & Fils")), XlsxCell(QStringLiteral("0470")), XlsxCell(12.5)},
                  {XlsxCell(QStringLiteral("Éléonore")), XlsxCell(), XlsxCell(qint64(-7))}};
    const QString written = test::tempPath(QStringLiteral("written.xlsx"));
    test::writeFile(written, buildXlsx(sheet));
    EXPECT_EQ(convert(written), (TextTable{{"Nom", "Code", "Solde"}, {"Dupont & Fils", "0470", "12.5"}, {"Éléonore", "", "-7"}}));

    QFile asset(qEnvironmentVariable("PV_SOURCE_DIR") + QStringLiteral("/assets/listing/165-excel-lc.xlsx"));
    ASSERT_TRUE(asset.open(QIODevice::ReadOnly));
    const QByteArray filled = fillXlsxTemplate(asset.readAll(), {
        {QStringLiteral("E7"), QStringLiteral("Dupont SRL")},
        {QStringLiteral("E21"), 150.5}, {QStringLiteral("E23"), qint64(2)}, {QStringLiteral("E25"), 150.5},
        {QStringLiteral("A29"), QStringLiteral("C1")}, {QStringLiteral("C29"), QStringLiteral("BE0123456789")},
        {QStringLiteral("D29"), 100.25},
        {QStringLiteral("A30"), QStringLiteral("C2")}, {QStringLiteral("C30"), QStringLiteral("BE0987654321")},
        {QStringLiteral("D30"), 50.25},
    });
    const QString listing = test::tempPath(QStringLiteral("listing.xlsx"));
    test::writeFile(listing, filled);
    const TextTable table = convert(listing);
    bool company = false, check = false, line = false;
    for (const auto &row : table) {
        company = company || (row.size() > 4 && row[4] == QLatin1String("Dupont SRL"));
        // F21 sums the customer lines; F25 compares it with E25.
        check = check || (row.size() > 5 && row[5] == QLatin1String("OK"));
        line = line || (row.size() > 3 && row[0] == QLatin1String("C2") && row[2] == QLatin1String("BE0987654321"));
    }
    EXPECT_TRUE(company);
    EXPECT_TRUE(check);
    EXPECT_TRUE(line);
}
