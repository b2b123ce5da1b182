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

private:
    QCoro::Task<Json> _get(QString path, std::optional<Json> query = std::nullopt);
};

} // namespace pv
