#include "data/models/community/community_events.h"

#include "core/json/json_helpers.h"
#include "data/models/optional_readers.h"

namespace pv {

CommunityEvent CommunityEvent::fromJson(const Json &json)
{
    CommunityEvent e;
    e.id = asInt(field(json, "id"));
    e.title = asText(field(json, "title"));
    e.descriptionPreview = asTextOrNull(field(json, "description_preview"));
    e.type = asTextOrNull(field(json, "type"));
    e.location = asTextOrNull(field(json, "location"));
    e.isOnline = asBool(field(json, "is_online"));
    e.onlineUrl = asTextOrNull(field(json, "online_url"));
    e.coverImageUrl = asTextOrNull(field(json, "cover_image_url"));
    e.startsAt = asDateTime(field(json, "starts_at"));
    e.endsAt = asDateTime(field(json, "ends_at"));
    e.maxAttendees = asIntOrNull(field(json, "max_attendees"));
    e.attendeesCount = asInt(field(json, "attendees_count"));
    e.isFull = asBool(field(json, "is_full"));
    e.isRegistrationOpen = asBool(field(json, "is_registration_open"));
    e.isRegistered = asBool(field(json, "is_registered"));
    e.isFeatured = asBool(field(json, "is_featured"));
    e.status = textOr(field(json, "status"), QStringLiteral("upcoming"));
    e.organizer = CommunityMember::maybe(field(json, "organizer"));
    return e;
}

CommunityEventAttendee CommunityEventAttendee::fromJson(const Json &json)
{
    return {asText(field(json, "display_name")).trimmed(), asTextOrNull(field(json, "avatar_url"))};
}

CommunityPollOption CommunityPollOption::fromJson(const Json &json)
{
    CommunityPollOption o;
    o.id = asInt(field(json, "id"));
    o.label = asText(field(json, "label"));
    o.votesCount = asInt(field(json, "votes_count"));
    o.percentage = asDouble(field(json, "percentage"));
    o.isSelected = asBool(field(json, "is_selected"));
    return o;
}

CommunityPoll CommunityPoll::fromJson(const Json &json)
{
    CommunityPoll p;
    p.id = asInt(field(json, "id"));
    p.title = asText(field(json, "title"));
    p.description = asTextOrNull(field(json, "description"));
    p.type = textOr(field(json, "type"), QStringLiteral("single_choice"));
    p.isAnonymous = asBool(field(json, "is_anonymous"));
    p.endsAt = asDateTime(field(json, "ends_at"));
    p.isExpired = asBool(field(json, "is_expired"));
    p.votesCount = asInt(field(json, "votes_count"));
    p.hasVoted = asBool(field(json, "has_voted"));
    p.createdAt = asDateTime(field(json, "created_at"));
    p.author = CommunityMember::maybe(field(json, "author"));
    p.options = mapList(field(json, "options"), CommunityPollOption::fromJson);
    return p;
}

FeatureRequest FeatureRequest::fromJson(const Json &json)
{
    FeatureRequest f;
    f.id = asInt(field(json, "id"));
    f.title = asText(field(json, "title"));
    f.descriptionPreview = asTextOrNull(field(json, "description_preview"));
    f.description = asTextOrNull(field(json, "description"));
    f.descriptionHtml = asTextOrNull(field(json, "description_html"));
    f.status = textOr(field(json, "status"), QStringLiteral("pending"));
    f.category = asTextOrNull(field(json, "category"));
    f.votesCount = asInt(field(json, "votes_count"));
    f.commentsCount = asInt(field(json, "comments_count"));
    f.myVote = asInt(field(json, "my_vote"));
    f.adminResponse = asTextOrNull(field(json, "admin_response"));
    f.createdAt = asDateTime(field(json, "created_at"));
    f.author = CommunityMember::maybe(field(json, "author"));
    return f;
}

FeatureRequestsPage FeatureRequestsPage::fromJson(const Json &json)
{
    const CommunityPageNumbers pages = CommunityPageNumbers::fromJson(json);
    return {mapList(field(json, "features"), FeatureRequest::fromJson), pages.currentPage, pages.lastPage};
}

FeatureVoteResult FeatureVoteResult::fromJson(const Json &json)
{
    return {asInt(field(json, "votes_count")), asInt(field(json, "my_vote"))};
}

CommunityHub CommunityHub::fromJson(const Json &json)
{
    const Json stats = asMap(field(json, "stats"));
    CommunityHub h;
    h.member = CommunityMember::fromJson(asMap(field(json, "member")));
    h.progress = CommunityProgress::fromJson(asMap(field(json, "progress")));
    h.latestTopics = mapList(field(json, "latest_topics"), ForumTopic::fromJson);
    h.latestFeedPosts = mapList(field(json, "latest_feed_posts"), CommunityFeedPost::fromJson);
    h.upcomingEvents = mapList(field(json, "upcoming_events"), CommunityEvent::fromJson);
    h.topFeatures = mapList(field(json, "top_features"), FeatureRequest::fromJson);
    h.topMembers = mapList(field(json, "top_members"), CommunityMember::fromJson);
    h.membersCount = asInt(field(stats, "members_count"));
    h.topicsCount = asInt(field(stats, "topics_count"));
    h.featuresCount = asInt(field(stats, "features_count"));
    h.eventsCount = asInt(field(stats, "events_count"));
    return h;
}

CommunityProfile CommunityProfile::fromJson(const Json &json)
{
    CommunityProfile p;
    p.member = CommunityMember::fromJson(asMap(field(json, "member")));
    p.progress = CommunityProgress::fromJson(asMap(field(json, "progress")));
    p.recentTopics = mapList(field(json, "recent_topics"), ForumTopic::fromJson);
    p.recentFeedPosts = mapList(field(json, "recent_feed_posts"), CommunityFeedPost::fromJson);
    return p;
}

} // namespace pv
