#include "data/models/depreciation/depreciation.h"

#include "support/fake_clock.h"

#include <gtest/gtest.h>

using pv::Json;

namespace {

pv::Depreciation asset(const Json &json)
{
    return pv::Depreciation::fromJson(json);
}

} // namespace

TEST(Depreciation, ProgressAndRemainingFallbacks)
{
    struct Case { Json json; qint64 progress; double remaining; bool completed; };
    const Case cases[] = {
        {{{"acquisition_cost", 1000}, {"residual_value", 100}, {"total_depreciated", 450}}, 50, 550, false},
        {{{"acquisition_cost", 1000}, {"residual_value", 1000}, {"total_depreciated", 100}}, 0, 900, false},
        {{{"acquisition_cost", 1000}, {"total_depreciated", 1200}}, 100, 0, true},
        {{{"purchase_amount", "1000"}, {"depreciated_amount", "333,35"}}, 33, 666.65, false},
        {{{"amount", 1000}, {"total_depreciated", 5}}, 1, 995, false},
        // The server's values are taken unchanged.
        {{{"acquisition_cost", 1000}, {"progress_percent", "33.5"}, {"remaining_value", -5}}, 34, -5, true},
        {{{"acquisition_cost", 1000}, {"progress_percent", 150}}, 150, 1000, false},
        {{{"progress_percent", nullptr}, {"acquisition_cost", 100}, {"total_depreciated", 100}}, 100, 0, true},
        {{{"status", "completed"}}, 0, 0, true},
        {Json::object(), 0, 0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.json.dump());
        const auto d = asset(c.json);
        EXPECT_EQ(d.progressPercent, c.progress);
        EXPECT_DOUBLE_EQ(d.remainingValue, c.remaining);
        EXPECT_EQ(d.isCompleted(), c.completed);
    }
}

TEST(Depreciation, CategoryShapesAndDocument)
{
    const auto mapped = asset(Json::parse(R"({"category": {"key": "vehicle", "label": "Véhicule"}, "category_label": "x"})"));
    EXPECT_EQ(mapped.categoryKey, "vehicle");
    EXPECT_EQ(mapped.categoryLabel, "Véhicule");
    const auto plain = asset(Json::parse(R"({"category": "it", "category_key": "no", "category_label": "Informatique"})"));
    EXPECT_EQ(plain.categoryKey, "it");
    EXPECT_EQ(plain.categoryLabel, "Informatique");
    EXPECT_EQ(asset(Json::parse(R"({"category_key": "tools"})")).categoryKey, "tools");

    const auto fromDocument = asset(Json::parse(R"({"document": {"id": 9, "document_number": "A-1"}})"));
    EXPECT_EQ(fromDocument.documentId, 9);
    EXPECT_EQ(fromDocument.documentNumber, "A-1");
    EXPECT_FALSE(asset(Json::parse(R"({"document": 9})")).documentId.has_value());
    EXPECT_EQ(asset(Json::parse(R"({"document_id": 3, "document": {"id": 9}})")).documentId, 3);
}

TEST(Depreciation, WritesApiDatesWithoutNulls)
{
    const auto d = asset(Json::parse(R"({"id": 4, "label": "Laptop", "category": "it", "acquisition_date": "15/01/2024",
        "acquisition_cost": 1200, "useful_life_years": "3", "total_depreciated": 400})"));
    EXPECT_EQ(d.toJson().dump(),
              R"({"id":4,"reference":"","name":"Laptop","category":"it","acquisition_date":"2024-01-15",)"
              R"("acquisition_cost":1200.0,"residual_value":0.0,"useful_life_years":3,"annual_amount":0.0,)"
              R"("total_depreciated":400.0,"remaining_value":800.0,"progress_percent":33})");
    const auto row = pv::DepreciationScheduleRow::fromJson(
        Json::parse(R"({"year": 2024, "period_end": "2024-12-31", "cumulative": 10, "remaining": 90})"));
    EXPECT_EQ(row.toJson().dump(),
              R"({"year":2024,"period_start":null,"period_end":"2024-12-31","amount":0.0,"cumulative_amount":10.0,)"
              R"("remaining_value":90.0,"status":null})");
}

TEST(DepreciationDetail, AssetBlockAndScheduleSources)
{
    const auto bare = pv::DepreciationDetail::fromJson(
        Json::parse(R"({"id": 7, "name": "Van", "schedule": [{"year": 2024}, {"year": 2025}], "currencySymbol": "$"})"));
    EXPECT_EQ(bare.depreciation.id, 7);
    EXPECT_EQ(bare.schedules.size(), 2);
    EXPECT_EQ(bare.currency, "$");

    const auto wrapped = pv::DepreciationDetail::fromJson(Json::parse(R"({
        "depreciation": {"id": 8, "schedules": [{"year": 1}], "schedule": [{"year": 2}, {"year": 3}]},
        "data": {"id": 99}})"));
    EXPECT_EQ(wrapped.depreciation.id, 8);
    ASSERT_EQ(wrapped.schedules.size(), 1);
    EXPECT_EQ(wrapped.schedules[0].year, 1);
    EXPECT_EQ(wrapped.currency, "€");

    const auto top = pv::DepreciationDetail::fromJson(
        Json::parse(R"({"data": {"id": 5, "schedules": [{"year": 1}]}, "schedules": [{"year": 7}, {"year": 8}]})"));
    EXPECT_EQ(top.depreciation.id, 5);
    EXPECT_EQ(top.schedules.size(), 2);
}

TEST(DepreciationsFeed, CategoriesStatsAndWriteBack)
{
    const auto feed = pv::DepreciationsFeed::fromJson(Json::parse(R"({
        "data": [{"id": 1, "acquisition_cost": 10, "total_depreciated": 10}],
        "categories": [{"id": 12, "name": "Mobilier"}, {"slug": "it", "label": "IT"}]})"));
    ASSERT_EQ(feed.categories.size(), 2);
    EXPECT_EQ(feed.categories[0].key, "12");
    EXPECT_EQ(feed.categories[0].label, "Mobilier");
    EXPECT_EQ(feed.stats.year, 0);
    EXPECT_EQ(feed.currency, "€");
    EXPECT_EQ(feed.toJson().dump(),
              R"({"depreciations":[{"id":1,"reference":"","name":"","acquisition_cost":10.0,"residual_value":0.0,)"
              R"("useful_life_years":0,"annual_amount":0.0,"total_depreciated":10.0,"remaining_value":0.0,)"
              R"("progress_percent":100}],"stats":{"total_assets":0.0,"annual_depreciation":0.0,"active_count":0,)"
              R"("completed_count":0,"year":0},"categories":[{"key":"12","label":"Mobilier"},{"key":"it","label":"IT"}],)"
              R"("currency":"€"})");
}

TEST(DepreciationSuggestion, DefaultsClampAndWriteBack)
{
    struct Case { Json json; qint64 confidence; qint64 years; const char *category; };
    const Case cases[] = {
        {{{"confidence", 140}}, 100, 1, "other"},
        {{{"confidence", -5}, {"useful_life_years", "abc"}}, 0, 1, "other"},
        {{{"confidence", "80"}, {"useful_life_years", 4}, {"category", "it"}}, 80, 4, "it"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.json.dump());
        const auto s = pv::DepreciationSuggestion::fromJson(c.json);
        EXPECT_EQ(s.confidence, c.confidence);
        EXPECT_EQ(s.usefulLifeYears, c.years);
        EXPECT_EQ(s.category, c.category);
    }
    const auto s = pv::DepreciationSuggestion::fromJson(
        Json::parse(R"({"supplier_name": "Dell", "date": "2024-02-03", "reasons": "amount", "document_id": "4"})"));
    EXPECT_EQ(s.toJson().dump(),
              R"({"document_id":4,"token":null,"document_number":"","supplier":"Dell","name":"","date":"2024-02-03",)"
              R"("acquisition_cost":0.0,"amount_ttc":0.0,"category":"other","category_label":null,)"
              R"("useful_life_years":1,"non_depreciable":false,"annual_amount":0.0,"confidence":0,"reasons":["amount"]})");
    const auto list = pv::DepreciationSuggestions::fromJson(Json::parse(R"({"suggestions": [{}, 3], "sector_label": ""})"));
    EXPECT_EQ(list.toJson().dump(), R"({"suggestions":[)" + pv::DepreciationSuggestion::fromJson(Json::object()).toJson().dump() +
                                        R"(],"sector_label":null,"currency":"€"})");
}

TEST(DepreciationDraft, RequestBody)
{
    pv::test::FakeClock clock(QDateTime(QDate(2026, 5, 4), QTime(12, 0)));
    pv::DepreciationDraft fresh;
    EXPECT_EQ(fresh.toJson().dump(),
              R"({"name":"","category":"it_equipment","depreciation_method":"linear","residual_value":0.0,)"
              R"("acquisition_date":"2026-05-04","start_date":"2026-05-04","useful_life_years":5})");

    pv::DepreciationDraft lineOnly;
    lineOnly.documentLineId = 8;
    lineOnly.notes = "   ";
    EXPECT_FALSE(lineOnly.toJson().contains("document_line_id"));
    EXPECT_FALSE(lineOnly.toJson().contains("notes"));

    pv::DepreciationDraft full;
    full.name = "  Camionnette ";
    full.acquisitionCost = 25000;
    full.notes = " leasing ";
    full.documentId = 3;
    full.documentLineId = 8;
    full.startDate = QDateTime(QDate(2026, 7, 1), QTime(0, 0));
    EXPECT_EQ(full.toJson().dump(),
              R"({"name":"Camionnette","category":"it_equipment","depreciation_method":"linear","acquisition_cost":25000.0,)"
              R"("residual_value":0.0,"acquisition_date":"2026-05-04","start_date":"2026-07-01","useful_life_years":5,)"
              R"("notes":"leasing","document_id":3,"document_line_id":8})");
}
