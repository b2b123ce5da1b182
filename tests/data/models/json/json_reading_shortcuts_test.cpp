// The readers take shortcuts for the common shapes (plain ASCII texts, ISO
// dates) and reuse local-time conversions inside list readings. Each shortcut
// must give exactly what the general reading gives: a trailing no-break space
// is trimmed like any white space but keeps a text off the ASCII shortcuts,
// so it shows the general reading of the same text.

#include "data/models/documents/iso_date_reader.h"
#include "core/json/json_helpers.h"
#include "support/brussels_time.h"

#include <gtest/gtest.h>

#include <string>

using pv::Json;

namespace {

const std::string kNoBreakSpace = "\u00a0";

// Same instant, same kind of time and same zone figures.
void expectSameDateTime(const std::optional<QDateTime> &actual, const std::optional<QDateTime> &expected,
                        const std::string &what)
{
    ASSERT_EQ(actual.has_value(), expected.has_value()) << what;
    if (!actual)
        return;
    EXPECT_EQ(actual->isValid(), expected->isValid()) << what;
    EXPECT_EQ(actual->timeSpec(), expected->timeSpec()) << what;
    EXPECT_EQ(actual->date(), expected->date()) << what;
    EXPECT_EQ(actual->time(), expected->time()) << what;
    EXPECT_EQ(actual->offsetFromUtc(), expected->offsetFromUtc()) << what;
    EXPECT_EQ(actual->isDaylightTime(), expected->isDaylightTime()) << what;
    EXPECT_EQ(actual->toMSecsSinceEpoch(), expected->toMSecsSinceEpoch()) << what;
}

// Texts around the shapes the shortcut reads, including near misses that must
// fall back to the general reading; the spring-forward gap and the autumn
// overlap of Brussels included.
const char *const kDateTexts[] = {
    "2024-03-01",
    "2024-03-01T10:00:00Z",
    "2024-03-01 10:00",
    "2024-03-01T10",
    "2024-03-01T10:00:00.5",
    "2024-03-01T10:00:00,123456",
    "2024-03-01T10:00:00.250z",
    "2024-03-01T10:00:00 Z",
    "2024-03-01T10:00:00+02:00",
    "2024-03-01T10:00:00-0130",
    "2024-03-01T10:00:00 +05",
    "2024-03-01T10:00+01:",
    "2024-03-01T10:00:",
    "2024-03-01T10:00:00.",
    "2024-03-01Z",
    "2024-03-01T",
    "2024-03-01 ",
    "20240301",
    "2024-0301",
    "202403-01",
    "+2024-03-01",
    "-0044-03-15",
    "0000-01-01",
    "123456-03-01",
    "1234567-03-01",
    "2024-02-30",
    "2024-13-01",
    "2024-03-01T24:00:00",
    "2024-03-01T10:60",
    "2024-03-01T10:00:00+24:00",
    "2024-03-01T10:00:00+01:60",
    "2024-03-31T02:30:00",
    "2024-10-27T02:30:00",
    "2024-10-27T00:30:00Z",
    "  2024-03-01\t",
    "31/01/2024 8:05",
    "31.01-2024T08:05 trailing",
    "x2024-03-01",
    "",
};

} // namespace

TEST(JsonReadingShortcuts, DateTextsReadAsTheGeneralReading)
{
    const pv::test::BrusselsTime brussels;
    for (const char *text : kDateTexts) {
        const std::string plain = text;
        const std::string general = plain + kNoBreakSpace;
        expectSameDateTime(pv::asDateTime(Json(plain)), pv::asDateTime(Json(general)), plain);
        expectSameDateTime(pv::isoOnlyLocalDateTime(Json(plain)), pv::isoOnlyLocalDateTime(Json(general)),
                           "iso only: " + plain);
    }
}

TEST(JsonReadingShortcuts, FlagWordsReadAsTheGeneralReading)
{
    const char *const words[] = {"1", "0", "true", "TRUE", " Yes ", "oN", "\tOff\n", "no", "False", "",
                                 "   ", "2", "truex", "ye", "onn", "yes!", "longer words", "\v1\f"};
    for (const char *word : words) {
        for (const bool fallback : {false, true}) {
            SCOPED_TRACE(fallback);
            const std::string plain = word;
            EXPECT_EQ(pv::asBool(Json(plain), fallback), pv::asBool(Json(plain + kNoBreakSpace), fallback))
                << "'" << plain << "' fallback ";
        }
    }
    EXPECT_TRUE(pv::asBool(Json(" YES "), false));
    EXPECT_FALSE(pv::asBool(Json("Off"), true));
    EXPECT_TRUE(pv::asBool(Json("maybe"), true));
}

TEST(JsonReadingShortcuts, ReusedLocalTimesAreTheFreshOnes)
{
    const pv::test::BrusselsTime brussels;
    std::vector<Json> values;
    for (const char *text : kDateTexts)
        values.emplace_back(text);
    for (const qint64 number : {1700000000LL, 1711846800LL, 1729990800LL, 1729990800000LL, -86400LL})
        values.emplace_back(number);

    std::vector<std::optional<QDateTime>> fresh;
    std::vector<std::optional<QDateTime>> freshIsoOnly;
    for (const Json &value : values) {
        fresh.push_back(pv::asDateTime(value));
        freshIsoOnly.push_back(pv::isoOnlyLocalDateTime(value));
    }
    const pv::LocalTimeReuse reuse;
    // Twice: the second round comes from what the first one kept.
    for (int round = 0; round < 2; ++round) {
        const pv::LocalTimeReuse nested;
        for (std::size_t i = 0; i < values.size(); ++i) {
            expectSameDateTime(pv::asDateTime(values[i]), fresh[i], values[i].dump());
            expectSameDateTime(pv::isoOnlyLocalDateTime(values[i]), freshIsoOnly[i], "iso only: " + values[i].dump());
        }
    }
    // A Unix time is local time, as if converted on the spot.
    const QDateTime expected = QDateTime::fromMSecsSinceEpoch(1729990800000LL);
    expectSameDateTime(pv::asDateTime(Json(1729990800)), expected, "unix time");
    expectSameDateTime(pv::toLocalTime(QDateTime::fromMSecsSinceEpoch(1729990800000LL, Qt::UTC)), expected,
                       "to local time");
}
