#include "data/models/community/community_forum.h"

#include "core/json/json_helpers.h"
#include "data/models/optional_readers.h"

namespace pv {

CommunityPageNumbers CommunityPageNumbers::fromJson(const Json &json)
{
    CommunityPageNumbers p;
    p.currentPage = asIntOrNull(field(json, "current_page")).value_or(1);
    p.lastPage = asIntOrNull(field(json, "last_page")).value_or(1);
    return p;
}

CommunityFeedPost CommunityFeedPost::fromJson(const Json &json)
{
    CommunityFeedPost p;
    p.id = asInt(field(json, "id"));
    p.content = asText(field(json, "content"));
    p.contentHtml = asTextOrNull(field(json, "content_html"));
    p.type = textOr(field(json, "type"), QStringLiteral("post"));
    p.media = asStringList(field(json, "media"));
    p.likesCount = asInt(field(json, "likes_count"));
    p.commentsCount = asInt(field(json, "comments_count"));
    p.isLiked = asBool(field(json, "is_liked"));
    p.isPinned = asBool(field(json, "is_pinned"));
    p.createdAt = asDateTime(field(json, "created_at"));
    p.author = CommunityMember::maybe(field(json, "author"));
    return p;
}

CommunityFeedPage CommunityFeedPage::fromJson(const Json &json)
{
    const CommunityPageNumbers pages = CommunityPageNumbers::fromJson(json);
    return {mapList(field(json, "posts"), CommunityFeedPost::fromJson), pages.currentPage, pages.lastPage};
}

CommunityComment CommunityComment::fromJson(const Json &json)
{
    CommunityComment c;
    c.id = asInt(field(json, "id"));
    c.content = asText(field(json, "content"));
    c.isOfficial = asBool(field(json, "is_official"));
    c.createdAt = asDateTime(field(json, "created_at"));
    c.author = CommunityMember::maybe(field(json, "author"));
    c.replies = mapList(field(json, "replies"), CommunityComment::fromJson);
    return c;
}

CommunityLikeResult CommunityLikeResult::fromJson(const Json &json)
{
    return {asBool(field(json, "liked")), asInt(field(json, "likes_count"))};
}

ForumCategory ForumCategory::fromJson(const Json &json, std::optional<qint64> parentId)
{
    ForumCategory c;
    c.id = asInt(field(json, "id"));
    c.name = asText(field(json, "name"));
    c.slug = asText(field(json, "slug"));
    c.description = asTextOrNull(field(json, "description"));
    c.icon = asTextOrNull(field(json, "icon"));
    c.bgColor = asTextOrNull(field(json, "bg_color"));
    c.topicsCount = asInt(field(json, "topics_count"));
    const qint64 ownId = c.id;
    c.children = mapList(field(json, "children"), [ownId](const Json &row) { return ForumCategory::fromJson(row, ownId); });
    c.parentId = parentId;
    return c;
}

ForumTopic ForumTopic::fromJson(const Json &json)
{
    ForumTopic t;
    t.id = asInt(field(json, "id"));
    t.title = asText(field(json, "title"));
    t.content = asTextOrNull(field(json, "content"));
    t.contentHtml = asTextOrNull(field(json, "content_html"));
    t.status = textOr(field(json, "status"), QStringLiteral("open"));
    t.isPinned = asBool(field(json, "is_pinned"));
    t.isLocked = asBool(field(json, "is_locked"));
    t.viewsCount = asInt(field(json, "views_count"));
    t.repliesCount = asInt(field(json, "replies_count"));
    t.likesCount = asInt(field(json, "likes_count"));
    t.isLiked = asBool(field(json, "is_liked"));
    t.createdAt = asDateTime(field(json, "created_at"));
    t.author = CommunityMember::maybe(field(json, "author"));
    if (const Json &category = field(json, "category"); category.is_object()) {
        t.categoryId = asIntOrNull(field(category, "id"));
        t.categoryName = asTextOrNull(field(category, "name"));
    }
    return t;
}

ForumPost ForumPost::fromJson(const Json &json)
{
    ForumPost p;
    p.id = asInt(field(json, "id"));
    p.content = asText(field(json, "content"));
    p.contentHtml = asTextOrNull(field(json, "content_html"));
    p.likesCount = asInt(field(json, "likes_count"));
    p.isLiked = asBool(field(json, "is_liked"));
    p.isSolution = asBool(field(json, "is_solution"));
    p.createdAt = asDateTime(field(json, "created_at"));
    p.author = CommunityMember::maybe(field(json, "author"));
    p.replies = mapList(field(json, "replies"), ForumPost::fromJson);
    return p;
}

ForumTopicsPage ForumTopicsPage::fromJson(const Json &json)
{
    const Json category = asMap(field(json, "category"));
    const CommunityPageNumbers pages = CommunityPageNumbers::fromJson(json);
    ForumTopicsPage p;
    p.categoryId = asIntOrNull(field(category, "id"));
    p.categoryName = asTextOrNull(field(category, "name"));
    p.topics = mapList(field(json, "topics"), ForumTopic::fromJson);
    p.currentPage = pages.currentPage;
    p.lastPage = pages.lastPage;
    return p;
}

} // namespace pv
