#include "data/models/tags/tag.h"
#include "data/models/tags/tags_unavailable_exception.h"

#include <gtest/gtest.h>

using pv::Json;
using pv::TaggableType;

TEST(TaggableType, WireNamesAndAliases)
{
    struct Case { std::optional<QString> text; std::optional<TaggableType> type; };
    const Case cases[] = {
        {"document", TaggableType::document}, {"documents", TaggableType::document},
        {"cloud_file", TaggableType::cloudFile}, {"cloud_files", TaggableType::cloudFile},
        {"cloudfile", TaggableType::cloudFile}, {"file", TaggableType::cloudFile},
        {"Document", std::nullopt}, {"invoices", std::nullopt}, {std::nullopt, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.value_or("<none>").toStdString());
        EXPECT_EQ(pv::taggableTypeFromApi(c.text), c.type);
    }
    EXPECT_EQ(pv::taggableTypeApiName(TaggableType::cloudFile), "cloud_file");
}

TEST(Tag, ColorDefaultAndCounts)
{
    const auto t = pv::Tag::fromJson(Json::parse(
        R"({"id": 3, "name": "VIP", "color": "", "counts": {"document": 3, "invoices": 5, "file": "4"},
            "products_count": 2, "documents_count": 9, "suppliers_count": null})"));
    EXPECT_EQ(t.color, "#007AFF");
    EXPECT_EQ(t.countFor(TaggableType::document), 3);
    EXPECT_EQ(t.countFor(TaggableType::product), 2);
    EXPECT_EQ(t.countFor(TaggableType::cloudFile), 4);
    EXPECT_EQ(t.countFor(TaggableType::supplier), 0);
    EXPECT_EQ(t.counts.count(TaggableType::supplier), 0u);
    EXPECT_EQ(t.totalCount(), 9);
    EXPECT_EQ(pv::Tag::fromJson(Json::object()).color, "#007AFF");
    EXPECT_EQ(pv::Tag::fromJson(Json::parse(R"({"counts": {"cloud_files": 6}})")).countFor(TaggableType::cloudFile), 6);
}

TEST(Tag, ListFromMapsAndBareNames)
{
    const auto tags = pv::Tag::listFrom(Json::parse(R"([{"id": 8, "name": "A"}, "  Urgent  ", "", 5])"));
    ASSERT_EQ(tags.size(), 2);
    EXPECT_EQ(tags[0].id, 8);
    EXPECT_EQ(tags[1].id, -2);
    EXPECT_EQ(tags[1].name, "Urgent");
    EXPECT_EQ(tags[1].color, "#007AFF");
    EXPECT_TRUE(pv::Tag::listFrom(Json::parse(R"({"data": [{"id": 1}]})")).isEmpty());
    EXPECT_TRUE(pv::Tag::listFrom(Json()).isEmpty());
    EXPECT_EQ(pv::Tag::ofRaw(Json::parse(R"({"tags": ["x"]})")).size(), 1);
}

TEST(Tag, PayloadAndEquality)
{
    pv::Tag t;
    t.name = "  Client fidèle ";
    t.color = "#ff3b30";
    t.description = "   ";
    EXPECT_EQ(t.toPayload().dump(), R"({"name":"Client fidèle","color":"#ff3b30","description":null})");
    t.description = " note ";
    EXPECT_EQ(t.toPayload()["description"], "note");

    pv::Tag same;
    same.id = t.id;
    same.name = "other";
    EXPECT_EQ(t, same);
    same.id = 99;
    EXPECT_FALSE(t == same);
}

TEST(TaggedItem, TitleFallbackAndKind)
{
    const auto untitled = pv::TaggedItem::fromJson(Json::parse(R"({"id": 12, "type": "cloud_files"})"));
    EXPECT_EQ(untitled.title, "#12");
    EXPECT_EQ(untitled.type, TaggableType::cloudFile);

    const auto unknown = pv::TaggedItem::fromJson(
        Json::parse(R"({"taggable_id": 4, "type": "invoice", "document_number": "F-1", "tags": ["a"]})"));
    EXPECT_EQ(unknown.type, TaggableType::document);
    EXPECT_EQ(unknown.id, 4);
    EXPECT_EQ(unknown.title, "F-1");
    EXPECT_EQ(unknown.tags.size(), 1);

    const auto emptyTitle = pv::TaggedItem::fromJson(Json::parse(R"({"id": 1, "title": ""})"));
    EXPECT_EQ(emptyTitle.title, "");
    EXPECT_EQ(pv::TaggedItem::fromJson(Json::parse(R"({"type": "product"})"), TaggableType::supplier).type,
              TaggableType::supplier);
}

TEST(TagItems, MapAndListForms)
{
    const auto fromMap = pv::TagItems::fromJson(Json::parse(
        R"({"items": {"document": [{"id": 1}], "invoices": [{"id": 2}], "documents": [{"id": 3}, {"id": 4}],
                      "products": [{"id": 5, "type": "customer"}]}})"));
    EXPECT_EQ(fromMap.items.size(), 2u);
    EXPECT_EQ(fromMap.items.at(TaggableType::document).size(), 2);
    EXPECT_EQ(fromMap.items.at(TaggableType::product).at(0).type, TaggableType::product);
    EXPECT_EQ(fromMap.total(), 3);

    const auto fromList = pv::TagItems::fromJson(Json::parse(
        R"({"items": [{"id": 1, "type": "customer"}, {"id": 2, "type": "document"}, "x",
                      {"id": 3, "type": "customers"}]})"));
    ASSERT_EQ(fromList.items.at(TaggableType::customer).size(), 2);
    EXPECT_EQ(fromList.items.at(TaggableType::customer)[1].id, 3);
    EXPECT_EQ(fromList.total(), 3);
    EXPECT_EQ(pv::TagItems::fromJson(Json::parse(R"({"items": "x"})")).total(), 0);
}

TEST(TagsUnavailableException, NamesTheWebHost)
{
    const pv::TagsUnavailableException e(QStringLiteral("app.example.be"));
    EXPECT_EQ(e.message(), "Tags : à gérer sur app.example.be");
    EXPECT_STREQ(e.what(), "Tags : à gérer sur app.example.be");
}
