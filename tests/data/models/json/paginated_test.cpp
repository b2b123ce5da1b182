#include "data/models/paginated.h"

#include <gtest/gtest.h>

#include <stdexcept>

using pv::Json;

namespace {

struct Row
{
    qint64 id = 0;
    static Row fromJson(const Json &map)
    {
        if (pv::field(map, "id").is_null())
            throw std::runtime_error("row without id");
        return Row{pv::asInt(pv::field(map, "id"))};
    }
};

pv::Paginated<Row> page(const char *json, std::vector<std::string_view> keys = {"data"})
{
    return pv::Paginated<Row>::fromResponse(Json::parse(json), Row::fromJson, keys);
}

QList<qint64> ids(const pv::Paginated<Row> &p)
{
    QList<qint64> out;
    for (const Row &r : p.items)
        out.append(r.id);
    return out;
}

} // namespace

TEST(Paginated, MetaFigures)
{
    const auto p = page(R"({"data": [{"id": 1}, {"id": 2}, {"id": 3}],
        "meta": {"current_page": 2, "last_page": 5, "per_page": 3, "total": 14}})");
    EXPECT_EQ(ids(p), (QList<qint64>{1, 2, 3}));
    EXPECT_EQ(p.currentPage, 2);
    EXPECT_EQ(p.lastPage, 5);
    EXPECT_EQ(p.perPage, 3);
    EXPECT_EQ(p.total, 14);
    EXPECT_EQ(p.offset, 3);
    EXPECT_TRUE(p.hasMore);
    EXPECT_TRUE(p.isNotEmpty());
    EXPECT_EQ(pv::field(p.raw, "meta")["total"], 14);
}

TEST(Paginated, WhereTheRowsAre)
{
    struct Case
    {
        const char *json;
        std::vector<std::string_view> keys;
        QList<qint64> expected;
    };
    const Case cases[] = {
        {R"({"customers": [{"id": 7}]})", {"data", "customers"}, {7}},
        {R"({"data": {"data": [{"id": 8}], "total": 1}})", {"data"}, {8}},
        {R"({"names": ["a"], "rows": [{"id": 9}]})", {"data"}, {9}},
        {R"({"empty": [], "rows": [{"id": 9}]})", {"data"}, {}},
        {R"({"data": "x", "peppolDocuments": [{"id": 4}]})", {"peppolDocuments", "data"}, {4}},
        {R"({"data": {"items": [{"id": 8}]}, "other": [{"id": 5}]})", {"data"}, {5}},
        {R"({"message": "none"})", {"data"}, {}},
        {R"([{"id": 1}])", {"data"}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(ids(page(c.json, c.keys)), c.expected);
    }
}

TEST(Paginated, NoFiguresAtAll)
{
    const auto p = page(R"({"data": [{"id": 1}, {"id": 2}]})");
    EXPECT_EQ(p.currentPage, 1);
    EXPECT_EQ(p.lastPage, 1);
    EXPECT_EQ(p.total, 2);
    EXPECT_EQ(p.perPage, 0);
    EXPECT_EQ(p.offset, 0);
    EXPECT_FALSE(p.hasMore);
}

TEST(Paginated, OffsetPagination)
{
    const auto two = page(R"({"data": [{"id": 1}, {"id": 2}],
        "pagination": {"offset": 40, "limit": 20, "total": 45}})");
    EXPECT_EQ(two.perPage, 20);
    EXPECT_EQ(two.offset, 40);
    EXPECT_EQ(two.total, 45);
    EXPECT_TRUE(two.hasMore);
    const auto five = page(R"({"data": [{"id": 1}, {"id": 2}, {"id": 3}, {"id": 4}, {"id": 5}],
        "pagination": {"offset": 40, "limit": 20, "total": 45}})");
    EXPECT_FALSE(five.hasMore);
    const auto nullHasMore = page(R"({"data": [{"id": 1}],
        "pagination": {"offset": 0, "limit": 20, "total": 45, "has_more": null}})");
    EXPECT_FALSE(nullHasMore.hasMore);
    const auto textHasMore = page(R"({"data": [], "pagination": {"has_more": "yes"}})");
    EXPECT_TRUE(textHasMore.hasMore);
}

TEST(Paginated, TopLevelFiguresAndUnreadableRows)
{
    const auto p = page(R"({"data": [{"id": 1}, {"name": "no id"}, {"id": 3}],
        "page": "3", "last": 3, "count": 30, "limit": 10})");
    EXPECT_EQ(ids(p), (QList<qint64>{1, 3}));
    EXPECT_EQ(p.total, 30);
    EXPECT_EQ(p.currentPage, 3);
    EXPECT_EQ(p.perPage, 10);
    EXPECT_EQ(p.offset, 20);
    EXPECT_FALSE(p.hasMore);
}

TEST(Paginated, MapKeepsFigures)
{
    const auto p = page(R"({"data": [{"id": 1}, {"id": 2}], "meta": {"current_page": 1, "last_page": 2, "total": 4}})");
    const auto mapped = p.map([](const Row &r) { return QString::number(r.id * 10); });
    static_assert(std::is_same_v<decltype(mapped), const pv::Paginated<QString>>);
    EXPECT_EQ(mapped.items, (QList<QString>{"10", "20"}));
    EXPECT_EQ(mapped.total, 4);
    EXPECT_EQ(mapped.lastPage, 2);
    EXPECT_TRUE(mapped.hasMore);
    EXPECT_EQ(mapped.raw, p.raw);
}
