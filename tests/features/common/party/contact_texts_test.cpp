#include "features/common/party/contacts_format.h"
#include "features/common/party/page/html_blocks.h"
#include "support/decimal_comma_locale.h"

#include <QApplication>
#include <QDir>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace pv::party;

namespace contact_texts_test {

const QString nnbsp(QChar(0x202F));
const QString nbsp(QChar(0x00A0));

TEST(ContactFormats, MoneyNumbersAndDates)
{
    struct Money
    {
        double value;
        QString text;
    };
    for (const Money &m : std::vector<Money>{{1234.5, "1" + nnbsp + "234,50" + nbsp + "€"},
                                             {-3, "-3,00" + nbsp + "€"},
                                             {0, "0,00" + nbsp + "€"},
                                             {-0.004, "-0,00" + nbsp + "€"},
                                             {0.125, "0,13" + nbsp + "€"},
                                             {1234567.891, "1" + nnbsp + "234" + nnbsp + "567,89" + nbsp + "€"},
                                             {std::numeric_limits<double>::quiet_NaN(), "0,00" + nbsp + "€"}}) {
        SCOPED_TRACE(m.value);
        EXPECT_EQ(formatMoneyBe(m.value), m.text);
    }
    EXPECT_EQ(formatNumberBe(1.5, 3), QStringLiteral("1,500"));
    EXPECT_EQ(formatNumberBe(12.6, 0), QStringLiteral("13"));
    EXPECT_EQ(formatNumberBe(-1234.25, 1), "-1" + nnbsp + "234,3");
    EXPECT_EQ(formatIntBe(12345.6), "12" + nnbsp + "346");
    EXPECT_EQ(formatIntBe(2.5), QStringLiteral("3"));
    EXPECT_EQ(formatIntBe(-2.5), QStringLiteral("-3"));
    EXPECT_EQ(formatDateBe(QDate(2024, 3, 5)), QStringLiteral("05-03-2024"));
    EXPECT_EQ(formatDateBe(QDate(987, 12, 25)), QStringLiteral("25-12-987"));
    EXPECT_EQ(formatDateBe(std::nullopt), QString());
}

TEST(ContactFormats, AmountsTypedByTheUser)
{
    // The C locale of the process may use a decimal comma: it must not matter.
    pv::test::DecimalCommaLocale comma;
    struct Row
    {
        const char *typed;
        std::optional<double> value;
    };
    const std::vector<Row> rows = {
        {" 1 234,56 ", 1234.56}, {"12.50", 12.5}, {"-5,5", -5.5}, {"+3", 3.0}, {"1e3", 1000.0}, {",5", 0.5},
        {"7.", 7.0},
        // Refused: never read as 0.
        {"1.234,56", std::nullopt}, {"abc", std::nullopt}, {"", std::nullopt}, {"inf", std::nullopt},
        {"-infinity", std::nullopt}, {"nan", std::nullopt}, {"0x1p3", std::nullopt}, {"1e999", std::nullopt},
        {"1\u00A0234", std::nullopt}, {"--1", std::nullopt}, {".", std::nullopt}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.typed);
        const auto got = parseAmount(QString::fromUtf8(row.typed));
        ASSERT_EQ(got.has_value(), row.value.has_value());
        if (got) {
            EXPECT_DOUBLE_EQ(*got, *row.value);
        }
    }
    EXPECT_EQ(amountText(-1234.5), QStringLiteral("-1234,50"));
    EXPECT_EQ(amountText(1.005), QStringLiteral("1,00"));
    EXPECT_EQ(amountText(std::nullopt), QString());
    EXPECT_EQ(parseAmount(amountText(99.9)), 99.9);
}

TEST(ContactFormats, MonthKeys)
{
    struct Row
    {
        const char *key;
        const char *text;
    };
    for (const Row &row : {Row{"2024-03", "mars 2024"}, Row{"2024-7", "juil. 2024"}, Row{"2024-12-01", "déc. 2024"},
                           Row{"2024-00", "2024-00"}, Row{"2024-13", "2024-13"}, Row{"2024-x", "2024-x"},
                           Row{"x", "x"}, Row{"2024", "2024"}}) {
        SCOPED_TRACE(row.key);
        EXPECT_EQ(formatMonthKey(QString::fromUtf8(row.key)), QString::fromUtf8(row.text));
    }
}

QList<HtmlBlock> blocks(std::initializer_list<std::pair<const char *, const char *>> list)
{
    QList<HtmlBlock> out;
    for (const auto &[kind, text] : list)
        out.append({QString::fromUtf8(kind), QString::fromUtf8(text)});
    return out;
}

TEST(HtmlBlocks, ReducesMailsToPlainBlocks)
{
    struct Row
    {
        const char *name;
        const char *html;
        QList<HtmlBlock> expected;
    };
    const std::vector<Row> rows = {
        {"repeated text dropped", "<h1>Facture</h1><p>Bonjour</p><p>Bonjour</p>",
         blocks({{"h", "Facture"}, {"p", "Bonjour"}})},
        {"list and table", "<ul><li>A</li><li>B</li></ul><table><tr><td>A</td><td>B</td></tr></table>",
         blocks({{"li", "A"}, {"li", "B"}, {"p", "A B"}})},
        {"rules", "<hr><p>x</p><hr><hr>", blocks({{"p", "x"}})},
        {"rule between", "<p>x</p><hr/><hr><p>y</p>", blocks({{"p", "x"}, {"hr", ""}, {"p", "y"}})},
        {"heading with a break", "<h2>Titre<br>suite</h2>texte", blocks({{"h", "Titre"}, {"h", "suite"}, {"p", "texte"}})},
        {"references once", "&amp;nbsp; &#233;&#xe9; &#XE9; &foo; a&shy;b &euro;&nbsp;5",
         blocks({{"p", "&nbsp; éé &#XE9; &foo; ab € 5"}})},
        {"unsafe references stay", "&#0; &#xD800; &#x110000; &#99999999999999999999999;",
         blocks({{"p", "&#0; &#xD800; &#x110000; &#99999999999999999999999;"}})},
        {"style, comment, script", "<style>p{color:red}</style><!-- note --><SCRIPT type='x'>alert(1)</script>Salut",
         blocks({{"p", "Salut"}})},
        {"tags with attributes never survive",
         "<p onclick=\"x()\">Voir <a href='javascript:alert(1)'><b>ici</b></a> <img src=x onerror=alert(1)></p>",
         blocks({{"p", "Voir ici"}})},
        {"plain text", "juste du texte", blocks({{"p", "juste du texte"}})},
        {"tags only", "<div><span></span></div>", {}},
        {"empty", "", {}},
        {"zero-width and marks", "<p>a\u200Bb\uFEFFc \u00A0\t d</p>", blocks({{"p", "abc d"}})},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(htmlToBlocks(QString::fromUtf8(row.html)), row.expected);
    }
}

TEST(HtmlBlocks, TheViewWritesCharactersNeverMarkup)
{
    HtmlBlocksView view(htmlToBlocks(QStringLiteral(
        "<h1>Rappel</h1><p>&lt;b&gt;gras&lt;/b&gt; &lt;script&gt;alert(1)&lt;/script&gt;</p><ul><li>un</li><li>deux</li></ul>"
        "<hr><p>Fin</p>")));
    EXPECT_EQ(view.toPlainText(), QStringLiteral("Rappel\n\n<b>gras</b> <script>alert(1)</script>\n\n  •  un\n  •  deux\n")
                                       + QString(12, QChar(0x2500)) + QStringLiteral("\n\nFin\n"));
    EXPECT_FALSE(view.toHtml().contains(QStringLiteral("<b>gras")));
    EXPECT_TRUE(view.isReadOnly());
}

} // namespace contact_texts_test
