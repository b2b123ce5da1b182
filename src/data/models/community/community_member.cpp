#include "data/models/community/community_member.h"

#include "core/json/json_helpers.h"
#include "data/models/json_writers.h"

namespace pv {

CommunityBadge CommunityBadge::fromJson(const Json &json)
{
    CommunityBadge b;
    b.id = asInt(field(json, "id"));
    b.name = asText(field(json, "name"));
    b.slug = asText(field(json, "slug"));
    b.description = asTextOrNull(field(json, "description"));
    b.icon = asTextOrNull(field(json, "icon"));
    b.iconColor = asTextOrNull(field(json, "icon_color"));
    b.bgColor = asTextOrNull(field(json, "bg_color"));
    b.xpReward = asInt(field(json, "xp_reward"));
    b.earned = asBool(field(json, "earned"));
    b.awardedAt = asDateTime(field(json, "awarded_at"));
    return b;
}

CommunityMember CommunityMember::fromJson(const Json &json)
{
    CommunityMember m;
    m.id = asInt(field(json, "id"));
    m.rank = asIntOrNull(field(json, "rank"));
    m.displayName = asText(field(json, "display_name"));
    m.avatarUrl = asTextOrNull(field(json, "avatar_url"));
    m.bio = asTextOrNull(field(json, "bio"));
    m.level = asInt(field(json, "level"), 1);
    m.levelName = asTextOrNull(field(json, "level_name"));
    m.xpPoints = asInt(field(json, "xp_points"));
    m.reputation = asInt(field(json, "reputation"));
    m.joinedAt = asDateTime(field(json, "joined_at"));
    m.badges = mapList(field(json, "badges"), CommunityBadge::fromJson);
    m.badgesCount = asInt(field(json, "badges_count"), m.badges.size());
    return m;
}

std::optional<CommunityMember> CommunityMember::maybe(const Json &value)
{
    if (!value.is_object())
        return std::nullopt;
    return fromJson(value);
}

QString CommunityMember::initial() const
{
    const QString name = displayName.trimmed();
    if (name.isEmpty())
        return QStringLiteral("?");
    return name.left(1).toUpper();
}

Json CommunityMember::toJson() const
{
    Json j = Json::object();
    j["id"] = id;
    j["display_name"] = jsonText(displayName);
    j["avatar_url"] = jsonOrNull(avatarUrl);
    j["level"] = level;
    j["xp_points"] = xpPoints;
    j["reputation"] = reputation;
    j["level_name"] = jsonOrNull(levelName);
    j["bio"] = jsonOrNull(bio);
    return j;
}

CommunityLevelRef CommunityLevelRef::fromJson(const Json &json)
{
    CommunityLevelRef l;
    l.name = asText(field(json, "name"));
    l.minXp = asIntOrNull(field(json, "min_xp"));
    return l;
}

std::optional<CommunityLevelRef> CommunityLevelRef::maybe(const Json &value)
{
    if (!value.is_object())
        return std::nullopt;
    return fromJson(value);
}

CommunityLevel CommunityLevel::fromJson(const Json &json)
{
    CommunityLevel l;
    l.level = asInt(field(json, "level"));
    l.name = asText(field(json, "name"));
    l.minXp = asInt(field(json, "min_xp"));
    l.icon = asTextOrNull(field(json, "icon"));
    l.color = asTextOrNull(field(json, "color"));
    return l;
}

CommunityProgress CommunityProgress::fromJson(const Json &json)
{
    CommunityProgress p;
    p.currentXp = asInt(field(json, "current_xp"));
    p.requiredXp = asInt(field(json, "required_xp"));
    p.progress = asDouble(field(json, "progress"));
    p.currentLevel = CommunityLevelRef::maybe(field(json, "current_level"));
    p.nextLevel = CommunityLevelRef::maybe(field(json, "next_level"));
    return p;
}

CommunityStatus CommunityStatus::fromJson(const Json &json)
{
    CommunityStatus s;
    s.communityEnabled = asBool(field(json, "community_enabled"));
    s.member = CommunityMember::maybe(field(json, "member"));
    s.isMember = asBool(field(json, "is_member")) || s.member.has_value();
    return s;
}

Json CommunityStatus::toJson() const
{
    Json j = Json::object();
    j["community_enabled"] = communityEnabled;
    j["is_member"] = isMember;
    j["member"] = member ? member->toJson() : Json();
    return j;
}

} // namespace pv
