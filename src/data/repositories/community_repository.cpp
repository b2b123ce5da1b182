#include "data/repositories/community_repository.h"

namespace pv {

namespace {

Json pageQuery(std::optional<qint64> page)
{
    return BaseRepository::clean(Json{{"page", BaseRepository::nullable(page)}});
}

} // namespace

QCoro::Task<Json> CommunityRepository::_get(QString path, std::optional<Json> query)
{
    ApiGetOptions options;
    if (query)
        options.withQuery(*query);
    auto pending = api().get(path, std::move(options));
    co_return co_await std::move(pending);
}

QCoro::Task<CommunityStatus> CommunityRepository::status()
{
    auto pending = _get(QStringLiteral("/community/status"));
    const Json answer = co_await std::move(pending);
    co_return CommunityStatus::fromJson(answer);
}

QCoro::Task<CommunityHub> CommunityRepository::hub()
{
    auto pending = _get(QStringLiteral("/community/hub"));
    const Json answer = co_await std::move(pending);
    co_return CommunityHub::fromJson(answer);
}

QCoro::Task<CommunityFeedPage> CommunityRepository::feed(qint64 page)
{
    auto pending = _get(QStringLiteral("/community/feed"), pageQuery(page));
    const Json answer = co_await std::move(pending);
    co_return CommunityFeedPage::fromJson(answer);
}

QCoro::Task<std::optional<CommunityFeedPost>> CommunityRepository::findFeedPost(qint64 postId)
{
    for (qint64 page = 1; page <= 10; ++page) {
        auto pending = feed(page);
        const CommunityFeedPage result = co_await std::move(pending);
        for (const CommunityFeedPost &post : result.posts) {
            if (post.id == postId)
                co_return post;
        }
        if (result.currentPage >= result.lastPage)
            break;
    }
    co_return std::nullopt;
}

QCoro::Task<QList<CommunityComment>> CommunityRepository::comments(qint64 postId)
{
    auto pending = _get(QStringLiteral("/community/feed/") + seg(postId) + QStringLiteral("/comments"));
    const Json answer = co_await std::move(pending);
    co_return mapList(field(answer, "comments"), CommunityComment::fromJson);
}

QCoro::Task<QList<ForumCategory>> CommunityRepository::forumCategories()
{
    auto pending = _get(QStringLiteral("/community/forum/categories"));
    const Json answer = co_await std::move(pending);
    co_return mapList(field(answer, "categories"), [](const Json &row) { return ForumCategory::fromJson(row); });
}

QCoro::Task<ForumTopicsPage> CommunityRepository::topics(qint64 categoryId, std::optional<qint64> page)
{
    const QString path = QStringLiteral("/community/forum/categories/") + seg(categoryId) + QStringLiteral("/topics");
    auto pending = _get(path, pageQuery(page));
    const Json answer = co_await std::move(pending);
    co_return ForumTopicsPage::fromJson(answer);
}

QCoro::Task<ForumTopicDetail> CommunityRepository::topic(qint64 topicId, qint64 page)
{
    auto pending = _get(QStringLiteral("/community/forum/topics/") + seg(topicId), pageQuery(page));
    const Json answer = co_await std::move(pending);
    const CommunityPageNumbers pages = CommunityPageNumbers::fromJson(answer);
    ForumTopicDetail detail;
    detail.topic = ForumTopic::fromJson(block(answer, {"topic"}));
    detail.posts = mapList(field(answer, "posts"), ForumPost::fromJson);
    detail.currentPage = pages.currentPage;
    detail.lastPage = pages.lastPage;
    co_return detail;
}

QCoro::Task<FeatureRequestsPage> CommunityRepository::features(qint64 page, QString sort, std::optional<QString> status)
{
    const bool allStatuses = !status || *status == QLatin1String("all");
    const Json query = clean(Json{{"page", page},
                                  {"sort", sort.toStdString()},
                                  {"status", allStatuses ? Json() : text(*status)}});
    auto pending = _get(QStringLiteral("/community/features"), query);
    const Json answer = co_await std::move(pending);
    co_return FeatureRequestsPage::fromJson(answer);
}

QCoro::Task<FeatureRequestDetail> CommunityRepository::feature(qint64 id)
{
    auto pending = _get(QStringLiteral("/community/features/") + seg(id));
    const Json answer = co_await std::move(pending);
    FeatureRequestDetail detail;
    detail.feature = FeatureRequest::fromJson(block(answer, {"feature"}));
    detail.comments = mapList(field(answer, "comments"), CommunityComment::fromJson);
    co_return detail;
}

QCoro::Task<QList<CommunityPoll>> CommunityRepository::polls(QString filter)
{
    auto pending = _get(QStringLiteral("/community/polls"), Json{{"filter", filter.toStdString()}});
    const Json answer = co_await std::move(pending);
    co_return mapList(field(answer, "polls"), CommunityPoll::fromJson);
}

QCoro::Task<CommunityPoll> CommunityRepository::poll(qint64 id)
{
    auto pending = _get(QStringLiteral("/community/polls/") + seg(id));
    const Json answer = co_await std::move(pending);
    co_return CommunityPoll::fromJson(block(answer, {"poll"}));
}

QCoro::Task<QList<CommunityEvent>> CommunityRepository::events(QString filter)
{
    auto pending = _get(QStringLiteral("/community/events"), Json{{"filter", filter.toStdString()}});
    const Json answer = co_await std::move(pending);
    co_return mapList(field(answer, "events"), CommunityEvent::fromJson);
}

QCoro::Task<CommunityEventDetail> CommunityRepository::event(qint64 id)
{
    auto pending = _get(QStringLiteral("/community/events/") + seg(id));
    const Json answer = co_await std::move(pending);
    CommunityEventDetail detail;
    detail.event = CommunityEvent::fromJson(block(answer, {"event"}));
    detail.attendees = mapList(field(answer, "attendees"), CommunityEventAttendee::fromJson);
    co_return detail;
}

QCoro::Task<Paginated<CommunityMember>> CommunityRepository::leaderboard(qint64 page)
{
    auto pending = _get(QStringLiteral("/community/leaderboard"), pageQuery(page));
    const Json answer = co_await std::move(pending);
    co_return Paginated<CommunityMember>::fromResponse(answer, CommunityMember::fromJson, {"members"});
}

QCoro::Task<CommunityBadgesFeed> CommunityRepository::badgesFeed()
{
    auto pending = _get(QStringLiteral("/community/badges"));
    const Json answer = co_await std::move(pending);
    CommunityBadgesFeed result;
    result.badges = mapList(field(answer, "badges"), CommunityBadge::fromJson);
    result.levels = mapList(field(answer, "levels"), CommunityLevel::fromJson);
    co_return result;
}

QCoro::Task<CommunityProfile> CommunityRepository::myProfile()
{
    auto pending = _get(QStringLiteral("/community/profile"));
    const Json answer = co_await std::move(pending);
    co_return CommunityProfile::fromJson(answer);
}

QCoro::Task<CommunityProfile> CommunityRepository::profile(qint64 memberId)
{
    auto pending = _get(QStringLiteral("/community/profile/") + seg(memberId));
    const Json answer = co_await std::move(pending);
    co_return CommunityProfile::fromJson(answer);
}

} // namespace pv
