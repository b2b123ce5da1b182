#pragma once

#include "core/json.h"
#include "data/models/community/community_forum.h"
#include "data/models/community/community_member.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace pv {

struct CommunityEvent
{
    qint64 id = 0;
    QString title;
    std::optional<QString> descriptionPreview;
    std::optional<QString> type;
    std::optional<QString> location;
    bool isOnline = false;
    std::optional<QString> onlineUrl;
    std::optional<QString> coverImageUrl;
    std::optional<QDateTime> startsAt;
    std::optional<QDateTime> endsAt;
    std::optional<qint64> maxAttendees; // none: places not limited
    qint64 attendeesCount = 0;
    bool isFull = false;
    bool isRegistrationOpen = false;
    bool isRegistered = false;
    bool isFeatured = false;
    QString status = QStringLiteral("upcoming");
    std::optional<CommunityMember> organizer;

    static CommunityEvent fromJson(const Json &json);
};

struct CommunityEventAttendee
{
    QString displayName;
    std::optional<QString> avatarUrl;

    static CommunityEventAttendee fromJson(const Json &json);
};

struct CommunityEventDetail
{
    CommunityEvent event;
    QList<CommunityEventAttendee> attendees;
};

struct CommunityPollOption
{
    qint64 id = 0;
    QString label;
    qint64 votesCount = 0;
    double percentage = 0;
    bool isSelected = false;

    static CommunityPollOption fromJson(const Json &json);
};

struct CommunityPoll
{
    qint64 id = 0;
    QString title;
    std::optional<QString> description;
    QString type = QStringLiteral("single_choice");
    bool isAnonymous = false;
    std::optional<QDateTime> endsAt;
    bool isExpired = false;
    qint64 votesCount = 0;
    bool hasVoted = false;
    std::optional<QDateTime> createdAt;
    std::optional<CommunityMember> author;
    QList<CommunityPollOption> options;

    static CommunityPoll fromJson(const Json &json);
};

// A feature that a member asks for.
struct FeatureRequest
{
    qint64 id = 0;
    QString title;
    std::optional<QString> descriptionPreview;
    std::optional<QString> description;
    std::optional<QString> descriptionHtml;
    QString status = QStringLiteral("pending");
    std::optional<QString> category;
    qint64 votesCount = 0;
    qint64 commentsCount = 0;
    qint64 myVote = 0; // 1 for, -1 against, 0 none
    std::optional<QString> adminResponse;
    std::optional<QDateTime> createdAt;
    std::optional<CommunityMember> author;

    static FeatureRequest fromJson(const Json &json);
};

struct FeatureRequestsPage
{
    QList<FeatureRequest> features;
    qint64 currentPage = 1;
    qint64 lastPage = 1;

    static FeatureRequestsPage fromJson(const Json &json);
};

struct FeatureRequestDetail
{
    FeatureRequest feature;
    QList<CommunityComment> comments;
};

struct FeatureVoteResult
{
    qint64 votesCount = 0;
    qint64 myVote = 0;

    static FeatureVoteResult fromJson(const Json &json);
};

// The community's home page.
struct CommunityHub
{
    CommunityMember member;
    CommunityProgress progress;
    QList<ForumTopic> latestTopics;
    QList<CommunityFeedPost> latestFeedPosts;
    QList<CommunityEvent> upcomingEvents;
    QList<FeatureRequest> topFeatures;
    QList<CommunityMember> topMembers;
    qint64 membersCount = 0;
    qint64 topicsCount = 0;
    qint64 featuresCount = 0;
    qint64 eventsCount = 0;

    static CommunityHub fromJson(const Json &json);
};

// A member's profile page.
struct CommunityProfile
{
    CommunityMember member;
    CommunityProgress progress;
    QList<ForumTopic> recentTopics;
    QList<CommunityFeedPost> recentFeedPosts;

    static CommunityProfile fromJson(const Json &json);
};

} // namespace pv
