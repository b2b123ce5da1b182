#pragma once

#include "core/json.h"
#include "data/models/community/community_member.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace pv {

// Page numbers of a community list answer: 1 when absent or unreadable.
struct CommunityPageNumbers
{
    qint64 currentPage = 1;
    qint64 lastPage = 1;

    static CommunityPageNumbers fromJson(const Json &json);
};

// One post of the community feed.
struct CommunityFeedPost
{
    qint64 id = 0;
    QString content;
    std::optional<QString> contentHtml;
    QString type = QStringLiteral("post");
    QStringList media;
    qint64 likesCount = 0;
    qint64 commentsCount = 0;
    bool isLiked = false;
    bool isPinned = false;
    std::optional<QDateTime> createdAt;
    std::optional<CommunityMember> author;

    static CommunityFeedPost fromJson(const Json &json);
};

struct CommunityFeedPage
{
    QList<CommunityFeedPost> posts;
    qint64 currentPage = 1;
    qint64 lastPage = 1;

    static CommunityFeedPage fromJson(const Json &json);
};

// A comment on a feed post or a feature request, with its answers.
struct CommunityComment
{
    qint64 id = 0;
    QString content;
    bool isOfficial = false;
    std::optional<QDateTime> createdAt;
    std::optional<CommunityMember> author;
    QList<CommunityComment> replies;

    static CommunityComment fromJson(const Json &json);
};

struct CommunityLikeResult
{
    bool liked = false;
    qint64 likesCount = 0;

    static CommunityLikeResult fromJson(const Json &json);
};

// A forum category and its sub-categories.
struct ForumCategory
{
    qint64 id = 0;
    QString name;
    QString slug;
    std::optional<QString> description;
    std::optional<QString> icon;
    std::optional<QString> bgColor;
    qint64 topicsCount = 0;
    QList<ForumCategory> children;
    std::optional<qint64> parentId;

    static ForumCategory fromJson(const Json &json, std::optional<qint64> parentId = std::nullopt);
};

struct ForumTopic
{
    qint64 id = 0;
    QString title;
    std::optional<QString> content;
    std::optional<QString> contentHtml;
    QString status = QStringLiteral("open");
    bool isPinned = false;
    bool isLocked = false;
    qint64 viewsCount = 0;
    qint64 repliesCount = 0;
    qint64 likesCount = 0;
    bool isLiked = false;
    std::optional<QDateTime> createdAt;
    std::optional<CommunityMember> author;
    std::optional<qint64> categoryId;
    std::optional<QString> categoryName;

    bool isResolved() const { return status == QLatin1String("resolved"); }

    static ForumTopic fromJson(const Json &json);
};

// An answer in a topic, with its own answers.
struct ForumPost
{
    qint64 id = 0;
    QString content;
    std::optional<QString> contentHtml;
    qint64 likesCount = 0;
    bool isLiked = false;
    bool isSolution = false;
    std::optional<QDateTime> createdAt;
    std::optional<CommunityMember> author;
    QList<ForumPost> replies;

    static ForumPost fromJson(const Json &json);
};

struct ForumTopicsPage
{
    std::optional<qint64> categoryId;
    std::optional<QString> categoryName;
    QList<ForumTopic> topics;
    qint64 currentPage = 1;
    qint64 lastPage = 1;

    static ForumTopicsPage fromJson(const Json &json);
};

struct ForumTopicDetail
{
    ForumTopic topic;
    QList<ForumPost> posts;
    qint64 currentPage = 1;
    qint64 lastPage = 1;
};

} // namespace pv
