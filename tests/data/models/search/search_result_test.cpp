#include "data/models/search/search_result.h"

#include <gtest/gtest.h>

using pv::Json;

TEST(SearchResult, GroupsOnlyFromAListAndTotals)
{
    const auto asMap = pv::SearchResult::fromJson(
        Json::parse(R"({"groups": {"data": [{"type": "x"}]}, "total": "12"})"));
    EXPECT_TRUE(asMap.groups.isEmpty());
    EXPECT_TRUE(asMap.items().isEmpty());
    EXPECT_EQ(asMap.total, 12);
    EXPECT_EQ(pv::SearchResult::fromJson(Json::object()).total, 0);

    const auto r = pv::SearchResult::fromJson(Json::parse(
        R"({"query": "dup", "took_ms": 8, "groups": [
              {"type": "customers", "color": "", "items": [{"id": 1}, {"id": 2}]},
              {"type": "documents", "color": "blue", "items": {"data": [{"id": 9}]}},
              {"type": "products", "items": [{"id": 3}]}]})"));
    ASSERT_EQ(r.groups.size(), 3);
    EXPECT_EQ(r.groups[0].color, "gray");
    EXPECT_EQ(r.groups[1].color, "blue");
    EXPECT_TRUE(r.groups[1].items.isEmpty());
    EXPECT_EQ(r.groups[2].color, "gray");
    QStringList ids;
    for (const auto &item : r.items())
        ids.append(item.id);
    EXPECT_EQ(ids, (QStringList{"1", "2", "3"}));
}

TEST(SearchItem, IdsAndPaths)
{
    struct Case { const char *json; const char *id; std::optional<qint64> intId; const char *path; };
    const Case cases[] = {
        {R"({"id": 42, "url": "https://app.example.be/documents/12?tab=files"})", "42", 42, "/documents/12"},
        {R"({"id": "doc-42", "url": "/documents/12?tab=files#top"})", "doc-42", std::nullopt, "/documents/12"},
        {R"({"id": "7", "url": "/a#b?c"})", "7", 7, "/a"},
        {R"({"url": "http://[::1"})", "", std::nullopt, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.json);
        const auto item = pv::SearchItem::fromJson(Json::parse(c.json));
        EXPECT_EQ(item.id, c.id);
        EXPECT_EQ(item.intId(), c.intId);
        EXPECT_EQ(item.urlPath(), c.path);
    }
}

TEST(SearchItem, MetaValues)
{
    const auto item = pv::SearchItem::fromJson(
        Json::parse(R"({"meta": {"download_url": "/f.pdf", "status_label": ""}})"));
    EXPECT_EQ(item.downloadUrl(), "/f.pdf");
    EXPECT_FALSE(item.statusLabel().has_value());
    EXPECT_FALSE(pv::SearchItem::fromJson(Json::parse(R"({"meta": [1]})")).downloadUrl().has_value());
}

TEST(SearchType, ColorDefault)
{
    EXPECT_EQ(pv::SearchType::fromJson(Json::parse(R"({"type": "x"})")).color, "gray");
}

TEST(FiduciarySearchResult, LogoFallbacksAndOrder)
{
    const auto logo = pv::FiduciarySearchResult::fromJson(
        Json::parse(R"({"id": 3, "logo_url": null, "logo": "l.png", "icon": "i.png", "claimed": "yes"})"));
    EXPECT_EQ(logo.logoUrl, "l.png");
    EXPECT_EQ(logo.toJson().dump(),
              R"({"id":3,"name":"","city":null,"vat_number":null,"email":null,"claimed":true,"logo_url":"l.png"})");
    EXPECT_FALSE(pv::FiduciarySearchResult::fromJson(
                     Json::parse(R"({"logo_url": null, "logo": null, "icon": null})"))
                     .logoUrl.has_value());
}
