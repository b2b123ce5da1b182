#include "features/common/tags/tag_filter.h"
#include "features/common/tags/tag_kit.h"
#include "features/common/tags/tags_aware_state.h"
#include "features/common/tags/tag_select_panel.h"
#include "features/tags/tags_page.h"
#include "theme/pv_fonts.h"
#include "ui/components/button.h"
#include "ui/components/motion.h"
#include "tags_fixture.h"

#include <QSet>
#include <QStringList>
#include <gtest/gtest.h>

using namespace pv;
using namespace pv::tags;
using namespace pv::test;

namespace tags_aware_test {

QList<qint64> range(qint64 from, qint64 to)
{
    QList<qint64> ids;
    for (qint64 id = from; id <= to; ++id)
        ids.append(id);
    return ids;
}

using TagsAwareStateTest = TagsFixture;

// Scrolling sends each id not cached yet once, however the visible slices
// overlap, and never more than one request per event-loop turn.
TEST_F(TagsAwareStateTest, OverlappingSlicesAskEachUncachedIdOnce)
{
    serveWith("GET", QStringLiteral("/tags/map"), [](const StandinRequest &request) {
        Json map = Json::object();
        for (const QString &id : request.queryValue(QStringLiteral("ids")).split(QLatin1Char(',')))
            map[id.toStdString()] = id.toInt() % 3 == 0 ? Json::array({tagJson(1, "Promo")}) : Json::array();
        return StandinResponse::json(200, Json{{"map", map}});
    });
    serve("GET", QStringLiteral("/tags"), Json{{"data", Json::array({tagJson(1, "Promo")})}});
    TagsAwareState state(TaggableType::product, host.get());
    int redraws = 0;
    QObject::connect(&state, &TagsAwareState::tagsChanged, [&redraws] { ++redraws; });
    state.initState();
    QTRY_VERIFY(repos->tags->available().has_value());

    const QList<QList<qint64>> turns[] = {
        {range(1, 20), range(10, 30), range(25, 30)}, // three slices in one turn
        {range(21, 40)},
        {range(0, 5), range(35, 45)},
        {range(1, 45)}, // all cached: nothing asked
    };
    for (const QList<QList<qint64>> &turn : turns) {
        for (const QList<qint64> &slice : turn)
            state.ensureTags(slice);
        for (const QList<qint64> &slice : turn) {
            for (qint64 id : slice) {
                if (id > 0)
                    QTRY_VERIFY(repos->tags->hasTagsOf(TaggableType::product, id));
            }
        }
        settle(20);
    }
    QList<qint64> asked;
    const auto requests = server.journalFor("GET", QStringLiteral("/tags/map"));
    for (const StandinJournalEntry &entry : requests) {
        for (const auto &item : entry.query) {
            if (item.first == u"ids") {
                for (const QString &id : item.second.split(QLatin1Char(',')))
                    asked.append(id.toLongLong());
            }
        }
    }
    EXPECT_EQ(requests.size(), 3u);
    EXPECT_EQ(QSet<qint64>(asked.begin(), asked.end()).size(), asked.size()) << "an id was asked twice";
    const QList<qint64> all = range(1, 45);
    EXPECT_EQ(QSet<qint64>(asked.begin(), asked.end()), QSet<qint64>(all.begin(), all.end()));
    EXPECT_GT(redraws, 0);
    EXPECT_EQ(repos->tags->tagsOf(TaggableType::product, 9, Json::object()).size(), 1);
}

// With the tags API missing the probe is the one request; the lists stay
// silent, the filter label carries the web hint and creating is off.
TEST_F(TagsAwareStateTest, MissingTagsApiAsksOnceThenStaysSilent)
{
    PvMotion::setReduced(true);
    struct Row
    {
        const char *name;
        int status;
        const char *message;
    };
    const Row rows[] = {{"405", 405, "Method not allowed"}, {"404 could not be found", 404, "The route tags could not be found."}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        server.clearFaults();
        server.clearJournal();
        host = std::make_unique<QObject>();
        repos = std::make_unique<Repositories>(*client);
        repos->provideTo(host.get());
        for (const char *route : {"/tags", "/tags/map", "/tags/filter"})
            server.addFault("GET", QString::fromLatin1(route), StandinFault::answer(row.status, Json{{"message", row.message}}));
        TagsAwareState state(TaggableType::customer, host.get());
        state.initState();
        QTRY_VERIFY(repos->tags->available().has_value());
        for (int top = 0; top < 200; top += 20)
            state.ensureTags(range(top + 1, top + 40));
        EXPECT_FALSE(tagFilterMatches(*repos->tags, TaggableType::customer, 3,
                                      {{QStringLiteral("tags"), {QStringLiteral("4")}}}, Json::object()));
        settle();
        EXPECT_EQ(server.journal().size(), 1u);
        EXPECT_EQ(repos->tags->available(), std::optional<bool>(false));

        const TagFilterSection section = tagFilterSection(*repos->tags);
        EXPECT_EQ(section.label, QStringLiteral("Tags (") + tagsSoonHint() + QLatin1Char(')'));
        EXPECT_TRUE(section.label.contains(webHost()));
        EXPECT_TRUE(section.options.isEmpty());

        TagsPage page(*repos->tags);
        settle();
        EXPECT_FALSE(page.createButton()->isEnabled());
        EXPECT_EQ(page.createButton()->toolTip(), tagsSoonHint());
        EXPECT_FALSE(page.banner()->isHidden());
    }
}

TEST(TagFilterTest, IdsReadOnlyIntegers)
{
    struct Row
    {
        const char *name;
        QStringList values;
        QSet<qint64> expected;
    };
    const Row rows[] = {
        {"integers", {QStringLiteral("3"), QStringLiteral("12")}, {3, 12}},
        {"text skipped", {QStringLiteral("abc"), QStringLiteral("5")}, {5}},
        {"only text", {QStringLiteral("x")}, {}},
        {"none", {}, {}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        QMap<QString, QStringList> filters;
        if (!row.values.isEmpty())
            filters.insert(QStringLiteral("tags"), row.values);
        EXPECT_EQ(tagFilterIds(filters), row.expected);
    }
}

using TagPickerTest = TagsFixture;

// After a company switch the panel shows only the new company's tags, read
// afresh from the server.
TEST_F(TagPickerTest, CompanySwitchShowsOnlyTheNewCompanysTags)
{
    auto tags = std::make_shared<Json>(Json::array({tagJson(1, "Boulangerie"), tagJson(2, "Pâtisserie")}));
    serveTags(tags);
    serve("POST", QStringLiteral("/user/default-shop"), Json{{"success", true}});
    serve("GET", QStringLiteral("/tags/map"), Json{{"map", Json{{"7", Json::array({tagJson(1, "Boulangerie")})}}}});

    const auto names = [](const TagSelectPanel &panel) {
        QStringList list;
        for (const Tag &tag : panel.tags())
            list.append(tag.name);
        return list;
    };
    {
        TagSelectPanel first(*repos->tags, {});
        QTRY_VERIFY(!first.loading());
        EXPECT_EQ(names(first), (QStringList{QStringLiteral("Boulangerie"), QStringLiteral("Pâtisserie")}));
    }
    run(repos->tags->tagsFor(TaggableType::customer, 7));
    ASSERT_TRUE(repos->tags->hasTagsOf(TaggableType::customer, 7));
    const qint64 revision = repos->tags->revision();

    *tags = Json::array({tagJson(5, "Garage")});
    run(client->post(QStringLiteral("/user/default-shop"), Json{{"shop_id", 2}}));
    EXPECT_FALSE(repos->tags->cachedTags().has_value());
    EXPECT_FALSE(repos->tags->hasTagsOf(TaggableType::customer, 7));
    EXPECT_GT(repos->tags->revision(), revision);

    TagSelectPanel second(*repos->tags, {});
    QTRY_VERIFY(!second.loading());
    EXPECT_EQ(names(second), QStringList{QStringLiteral("Garage")});
    EXPECT_EQ(count("GET", QStringLiteral("/tags")), 2u);
}

// An answer of the old company that arrives after the switch is not kept.
TEST_F(TagPickerTest, AnAnswerFromBeforeTheSwitchIsDropped)
{
    serve("GET", QStringLiteral("/tags/map"), Json{{"map", Json{{"3", Json::array({tagJson(1, "Ancien")})}}}});
    server.addFault("GET", QStringLiteral("/tags/map"), StandinFault::delayed(std::chrono::milliseconds(150)));
    auto pending = repos->tags->ensureMap(TaggableType::document, {3});
    repos->clearCaches();
    run(std::move(pending));
    EXPECT_FALSE(repos->tags->hasTagsOf(TaggableType::document, 3));
    EXPECT_FALSE(repos->tags->isLoading(TaggableType::document, 3));
}

TEST_F(TagPickerTest, PanelOffersCreationOnlyForANewName)
{
    auto tags = std::make_shared<Json>(Json::array({tagJson(1, "Promo")}));
    serveTags(tags);
    QList<qint64> toggled;
    TagSelectPanel panel(*repos->tags, {{}, [&toggled](const Tag &tag) { toggled.append(tag.id); }, true, {}});
    QTRY_VERIFY(!panel.loading());
    struct Row
    {
        const char *search;
        bool offers;
        int visible;
    };
    const Row rows[] = {{"", false, 1}, {"  PROMO ", false, 1}, {"pro", true, 1}, {"Nouveau", true, 0}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.search);
        panel.setSearch(QString::fromUtf8(row.search));
        EXPECT_EQ(panel.offersCreate(), row.offers);
        EXPECT_EQ(panel.visibleTags().size(), row.visible);
    }
    panel.setSearch(QString());
    panel.tap(panel.tags().first());
    EXPECT_EQ(toggled, QList<qint64>{1});
    EXPECT_TRUE(panel.selected().contains(1));
}

} // namespace tags_aware_test
