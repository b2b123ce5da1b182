#pragma once

#include "core/json.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace pv {

struct CommunityBadge
{
    qint64 id = 0;
    QString name;
    QString slug;
    std::optional<QString> description;
    std::optional<QString> icon;
    std::optional<QString> iconColor;
    std::optional<QString> bgColor;
    qint64 xpReward = 0;
    bool earned = false;
    std::optional<QDateTime> awardedAt;

    static CommunityBadge fromJson(const Json &json);
};

// A member of the community: author, leaderboard entry, profile owner.
struct CommunityMember
{
    qint64 id = 0;
    std::optional<qint64> rank;
    QString displayName;
    std::optional<QString> avatarUrl;
    std::optional<QString> bio;
    qint64 level = 1;
    std::optional<QString> levelName;
    qint64 xpPoints = 0;
    qint64 reputation = 0;
    qint64 badgesCount = 0;
    std::optional<QDateTime> joinedAt;
    QList<CommunityBadge> badges;

    QString initial() const;

    static CommunityMember fromJson(const Json &json);
    // A member when the value is a map, else none.
    static std::optional<CommunityMember> maybe(const Json &value);
    Json toJson() const;
};

// A level named inside a member's progress.
struct CommunityLevelRef
{
    QString name;
    std::optional<qint64> minXp;

    static CommunityLevelRef fromJson(const Json &json);
    static std::optional<CommunityLevelRef> maybe(const Json &value);
};

// One level of the community's ladder.
struct CommunityLevel
{
    qint64 level = 0;
    QString name;
    qint64 minXp = 0;
    std::optional<QString> icon;
    std::optional<QString> color;

    static CommunityLevel fromJson(const Json &json);
};

struct CommunityBadgesFeed
{
    QList<CommunityBadge> badges;
    QList<CommunityLevel> levels;
};

// A member's progress towards the next level.
struct CommunityProgress
{
    qint64 currentXp = 0;
    qint64 requiredXp = 0;
    double progress = 0;
    std::optional<CommunityLevelRef> currentLevel;
    std::optional<CommunityLevelRef> nextLevel;

    static CommunityProgress fromJson(const Json &json);
};

// Whether the community is open to the user and whether he has joined.
struct CommunityStatus
{
    bool communityEnabled = false;
    bool isMember = false;
    std::optional<CommunityMember> member;

    static CommunityStatus fromJson(const Json &json);
    Json toJson() const;
};

} // namespace pv
