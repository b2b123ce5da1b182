#include "offline/export/local_pdf_job.h"
#include "offline/export/local_pdf_renderer.h"
#include "offline/export/local_pdf_fixtures.h"
#include "support/run_task.h"

#include <QDir>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QTemporaryDir>
#include <ZXing/ReadBarcode.h>
#include <gtest/gtest.h>

namespace pv::localpdf {
namespace {

using pv::test::belgianInvoice;
using pv::test::belgianShop;
using pv::test::inputFor;

struct OpenedPdf
{
    int pages = 0;
    QStringList texts;
    QImage firstPage;
    QString title;
    QString producer;
};

QString pngFolder()
{
    const QString dir = QDir::current().absoluteFilePath(QStringLiteral("local-pdf-pages"));
    QDir().mkpath(dir);
    return dir;
}

OpenedPdf openPdf(const QByteArray &bytes, const QString &pngName = QString())
{
    OpenedPdf out;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("doc.pdf"));
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();
    QPdfDocument doc;
    EXPECT_EQ(doc.load(path), QPdfDocument::Error::None);
    out.pages = doc.pageCount();
    out.title = doc.metaData(QPdfDocument::MetaDataField::Title).toString();
    out.producer = doc.metaData(QPdfDocument::MetaDataField::Producer).toString();
    for (int i = 0; i < out.pages; ++i)
        out.texts << doc.getAllText(i).text();
    if (out.pages > 0) {
        // The rasteriser leaves the page transparent: paint it on white.
        const QSizeF pt = doc.pagePointSize(0);
        const QImage raw = doc.render(0, (pt * 3).toSize());
        QImage page(raw.size(), QImage::Format_RGB32);
        page.fill(Qt::white);
        QPainter p(&page);
        p.drawImage(0, 0, raw);
        p.end();
        out.firstPage = page;
        if (!pngName.isEmpty())
            page.save(QDir(pngFolder()).filePath(pngName));
    }
    return out;
}

QByteArray render(const LocalDocumentPdfInput &input)
{
    return test::runTask(renderLocalDocumentPdf(input, loadPoppinsFonts()), std::chrono::seconds(60));
}

QString decodeQr(const QImage &page)
{
    const QImage grey = page.convertToFormat(QImage::Format_Grayscale8);
    const ZXing::ImageView view(grey.constBits(), grey.width(), grey.height(), ZXing::ImageFormat::Lum,
                                int(grey.bytesPerLine()));
    const ZXing::Result result = ZXing::ReadBarcode(view, ZXing::DecodeHints().setFormats(ZXing::BarcodeFormat::QRCode));
    return result.isValid() ? QString::fromStdString(result.text()) : QString();
}

// ISO 13616 check: the IBAN moved and read as a number modulo 97 gives 1.
bool ibanValid(const QString &iban)
{
    if (iban.size() < 15 || iban.size() > 34)
        return false;
    const QString moved = iban.mid(4) + iban.left(4);
    int rem = 0;
    for (QChar c : moved) {
        const QString digits = c.isDigit() ? QString(c) : QString::number(c.unicode() - 'A' + 10);
        for (QChar d : digits)
            rem = (rem * 10 + d.digitValue()) % 97;
    }
    return rem == 1;
}

// Belgian structured communication: ten digits modulo 97 give the last two
// (97 when the rest is 0).
bool structuredValid(const QString &ref)
{
    QString digits = ref;
    digits.remove(QRegularExpression(QStringLiteral("[^0-9]")));
    if (digits.size() != 12)
        return false;
    const long long base = digits.left(10).toLongLong();
    const int check = digits.right(2).toInt();
    return (base % 97 == 0 ? 97 : base % 97) == check;
}

TEST(LocalPdf, BelgianInvoiceOnOnePageWithAScannableTransferQr)
{
    const QByteArray bytes = render(inputFor(belgianInvoice(), belgianShop()));
    const OpenedPdf pdf = openPdf(bytes, QStringLiteral("belgian-invoice-page1.png"));
    ASSERT_EQ(pdf.pages, 1);
    const QString text = pdf.texts.join(QLatin1Char('\n'));
    EXPECT_TRUE(text.contains(QStringLiteral("F-2024-0042"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Total TTC")));
    EXPECT_TRUE(text.contains(QStringLiteral("FACTURE")));
    EXPECT_TRUE(text.contains(QStringLiteral("74.05")));
    EXPECT_FALSE(text.contains(QStringLiteral("Page 1/1")));
    EXPECT_EQ(pdf.title, QStringLiteral("FACTURE F-2024-0042"));

    // Independent reading of the EPC069-12 fields from the pixels.
    const QString payload = decodeQr(pdf.firstPage);
    ASSERT_FALSE(payload.isEmpty()) << "no QR code found on the page";
    const QStringList f = payload.split(QLatin1Char('\n'));
    ASSERT_GE(f.size(), 10);
    EXPECT_LE(f.size(), 12);
    EXPECT_EQ(f[0], QStringLiteral("BCD"));
    EXPECT_TRUE(f[1] == QStringLiteral("001") || f[1] == QStringLiteral("002"));
    EXPECT_EQ(f[2], QStringLiteral("1"));
    EXPECT_EQ(f[3], QStringLiteral("SCT"));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[A-Z]{6}[A-Z0-9]{2}([A-Z0-9]{3})?$")).match(f[4]).hasMatch()) << f[4].toStdString();
    EXPECT_EQ(f[4], QStringLiteral("GKCCBEBB"));
    EXPECT_FALSE(f[5].isEmpty());
    EXPECT_LE(f[5].toUcs4().size(), 70);
    EXPECT_TRUE(ibanValid(f[6])) << f[6].toStdString();
    EXPECT_EQ(f[6], QStringLiteral("BE71096123456769"));
    const auto amount = QRegularExpression(QStringLiteral("^EUR(\\d{1,9}\\.\\d{2})$")).match(f[7]);
    ASSERT_TRUE(amount.hasMatch()) << f[7].toStdString();
    EXPECT_DOUBLE_EQ(amount.captured(1).toDouble(), 74.05);
    EXPECT_TRUE(f[8].size() <= 4);
    EXPECT_TRUE(structuredValid(f[9])) << f[9].toStdString();
    EXPECT_TRUE(f[9].contains(QStringLiteral("090/9337/55493")));
    const int totalBytes = int(payload.toUtf8().size());
    EXPECT_LE(totalBytes, 331);
}

TEST(LocalPdf, PageBreaksAndPageCountsInTheFooter)
{
    struct Row
    {
        const char *name;
        Json lines;
        int pages;
    };
    const Json product = Json{{"product_name", "Lampe"}, {"quantity", 1}, {"amount", 10}, {"tax_rate", 21}};
    const std::vector<Row> rows{
        {"no break", Json::array({product, product}), 1},
        {"forced break before two lines", Json::array({Json{{"type", "page_break"}}, product, product}), 2},
        {"hidden break still breaks", Json::array({product, Json{{"page_break", true}, {"hide_on_pdf", true}}, product}), 2},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        Json doc = belgianInvoice();
        doc["lines"] = row.lines;
        const OpenedPdf pdf = openPdf(render(inputFor(doc, belgianShop())),
                                      row.pages == 2 ? QStringLiteral("page-break-page1.png") : QString());
        ASSERT_EQ(pdf.pages, row.pages);
        for (int i = 0; i < pdf.pages; ++i) {
            const QString mark = QStringLiteral("Page %1/%2").arg(i + 1).arg(pdf.pages);
            EXPECT_EQ(pdf.texts[i].contains(mark), pdf.pages >= 2) << pdf.texts[i].toStdString();
        }
    }
}

TEST(LocalPdf, RowTallerThanAPageIsClippedAndTheJobEnds)
{
    Json doc = belgianInvoice();
    QString huge;
    for (int i = 0; i < 400; ++i)
        huge += QStringLiteral("Ligne de texte numéro %1<br>").arg(i);
    doc["lines"] = Json::array({Json{{"type", "text"}, {"text", huge.toStdString()}},
                                Json{{"product_name", "Après"}, {"quantity", 1}, {"amount", 5}, {"tax_rate", 21}}});
    const OpenedPdf pdf = openPdf(render(inputFor(doc, belgianShop())));
    EXPECT_GE(pdf.pages, 2);
    EXPECT_TRUE(pdf.texts.join(QString()).contains(QStringLiteral("Après")));
}

TEST(LocalPdf, ProvisionalAndFrenchDocumentsPrintTheirMentions)
{
    struct Row
    {
        const char *name;
        bool provisional;
        Json shopPatch;
        QStringList expected;
        QString png;
    };
    const std::vector<Row> rows{
        {"provisional", true, Json::object(), {"PROVISOIRE - non synchronisé", "Généré sur l'appareil - données du 05/01/2025 14:07"},
         "provisional-page1.png"},
        {"french shop", false,
         Json{{"country", Json{{"code", "FR"}}}, {"siret", "732 829 320 00074"}, {"legal_form", "SAS"},
              {"share_capital", "5000"}, {"document_setting", Json{{"qrcode", false}}}},
         {"Conditions de règlement", "SIRET 732 829 320 000 74", "SAS au capital de 5000 €"}, "french-invoice-page1.png"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        Json shop = belgianShop();
        shop.merge_patch(row.shopPatch);
        auto input = inputFor(belgianInvoice(), shop);
        input.provisional = row.provisional;
        const OpenedPdf pdf = openPdf(render(input), row.png);
        const QString text = pdf.texts.join(QLatin1Char('\n')).simplified();
        for (const QString &e : row.expected)
            EXPECT_TRUE(text.contains(e)) << e.toStdString() << "\n" << text.toStdString();
    }
}

TEST(LocalPdf, DocumentKindsDecideTheirSections)
{
    struct Row
    {
        const char *name;
        Json patch;
        QStringList present;
        QStringList absent;
        QString png;
    };
    const std::vector<Row> rows{
        {"credit note", Json{{"document_type_id", 5}, {"document_number", "NC-2024-0003"}},
         {"NOTE DE CRÉDIT", "NC-2024-0003", "Total TTC"}, {"À PAYER", "DATE D'ÉCHÉANCE", "Payer par Bancontact"},
         "credit-note-page1.png"},
        {"purchase", Json{{"document_type_id", 7}, {"document_number", "A-17"},
                          {"supplier", Json{{"company", "Fournitures Delta"}, {"vat_number", "BE0555666777"}}}},
         {"ACHATS", "Fournitures Delta", "BE0555666777", "FACTURÉ À", "Atelier Lumière SRL", "TVA BE0123456749"},
         {"Payer par Bancontact", "À PAYER"}, "purchase-page1.png"},
        {"paid invoice", Json{{"payments", Json::array({Json{{"amount", 74.05}, {"date", "2024-05-10"}, {"payment_type_name", "Virement"}}})}},
         {"INFORMATIONS DE PAIEMENT", "Virement", "- 74.05 €", "BELFIUS"}, {"Payer par Bancontact"}, "paid-invoice-page1.png"},
        {"english estimate", Json{{"document_type_id", 6}}, {"ESTIMATE", "Total incl. tax"}, {"Amount due:"}, "estimate-en-page1.png"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        Json doc = belgianInvoice();
        doc.merge_patch(row.patch);
        auto input = inputFor(doc, belgianShop());
        if (QString::fromLatin1(row.name).contains(QLatin1String("english")))
            input.locale = QStringLiteral("en_GB");
        const OpenedPdf pdf = openPdf(render(input), row.png);
        ASSERT_EQ(pdf.pages, 1);
        const QString text = pdf.texts.join(QLatin1Char('\n'));
        for (const QString &p : row.present)
            EXPECT_TRUE(text.contains(p)) << p.toStdString() << "\n" << text.toStdString();
        for (const QString &a : row.absent)
            EXPECT_FALSE(text.contains(a)) << a.toStdString();
        EXPECT_EQ(decodeQr(pdf.firstPage).isEmpty(), true);
    }
}

TEST(LocalPdf, WalletBarcodeIsReadableFromThePage)
{
    Json shop = belgianShop();
    shop["document_setting"]["is_barcode"] = true;
    shop["document_setting"]["is_wallet"] = true;
    Json doc = belgianInvoice();
    doc["customer"]["wallet_barcode"] = "PV-000123";
    const OpenedPdf pdf = openPdf(render(inputFor(doc, shop)), QStringLiteral("wallet-barcode-page1.png"));
    ASSERT_EQ(pdf.pages, 1);
    EXPECT_TRUE(pdf.texts.join(QString()).contains(QStringLiteral("PORTEFEUILLE")));
    const QImage grey = pdf.firstPage.convertToFormat(QImage::Format_Grayscale8);
    const ZXing::ImageView view(grey.constBits(), grey.width(), grey.height(), ZXing::ImageFormat::Lum,
                                int(grey.bytesPerLine()));
    const ZXing::Result result = ZXing::ReadBarcode(view, ZXing::DecodeHints().setFormats(ZXing::BarcodeFormat::Code128));
    ASSERT_TRUE(result.isValid());
    EXPECT_EQ(QString::fromStdString(result.text()), QStringLiteral("PV-000123"));
}

TEST(LocalPdf, BuiltInFacesFoldToLatin1)
{
    auto input = inputFor(belgianInvoice(), belgianShop());
    input.document["lines"][0]["product_name"] = "Œuvre – “Łódź”";
    const QByteArray bytes = test::runTask(renderLocalDocumentPdf(input, LocalPdfFonts::builtin()), std::chrono::seconds(60));
    const OpenedPdf pdf = openPdf(bytes, QStringLiteral("builtin-faces-page1.png"));
    ASSERT_EQ(pdf.pages, 1);
    const QString text = pdf.texts.join(QLatin1Char('\n'));
    EXPECT_TRUE(text.contains(QStringLiteral("OEuvre - \"?\u00f3d?\""))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("EUR")));
}

} // namespace
} // namespace pv::localpdf
