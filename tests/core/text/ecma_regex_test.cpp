#include "core/text/ecma_regex.h"

#include <gtest/gtest.h>

namespace {

struct Case
{
    const char *pattern;
    QString text;
    bool matches;
};

class EcmaRegex : public ::testing::TestWithParam<Case>
{};

TEST_P(EcmaRegex, BehavesAsECMAScript)
{
    const Case &c = GetParam();
    EXPECT_EQ(pv::ecmaRegex(QString::fromUtf8(c.pattern)).match(c.text).hasMatch(), c.matches)
        << c.pattern << " on " << c.text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Differences, EcmaRegex,
    ::testing::Values(
        // "$" does not match before a final newline.
        Case{"^1$", QStringLiteral("1"), true}, Case{"^1$", QStringLiteral("1\n"), false},
        // "." stops at line terminators, U+2028 included.
        Case{"^a.b$", QStringLiteral("a-b"), true}, Case{"^a.b$", QStringLiteral("a\nb"), false},
        Case{"^a.b$", QString::fromUtf16(u"a\u2028b"), false},
        // "\s" takes the Unicode spaces, "\S" refuses them.
        Case{"^\\s$", QString::fromUtf16(u"\u00A0"), true}, Case{"^\\s$", QString(QChar(0xFEFF)), true},
        Case{"^\\S$", QString::fromUtf16(u"\u00A0"), false},
        // "\d" and "\w" stay ASCII.
        Case{"^\\d$", QString::fromUtf16(u"\u0663"), false}, Case{"^\\d+$", QStringLiteral("042"), true},
        Case{"^\\w$", QString::fromUtf16(u"\u00E9"), false},
        // Inside a class the escapes expand in place.
        Case{"^[\\d-]+$", QStringLiteral("12-3"), true}, Case{"^[\\s,]+$", QString::fromUtf16(u" ,\u3000"), true},
        // "$" inside a class and escaped stays literal.
        Case{"^[$]$", QStringLiteral("$"), true}, Case{"^\\$$", QStringLiteral("$"), true}));

TEST(EcmaRegex, WholeMatchAcceptsAlternativesOfAnyLength)
{
    const auto re = pv::ecmaWholeRegex(QStringLiteral("a|ab"));
    EXPECT_TRUE(re.match(QStringLiteral("ab")).hasMatch());
    EXPECT_FALSE(re.match(QStringLiteral("abc")).hasMatch());
    EXPECT_FALSE(pv::ecmaWholeRegex(QStringLiteral("[a-z_]{1,20}")).match(QStringLiteral("paid\n")).hasMatch());
}

TEST(EcmaRegex, MultilineDollarStillEndsLines)
{
    const auto re = pv::ecmaRegex(QStringLiteral("^b$"), QRegularExpression::MultilineOption);
    EXPECT_TRUE(re.match(QStringLiteral("a\nb\nc")).hasMatch());
}

} // namespace
