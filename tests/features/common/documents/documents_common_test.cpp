#include "data/models/documents/document_detail.h"
#include "data/models/documents/document_summary.h"
#include "features/common/documents/doc_formats.h"
#include "features/common/documents/doc_status_display.h"
#include "features/common/documents/payment_look.h"
#include "support/fake_clock.h"

#include <gtest/gtest.h>

using namespace pv;

TEST(DocFormats, MoneyDecimalsAndDates)
{
    EXPECT_EQ(fmtMoney(1234.5), "1 234,50 €");
    EXPECT_EQ(fmtMoney(-0.004), "0,00 €");
    EXPECT_EQ(fmtDecimal(1234567.891), "1 234 567,89");
    EXPECT_EQ(fmtWebMoney(1234.5), "1,234.50 €");
    EXPECT_EQ(fmtDate(std::optional<QDate>(QDate(2024, 7, 5))), "05-07-2024");
    EXPECT_EQ(fmtDate(std::optional<QDate>()), "-");
    EXPECT_EQ(fmtDateSlash(std::optional<QDate>(QDate(2024, 7, 5))), "05/07/2024");
    EXPECT_EQ(fmtDateTime(std::optional<QDateTime>(QDateTime(QDate(2024, 7, 5), QTime(9, 3)))), "05/07/2024 09:03");
    EXPECT_EQ(fmtMonthYear(QDate(2024, 7, 5)), "07/2024");
}

TEST(DocFormats, TypedDecimals)
{
    EXPECT_DOUBLE_EQ(parseDecimal("1 234,56"), 1234.56);
    EXPECT_DOUBLE_EQ(parseDecimal(QString::fromUtf16(u"1\u00a0234,5")), 1234.5);
    EXPECT_DOUBLE_EQ(parseDecimal(""), 0);
    EXPECT_DOUBLE_EQ(parseDecimal("abc"), 0);
    EXPECT_EQ(tryParseDecimal("abc"), std::nullopt);
    EXPECT_EQ(tryParseDecimal("12,5x"), std::nullopt);
    EXPECT_EQ(tryParseDecimal("-3,25"), -3.25);
    EXPECT_EQ(numToField(3.0), "3");
    EXPECT_EQ(numToField(2.5), "2,5");
    EXPECT_EQ(numToField(0.1), "0,1");
}

TEST(DocStatusDisplay, ListRows)
{
    struct Case
    {
        Json row;
        const char *label;
        QRgb color;
        const char *key;
    };
    const Case cases[] = {
        {{{"status", "Payé"}, {"total", 100}, {"remaining", 100}}, "Payé", 0xFF22C55E, "paid"},
        {{{"status", "sent"}, {"total", 100}, {"remaining", 0}}, "Payé", 0xFF22C55E, "paid"},
        {{{"status", "annulé"}, {"total", 100}, {"remaining", 0}}, "annulé", 0xFF6B7280, "cancelled"},
        {{{"status", "À valider"}, {"status_background", "#abc"}, {"total", 5}, {"remaining", 5}},
         "À valider", 0xFFAABBCC, "à valider"},
        {{{"status", "mystère"}, {"total", 5}, {"remaining", 5}}, "mystère", 0xFF6B7280, "mystère"},
        {{{"status", ""}, {"total", 0}, {"remaining", 0}}, "-", 0xFF6B7280, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.row.dump());
        const DocStatus s = statusOfSummary(DocumentSummary::fromJson(c.row));
        EXPECT_EQ(s.label.toStdString(), c.label);
        // Status tones are the same in both theme sets.
        EXPECT_EQ(docStatusColor(s, PvTheme::light()).rgba(), c.color);
        EXPECT_EQ(docStatusColor(s, PvTheme::dark()).rgba(), c.color);
        EXPECT_EQ(s.key.toStdString(), c.key);
    }
}

TEST(DocStatusDisplay, DetailsWorkOutOverdueOnTheDevice)
{
    test::FakeClock clock(QDateTime(QDate(2024, 6, 10), QTime(12, 0), Qt::UTC));
    auto detail = [](Json j) { return DocumentDetail::fromJson(j); };
    EXPECT_EQ(statusOfDetail(detail({{"status", ""}, {"total", 10}, {"remaining", 10}})).key, "created");
    const auto late = statusOfDetail(
        detail({{"status", "sent"}, {"due_date", "2024-06-01"}, {"total", 10}, {"remaining", 10}}));
    EXPECT_EQ(late.key, "overdue");
    EXPECT_EQ(docStatusColor(late, PvTheme::light()).rgba(), 0xFFEF4444u);
    EXPECT_EQ(statusOfDetail(detail({{"status", "sent"}, {"due_date", "2024-06-01"}, {"total", 10},
                                     {"remaining", 0.005}}))
                  .key,
              "sent");
    EXPECT_FALSE(isOverdue(QDateTime(QDate(2024, 6, 1), QTime(0, 0)), 0.005));
    EXPECT_FALSE(isOverdue(QDateTime(QDate(2024, 6, 10), QTime(0, 0)), 10));
    EXPECT_FALSE(isOverdue(std::nullopt, 10));
    const auto odd = statusOfDetail(detail({{"status", "awaiting_review"}, {"total", 10}, {"remaining", 10}}));
    EXPECT_EQ(odd.label, "Awaiting review");
    EXPECT_EQ(docStatusColor(odd, PvTheme::dark()).rgba(), 0xFF6B7280u);
}

TEST(DocStatusDisplay, HexColours)
{
    EXPECT_EQ(hexColor(QStringLiteral("#abc"))->rgba(), 0xFFAABBCCu);
    EXPECT_EQ(hexColor(QStringLiteral("80112233"))->rgba(), 0x80112233u);
    EXPECT_EQ(hexColor(QStringLiteral("xyz")), std::nullopt);
    EXPECT_EQ(hexColor(std::nullopt), std::nullopt);
}

TEST(PaymentLook, ColoursIconsAndFlags)
{
    EXPECT_EQ(paymentTypeColor("cash").rgba(), 0xFF16A34Au);
    EXPECT_EQ(paymentTypeColor("Cash").rgba(), 0xFF4B5563u); // compared exactly
    EXPECT_EQ(paymentTypeIcon("paypal"), (PvIconGlyph{0xF1ED, PvIconGlyph::Style::Brands}));
    EXPECT_EQ(paymentTypeIcon("unknown"), (PvIconGlyph{0xF4B9, PvIconGlyph::Style::Solid}));
    EXPECT_EQ(flagCodeFor(QStringLiteral("  Belgique ")), std::optional<QString>("be"));
    EXPECT_EQ(flagCodeFor(QStringLiteral("BE")), std::optional<QString>("be"));
    EXPECT_EQ(flagCodeFor(QStringLiteral("Espagne")), std::nullopt);
    EXPECT_EQ(flagCodeFor(std::nullopt), std::nullopt);
}
