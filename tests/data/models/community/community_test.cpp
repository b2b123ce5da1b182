#include "data/models/community/community_events.h"
#include "data/models/community/community_forum.h"
#include "data/models/community/community_member.h"

#include <gtest/gtest.h>

using pv::Json;

TEST(CommunityMember, LevelBadgesAndInitial)
{
    struct Case { const char *json; qint64 level; qint64 badges; const char *initial; };
    const Case cases[] = {
        {R"({})", 1, 0, "?"},
        {R"({"level": "abc", "display_name": "   "})", 1, 0, "?"},
        {R"({"level": 0, "display_name": " élodie"})", 0, 0, "É"},
        {R"({"badges": [{"id": 1}, {"id": 2}, "x", {"id": 3}], "display_name": "bob"})", 1, 3, "B"},
        {R"({"badges_count": 10, "badges": "none"})", 1, 10, "?"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.json);
        const auto m = pv::CommunityMember::fromJson(Json::parse(c.json));
        EXPECT_EQ(m.level, c.level);
        EXPECT_EQ(m.badgesCount, c.badges);
        EXPECT_EQ(m.initial(), QString::fromUtf8(c.initial));
    }
    const auto m = pv::CommunityMember::fromJson(Json::parse(R"({"id": 3, "display_name": "Ana", "bio": "", "rank": 2,
        "level_name": "Pro", "xp_points": "120", "badges": [{"id": 1}]})"));
    EXPECT_EQ(m.toJson().dump(),
              R"({"id":3,"display_name":"Ana","avatar_url":null,"level":1,"xp_points":120,"reputation":0,)"
              R"("level_name":"Pro","bio":null})");
    EXPECT_FALSE(pv::CommunityMember::maybe(Json(5)).has_value());
}

TEST(CommunityStatus, MembershipFromFlagOrBlock)
{
    const auto byBlock = pv::CommunityStatus::fromJson(Json::parse(R"({"is_member": false, "member": {"id": 4}})"));
    EXPECT_TRUE(byBlock.isMember);
    ASSERT_TRUE(byBlock.member.has_value());
    const auto byFlag = pv::CommunityStatus::fromJson(Json::parse(R"({"is_member": true, "community_enabled": 1})"));
    EXPECT_TRUE(byFlag.isMember);
    EXPECT_FALSE(byFlag.member.has_value());
    EXPECT_EQ(byFlag.toJson().dump(), R"({"community_enabled":true,"is_member":true,"member":null})");

    const auto progress = pv::CommunityProgress::fromJson(Json::parse(R"({"current_xp": 40, "required_xp": 100,
        "progress": "0,4", "current_level": {"name": "Débutant", "min_xp": "0"}, "next_level": "Pro"})"));
    EXPECT_EQ(progress.progress, 0.4);
    ASSERT_TRUE(progress.currentLevel.has_value());
    EXPECT_EQ(progress.currentLevel->minXp, 0);
    EXPECT_FALSE(progress.nextLevel.has_value());
}

TEST(CommunityFeed, PostsPagesAndComments)
{
    const auto page = pv::CommunityFeedPage::fromJson(Json::parse(R"({"last_page": "3", "posts": [
        {"id": 1, "type": "", "author": 12, "media": ["a.png", null, 3]}, {"id": 2, "type": "poll", "author": {"id": 9}}]})"));
    EXPECT_EQ(page.currentPage, 1);
    EXPECT_EQ(page.lastPage, 3);
    ASSERT_EQ(page.posts.size(), 2);
    EXPECT_EQ(page.posts[0].type, "post");
    EXPECT_FALSE(page.posts[0].author.has_value());
    EXPECT_EQ(page.posts[0].media, (QStringList{"a.png", "3"}));
    EXPECT_EQ(page.posts[1].type, "poll");
    EXPECT_EQ(page.posts[1].author->id, 9);
    const auto empty = pv::CommunityFeedPage::fromJson(Json::parse(R"({"current_page": "x"})"));
    EXPECT_EQ(empty.currentPage, 1);
    EXPECT_EQ(empty.lastPage, 1);

    const auto comment = pv::CommunityComment::fromJson(Json::parse(R"({"id": 1, "replies": [
        {"id": 2, "replies": [{"id": 3}]}, "texte"]})"));
    ASSERT_EQ(comment.replies.size(), 1);
    ASSERT_EQ(comment.replies[0].replies.size(), 1);
    EXPECT_EQ(comment.replies[0].replies[0].id, 3);
    EXPECT_TRUE(pv::CommunityLikeResult::fromJson(Json::parse(R"({"liked": "1", "likes_count": 4})")).liked);
}

TEST(ForumCategory, ParentsThroughTheTree)
{
    const auto top = pv::ForumCategory::fromJson(Json::parse(R"({"id": 1, "children": [
        {"id": 2, "children": [{"id": 4}, {"id": 5}]}, {"id": 3}, "x"]})"));
    EXPECT_FALSE(top.parentId.has_value());
    ASSERT_EQ(top.children.size(), 2);
    EXPECT_EQ(top.children[0].parentId, 1);
    EXPECT_EQ(top.children[1].parentId, 1);
    ASSERT_EQ(top.children[0].children.size(), 2);
    EXPECT_EQ(top.children[0].children[0].parentId, 2);
    EXPECT_EQ(top.children[0].children[1].parentId, 2);
    EXPECT_EQ(pv::ForumCategory::fromJson(Json::object(), 8).parentId, 8);
}

TEST(ForumTopic, StatusCategoryAndPages)
{
    struct Case { const char *json; const char *status; bool resolved; };
    const Case cases[] = {
        {R"({"status": "closed"})", "closed", false},
        {R"({})", "open", false},
        {R"({"status": ""})", "open", false},
        {R"({"status": "resolved"})", "resolved", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.json);
        const auto t = pv::ForumTopic::fromJson(Json::parse(c.json));
        EXPECT_EQ(t.status, c.status);
        EXPECT_EQ(t.isResolved(), c.resolved);
    }
    const auto t = pv::ForumTopic::fromJson(Json::parse(R"({"category": {"id": "6", "name": "Compta"}})"));
    EXPECT_EQ(t.categoryId, 6);
    EXPECT_EQ(t.categoryName, "Compta");
    EXPECT_FALSE(pv::ForumTopic::fromJson(Json::parse(R"({"category": 6})")).categoryId.has_value());

    const auto page = pv::ForumTopicsPage::fromJson(Json::parse(R"({"topics": [{"id": 1}], "current_page": 2, "last_page": 5})"));
    EXPECT_FALSE(page.categoryId.has_value());
    EXPECT_EQ(page.topics.size(), 1);
    EXPECT_EQ(page.currentPage, 2);
    const auto post = pv::ForumPost::fromJson(Json::parse(R"({"is_solution": true, "replies": [{"replies": [{"id": 9}]}]})"));
    EXPECT_TRUE(post.isSolution);
    EXPECT_EQ(post.replies[0].replies[0].id, 9);
}

TEST(CommunityEvents, Defaults)
{
    const auto event = pv::CommunityEvent::fromJson(Json::parse(R"({"status": "", "organizer": {"display_name": "Org"}})"));
    EXPECT_EQ(event.status, "upcoming");
    EXPECT_FALSE(event.maxAttendees.has_value());
    EXPECT_EQ(event.organizer->displayName, "Org");
    EXPECT_EQ(pv::CommunityEvent::fromJson(Json::parse(R"({"max_attendees": "30"})")).maxAttendees, 30);
    EXPECT_EQ(pv::CommunityEventAttendee::fromJson(Json::parse(R"({"display_name": "  Léa  "})")).displayName, "Léa");

    const auto poll = pv::CommunityPoll::fromJson(Json::parse(R"({"options": [{"id": 1, "percentage": "33,3"}]})"));
    EXPECT_EQ(poll.type, "single_choice");
    EXPECT_EQ(poll.options[0].percentage, 33.3);

    const auto feature = pv::FeatureRequest::fromJson(Json::object());
    EXPECT_EQ(feature.status, "pending");
    EXPECT_EQ(feature.myVote, 0);
    EXPECT_EQ(pv::FeatureRequest::fromJson(Json::parse(R"({"my_vote": "-1"})")).myVote, -1);
    const auto features = pv::FeatureRequestsPage::fromJson(Json::parse(R"({"features": [{"id": 1}, {"id": 2}], "last_page": 2})"));
    EXPECT_EQ(features.features.size(), 2);
    EXPECT_EQ(features.lastPage, 2);
    EXPECT_EQ(pv::FeatureVoteResult::fromJson(Json::parse(R"({"votes_count": 5, "my_vote": 1})")).votesCount, 5);
}

TEST(CommunityHubAndProfile, AlwaysHoldAMember)
{
    const auto hub = pv::CommunityHub::fromJson(Json::parse(R"({"stats": {"members_count": "120", "events_count": 2},
        "latest_topics": [{"id": 1}], "top_members": [{"id": 4}, 5], "upcoming_events": {"data": [{"id": 3}]}})"));
    EXPECT_EQ(hub.member.id, 0);
    EXPECT_EQ(hub.member.level, 1);
    EXPECT_EQ(hub.member.displayName, "");
    EXPECT_EQ(hub.member.initial(), "?");
    EXPECT_EQ(hub.progress.currentXp, 0);
    EXPECT_EQ(hub.progress.requiredXp, 0);
    EXPECT_EQ(hub.membersCount, 120);
    EXPECT_EQ(hub.eventsCount, 2);
    EXPECT_EQ(hub.latestTopics.size(), 1);
    EXPECT_EQ(hub.topMembers.size(), 1);
    EXPECT_EQ(hub.upcomingEvents.size(), 1);

    const auto profile = pv::CommunityProfile::fromJson(Json::parse(R"({"member": {"id": 7}, "recent_topics": "aucun",
        "recent_feed_posts": [{"id": 1}]})"));
    EXPECT_EQ(profile.member.id, 7);
    EXPECT_TRUE(profile.recentTopics.isEmpty());
    EXPECT_EQ(profile.recentFeedPosts.size(), 1);
}
