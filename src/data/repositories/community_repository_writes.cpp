// The user's actions in the community.
#include "data/repositories/community_repository.h"

namespace pv {

namespace {

Json textBody(const char *key, const QString &value)
{
    Json body = Json::object();
    body[key] = value.toStdString();
    return body;
}

} // namespace

QCoro::Task<CommunityMember> CommunityRepository::join()
{
    auto pending = api().post(QStringLiteral("/community/join"));
    const Json answer = co_await std::move(pending);
    co_return CommunityMember::fromJson(block(answer, {"member"}));
}

QCoro::Task<CommunityMember> CommunityRepository::updateProfile(QString biography, QString displayName)
{
    Json body = Json::object();
    body["display_name"] = displayName.toStdString();
    body["bio"] = biography.toStdString();
    auto pending = api().post(QStringLiteral("/community/profile"), std::move(body));
    const Json answer = co_await std::move(pending);
    co_return CommunityMember::fromJson(block(answer, {"member"}));
}

QCoro::Task<CommunityFeedPost> CommunityRepository::createPost(QString content)
{
    auto pending = api().post(QStringLiteral("/community/feed"), textBody("content", content));
    const Json answer = co_await std::move(pending);
    co_return CommunityFeedPost::fromJson(block(answer, {"post"}));
}

QCoro::Task<CommunityComment> CommunityRepository::comment(qint64 postId, QString content)
{
    auto pending = api().post(QStringLiteral("/community/feed/") + seg(postId) + QStringLiteral("/comments"),
                              textBody("content", content));
    const Json answer = co_await std::move(pending);
    co_return CommunityComment::fromJson(block(answer, {"comment"}));
}

QCoro::Task<CommunityLikeResult> CommunityRepository::like(qint64 itemId, QString kind)
{
    Json body = Json::object();
    body["likeable_type"] = kind.toStdString();
    body["likeable_id"] = itemId;
    auto pending = api().post(QStringLiteral("/community/like"), std::move(body));
    const Json answer = co_await std::move(pending);
    co_return CommunityLikeResult::fromJson(answer);
}

QCoro::Task<ForumTopic> CommunityRepository::createTopic(qint64 categoryId, QString content, QString title)
{
    Json body = Json::object();
    body["category_id"] = categoryId;
    body["title"] = title.toStdString();
    body["content"] = content.toStdString();
    auto pending = api().post(QStringLiteral("/community/forum/topics"), std::move(body));
    const Json answer = co_await std::move(pending);
    co_return ForumTopic::fromJson(block(answer, {"topic"}));
}

QCoro::Task<ForumPost> CommunityRepository::reply(qint64 topicId, QString content)
{
    auto pending = api().post(QStringLiteral("/community/forum/topics/") + seg(topicId) + QStringLiteral("/posts"),
                              textBody("content", content));
    const Json answer = co_await std::move(pending);
    co_return ForumPost::fromJson(block(answer, {"post"}));
}

QCoro::Task<ApiAck> CommunityRepository::markSolution(qint64 forumPostId)
{
    auto pending = ack(api().post(QStringLiteral("/community/forum/posts/") + seg(forumPostId) + QStringLiteral("/solution")));
    co_return co_await std::move(pending);
}

QCoro::Task<FeatureRequest> CommunityRepository::createFeature(QString category, QString description, QString title)
{
    Json body = Json::object();
    body["title"] = title.toStdString();
    body["description"] = description.toStdString();
    body["category"] = droppedWhenEmpty(category);
    auto pending = api().post(QStringLiteral("/community/features"), clean(body));
    const Json answer = co_await std::move(pending);
    co_return FeatureRequest::fromJson(block(answer, {"feature"}));
}

QCoro::Task<CommunityComment> CommunityRepository::commentFeature(qint64 featureId, QString content)
{
    auto pending = api().post(QStringLiteral("/community/features/") + seg(featureId) + QStringLiteral("/comments"),
                              textBody("content", content));
    const Json answer = co_await std::move(pending);
    co_return CommunityComment::fromJson(block(answer, {"comment"}));
}

QCoro::Task<FeatureVoteResult> CommunityRepository::voteFeature(qint64 featureId, qint64 vote)
{
    Json body = Json::object();
    body["vote"] = vote;
    auto pending = api().post(QStringLiteral("/community/features/") + seg(featureId) + QStringLiteral("/vote"),
                              std::move(body));
    const Json answer = co_await std::move(pending);
    co_return FeatureVoteResult::fromJson(answer);
}

QCoro::Task<CommunityPoll> CommunityRepository::vote(qint64 pollId, QList<qint64> optionIds)
{
    Json body = Json::object();
    body["option_ids"] = idList(optionIds);
    auto pending = api().post(QStringLiteral("/community/polls/") + seg(pollId) + QStringLiteral("/vote"),
                              std::move(body));
    const Json answer = co_await std::move(pending);
    co_return CommunityPoll::fromJson(block(answer, {"poll"}));
}

QCoro::Task<ApiAck> CommunityRepository::registerEvent(qint64 eventId)
{
    auto pending = ack(api().post(QStringLiteral("/community/events/") + seg(eventId) + QStringLiteral("/register")));
    co_return co_await std::move(pending);
}

QCoro::Task<ApiAck> CommunityRepository::cancelEventRegistration(qint64 eventId)
{
    auto pending = ack(api().post(QStringLiteral("/community/events/") + seg(eventId) + QStringLiteral("/cancel")));
    co_return co_await std::move(pending);
}

} // namespace pv
