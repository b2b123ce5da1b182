#pragma once

#include "data/models/community/community_events.h"
#include "data/models/community/community_forum.h"
#include "data/models/community/community_member.h"
#include "data/repositories/base_repository.h"

namespace pv {

// The community: status, hub, feed, forum, feature requests, polls, events,
// leaderboard, badges and profiles. Lists are read from their one named key.
class CommunityRepository : public BaseRepository
{
public:
    using BaseRepository::BaseRepository;

    QCoro::Task<CommunityStatus> status();
    QCoro::Task<CommunityHub> hub();
    QCoro::Task<CommunityFeedPage> feed(qint64 page);
    // The post of that id from the first ten feed pages, or none.
    QCoro::Task<std::optional<CommunityFeedPost>> findFeedPost(qint64 postId);
    QCoro::Task<QList<CommunityComment>> comments(qint64 postId);
    QCoro::Task<QList<ForumCategory>> forumCategories();
    QCoro::Task<ForumTopicsPage> topics(qint64 categoryId, std::optional<qint64> page = std::nullopt);
    QCoro::Task<ForumTopicDetail> topic(qint64 topicId, qint64 page);
    QCoro::Task<FeatureRequestsPage> features(qint64 page, QString sort, std::optional<QString> status = std::nullopt);
    QCoro::Task<FeatureRequestDetail> feature(qint64 id);
    QCoro::Task<QList<CommunityPoll>> polls(QString filter);
    QCoro::Task<CommunityPoll> poll(qint64 id);
    QCoro::Task<QList<CommunityEvent>> events(QString filter);
    QCoro::Task<CommunityEventDetail> event(qint64 id);
    QCoro::Task<Paginated<CommunityMember>> leaderboard(qint64 page);
    QCoro::Task<CommunityBadgesFeed> badgesFeed();
    QCoro::Task<CommunityProfile> myProfile();
    QCoro::Task<CommunityProfile> profile(qint64 memberId);

    // ---- The user's actions (answers read from their block) --------------------
    QCoro::Task<CommunityMember> join();
    QCoro::Task<CommunityMember> updateProfile(QString biography, QString displayName);
    QCoro::Task<CommunityFeedPost> createPost(QString content);
    QCoro::Task<CommunityComment> comment(qint64 postId, QString content);
    // `kind` is the likeable type that the item's like control gives.
    QCoro::Task<CommunityLikeResult> like(qint64 itemId, QString kind);
    QCoro::Task<ForumTopic> createTopic(qint64 categoryId, QString content, QString title);
    QCoro::Task<ForumPost> reply(qint64 topicId, QString content);
    QCoro::Task<ApiAck> markSolution(qint64 forumPostId);
    // An empty category is not sent.
    QCoro::Task<FeatureRequest> createFeature(QString category, QString description, QString title);
    QCoro::Task<CommunityComment> commentFeature(qint64 featureId, QString content);
    QCoro::Task<FeatureVoteResult> voteFeature(qint64 featureId, qint64 vote);
    QCoro::Task<CommunityPoll> vote(qint64 pollId, QList<qint64> optionIds);
    QCoro::Task<ApiAck> registerEvent(qint64 eventId);
    QCoro::Task<ApiAck> cancelEventRegistration(qint64 eventId);

private:
    QCoro::Task<Json> _get(QString path, std::optional<Json> query = std::nullopt);
};

} // namespace pv
