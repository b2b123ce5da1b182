#include "features/common/party/form/party_phone.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace pv::party;

namespace party_phone_test {

TEST(PartyPhone, TheMenuHasNinetyThreeUnambiguousCodes)
{
    const QList<DialCode> &codes = dialCodes();
    ASSERT_EQ(codes.size(), 93);
    EXPECT_EQ(codes.first().country, QStringLiteral("be"));
    EXPECT_EQ(codes.last().country, QStringLiteral("nz"));
    QSet<QString> seen;
    for (const DialCode &a : codes) {
        SCOPED_TRACE(a.country.toStdString());
        EXPECT_FALSE(seen.contains(a.code));
        seen.insert(a.code);
        for (const DialCode &b : codes) {
            if (a.country != b.country) {
                EXPECT_FALSE(b.code.startsWith(a.code)) << b.country.toStdString();
            }
        }
    }
}

TEST(PartyPhone, DetectsTheDiallingCode)
{
    struct Row
    {
        const char *typed;
        std::optional<DetectedPrefix> expected;
    };
    const std::vector<Row> rows = {
        {"+32 471 12 34 56", DetectedPrefix{"be", "471123456"}},
        {"0032 471 12 34 56", DetectedPrefix{"be", "471123456"}},
        {"0471 12 34 56", std::nullopt},
        {"+352 621 123 456", DetectedPrefix{"lu", "621123456"}},
        {"+1 555 0100", DetectedPrefix{"us", "5550100"}},
        {"+7 495 123 45 67", DetectedPrefix{"ru", "4951234567"}},
        {"+(33) 6.12-34", DetectedPrefix{"fr", "61234"}},
        {"+999 123", std::nullopt},
        {"+3", std::nullopt},
        {"+", std::nullopt},
        {"", std::nullopt},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.typed);
        const auto found = detectPhonePrefix(QString::fromUtf8(row.typed));
        EXPECT_EQ(found.has_value(), row.expected.has_value());
        if (found && row.expected) {
            EXPECT_EQ(*found, *row.expected);
        }
    }
}

TEST(PartyPhone, ComposesInternationalNumbers)
{
    struct Row
    {
        const char *country;
        const char *national;
        const char *e164;
    };
    const Row rows[] = {
        {"be", "0471/12.34.56", "+32471123456"},
        {"BE", "0471 12 34 56", "+32471123456"},
        {"it", "06 1234 5678", "+390612345678"},
        {"IT", "06 12", "+390612"},
        {"fr", "(0)6 12", "+33612"},
        {"zz", "0470", "+32470"},
        {"de", "pas de chiffre", ""},
        {"be", "", ""},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(std::string(row.country) + " " + row.national);
        EXPECT_EQ(composeE164(QString::fromUtf8(row.country), QString::fromUtf8(row.national)), QString::fromUtf8(row.e164));
    }
    for (const char *c : {"BE", "be", "zz", ""})
        EXPECT_EQ(dialPrefixFor(QString::fromLatin1(c)), QStringLiteral("+32")) << c;
    EXPECT_EQ(dialPrefixFor(QStringLiteral("XK")), QStringLiteral("+383"));
}

TEST(PartyPhone, CountryOfANumberAndOfAVatNumber)
{
    EXPECT_EQ(phoneCountry(std::nullopt), QStringLiteral("be"));
    EXPECT_EQ(phoneCountry(QString(), QStringLiteral("FR")), QStringLiteral("fr"));
    EXPECT_EQ(phoneCountry(QStringLiteral("+49 30 1234"), QStringLiteral("FR")), QStringLiteral("de"));
    EXPECT_EQ(phoneCountry(QStringLiteral("030 1234"), QStringLiteral("")), QStringLiteral("be"));
    struct Row
    {
        const char *vat;
        const char *country;
    };
    for (const Row &row : {Row{"be 0123.456.789", "BE"}, Row{"0123456789", ""}, Row{"B", ""}, Row{"fr12345", "FR"},
                           Row{"B1", ""}, Row{"  ", ""}}) {
        SCOPED_TRACE(row.vat);
        EXPECT_EQ(vatCountry(QString::fromUtf8(row.vat)), QString::fromUtf8(row.country));
    }
}

} // namespace party_phone_test
