#include "data/models/fixed_charge/fixed_charge.h"

#include "support/fake_clock.h"

#include <gtest/gtest.h>

using pv::Json;

namespace {

pv::FixedCharge charge(const Json &json)
{
    return pv::FixedCharge::fromJson(json);
}

// Local noon, so that the calendar day is the same in every time zone.
QDateTime localNoon(int y, int m, int d)
{
    return QDateTime(QDate(y, m, d), QTime(12, 0));
}

} // namespace

TEST(FixedCharge, MonthlyAndYearlyWeights)
{
    struct Case { const char *frequency; double monthly; double yearly; };
    const Case cases[] = {
        {"quarterly", 33.33, 400}, {"yearly", 8.33, 100},   {"weekly", 100, 1200},
        {"monthly", 100, 1200},    {"halfyearly", 100, 1200}, {"bimonthly", 100, 1200},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.frequency);
        const auto fc = charge({{"amount", "100"}, {"frequency", c.frequency}});
        EXPECT_DOUBLE_EQ(fc.monthlyAmount(), c.monthly);
        EXPECT_DOUBLE_EQ(fc.yearlyAmount(), c.yearly);
    }
    EXPECT_DOUBLE_EQ(charge({{"amount", 0.5}, {"frequency", "quarterly"}}).monthlyAmount(), 0.17);
    EXPECT_DOUBLE_EQ(charge({{"amount", -100}, {"frequency", "quarterly"}}).monthlyAmount(), -33.33);

    // A server value of 0 is taken as sent.
    const auto server = charge({{"amount", 100}, {"frequency", "quarterly"}, {"monthly_amount", 0}, {"yearly_amount", "7,5"}});
    EXPECT_EQ(server.monthlyAmount(), 0);
    EXPECT_EQ(server.yearlyAmount(), 7.5);
    EXPECT_EQ(charge(Json::object()).frequency, "monthly");
}

TEST(FixedCharge, ActiveOnTheLocalCalendarDay)
{
    pv::test::FakeClock clock(localNoon(2026, 3, 10));
    struct Case { Json json; bool active; };
    const Case cases[] = {
        {{{"status", "active"}}, true},
        {{{"status", "paused"}}, false},
        {{{"status", "Active"}}, false},
        {Json::object(), true},
        {{{"start_date", "2026-03-11"}}, false},
        {{{"start_date", "2026-03-10"}}, true},
        {{{"start_date", "2026-03-10 08:00"}}, false},
        {{{"end_date", "2026-03-09"}}, false},
        {{{"end_date", "2026-03-10"}}, true},
        {{{"start_date", "2025-01-01"}, {"end_date", "2027-01-01"}}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.json.dump());
        EXPECT_EQ(charge(c.json).isCurrentlyActive(), c.active);
    }
}

TEST(FixedCharge, Supplier)
{
    struct Case { const char *json; std::optional<qint64> supplierId; bool hasSupplier; };
    const Case cases[] = {
        {R"({"supplier": {"id": 5, "company": "Proximus"}})", 5, true},
        {R"({"supplier": {"id": "12", "name": "X"}})", 12, true},
        {R"({"supplier_id": 3, "supplier": {"id": 5}})", 3, true},
        {R"({"supplier_id": "abc", "supplier": {"id": 5}})", 5, true},
        {R"({"supplier_id": 3, "supplier": {"name": "No id"}})", 3, false},
        {R"({"supplier": {"id": "x"}})", std::nullopt, false},
        {R"({"supplier": [1]})", std::nullopt, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.json);
        const auto fc = charge(Json::parse(c.json));
        EXPECT_EQ(fc.supplierId, c.supplierId);
        EXPECT_EQ(fc.supplier.has_value(), c.hasSupplier);
    }
    const auto s = pv::FixedChargeSupplier::fromJson(Json::parse(R"({"id": 1, "company": "  ", "contact_personne": " Marie "})"));
    ASSERT_TRUE(s.has_value());
    EXPECT_EQ(s->displayName(), "Marie");
    EXPECT_EQ(pv::FixedChargeSupplier::fromJson(Json::parse(R"({"id": 1})"))->displayName(), "");
}

TEST(FixedChargeStats, ComputedFromActiveCharges)
{
    pv::test::FakeClock clock(localNoon(2026, 3, 10));
    const QList<pv::FixedCharge> charges = {
        charge({{"amount", 100}, {"frequency", "quarterly"}, {"supplier_id", 1}}),
        charge({{"amount", 100}, {"frequency", "quarterly"}, {"supplier_id", 1}}),
        charge({{"amount", 100}, {"frequency", "quarterly"}, {"supplier_id", 1}}),
        charge({{"amount", 50}, {"supplier_id", 2}}),
        charge({{"amount", 20}}),
        charge({{"amount", 999}, {"supplier_id", 3}, {"status", "paused"}}),
        charge({{"amount", 999}, {"supplier_id", 4}, {"end_date", "2026-03-09"}}),
    };
    const auto stats = pv::FixedChargeStats::compute(charges);
    EXPECT_EQ(stats.activeCount, 5);
    EXPECT_EQ(stats.suppliersCount, 2);
    EXPECT_DOUBLE_EQ(stats.monthlyTotal, 169.99); // 3 x 33.33 + 50 + 20
    EXPECT_DOUBLE_EQ(stats.yearlyTotal, 2040);

    const auto none = pv::FixedChargeStats::compute({});
    EXPECT_EQ(none.activeCount, 0);
    EXPECT_EQ(none.monthlyTotal, 0);
}

TEST(FixedChargeSuggestion, DefaultsAndClamping)
{
    struct Case { Json json; qint64 confidence; };
    const Case cases[] = {{{{"confidence", 140}}, 100}, {{{"confidence", -5}}, 0}, {{{"confidence", "55"}}, 55}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.json.dump());
        EXPECT_EQ(pv::FixedChargeSuggestion::fromJson(c.json).confidence, c.confidence);
    }

    const auto s = pv::FixedChargeSuggestion::fromJson(
        Json::parse(R"({"supplier_name": "Engie", "frequency": "quarterly", "avg_amount": "42,1", "source": "bank+documents"})"));
    EXPECT_TRUE(s.stable);
    EXPECT_EQ(s.name, "Engie");
    EXPECT_EQ(s.detectedFrequency, "quarterly");
    EXPECT_EQ(s.amount, 42.1);
    EXPECT_TRUE(s.fromBank());
    EXPECT_TRUE(s.fromDocuments());
    EXPECT_FALSE(pv::FixedChargeSuggestion::fromJson(Json::parse(R"({"stable": "no", "source": "documents"})")).stable);
}
