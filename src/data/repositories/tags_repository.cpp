#include "data/repositories/tags_repository.h"
#include "core/async/copied.h"

#include "core/async/detach.h"

#include <QPointer>
#include <QUrl>
#include <algorithm>

namespace pv {

namespace {

QList<qint64> sortedPositive(const QSet<qint64> &ids)
{
    QList<qint64> list;
    for (qint64 id : ids) {
        if (id > 0)
            list.append(id);
    }
    std::sort(list.begin(), list.end());
    return list;
}

QString joined(const QList<qint64> &ids)
{
    QStringList parts;
    for (qint64 id : ids)
        parts.append(QString::number(id));
    return parts.join(QLatin1Char(','));
}

} // namespace

TagsRepository::TagsRepository(ApiClient &api, QObject *parent)
    : QObject(parent)
    , BaseRepository(api)
{
}

bool TagsRepository::isMissingRoute(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const ApiException &e) {
        return e.statusCode() == 405
               || (e.statusCode() == 404 && e.message().contains(QLatin1String("could not be found")));
    } catch (...) {
        return false;
    }
}

QString TagsRepository::filterKey(TaggableType type, const QSet<qint64> &selected)
{
    QList<qint64> ids(selected.begin(), selected.end());
    std::sort(ids.begin(), ids.end());
    return taggableTypeApiName(type) + QStringLiteral("|any|") + joined(ids);
}

void TagsRepository::_setAvailable(bool value)
{
    if (_available == value)
        return;
    _available = value;
    emit availableChanged();
}

void TagsRepository::_guard() const
{
    if (!apiAvailable())
        throw TagsUnavailableException(QUrl(api().baseUrl()).host());
}

void TagsRepository::_bump()
{
    ++_revision;
    emit revisionChanged(_revision);
}

void TagsRepository::_invalidateMaps()
{
    _itemTags.clear();
    _filterResults.clear();
    _bump();
}

QCoro::Task<std::optional<Json>> TagsRepository::_probe(QString path, std::optional<Json> query)
{
    QPointer<TagsRepository> self(this);
    std::exception_ptr failure;
    Json answer;
    try {
        ApiGetOptions options;
        if (query)
            options.withQuery(std::move(*query));
        auto pending = api().get(std::move(path), std::move(options));
        answer = co_await std::move(pending);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        if (!isMissingRoute(failure))
            std::rethrow_exception(failure);
        if (self)
            _setAvailable(false);
        co_return std::nullopt;
    }
    if (self)
        _setAvailable(true);
    co_return answer;
}

QCoro::Task<void> TagsRepository::probe()
{
    if (_available)
        co_return;
    try {
        auto pending = all();
        co_await std::move(pending);
    } catch (...) {
        // Only the availability matters here.
    }
}

QCoro::Task<QList<Tag>> TagsRepository::list()
{
    QPointer<TagsRepository> self(this);
    const quint64 generation = _generation;
    auto pending = _probe(QStringLiteral("/tags"), std::nullopt);
    const std::optional<Json> answer = co_await std::move(pending);
    if (!answer)
        co_return QList<Tag>();
    QList<Tag> tags = mapList(rows(*answer, {"data", "tags"}), Tag::fromJson);
    if (self && generation == _generation)
        _allTags = tags;
    co_return tags;
}

QCoro::Task<QList<Tag>> TagsRepository::_runAll()
{
    QPointer<TagsRepository> self(this);
    const quint64 generation = _generation;
    std::exception_ptr failure;
    QList<Tag> tags;
    try {
        auto pending = list();
        tags = co_await std::move(pending);
    } catch (...) {
        failure = std::current_exception();
    }
    if (self && generation == _generation)
        _allRequest = {};
    if (failure)
        std::rethrow_exception(failure);
    co_return tags;
}

QCoro::Task<QList<Tag>> TagsRepository::all(bool refresh)
{
    if (!refresh && _allTags)
        co_return copied(*_allTags);
    if (refresh || !_allRequest.isPending())
        _allRequest = SharedTask<QList<Tag>>(_runAll());
    SharedTask<QList<Tag>> shared = _allRequest;
    auto waiting = shared.wait();
    co_return co_await std::move(waiting);
}

QCoro::Task<std::map<qint64, QList<Tag>>> TagsRepository::map(TaggableType type, QList<qint64> ids)
{
    QPointer<TagsRepository> self(this);
    QList<qint64> wanted;
    QSet<qint64> seen;
    for (qint64 id : ids) {
        if (id > 0 && !seen.contains(id)) {
            seen.insert(id);
            wanted.append(id);
        }
    }
    std::map<qint64, QList<Tag>> result;
    if (wanted.isEmpty() || _available == false)
        co_return result;
    const QString typeName = taggableTypeApiName(type);
    for (qsizetype start = 0; start < wanted.size(); start += kMapChunk) {
        const QList<qint64> chunk = wanted.mid(start, kMapChunk);
        Json query = Json::object();
        query["type"] = typeName.toStdString();
        query["ids"] = joined(chunk).toStdString();
        auto pending = _probe(QStringLiteral("/tags/map"), std::move(query));
        const std::optional<Json> answer = co_await std::move(pending);
        if (!self || !answer || _available == false)
            break;
        const Json &found = field(*answer, "map");
        const Json tagsById = found.is_object() ? found : Json::object();
        for (qint64 id : chunk)
            result[id] = Tag::listFrom(field(tagsById, QString::number(id).toStdString()));
    }
    co_return result;
}

QCoro::Task<QList<Tag>> TagsRepository::tagsFor(TaggableType type, qint64 id)
{
    QPointer<TagsRepository> self(this);
    const quint64 generation = _generation;
    QList<qint64> ids{id};
    auto pending = map(type, std::move(ids));
    const std::map<qint64, QList<Tag>> found = co_await std::move(pending);
    const auto entry = found.find(id);
    const QList<Tag> tags = entry == found.end() ? QList<Tag>() : entry->second;
    if (!found.empty() && self && generation == _generation) {
        _itemTags[type][id] = tags;
        _bump();
    }
    co_return tags;
}

bool TagsRepository::hasTagsOf(TaggableType type, qint64 id) const
{
    const auto kind = _itemTags.find(type);
    return kind != _itemTags.end() && kind->second.count(id) > 0;
}

QList<Tag> TagsRepository::tagsOf(TaggableType type, qint64 id, const Json &record) const
{
    const QList<Tag> own = Tag::ofRaw(record);
    if (!own.isEmpty())
        return own;
    const auto kind = _itemTags.find(type);
    if (kind != _itemTags.end()) {
        const auto entry = kind->second.find(id);
        if (entry != kind->second.end())
            return entry->second;
    }
    return {};
}

bool TagsRepository::matchesFilter(TaggableType type, qint64 id, const QSet<qint64> &selected, const Json &record)
{
    if (selected.isEmpty())
        return true;
    if (const std::optional<QSet<qint64>> ids = filterResult(type, selected))
        return ids->contains(id);
    for (const Tag &tag : tagsOf(type, id, record)) {
        if (selected.contains(tag.id))
            return true;
    }
    return false;
}

std::optional<QSet<qint64>> TagsRepository::filterResult(TaggableType type, const QSet<qint64> &selected)
{
    if (selected.isEmpty() || _available == false)
        return std::nullopt;
    const QString key = filterKey(type, selected);
    const auto cached = _filterResults.find(key);
    if (cached != _filterResults.end())
        return cached->second;
    if (!_filtersLoading.contains(key)) {
        _filtersLoading.insert(key);
        detach(_runFilter(key, type, selected), QStringLiteral("tags filter"));
    }
    return std::nullopt;
}

QCoro::Task<void> TagsRepository::_runFilter(QString key, TaggableType type, QSet<qint64> selected)
{
    QPointer<TagsRepository> self(this);
    const quint64 generation = _generation;
    std::optional<QSet<qint64>> ids;
    try {
        auto pending = filter(type, std::move(selected));
        ids = co_await std::move(pending);
    } catch (...) {
        // A failed background filter leaves the local matching in place.
    }
    if (!self || generation != _generation)
        co_return;
    _filtersLoading.remove(key);
    if (ids) {
        _filterResults[key] = *ids;
        _bump();
    }
}

QCoro::Task<std::optional<QSet<qint64>>> TagsRepository::filter(TaggableType type, QSet<qint64> selected)
{
    const QList<qint64> ids = sortedPositive(selected);
    if (ids.isEmpty() || _available == false)
        co_return std::nullopt;
    Json query = Json::object();
    query["type"] = taggableTypeApiName(type).toStdString();
    query["tag_ids"] = joined(ids).toStdString();
    query["mode"] = "any";
    auto pending = _probe(QStringLiteral("/tags/filter"), std::move(query));
    const std::optional<Json> answer = co_await std::move(pending);
    if (!answer)
        co_return std::nullopt;
    QSet<qint64> result;
    const Json &found = field(*answer, "ids");
    if (found.is_array()) {
        for (const Json &value : found) {
            const qint64 id = asInt(value);
            if (id > 0)
                result.insert(id);
        }
    }
    co_return result;
}

QCoro::Task<Tag> TagsRepository::create(QString name, QString color, std::optional<QString> description)
{
    _guard();
    QPointer<TagsRepository> self(this);
    Tag tag;
    tag.id = 0;
    tag.name = name;
    tag.color = color;
    tag.description = description;
    auto pending = api().post(QStringLiteral("/tags"), tag.toPayload());
    const Json answer = co_await std::move(pending);
    if (self)
        _allTags.reset();
    co_return Tag::fromJson(block(answer, {"tag", "data"}));
}

QCoro::Task<Tag> TagsRepository::update(qint64 id, QString name, QString color, std::optional<QString> description)
{
    _guard();
    QPointer<TagsRepository> self(this);
    Tag tag;
    tag.id = id;
    tag.name = name;
    tag.color = color;
    tag.description = description;
    auto pending = api().put(QStringLiteral("/tags/") + seg(id), tag.toPayload());
    const Json answer = co_await std::move(pending);
    if (self) {
        _allTags.reset();
        _invalidateMaps();
    }
    co_return Tag::fromJson(block(answer, {"tag", "data"}));
}

QCoro::Task<QList<Tag>> TagsRepository::attach(TaggableType type, qint64 id, QList<qint64> tagIds)
{
    _guard();
    QPointer<TagsRepository> self(this);
    Json ids = Json::array();
    for (qint64 tagId : tagIds) {
        if (tagId > 0)
            ids.push_back(tagId);
    }
    const QString typeName = taggableTypeApiName(type);
    Json body = Json::object();
    body["taggable_type"] = typeName.toStdString();
    body["taggable_id"] = id;
    body["tag_ids"] = std::move(ids);
    auto pending = api().post(QStringLiteral("/tags/attach"), std::move(body));
    const Json answer = co_await std::move(pending);
    const Json &direct = field(answer, "tags");
    const QList<Tag> tags = Tag::listFrom(direct.is_null() ? field(field(answer, "data"), "tags") : direct);
    if (!self)
        co_return tags;
    _allTags.reset();
    _itemTags[type][id] = tags;
    const QString prefix = typeName + QLatin1Char('|');
    for (auto it = _filterResults.begin(); it != _filterResults.end();) {
        if (it->first.startsWith(prefix))
            it = _filterResults.erase(it);
        else
            ++it;
    }
    _bump();
    co_return tags;
}

QCoro::Task<TagItems> TagsRepository::items(qint64 tagId)
{
    Json query = Json::object();
    query["limit"] = kItemsLimit;
    auto pending = api().get(QStringLiteral("/tags/") + seg(tagId) + QStringLiteral("/items"),
                             ApiGetOptions().withQuery(std::move(query)));
    const Json answer = co_await std::move(pending);
    co_return TagItems::fromJson(answer);
}

} // namespace pv

namespace pv {

bool TagsRepository::isLoading(TaggableType type, qint64 id) const
{
    const auto kind = _loadingIds.find(type);
    return kind != _loadingIds.end() && kind->second.contains(id);
}

QCoro::Task<void> TagsRepository::ensureMap(TaggableType type, QList<qint64> ids)
{
    if (_available == false)
        co_return;
    QPointer<TagsRepository> self(this);
    std::map<qint64, QList<Tag>> &cache = _itemTags[type];
    QSet<qint64> &loading = _loadingIds[type];
    QList<qint64> wanted;
    for (qint64 id : ids) {
        if (id > 0 && cache.count(id) == 0 && !loading.contains(id) && !wanted.contains(id))
            wanted.append(id);
    }
    if (wanted.isEmpty())
        co_return;
    const quint64 generation = _generation;
    for (qint64 id : wanted)
        loading.insert(id);
    std::map<qint64, QList<Tag>> found;
    try {
        auto pending = map(type, wanted);
        found = co_await std::move(pending);
    } catch (...) {
        // A failed load leaves the ids out of the cache: a later call asks again.
    }
    if (!self || generation != _generation)
        co_return;
    // The maps may have been rebuilt while the request ran: look them up again.
    std::map<qint64, QList<Tag>> &fresh = _itemTags[type];
    for (auto &entry : found)
        fresh[entry.first] = entry.second;
    QSet<qint64> &stillLoading = _loadingIds[type];
    for (qint64 id : wanted)
        stillLoading.remove(id);
    if (!found.empty())
        _bump();
}

void TagsRepository::clearCaches()
{
    ++_generation;
    _allTags.reset();
    _allRequest = {};
    _loadingIds.clear();
    _filtersLoading.clear();
    _invalidateMaps();
}

void TagsRepository::_forgetAll()
{
    _allTags.reset();
    _invalidateMaps();
}

QCoro::Task<ApiAck> TagsRepository::remove(qint64 tagId)
{
    _guard();
    QPointer<TagsRepository> self(this);
    auto pending = ack(api().del(QStringLiteral("/tags/") + seg(tagId)));
    const ApiAck result = co_await std::move(pending);
    if (self)
        _forgetAll();
    co_return result;
}

QCoro::Task<ApiAck> TagsRepository::bulkDelete(QList<qint64> tagIds)
{
    _guard();
    QPointer<TagsRepository> self(this);
    Json body = Json::object();
    body["ids"] = idList(tagIds);
    auto pending = ack(api().post(QStringLiteral("/tags/bulk-delete"), std::move(body)));
    const ApiAck result = co_await std::move(pending);
    if (self)
        _forgetAll();
    co_return result;
}

} // namespace pv
