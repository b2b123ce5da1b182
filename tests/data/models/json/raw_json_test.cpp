#include "data/models/documents/document_summary.h"
#include "data/models/paginated.h"
#include "data/models/raw_json.h"

#include <gtest/gtest.h>

#include <optional>

using pv::Json;
using pv::RawJson;

namespace {

const char *kPage = R"({"data": [
    {"id": 1, "document_number": "F-1", "peppol": {"enabled": true, "state": "sent"},
     "badges": {"delivery": {"has_deliveries": true}}},
    "not a map",
    {"id": 2, "document_number": "F-2", "peppol": {"enabled": false}}],
  "meta": {"total": 2}})";

pv::Paginated<pv::DocumentSummary> documents()
{
    return pv::Paginated<pv::DocumentSummary>::fromResponse(Json::parse(kPage), pv::DocumentSummary::fromJson,
                                                            {"data"});
}

} // namespace

TEST(RawJson, RecordsOfAPageShareTheirRowsAndDirectMapsWithTheAnswer)
{
    const auto page = documents();
    ASSERT_EQ(page.items.size(), 2);
    const Json &rows = page.raw["data"];
    EXPECT_EQ(&page.items[0].raw.get(), &rows[0]);
    EXPECT_EQ(&page.items[1].raw.get(), &rows[2]);
    EXPECT_EQ(&page.items[0].peppol.raw.get(), &rows[0]["peppol"]);
    EXPECT_TRUE(page.raw.isShared());
    // Reading is unchanged by the sharing.
    EXPECT_EQ(page.items[0].raw, Json::parse(kPage)["data"][0]);
    EXPECT_EQ(page.items[0].peppol.raw["state"], "sent");
}

TEST(RawJson, ValuesOutsideThePageAreCopied)
{
    const Json row = Json::parse(R"({"id": 3, "peppol": {"enabled": true}})");
    const auto alone = pv::DocumentSummary::fromJson(row);
    EXPECT_NE(&alone.raw.get(), &row);
    EXPECT_EQ(alone.raw, row);
    EXPECT_FALSE(alone.raw.isShared());

    // A deeper map of a page row, and a temporary built while reading one, are
    // never referred to: only the row and its direct values are.
    std::optional<RawJson> deeper;
    std::optional<RawJson> temporary;
    auto answer = std::make_shared<Json>(Json::parse(R"({"data": [{"a": {"b": {"c": 1}}}]})"));
    const Json &rows = (*answer)["data"];
    {
        pv::SharedPageScope scope(answer, rows);
        scope.enterRow(rows[0]);
        deeper = RawJson(rows[0]["a"]["b"]);
        const Json copy = rows[0]["a"];
        temporary = RawJson(copy);
    }
    EXPECT_NE(&deeper->get(), &rows[0]["a"]["b"]);
    EXPECT_EQ(temporary->get(), (Json{{"b", {{"c", 1}}}}));
    answer.reset();
    EXPECT_EQ((*deeper)["c"], 1);
    EXPECT_EQ(temporary->get()["b"]["c"], 1);
}

TEST(RawJson, CopiesChangeIndependently)
{
    auto page = documents();
    pv::DocumentSummary kept = page.items[0];
    kept.raw.edit()["document_number"] = "changed";
    EXPECT_EQ(kept.raw["document_number"], "changed");
    EXPECT_EQ(page.items[0].raw["document_number"], "F-1");
    EXPECT_EQ(page.raw["data"][0]["document_number"], "F-1");

    page.raw.edit()["data"][2]["document_number"] = "page changed";
    EXPECT_EQ(page.items[1].raw["document_number"], "F-2");
    EXPECT_EQ(page.raw["data"][2]["document_number"], "page changed");

    // A value owned by one copy alone is changed in place.
    RawJson own(Json{{"x", 1}});
    const Json *before = &own.get();
    own.edit()["x"] = 2;
    EXPECT_EQ(&own.get(), before);
    EXPECT_EQ(own["x"], 2);
}

TEST(RawJson, ARecordOutlivesItsPage)
{
    std::optional<pv::DocumentSummary> kept;
    {
        const auto page = documents();
        kept = page.items[1];
    }
    EXPECT_EQ(kept->raw["document_number"], "F-2");
    EXPECT_EQ(kept->peppol.raw["enabled"], false);
}

TEST(RawJson, ReadsLikeAConstJson)
{
    const RawJson empty;
    EXPECT_TRUE(empty.is_object());
    EXPECT_TRUE(empty.empty());
    EXPECT_TRUE(empty["missing"].is_null());

    const RawJson list(Json::array({1, 2}));
    EXPECT_FALSE(list.contains("x"));
    EXPECT_TRUE(list["x"].is_null());
    EXPECT_EQ(list.value("x", 5), 5);
    EXPECT_EQ(pv::rawMap(Json::array({1})), Json::object());

    const RawJson map(Json{{"a", 1}, {"b", nullptr}});
    Json out = Json::object();
    out["raw"] = map;
    EXPECT_EQ(out.dump(), R"({"raw":{"a":1,"b":null}})");
    EXPECT_EQ(map.value("a", 0), 1);
    EXPECT_TRUE(map.contains("b"));
    EXPECT_EQ(map.find("a")->get<int>(), 1);
}
