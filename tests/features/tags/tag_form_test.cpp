#include "core/api/api_exception.h"
#include "features/common/tags/tag_kit.h"
#include "features/tags/tag_form_controller.h"
#include "features/tags/tags_page_controller.h"
#include "tags_fixture.h"

#include <gtest/gtest.h>

using namespace pv;
using namespace pv::tags;
using namespace pv::test;

namespace tag_form_test {

using TagFormTest = TagsFixture;

TEST_F(TagFormTest, NameChecksIgnoreCaseAndTheEditedTag)
{
    serve("GET", QStringLiteral("/tags"),
          Json{{"data", Json::array({tagJson(1, "Promo"), tagJson(2, "Nouveauté"), tagJson(3, "VIP")})}});
    run(repos->tags->all());
    Tag promo;
    promo.id = 1;
    promo.name = QStringLiteral("Promo");
    const QString unique = QStringLiteral("Chaque tag doit avoir un nom unique");
    struct Row
    {
        const char *name;
        std::optional<Tag> edited;
        QString typed;
        std::optional<QString> error;
    };
    const Row rows[] = {
        {"new tag with another tag's name in other case", std::nullopt, QStringLiteral("  pRoMo "), unique},
        {"renaming to its own name in other case", promo, QStringLiteral("PROMO"), std::nullopt},
        {"renaming to another tag's name", promo, QStringLiteral("vip"), unique},
        {"spaces only", std::nullopt, QStringLiteral("   "), QStringLiteral("Le nom est obligatoire.")},
        {"101 characters", std::nullopt, QString(101, QLatin1Char('a')), QStringLiteral("Le nom ne peut pas dépasser 100 caractères.")},
        {"100 characters", std::nullopt, QString(100, QLatin1Char('a')), std::nullopt},
        {"accented name differs by case only", std::nullopt, QStringLiteral("NOUVEAUTÉ"), unique},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        TagFormController form(*repos->tags, row.edited);
        form.name = row.typed;
        EXPECT_EQ(form.validate(), row.error);
    }
}

TEST_F(TagFormTest, WithoutCachedListTheServerDecidesAndRedIsProposed)
{
    TagFormController form(*repos->tags);
    EXPECT_EQ(form.color, QStringLiteral("#FF3B30"));
    form.name = QStringLiteral("Promo");
    EXPECT_EQ(form.validate(), std::nullopt);
}

TEST_F(TagFormTest, SubmitSendsTrimmedFieldsAndShowsTheServersRefusal)
{
    serve("GET", QStringLiteral("/tags"), Json{{"data", Json::array({tagJson(1, "Promo")})}});
    run(repos->tags->all());
    serveWith("POST", QStringLiteral("/tags"), [](const StandinRequest &request) {
        const Json body = request.jsonObject();
        if (body.value("name", std::string()) == "Refusé")
            return StandinResponse::json(422, Json{{"message", "Nom réservé"}});
        Json tag = body;
        tag["id"] = 11;
        return StandinResponse::json(201, Json{{"tag", tag}});
    });
    struct Row
    {
        const char *name;
        QString typed;
        QString description;
        std::string sent;
        std::optional<QString> error;
    };
    const Row rows[] = {
        {"blank description is null", QStringLiteral(" Soldes "), QStringLiteral("   "),
         R"({"name":"Soldes","color":"#FF3B30","description":null})", std::nullopt},
        {"description trimmed", QStringLiteral("Hiver"), QStringLiteral("  saison  "),
         R"({"name":"Hiver","color":"#FF3B30","description":"saison"})", std::nullopt},
        {"server refusal is the field error", QStringLiteral("Refusé"), QString(),
         R"({"name":"Refusé","color":"#FF3B30","description":null})", QStringLiteral("Nom réservé")},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        TagFormController form(*repos->tags);
        form.name = row.typed;
        form.description = row.description;
        const std::optional<Tag> saved = run(form.submit());
        EXPECT_EQ(bodyOf(last()), row.sent);
        EXPECT_EQ(saved.has_value(), !row.error.has_value());
        EXPECT_EQ(form.error(), row.error);
        EXPECT_FALSE(form.saving());
    }
}

TEST_F(TagFormTest, UndecidedAvailabilitySendsNothing)
{
    TagFormController form(*repos->tags);
    form.name = QStringLiteral("Promo");
    bool told = false;
    QObject::connect(&form, &TagFormController::unavailable, [&told] { told = true; });
    EXPECT_FALSE(run(form.submit()).has_value());
    EXPECT_TRUE(told);
    EXPECT_EQ(server.journal().size(), 0u);
}

Tag made(qint64 id, const char *name, const char *color, qint64 docs, std::optional<QDateTime> created = std::nullopt)
{
    Tag t;
    t.id = id;
    t.name = QString::fromUtf8(name);
    t.color = QString::fromLatin1(color);
    if (docs)
        t.counts[TaggableType::document] = docs;
    t.createdAt = created;
    return t;
}

QStringList namesOf(const QList<Tag> &tags)
{
    QStringList names;
    for (const Tag &tag : tags)
        names.append(tag.name);
    return names;
}

TEST(TagsOrderTest, SortKeysOrderTheTags)
{
    const QDateTime jan(QDate(2026, 1, 5), QTime(9, 0), Qt::UTC);
    const QDateTime mar(QDate(2026, 3, 5), QTime(9, 0), Qt::UTC);
    const QList<Tag> tags = {made(1, "beta", "#007AFF", 3, mar), made(2, "Alpha", "#0079FE", 0, jan),
                             made(3, "zèbre", "nonsense", 8), made(4, "Caisse", "#FF3B30", 1, jan.addDays(1))};
    struct Row
    {
        const char *sort;
        QStringList expected;
    };
    const Row rows[] = {
        {"name_asc", {"Alpha", "beta", "Caisse", "zèbre"}},
        {"unknown", {"Alpha", "beta", "Caisse", "zèbre"}},
        {"name_desc", {"zèbre", "Caisse", "beta", "Alpha"}},
        {"usage_desc", {"zèbre", "beta", "Caisse", "Alpha"}},
        {"usage_asc", {"Alpha", "Caisse", "beta", "zèbre"}},
        {"created_at_desc", {"beta", "Caisse", "Alpha", "zèbre"}},
        {"created_at_asc", {"zèbre", "Alpha", "Caisse", "beta"}},
        // Red first, then the two blues by name, then the unreadable colour as indigo.
        {"color", {"Caisse", "Alpha", "beta", "zèbre"}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.sort);
        QList<Tag> sorted = tags;
        sortTags(sorted, QString::fromLatin1(row.sort));
        EXPECT_EQ(namesOf(sorted), row.expected);
    }
}

TEST(TagsOrderTest, NextColourSkipsUsedPaletteEntries)
{
    QList<Tag> tags;
    EXPECT_EQ(nextTagColor(tags), QStringLiteral("#FF3B30"));
    tags.append(made(1, "a", "#ff3b31", 0));
    EXPECT_EQ(nextTagColor(tags), QStringLiteral("#FF9500"));
    const char *all[] = {"#FF9500", "#FFCC00", "#34C759", "#00C7BE", "#30B0C7", "#007AFF",
                         "#5856D6", "#AF52DE", "#FF2D55", "#A2845E"};
    for (const char *hex : all)
        tags.append(made(2, "b", hex, 0));
    EXPECT_EQ(nextTagColor(tags), QStringLiteral("#8E8E93"));
    tags.append(made(3, "c", "#8E8E93", 0));
    EXPECT_EQ(nextTagColor(tags), QStringLiteral("#007AFF"));
}

using TagsPageControllerTest = TagsFixture;

// The latest load wins, the selection keeps only tags still listed, and the
// filters and paging follow the page's rules.
TEST_F(TagsPageControllerTest, LatestLoadWinsAndFiltersPage)
{
    auto tags = std::make_shared<Json>(Json::array());
    for (int i = 1; i <= 30; ++i)
        tags->push_back(tagJson(i, QStringLiteral("Tag %1").arg(i, 2, 10, QLatin1Char('0')).toUtf8().constData(),
                                i % 2 ? "#007AFF" : "#FF3B30", i % 3 == 0 ? 2 : 0));
    // The stand-in delays a request before answering it, so the slow load
    // reads the list as it is when its delay ends.
    serveTags(tags);
    TagsPageController page(*repos->tags);
    StandinFault slowFault = StandinFault::delayed(std::chrono::milliseconds(300));
    slowFault.remaining = 1;
    server.addFault("GET", QStringLiteral("/tags"), slowFault);
    auto slow = page.load(true);
    settle(60);
    page.setSelection({1, 2, 99});
    auto fast = page.load();
    run(std::move(fast));
    const Json full = *tags;
    *tags = Json::array({full[0]});
    run(std::move(slow));
    *tags = full;
    EXPECT_EQ(page.tags().size(), 30) << "the older answer replaced the newer one";
    EXPECT_EQ(page.selection(), (QSet<qint64>{1, 2}));

    struct Row
    {
        const char *name;
        QString search;
        QString usage;
        std::optional<QString> color;
        int filtered;
        int onPage;
    };
    const Row rows[] = {
        {"all, pager needed", {}, {}, std::nullopt, 30, 25},
        {"spaces search keeps all", QStringLiteral("   "), {}, std::nullopt, 30, 25},
        {"used", {}, QStringLiteral("with_items"), std::nullopt, 10, 10},
        {"unused", {}, QStringLiteral("without_items"), std::nullopt, 20, 20},
        {"customers", {}, QStringLiteral("type:customer"), std::nullopt, 10, 10},
        {"unknown type filters nothing", {}, QStringLiteral("type:nope"), std::nullopt, 30, 25},
        {"red", {}, {}, QStringLiteral("#FF3B30"), 15, 15},
        {"search and red", QStringLiteral("tag 1"), {}, QStringLiteral("#FF3B30"), 5, 5},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        page.setSearch(row.search);
        page.setUsage(row.usage);
        page.clearColor();
        if (row.color)
            page.toggleColor(*row.color);
        EXPECT_EQ(page.filtered().size(), row.filtered);
        EXPECT_EQ(page.pageRows().size(), row.onPage);
        EXPECT_EQ(page.page(), 1);
    }
    page.setSearch({});
    page.setUsage({});
    page.clearColor();
    page.setPage(2);
    EXPECT_EQ(page.pageRows().size(), 5);
    page.selectAllFiltered();
    EXPECT_EQ(page.selection().size(), 30);
    const QList<int> counts = page.colorCounts();
    EXPECT_EQ(counts[0], 15);
    EXPECT_EQ(counts[6], 15);
}

TEST_F(TagsPageControllerTest, LoadFailureSetsTheErrorUnlessTheSessionExpired)
{
    struct Row
    {
        int status;
        bool error;
    };
    for (const Row &row : {Row{500, true}, Row{401, false}}) {
        SCOPED_TRACE(row.status);
        server.clearFaults();
        server.addFault("GET", QStringLiteral("/tags"), StandinFault::answer(row.status, Json{{"message", "panne"}}));
        TagsPageController page(*repos->tags);
        run(page.load(true));
        EXPECT_EQ(page.error().has_value(), row.error);
        EXPECT_EQ(page.loading(), !row.error);
    }
}

} // namespace tag_form_test
