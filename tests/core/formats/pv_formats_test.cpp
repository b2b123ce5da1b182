#include "core/formats/pv_formats.h"
#include "support/fake_clock.h"

#include <gtest/gtest.h>

namespace pv {
namespace {

TEST(PvFormats, NumbersAndMoney)
{
    struct Row
    {
        const char *what;
        QString text;
        const char *expected;
    };
    const Row rows[] = {
        {"money", PvFormats::money(1234.5), "1 234,50 €"},
        {"negative money", PvFormats::money(-7), "-7,00 €"},
        {"large money", PvFormats::money(1234567.891), "1 234 567,89 €"},
        {"other symbol", PvFormats::money(1234567.891, QStringLiteral("USD")), "1 234 567,89 USD"},
        {"one decimal", PvFormats::number(1234.5, 1), "1 234,5"},
        {"three decimals give two", PvFormats::number(1234.5, 3), "1 234,50"},
        {"no decimal", PvFormats::number(1234, 0), "1 234"},
        {"money without decimals", PvFormats::moneyInt(1500), "1 500 €"},
        {"money without decimals, EUR", PvFormats::moneyInt(1500, QStringLiteral("EUR")), "1 500 EUR"},
        {"percent", PvFormats::percent(12.345), "12,3%"},
        {"half away from zero", PvFormats::number(1.005), "1,01"},
        {"slash date", PvFormats::dateSlash(QDate(2025, 1, 31)), "31/01/2025"},
        {"dash date", PvFormats::dateDash(QDate(2025, 1, 31)), "31-01-2025"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(row.text, QString::fromUtf8(row.expected));
        EXPECT_FALSE(row.text.contains(QChar(0x202F)) || row.text.contains(QChar(0x00A0)));
    }
}

TEST(PvFormats, RelativeTimes)
{
    test::FakeClock clock;
    Clock::setInstance(&clock);
    const QDateTime now = clock.now();
    struct Row
    {
        qint64 secondsAgo;
        const char *expected;
    };
    const Row rows[] = {
        {59, "à l'instant"},
        {59 * 60, "il y a 59 min"},
        {23 * 3600 + 59 * 60, "il y a 23 h"},
        {29 * 86400, "il y a 29 j"},
        {30 * 86400, nullptr},
        {-3600, "à l'instant"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.secondsAgo);
        const QDateTime time = now.addSecs(-row.secondsAgo);
        const QString expected = row.expected ? QString::fromUtf8(row.expected)
                                              : PvFormats::dateSlash(time.toLocalTime().date());
        EXPECT_EQ(PvFormats::relative(time), expected);
    }
    EXPECT_EQ(PvFormats::relative(std::nullopt), QString());
}

} // namespace
} // namespace pv
