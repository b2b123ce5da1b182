#include "core/json/json_helpers.h"

#include <gtest/gtest.h>

using pv::Json;

namespace {

QDateTime local(int y, int mo, int d, int h = 0, int mi = 0, int s = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::LocalTime);
}

} // namespace

TEST(JsonDateReaders, UnixSecondsAndMilliseconds)
{
    const auto seconds = pv::asDateTime(Json(1700000000));
    const auto millis = pv::asDateTime(Json(1700000000000LL));
    ASSERT_TRUE(seconds && millis);
    EXPECT_EQ(*seconds, *millis);
    EXPECT_EQ(seconds->toMSecsSinceEpoch(), 1700000000000LL);
    EXPECT_EQ(seconds->timeSpec(), Qt::LocalTime);
    EXPECT_EQ(pv::asDateTime(Json(100000000000LL))->toMSecsSinceEpoch(), 100000000000000LL);
    EXPECT_EQ(pv::asDateTime(Json(100000000001LL))->toMSecsSinceEpoch(), 100000000001LL);
    EXPECT_EQ(pv::asDateTime(Json(-86400))->toMSecsSinceEpoch(), -86400000LL);
    // A decimal is not a Unix time, and absurd instants are not dates.
    EXPECT_EQ(pv::asDateTime(Json(1700000000.5)), std::nullopt);
    EXPECT_EQ(pv::asDateTime(Json(std::numeric_limits<qint64>::max())), std::nullopt);
    EXPECT_EQ(pv::asDateTime(Json(std::numeric_limits<qint64>::min())), std::nullopt);
}

TEST(JsonDateReaders, Texts)
{
    struct Case
    {
        const char *text;
        std::optional<QDateTime> expected;
    };
    const Case cases[] = {
        {"2024-01-31", local(2024, 1, 31)},
        {" 20240131 ", local(2024, 1, 31)},
        {"2024-01-31 10:05", local(2024, 1, 31, 10, 5)},
        {"2024-01-31T10:00:00Z", QDateTime(QDate(2024, 1, 31), QTime(10, 0), Qt::UTC)},
        {"2024-01-31T10:00:00.250z", QDateTime(QDate(2024, 1, 31), QTime(10, 0, 0, 250), Qt::UTC)},
        {"2024-01-31T10:00:00+02:00", QDateTime(QDate(2024, 1, 31), QTime(8, 0), Qt::UTC)},
        {"2024-01-31T01:00:00 -0130", QDateTime(QDate(2024, 1, 31), QTime(2, 30), Qt::UTC)},
        {"31/01/2024", local(2024, 1, 31)},
        {"31-01-2024 8:05", local(2024, 1, 31, 8, 5)},
        {"31.01.2024 08:05:09", local(2024, 1, 31, 8, 5, 9)},
        {"31.01-2024T08:05 trailing", local(2024, 1, 31, 8, 5)},
        {"31/04/2024", local(2024, 5, 1)},
        {"00/03/2024", local(2024, 2, 29)},
        {"01/13/2024", local(2025, 1, 1)},
        {"31/12/2024 24:00", local(2025, 1, 1)},
        {"2024/01/31", std::nullopt},
        {"hier", std::nullopt},
        {"", std::nullopt},
        {"2024-02-30", std::nullopt},
        {"2024-01-31T25:00:00Z", std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(pv::asDateTime(Json(c.text)), c.expected);
    }
    EXPECT_EQ(pv::asDateTime(Json()), std::nullopt);
    EXPECT_EQ(pv::asDateTime(Json(true)), std::nullopt);
}

TEST(JsonDateReaders, ApiDate)
{
    EXPECT_EQ(pv::apiDate(QDate(2024, 5, 5)), "2024-05-05");
    EXPECT_EQ(pv::apiDate(QDate(987, 12, 25)), "987-12-25");
    // The date's own fields: no conversion between UTC and local time.
    EXPECT_EQ(pv::apiDate(QDateTime(QDate(2024, 5, 5), QTime(23, 30), Qt::UTC)), "2024-05-05");
}
