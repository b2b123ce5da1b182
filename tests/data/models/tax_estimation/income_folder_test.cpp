#include "data/models/tax_estimation/income_folder.h"

#include <gtest/gtest.h>

using pv::Json;

TEST(IncomeFolderFile, SizeLabel)
{
    struct Case { qint64 size; const char *label; };
    const Case cases[] = {
        {0, "0 B"},           {-3, "0 B"},           {512, "512 B"},         {1023, "1023 B"},
        {1536, "1.50 KB"},    {1048576, "1.00 MB"},  {5LL << 40, "5120.00 GB"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.size);
        Json j = {{"size", c.size}};
        EXPECT_EQ(pv::IncomeFolderFile::fromJson(j).sizeLabel(), c.label);
    }
}

TEST(IncomeFolderFile, Extension)
{
    struct Case { const char *json; const char *ext; };
    const Case cases[] = {
        {R"({"file_name": "Slip.2024.PDF"})", "pdf"},
        {R"({"name": "FICHE"})", "fiche"},
        {R"({"file_name": "a.pdf", "file_extension": "JPG"})", "jpg"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(pv::IncomeFolderFile::fromJson(Json::parse(c.json)).ext(), c.ext);
    }
}

TEST(IncomeFolderContent, EntriesOnlyFromAMap)
{
    const auto content = pv::IncomeFolderContent::fromJson(Json::parse(R"({
        "category": {"id": 2, "name": "Salaires", "is_system": 1, "files_count": "4"},
        "files": [{"id": 1, "name": "a.pdf", "size": 10}],
        "entries": {"kind": "salary", "years": [{"year": 2025, "count": 2, "net_total": "3000,5",
                    "items": [{"id": 1, "net": 1500}, {"id": 2, "month": "abc", "tax_estimation_id": 9}]}]}})"));
    EXPECT_EQ(content.kind, "salary");
    ASSERT_EQ(content.years.size(), 1);
    EXPECT_EQ(content.years[0].netTotal, 3000.5);
    ASSERT_EQ(content.years[0].items.size(), 2);
    EXPECT_EQ(content.years[0].items[0].month, 1);
    EXPECT_EQ(content.years[0].items[1].month, 1);
    EXPECT_EQ(content.years[0].items[1].taxEstimationId, 9);
    EXPECT_EQ(content.category.toJson().dump(),
              R"({"id":2,"name":"Salaires","icon":null,"color":null,"system_key":null,"is_system":true,"files_count":4})");

    const auto listed = pv::IncomeFolderContent::fromJson(Json::parse(R"({"entries": [{"kind": "x"}]})"));
    EXPECT_FALSE(listed.kind.has_value());
    EXPECT_TRUE(listed.years.isEmpty());
    EXPECT_EQ(listed.category.id, 0);
}

TEST(IncomeOcr, Defaults)
{
    const auto ocr = pv::IncomeOcrResult::fromJson(Json::parse(R"({"periods": [{"year": 2025, "days": "21,5"}, {"month": 4}]})"));
    EXPECT_EQ(ocr.documentType, "unknown");
    ASSERT_EQ(ocr.periods.size(), 2);
    EXPECT_EQ(ocr.periods[0].month, 1);
    EXPECT_EQ(ocr.periods[0].days, 21.5);
    EXPECT_EQ(ocr.periods[1].month, 4);
    EXPECT_FALSE(ocr.periods[1].days.has_value());

    const auto ingest = pv::IncomeDocIngestResult::fromJson(Json::parse(R"({"detected": true,
        "slips": [{"year": 2025, "month": 2, "net": "1234,56"}, {"net": "x"}],
        "estimations": {"data": [{"id": 4, "year": 2025}, {"id": "5", "year": "2026"}]}})"));
    ASSERT_EQ(ingest.slips.size(), 2);
    EXPECT_EQ(ingest.slips[0].net, 1234.56);
    EXPECT_EQ(ingest.slips[1].net, 0);
    EXPECT_EQ(ingest.slips[1].year, 0);
    EXPECT_EQ(ingest.estimationYears, (QList<qint64>{2025, 2026}));
    EXPECT_EQ(ingest.estimationIds, (QList<qint64>{4, 5}));
}
