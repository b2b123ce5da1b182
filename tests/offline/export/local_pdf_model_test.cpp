#include "offline/export/pdf_document_model.h"
#include "offline/export/pdf_formats.h"
#include "offline/export/pdf_labels.h"
#include "offline/export/pdf_rich_text.h"
#include "offline/export/pdf_values.h"

#include <gtest/gtest.h>

namespace pv::localpdf {
namespace {

DocumentModel modelOf(const Json &doc, const Json &shop = Json::object(), bool provisional = false)
{
    return readDocumentModel(DocSource(doc), shop, {}, provisional);
}

TEST(LocalPdfModel, TotalsFromLinesAndStoredTotals)
{
    struct Row
    {
        const char *name;
        const char *doc;
        bool provisional;
        double ht, tax, ttc, before, discount;
    };
    const std::vector<Row> rows{
        {"two rates with a discount",
         R"({"lines":[{"quantity":3,"amount":19.99,"tax_rate":21,"discount":10},{"quantity":2,"amount":4.125,"tax_rate":6}],
             "sync_meta":{"amount_ttc":74.06}})",
         false, 62.22, 11.83, 74.05, 68.22, 6.00},
        {"stored totals explained by the unrounded sum win",
         R"({"lines":[{"quantity":1,"amount":0.333,"tax_rate":21},{"quantity":1,"amount":0.333,"tax_rate":21},{"quantity":1,"amount":0.333,"tax_rate":21}],
             "sync_meta":{"amount_ttc":1.21,"amount_ht":1.00,"amount_tax":0.21}})",
         false, 1.00, 0.21, 1.21, 0.99, 0},
        {"a provisional document keeps its computed totals",
         R"({"lines":[{"quantity":1,"amount":0.333,"tax_rate":21},{"quantity":1,"amount":0.333,"tax_rate":21},{"quantity":1,"amount":0.333,"tax_rate":21}],
             "sync_meta":{"amount_ttc":1.21,"amount_ht":1.00,"amount_tax":0.21}})",
         true, 0.99, 0.21, 1.20, 0.99, 0},
        {"hidden product counts, text line does not",
         R"({"lines":[{"quantity":1,"amount":10,"tax_rate":21,"hide_on_pdf":true},{"type":"text","text":"Note","amount":99}]})",
         false, 10, 2.10, 12.10, 10, 0},
        {"non-finite and unreadable numbers read as absent",
         R"({"lines":[{"quantity":"NaN","amount":10,"tax_rate":21},{"quantity":"abc","qty":2,"amount":"Infinity","tax_rate":21},{"quantity":"1,5","amount":"2","tax_rate":0}]})",
         false, 3, 0, 3, 3, 0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const DocumentModel m = modelOf(Json::parse(row.doc), Json::object(), row.provisional);
        EXPECT_DOUBLE_EQ(m.totalHt, row.ht);
        EXPECT_DOUBLE_EQ(m.totalTax, row.tax);
        EXPECT_DOUBLE_EQ(m.totalTtc, row.ttc);
        EXPECT_DOUBLE_EQ(m.totalBeforeDiscount, row.before);
        EXPECT_DOUBLE_EQ(m.totalDiscount, row.discount);
    }
}

TEST(LocalPdfModel, PayabilityAccountsAndQrColumn)
{
    const Json shop = Json::parse(R"({"country":{"code":"BE"},"document_setting":{"qrcode":true},
        "bank_accounts":[{"id":1,"iban":"BE1","bank_name":"Alpha"},{"id":2,"iban":"BE2","bank_name":"Zeta","is_default":true},
                         {"id":3,"iban":"BE3","account_tag":"prive"},{"id":4,"iban":"BE4","is_active":false}]})");
    struct Row
    {
        const char *name;
        const char *doc;
        bool payable;
        bool qrColumn;
        QString defaultIban;
        size_t accounts;
    };
    const std::vector<Row> rows{
        {"open invoice", R"({"lines":[{"quantity":1,"amount":10,"tax_rate":0}]})", true, true, "BE2", 2},
        {"paid invoice", R"({"lines":[{"quantity":1,"amount":10,"tax_rate":0}],"payments":[{"amount":12}]})", false, true, "BE2", 2},
        {"credit note", R"({"type_slug":"credit-notes","lines":[{"quantity":1,"amount":10,"tax_rate":0}]})", false, true, "BE2", 2},
        {"chosen account", R"({"bank_account_id":1,"lines":[{"quantity":1,"amount":10,"tax_rate":0}]})", true, true, "BE1", 1},
        {"chosen elsewhere", R"({"bank_account_id":1,"bank_account_source":"shop","lines":[]})", false, true, "BE2", 2},
        {"purchase", R"({"type_slug":"purchases","lines":[{"quantity":1,"amount":10,"tax_rate":0}]})", false, false, "BE2", 2},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const DocumentModel m = modelOf(Json::parse(row.doc), shop);
        EXPECT_EQ(m.payable, row.payable);
        EXPECT_EQ(m.hasQrColumn, row.qrColumn);
        ASSERT_TRUE(m.defaultAccount.has_value());
        EXPECT_EQ(m.defaultAccount->iban, row.defaultIban);
        EXPECT_EQ(m.accounts.size(), row.accounts);
    }
}

TEST(LocalPdfFormats, NumbersAndDates)
{
    const std::vector<std::pair<QString, QString>> rows{
        {numFmt(1234567.891, QStringLiteral(" ")), QStringLiteral("1 234 567.89")},
        {numFmt(1234567.891), QStringLiteral("1234567.89")},
        {numFmt(-1234.5, QStringLiteral(" ")), QStringLiteral("-1 234.50")},
        {numFmt(-0.004), QStringLiteral("0.00")},
        {numFmt(1.005), QStringLiteral("1.01")},
        {numFmt(2.675), QStringLiteral("2.68")},
        {trimNum(10.5), QStringLiteral("10.5")},
        {trimNum(12), QStringLiteral("12")},
        {trimNum(-0.004), QStringLiteral("0")},
        {phpDate(QDate(2024, 1, 9), QStringLiteral("d/m/Y")), QStringLiteral("09/01/2024")},
        {phpDate(QDate(2024, 1, 9), QStringLiteral("j.n.y")), QStringLiteral("9.1.24")},
        {phpDate(QDate(2024, 1, 9), QStringLiteral("D d M Y")), QStringLiteral("Tue 09 Jan 2024")},
        {phpDate(QDate(2024, 1, 9), QStringLiteral("l j F Y")), QStringLiteral("Tuesday 9 January 2024")},
        {phpDate(QDate(2024, 1, 9), QStringLiteral("\\d\\a\\y")), QStringLiteral("day")},
        {phpDate(QDate(999, 1, 9), QStringLiteral("Y y")), QStringLiteral("999 99")},
    };
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i].second.toStdString());
        EXPECT_EQ(rows[i].first, rows[i].second);
    }
    const std::vector<std::tuple<const char *, const char *, QDate>> dates{
        {"\"2024-05-06T10:00:00Z\"", "d-m-Y", QDate(2024, 5, 6)},
        {"\"06/05/2024\"", "d/m/Y", QDate(2024, 5, 6)},
        {"\"06/05/2024\"", "m/d/Y", QDate(2024, 6, 5)},
        {"\"2024.5.6\"", "d-m-Y", QDate(2024, 5, 6)},
        {"\"20240506\"", "d-m-Y", QDate(2024, 5, 6)},
        {"\"31/04/2024\"", "d/m/Y", QDate(2024, 5, 1)},
    };
    for (const auto &[value, fmt, expected] : dates) {
        SCOPED_TRACE(value);
        EXPECT_EQ(parsePdfDate(Json::parse(value), QString::fromLatin1(fmt)), expected);
    }
    EXPECT_FALSE(parsePdfDate(Json("  "), QStringLiteral("d-m-Y")).has_value());
}

TEST(LocalPdfRichText, ParagraphsSpansAndEntities)
{
    struct Row
    {
        const char *html;
        QStringList paragraphs; // prefix + span texts joined by "|"
    };
    const std::vector<Row> rows{
        {"", {}},
        {"A\n\nB", {"A", "", "B"}},
        {"<p>A</p><p></p><p>B</p>", {"A", "B"}},
        {"<p>A</p><br><p>B</p>", {"A", "", "B"}},
        {"<b>Bold</b> and <u>under</u>", {"Bold| and |under"}},
        {"<ul><li>a</li><li>b</li></ul>", {"• a", "• b"}},
        {"<ol><li>a</li><li>b</li></ol>", {"1. a", "2. b"}},
        {"&amp;lt; &#233;&#xE9; &bogus; &mdash;", {"&lt; éé &bogus; -"}},
        {"a <b>b</b> < c", {"a |b| |c"}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.html);
        QStringList got;
        for (const RichParagraph &p : parseRichText(QString::fromUtf8(row.html))) {
            QStringList spans;
            for (const RichSpan &s : p.spans)
                spans << s.text;
            got << p.prefix + spans.join(QLatin1Char('|'));
        }
        EXPECT_EQ(got, row.paragraphs) << got.join(QStringLiteral(" / ")).toStdString();
    }
    const auto coloured = parseRichText(QStringLiteral("<span style=\"color: #c00\">x</span><font color=blue>y</font>"));
    ASSERT_EQ(coloured.size(), 1u);
    ASSERT_EQ(coloured[0].spans.size(), 2u);
    EXPECT_EQ(coloured[0].spans[0].color, QColor(0xCC, 0, 0));
    EXPECT_EQ(coloured[0].spans[1].color, QColor(0, 0, 0xFF));
}

TEST(LocalPdfLabels, LanguagesAndLatin1Fold)
{
    EXPECT_EQ(labelLanguage(QStringLiteral("EN_us")), QStringLiteral("en"));
    EXPECT_EQ(labelLanguage(QStringLiteral("de-CH")), QStringLiteral("de"));
    EXPECT_EQ(labelLanguage(QStringLiteral("it_IT")), QStringLiteral("fr"));
    EXPECT_EQ(pdfLabel(QStringLiteral("nl"), QStringLiteral("Watermark")), QStringLiteral("VOORLOPIG"));
    EXPECT_EQ(pdfLabel(QStringLiteral("fr"), QStringLiteral("NoSuchKey")), QStringLiteral("NoSuchKey"));
    EXPECT_EQ(printable(QStringLiteral("Œ – ’ … € Ł\u202F\u200B"), true), QStringLiteral("OE - ' ... EUR ? "));
    EXPECT_EQ(printable(QStringLiteral("Œ – € Ł\u202F\u200B"), false), QStringLiteral("Œ – € Ł "));
}

} // namespace
} // namespace pv::localpdf
