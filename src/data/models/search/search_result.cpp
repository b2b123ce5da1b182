#include "data/models/search/search_result.h"

#include "core/json/json_helpers.h"
#include "data/models/json_writers.h"

#include <QUrl>

namespace pv {

namespace {

QString colorOrGray(const Json &value)
{
    const QString color = asText(value);
    return color.isEmpty() ? QStringLiteral("gray") : color;
}

// The list readers apply only to a real list: a map here is not a page.
template <typename Reader>
auto listOnly(const Json &value, Reader reader)
{
    return mapList(value.is_array() ? value : Json::array(), reader);
}

} // namespace

SearchItem SearchItem::fromJson(const Json &json)
{
    SearchItem i;
    i.id = asText(field(json, "id"));
    i.type = asText(field(json, "type"));
    i.title = asText(field(json, "title"));
    i.subtitle = asTextOrNull(field(json, "subtitle"));
    i.icon = asText(field(json, "icon"));
    i.url = asText(field(json, "url"));
    i.deepLink = asTextOrNull(field(json, "deep_link"));
    i.meta = asMap(field(json, "meta"));
    return i;
}

QString SearchItem::urlPath() const
{
    const QUrl parsed(url, QUrl::TolerantMode);
    if (!parsed.isValid())
        return {};
    if (!parsed.scheme().isEmpty())
        return parsed.path();
    QString path = url;
    const qsizetype hash = path.indexOf(QLatin1Char('#'));
    if (hash >= 0)
        path.truncate(hash);
    const qsizetype query = path.indexOf(QLatin1Char('?'));
    if (query >= 0)
        path.truncate(query);
    return path;
}

std::optional<qint64> SearchItem::intId() const
{
    // A plain decimal integer only: "42" but not "doc-42", "0x2A" or " 42".
    bool ok = false;
    const qint64 value = id.toLongLong(&ok, 10);
    if (!ok || id.isEmpty() || id.at(0).isSpace() || id.back().isSpace())
        return std::nullopt;
    return value;
}

std::optional<QString> SearchItem::downloadUrl() const
{
    return asTextOrNull(field(meta, "download_url"));
}

std::optional<QString> SearchItem::statusLabel() const
{
    return asTextOrNull(field(meta, "status_label"));
}

SearchGroup SearchGroup::fromJson(const Json &json)
{
    SearchGroup g;
    g.type = asText(field(json, "type"));
    g.label = asText(field(json, "label"));
    g.icon = asText(field(json, "icon"));
    g.color = colorOrGray(field(json, "color"));
    g.items = listOnly(field(json, "items"), &SearchItem::fromJson);
    return g;
}

SearchResult SearchResult::fromJson(const Json &json)
{
    SearchResult r;
    r.query = asText(field(json, "query"));
    r.groups = listOnly(field(json, "groups"), &SearchGroup::fromJson);
    r.total = asIntOrNull(field(json, "total")).value_or(0);
    r.tookMs = asIntOrNull(field(json, "took_ms")).value_or(0);
    r.error = asTextOrNull(field(json, "error"));
    return r;
}

QList<SearchItem> SearchResult::items() const
{
    QList<SearchItem> all;
    for (const SearchGroup &group : groups)
        all.append(group.items);
    return all;
}

SearchType SearchType::fromJson(const Json &json)
{
    SearchType t;
    t.type = asText(field(json, "type"));
    t.label = asText(field(json, "label"));
    t.icon = asText(field(json, "icon"));
    t.color = colorOrGray(field(json, "color"));
    return t;
}

FiduciarySearchResult FiduciarySearchResult::fromJson(const Json &json)
{
    FiduciarySearchResult f;
    f.id = asInt(field(json, "id"));
    f.name = asText(field(json, "name"));
    f.city = asTextOrNull(field(json, "city"));
    f.vatNumber = asTextOrNull(field(json, "vat_number"));
    f.email = asTextOrNull(field(json, "email"));
    f.claimed = asBool(field(json, "claimed"));
    f.logoUrl = asTextOrNull(firstOf(json, {"logo_url", "logo", "icon"}));
    return f;
}

Json FiduciarySearchResult::toJson() const
{
    Json j = Json::object();
    j["id"] = id;
    j["name"] = jsonText(name);
    j["city"] = jsonOrNull(city);
    j["vat_number"] = jsonOrNull(vatNumber);
    j["email"] = jsonOrNull(email);
    j["claimed"] = claimed;
    j["logo_url"] = jsonOrNull(logoUrl);
    return j;
}

} // namespace pv
