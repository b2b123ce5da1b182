#include "data/repositories/tag_selection.h"
#include "features/common/tags/tag_chips.h"
#include "features/common/tags/tag_controls.h"
#include "features/common/tags/tag_kit.h"
#include "ui/components/button.h"
#include "tags_fixture.h"

#include <gtest/gtest.h>

using namespace pv;
using namespace pv::tags;
using namespace pv::test;

namespace tag_controls_test {

using TagControlsTest = TagsFixture;

// The card saves once when its editor closes with a changed selection; a
// clean selection sends nothing; a refused save leaves the change to retry.
TEST_F(TagControlsTest, TagsCardSavesOnlyAChangedSelection)
{
    serve("GET", QStringLiteral("/tags"), Json{{"data", Json::array({tagJson(1, "Promo"), tagJson(2, "VIP")})}});
    run(repos->tags->all());
    auto refuse = std::make_shared<bool>(false);
    serveWith("POST", QStringLiteral("/tags/attach"), [refuse](const StandinRequest &request) {
        if (*refuse)
            return StandinResponse::message(500, QStringLiteral("panne"));
        Json tags = Json::array();
        for (const Json &id : request.jsonObject()["tag_ids"])
            tags.push_back(tagJson(id.get<qint64>(), id.get<qint64>() == 1 ? "Promo" : "VIP"));
        return StandinResponse::json(200, Json{{"tags", tags}});
    });
    Tag promo;
    promo.id = 1;
    promo.name = QStringLiteral("Promo");
    Tag vip;
    vip.id = 2;
    vip.name = QStringLiteral("VIP");
    EntityTagsCard card(*repos->tags, TaggableType::customer, 12, {promo});
    run(card.closeEditor());
    EXPECT_EQ(count("POST", QStringLiteral("/tags/attach")), 0u);

    card.selection().toggle(vip);
    *refuse = true;
    run(card.closeEditor());
    EXPECT_TRUE(card.selection().dirty());
    *refuse = false;
    run(card.closeEditor());
    EXPECT_EQ(count("POST", QStringLiteral("/tags/attach")), 2u);
    EXPECT_EQ(bodyOf(last()), R"({"taggable_type":"customer","taggable_id":12,"tag_ids":[1,2]})");
    EXPECT_FALSE(card.selection().dirty());
    EXPECT_FALSE(card.saving());
}

// While tags are not offered the picker shows the web hint in its pill and
// its chips have no remove mark.
TEST_F(TagControlsTest, PickerFollowsAvailability)
{
    struct Row
    {
        const char *name;
        int status;
        bool available;
    };
    for (const Row &row : {Row{"available", 200, true}, Row{"missing", 405, false}}) {
        SCOPED_TRACE(row.name);
        server.clearFaults();
        repos = std::make_unique<Repositories>(*client);
        if (row.status == 200)
            serve("GET", QStringLiteral("/tags"), Json{{"data", Json::array({tagJson(1, "Promo")})}});
        else
            server.addFault("GET", QStringLiteral("/tags"), StandinFault::answer(row.status, Json{{"message", "no"}}));
        TagSelection selection;
        Tag promo;
        promo.id = 1;
        promo.name = QStringLiteral("Promo");
        selection.reset({promo});
        TagPicker picker(*repos->tags, &selection);
        QTRY_VERIFY(repos->tags->available().has_value());
        EXPECT_EQ(repos->tags->apiAvailable(), row.available);
        QTRY_VERIFY(picker.findChildren<TagChip *>().size() == 1);
        EXPECT_EQ(picker.findChildren<TagChip *>().first()->removable(), row.available);
        EXPECT_EQ(picker.addPill()->isActive(), row.available);
    }
}

TEST_F(TagControlsTest, FilterButtonTooltipFollowsTheChoiceAndAvailability)
{
    struct Row
    {
        const char *name;
        bool available;
        QSet<qint64> selected;
        QString tooltip;
    };
    const QString base = QStringLiteral("Filtrer par tags");
    const Row rows[] = {
        {"none chosen", true, {}, base},
        {"two chosen", true, {3, 4}, base + QStringLiteral(" (2)")},
        {"unavailable", false, {3}, base + QStringLiteral(" : ") + tagsSoonHint()},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        server.clearFaults();
        repos = std::make_unique<Repositories>(*client);
        if (row.available)
            serve("GET", QStringLiteral("/tags"), Json{{"data", Json::array()}});
        else
            server.addFault("GET", QStringLiteral("/tags"), StandinFault::answer(404, Json{{"message", "The route could not be found."}}));
        QList<QSet<qint64>> reported;
        TagFilterButton button(*repos->tags, row.selected, [&reported](QSet<qint64> ids) { reported.append(ids); });
        QTRY_VERIFY(repos->tags->available().has_value());
        EXPECT_EQ(button.tooltipText(), row.tooltip);
        EXPECT_TRUE(reported.isEmpty());
    }
}

} // namespace tag_controls_test
