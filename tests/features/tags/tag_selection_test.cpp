#include "data/repositories/tag_selection.h"
#include "tags_fixture.h"

#include <gtest/gtest.h>

using namespace pv;
using namespace pv::test;

namespace tag_selection_test {

Tag tag(qint64 id)
{
    Tag t;
    t.id = id;
    t.name = QStringLiteral("T") + QString::number(id);
    return t;
}

QList<qint64> idsOf(const TagSelection &selection) { return selection.ids(); }

TEST(TagSelectionTest, ToggleTracksDirtyAgainstTheBaseline)
{
    struct Row
    {
        const char *name;
        QList<qint64> start;
        QList<qint64> toggles;
        QList<qint64> expected;
        bool dirty;
    };
    const Row rows[] = {
        {"remove and re-add keeps it clean", {1, 2}, {1, 1}, {2, 1}, false},
        {"a third tag makes it dirty", {1, 2}, {3}, {1, 2, 3}, true},
        {"the third tag toggled back is clean", {1, 2}, {3, 3}, {1, 2}, false},
        {"removing one is dirty", {1, 2}, {2}, {1}, true},
        {"empty start, one added", {}, {5}, {5}, true},
        {"swap of one tag for another keeps the size but is dirty", {1, 2}, {2, 4}, {1, 4}, true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        TagSelection selection;
        QList<Tag> start;
        for (qint64 id : row.start)
            start.append(tag(id));
        selection.reset(start);
        int notified = 0;
        QObject::connect(&selection, &TagSelection::changed, [&notified] { ++notified; });
        for (qint64 id : row.toggles)
            selection.toggle(tag(id));
        EXPECT_EQ(idsOf(selection), row.expected);
        EXPECT_EQ(selection.dirty(), row.dirty);
        EXPECT_EQ(notified, row.toggles.size());
    }
}

TEST(TagSelectionTest, ToggleRemovesEveryCopyOfTheId)
{
    TagSelection selection;
    selection.reset({tag(1), tag(7), tag(1)});
    selection.toggle(tag(1));
    EXPECT_EQ(idsOf(selection), QList<qint64>{7});
    EXPECT_TRUE(selection.dirty());
}

using TagSelectionLoadTest = TagsFixture;

// The server's list replaces the embedded tags only while the user has not
// changed the selection and the server answered for the record.
TEST_F(TagSelectionLoadTest, LoadFromRespectsTheUsersChoiceAndTheAnswer)
{
    serveWith("GET", QStringLiteral("/tags/map"), [](const StandinRequest &request) {
        const QString ids = request.queryValue(QStringLiteral("ids"));
        Json map = Json::object();
        if (ids == u"42")
            map["42"] = Json::array({tagJson(8, "Fidèle"), tagJson(9, "VIP")});
        return StandinResponse::json(200, Json{{"map", map}});
    });
    struct Row
    {
        const char *name;
        std::optional<qint64> record;
        bool userToggles;
        QList<qint64> expected;
        size_t requests;
    };
    const Row rows[] = {
        {"clean selection takes the server's tags", 42, false, {8, 9}, 1},
        {"a toggle during the request wins", 42, true, {1, 3}, 1},
        {"no record id asks nothing", std::nullopt, false, {1}, 0},
        {"id 0 asks nothing", 0, false, {1}, 0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        server.clearJournal();
        repos->clearCaches();
        TagSelection selection;
        selection.reset({tag(1)});
        auto loading = selection.loadFrom(host.get(), TaggableType::customer, row.record);
        if (row.userToggles)
            selection.toggle(tag(3));
        run(std::move(loading));
        EXPECT_EQ(idsOf(selection), row.expected);
        EXPECT_EQ(count("GET", QStringLiteral("/tags/map")), row.requests);
    }
}

TEST_F(TagSelectionLoadTest, LoadFromWhileTagsAreMissingKeepsTheEmbeddedTags)
{
    serve("GET", QStringLiteral("/tags/map"), Json{{"message", "The route tags/map could not be found."}}, 404);
    TagSelection selection;
    selection.reset({tag(4)});
    run(selection.loadFrom(host.get(), TaggableType::product, 5));
    EXPECT_EQ(idsOf(selection), QList<qint64>{4});
    EXPECT_FALSE(selection.dirty());
    EXPECT_EQ(repos->tags->available(), std::optional<bool>(false));
    EXPECT_FALSE(repos->tags->hasTagsOf(TaggableType::product, 5));
}

} // namespace tag_selection_test
