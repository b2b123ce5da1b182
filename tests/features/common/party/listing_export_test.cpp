#include "core/codecs/xlsx_reader.h"
#include "core/codecs/zip_codec.h"
#include "features/common/party/listing_export.h"
#include "support/run_task.h"
#include "ui/components/toast.h"
#include "ui/files/save_files.h"

#include <QFile>
#include <QRegularExpression>
#include <QProcess>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

using namespace pv;
using namespace pv::party;
using pv::test::runTask;

namespace listing_export_test {

CustomerListingRow row(std::optional<QString> code, QString name, std::optional<QString> country,
                       std::optional<QString> vat, double ht, double tva)
{
    CustomerListingRow r;
    r.customerCode = std::move(code);
    r.customerName = std::move(name);
    r.country = std::move(country);
    r.vatNumber = std::move(vat);
    r.totalHt = ht;
    r.totalTva = tva;
    return r;
}

ListingIssuer issuer()
{
    ListingIssuer i;
    i.name = QStringLiteral("Boutique Dupont");
    i.company = QStringLiteral("Dupont & Fils SRL");
    i.vatNumber = QStringLiteral("BE0123456789");
    i.address = QStringLiteral("Rue Neuve 1");
    i.postcode = QStringLiteral("1000");
    i.city = QStringLiteral("Bruxelles");
    i.email = QStringLiteral("info@dupont.be");
    i.countryCode = QStringLiteral("BE");
    return i;
}

QList<CustomerListingRow> listingRows()
{
    return {
        row(QStringLiteral("C2"), QStringLiteral("Zèbre <SA>"), QStringLiteral("FR"), QStringLiteral("FR12345678901"), 1234.565, 259.26),
        row(QStringLiteral("C10"), QStringLiteral("Alpha & \"Co\""), std::nullopt, QStringLiteral("0477123456"), 100, 21),
        row(std::nullopt, QStringLiteral("Sans code"), QStringLiteral("DE"), std::nullopt, -15.5, 0),
    };
}

QString valueOf(const std::vector<codecs::CellWrite> &writes, const QString &ref)
{
    QString found = QStringLiteral("<none>");
    for (const auto &w : writes)
        if (w.ref == ref)
            found = w.value.index() == 0 ? QStringLiteral("<absent>") : codecs::cellText(w.value);
    return found;
}

} // namespace listing_export_test

using namespace listing_export_test;

TEST(ListingExport, AmountsAreRoundedToCentsHalfAwayFromZero)
{
    const struct
    {
        double total;
        const char *text;
    } rows[] = {{1234.565, "1234.57"}, {0.125, "0.13"}, {100, "100"}, {-15.5, "-15.5"}, {1.005, "1"}, {-0.125, "-0.13"}, {1250.55, "1250.55"}};
    for (const auto &r : rows) {
        SCOPED_TRACE(r.text);
        EXPECT_EQ(listingAmountText(r.total), QLatin1String(r.text));
    }
}

TEST(ListingExport, XmlKeepsTheScreenOrderAndEscapesText)
{
    const QString national = nationalListingXml(issuer(), 2025, listingRows());
    EXPECT_EQ(national,
              QStringLiteral("<?xml version=\"1.0\"?>\n<NationalListing><Header><ShopName>Boutique Dupont</ShopName><Year>2025</Year><Country>BE</Country></Header><Body>"
                             "<Client><Name>Zèbre &lt;SA&gt;</Name><Country>FR</Country><VATNumber>FR12345678901</VATNumber><TotalAmount>1234.57</TotalAmount></Client>"
                             "<Client><Name>Alpha &amp; \"Co\"</Name><Country></Country><VATNumber>0477123456</VATNumber><TotalAmount>100</TotalAmount></Client>"
                             "<Client><Name>Sans code</Name><Country>DE</Country><VATNumber></VATNumber><TotalAmount>-15.5</TotalAmount></Client>"
                             "</Body></NationalListing>\n"));
    const QString intracom = intracomListingXml(issuer(), listingRows());
    EXPECT_TRUE(intracom.startsWith(QStringLiteral(
        "<?xml version=\"1.0\"?>\n<Intervat><Header><RepresentativeId><VATNumber>BE0123456789</VATNumber><Name>Dupont &amp; Fils SRL</Name>"
        "<Street>Rue Neuve 1</Street><PostCode>1000</PostCode><City>Bruxelles</City><Country>BE</Country></RepresentativeId></Header><Body><Listing>"
        "<Client><Country>FR</Country><VATNumber>FR12345678901</VATNumber><TotalAmount>1234.57</TotalAmount><Name>Zèbre &lt;SA&gt;</Name></Client>")));
    EXPECT_TRUE(intracom.endsWith(QStringLiteral("</Listing></Body></Intervat>\n")));

    for (const QString &xml : {national, intracom}) {
        QTemporaryDir dir;
        QFile f(dir.filePath(QStringLiteral("listing.xml")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(xml.toUtf8());
        f.close();
        QProcess lint;
        lint.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), f.fileName()});
        ASSERT_TRUE(lint.waitForFinished(20000));
        EXPECT_EQ(lint.exitCode(), 0) << lint.readAllStandardError().toStdString();
    }
}

TEST(ListingExport, TemplateWritesSortLinesAndKeepTotalsApart)
{
    ListingIssuer noPhone = issuer();
    const struct
    {
        const char *what;
        bool intracom;
        std::vector<std::pair<QString, QString>> cells;
    } rows[] = {
        {"national", false,
         {{"E6", "BE0123456789"}, {"E12", "<absent>"}, {"E15", "2025"}, {"E21", "1319.065"}, {"E23", "3"}, {"E24", "280.26"},
          {"E25", "1319.065"},
          // Sorted by code, UTF-16 order: "" < "C10" < "C2".
          {"A29", "<absent>"}, {"B29", "DE"}, {"D29", "-15.5"},
          {"A30", "C10"}, {"B30", "BE"}, {"C30", "0477123456"}, {"E30", "21.0"},
          {"A31", "C2"}, {"B31", "FR"}, {"D31", "1234.565"}, {"H21", "<none>"}}},
        {"intra-community", true,
         {{"E7", "Dupont & Fils SRL"}, {"H21", "1319.065"}, {"H23", "3"}, {"H24", "0"}, {"H25", "1319.065"},
          // E21 belongs to the second customer line here.
          {"E21", "0"},
          // Sorted by country: "" (no country) < "DE" < "FR".
          {"A20", "<absent>"}, {"B20", "0477123456"}, {"C20", "100.0"}, {"D20", "0"}, {"E20", "0"},
          {"A21", "DE"}, {"B21", "<absent>"}, {"A22", "FR"}, {"E22", "0"}}},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.what);
        const auto writes = listingTemplateWrites(r.intracom, noPhone, listingRows(), 2025);
        for (const auto &[ref, text] : r.cells) {
            SCOPED_TRACE(ref.toStdString());
            EXPECT_EQ(valueOf(writes, ref), text);
        }
    }
}

TEST(ListingExport, FilledWorkbooksReadBackWithTotalsIntact)
{
    for (const bool intracom : {false, true}) {
        SCOPED_TRACE(intracom);
        const QByteArray book = listingWorkbook(intracom, issuer(), listingRows(), 2025);
        const QString sheet = QString::fromUtf8(*codecs::readZip(book).find(QStringLiteral("xl/worksheets/sheet1.xml")));
        // Missing phone: the cell is emptied and keeps its style.
        EXPECT_TRUE(sheet.contains(QRegularExpression(QStringLiteral("<c r=\"E12\" s=\"\\d+\"/>")))) << sheet.toStdString();
        const QString totals = intracom ? QStringLiteral("H21") : QStringLiteral("E21");
        EXPECT_TRUE(sheet.contains(QStringLiteral("<c r=\"%1\" s=").arg(totals)));
        EXPECT_TRUE(sheet.contains(QStringLiteral("><v>1319.065</v></c>")));
        const auto table = codecs::parseXlsx(book);
        bool sawVat = false;
        for (const auto &line : table)
            sawVat = sawVat || line.contains(QStringLiteral("FR12345678901"));
        EXPECT_TRUE(sawVat);
        // A VAT number with a leading zero stays text; the year is a number.
        EXPECT_TRUE(sheet.contains(QStringLiteral(" t=\"inlineStr\"><is><t xml:space=\"preserve\">0477123456</t></is></c>")));
        EXPECT_TRUE(sheet.contains(QStringLiteral("><v>2025</v></c>")));
    }
}

TEST(ListingExport, SavesWithTheChosenFormatAndTellsHowManyCustomers)
{
    QTemporaryDir dir;
    QWidget screen;
    screen.resize(800, 600);
    screen.show();
    std::vector<PvSaveRequest> asked;
    bool cancel = false;
    pvSetSaveDialog([&](PvSaveRequest request) -> QCoro::Task<std::optional<QString>> {
        asked.push_back(request);
        if (cancel)
            co_return std::nullopt;
        co_return dir.filePath(request.suggestedName);
    });
    const struct
    {
        const char *format;
        bool intracom;
        int count;
        QString file;
        QString toast;
    } rows[] = {
        {"xml", false, 1, QStringLiteral("listing_national_2025.xml"), QStringLiteral("Listing exporté (1 client).")},
        {"xlsx", true, 2, QStringLiteral("listing_intracom_2025.xlsx"), QStringLiteral("Listing exporté (2 clients).")},
        {"excel", false, 0, QStringLiteral("listing_national_2025.xlsx"), QStringLiteral("Listing exporté (0 client).")},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.format);
        PvToast::discardAll();
        runTask(saveListing(&screen, QString::fromLatin1(r.format), r.intracom, issuer(), listingRows().mid(0, r.count), 2025));
        ASSERT_FALSE(asked.empty());
        EXPECT_EQ(asked.back().suggestedName, r.file);
        QFile saved(dir.filePath(r.file));
        ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
        const QByteArray bytes = saved.readAll();
        EXPECT_EQ(codecs::looksLikeZip(bytes), r.file.endsWith(QLatin1String(".xlsx")));
        ASSERT_FALSE(PvToast::list().empty());
        EXPECT_EQ(PvToast::list().back()->message, r.toast);
    }
    // Cancelled: no file, no toast.
    cancel = true;
    PvToast::discardAll();
    runTask(saveListing(&screen, QStringLiteral("xml"), true, issuer(), listingRows(), 2024));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("listing_intracom_2024.xml"))));
    EXPECT_TRUE(PvToast::list().empty());
    pvSetSaveDialog({});
}

TEST(ListingExport, PastExportsReadTolerantly)
{
    const auto e = ListingExport::fromJson(Json::parse(R"({"id":"7","format":"xml","filename":"l.xml","created_at":"bad","user_name":"","total_ht":"12,5","customers_count":3})"));
    EXPECT_EQ(e.id, 7);
    EXPECT_EQ(e.format, QStringLiteral("xml"));
    EXPECT_FALSE(e.createdAt.has_value());
    EXPECT_FALSE(e.userName.has_value());
    EXPECT_DOUBLE_EQ(e.totalHt, 12.5);
    EXPECT_EQ(e.customersCount, 3);
    const auto empty = ListingExport::fromJson(Json::object());
    EXPECT_EQ(empty.id, 0);
    EXPECT_EQ(empty.filename, QString());
}
