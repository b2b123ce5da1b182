#include "features/questionnaire/vat_formats.h"

#include <gtest/gtest.h>

namespace pv::questionnaire {
namespace {

TEST(QuizVatFormat, NormalisesAndFlagsBadFormats)
{
    struct Row
    {
        const char *prefix;
        const char *typed;
        const char *national;
        bool bad;
    };
    const Row rows[] = {
        {"BE", "be0123.456.789", "0123456789", false},
        {"BE", "BE 0123.456.789", "0123456789", false},
        {"BE", "01234567890", "01234567890", true},  // eleven digits
        {"BE", "012345678", "012345678", false},     // nine: not complete yet
        {"FR", "123456789", "123456789", true},      // length 9 reaches the bad-format length
        {"AT", "ATU12345678", "U12345678", false},
        {"NL", "123456789B01", "123456789B01", false},
        {"EL", "EL123456789", "123456789", false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(std::string(row.prefix) + " " + row.typed);
        const QString national = normaliseVatInput(QString::fromLatin1(row.prefix), QString::fromUtf8(row.typed));
        EXPECT_EQ(national.toStdString(), row.national);
        EXPECT_EQ(isBadVatFormat(QString::fromLatin1(row.prefix), national), row.bad);
    }
    EXPECT_EQ(vatPrefixes().size(), 27);
    EXPECT_EQ(vatPrefixes().first(), QStringLiteral("BE"));
    EXPECT_EQ(vatPrefixes().last(), QStringLiteral("EE"));
}

TEST(QuizVatFormat, SplitsFreeAddressesInBothForms)
{
    struct Row
    {
        const char *text;
        const char *street;
        const char *postal;
        const char *city;
    };
    const Row rows[] = {
        {"Rue Haute 12\n1000 Bruxelles", "Rue Haute 12", "1000", "Bruxelles"},
        {"Rue Haute 12 1000 Bruxelles", "Rue Haute 12", "1000", "Bruxelles"},
        {"Rue Haute 12\n\n  \nBruxelles", "Rue Haute 12", "", "Bruxelles"},
        {"Chaussée sans code", "Chaussée sans code", "", ""},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.text);
        const SplitAddress parts = splitFreeAddress(QString::fromUtf8(row.text));
        EXPECT_EQ(parts.street.toStdString(), row.street);
        EXPECT_EQ(parts.postalCode.toStdString(), row.postal);
        EXPECT_EQ(parts.city.toStdString(), row.city);
    }
}

} // namespace
} // namespace pv::questionnaire
