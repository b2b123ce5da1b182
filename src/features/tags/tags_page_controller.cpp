#include "features/tags/tags_page_controller.h"

#include "core/i18n/pv_i18n.h"
#include "data/repositories/tags_repository.h"
#include "features/common/errors/session_expiry.h"
#include "theme/pv_tag_palette.h"

#include <algorithm>

namespace pv::tags {

bool tagPassesUsage(const Tag &tag, const QString &usage)
{
    if (usage == QLatin1String("with_items"))
        return tag.totalCount() != 0;
    if (usage == QLatin1String("without_items"))
        return tag.totalCount() == 0;
    if (usage.startsWith(QLatin1String("type:"))) {
        const std::optional<TaggableType> type = taggableTypeFromApi(usage.mid(5));
        return !type || tag.countFor(*type) != 0;
    }
    return true;
}

bool tagMatchesQuery(const Tag &tag, const QString &query)
{
    const QString q = query.trimmed().toLower();
    return q.isEmpty() || tag.name.toLower().contains(q) || tag.description.value_or(QString()).toLower().contains(q);
}

void sortTags(QList<Tag> &tags, const QString &sort)
{
    const auto name = [](const Tag &tag) { return tag.name.toLower(); };
    const auto created = [](const Tag &tag) {
        return tag.createdAt ? tag.createdAt->toMSecsSinceEpoch() : std::numeric_limits<qint64>::min();
    };
    std::function<bool(const Tag &, const Tag &)> less;
    if (sort == QLatin1String("name_desc"))
        less = [&](const Tag &a, const Tag &b) { return name(a) > name(b); };
    else if (sort == QLatin1String("usage_desc"))
        less = [](const Tag &a, const Tag &b) { return a.totalCount() > b.totalCount(); };
    else if (sort == QLatin1String("usage_asc"))
        less = [](const Tag &a, const Tag &b) { return a.totalCount() < b.totalCount(); };
    else if (sort == QLatin1String("created_at_desc"))
        less = [&](const Tag &a, const Tag &b) { return created(a) > created(b); };
    else if (sort == QLatin1String("created_at_asc"))
        less = [&](const Tag &a, const Tag &b) { return created(a) < created(b); };
    else if (sort == QLatin1String("color"))
        less = [&](const Tag &a, const Tag &b) {
            const int ia = tagColorIndex(a.color);
            const int ib = tagColorIndex(b.color);
            return ia != ib ? ia < ib : name(a) < name(b);
        };
    else
        less = [&](const Tag &a, const Tag &b) { return name(a) < name(b); };
    std::stable_sort(tags.begin(), tags.end(), less);
}

TagsPageController::TagsPageController(TagsRepository &repository, QObject *parent)
    : QObject(parent), _repo(repository)
{
}

bool TagsPageController::writable() const { return _repo.apiAvailable(); }

bool TagsPageController::hasFilters() const
{
    return !_search.trimmed().isEmpty() || !_usage.isEmpty() || _color.has_value() || _type.has_value();
}

void TagsPageController::setSearch(const QString &text)
{
    _search = text;
    _page = 1;
    emit changed();
}

void TagsPageController::setUsage(const QString &usage)
{
    _usage = usage;
    _page = 1;
    emit changed();
}

void TagsPageController::setSort(const QString &sort)
{
    _sort = sort.isEmpty() ? QStringLiteral("name_asc") : sort;
    emit changed();
}

void TagsPageController::toggleColor(const QString &hex)
{
    if (_color == hex)
        _color.reset();
    else
        _color = hex;
    _page = 1;
    emit changed();
}

void TagsPageController::clearColor()
{
    _color.reset();
    emit changed();
}

void TagsPageController::setGroupByColor(bool on)
{
    _groupByColor = on;
    emit changed();
}

void TagsPageController::setPage(int page)
{
    _page = std::max(1, page);
    emit changed();
}

void TagsPageController::setPageSize(int size)
{
    _pageSize = size;
    _page = 1;
    emit changed();
}

void TagsPageController::setSelection(QSet<qint64> ids)
{
    _selection = std::move(ids);
    emit changed();
}

void TagsPageController::selectAllFiltered()
{
    QSet<qint64> ids;
    for (const Tag &tag : filtered())
        ids.insert(tag.id);
    setSelection(std::move(ids));
}

QList<Tag> TagsPageController::filtered() const
{
    QList<Tag> kept;
    for (const Tag &tag : _tags) {
        if (!tagPassesUsage(tag, _usage))
            continue;
        if (_color && tagColorOf(tag.color).hexText() != *_color)
            continue;
        if (_type && tag.countFor(*_type) == 0)
            continue;
        if (!tagMatchesQuery(tag, _search))
            continue;
        kept.append(tag);
    }
    sortTags(kept, _sort);
    return kept;
}

QList<Tag> TagsPageController::pageRows() const
{
    const QList<Tag> all = filtered();
    return all.mid(qsizetype(_page - 1) * _pageSize, _pageSize);
}

QList<int> TagsPageController::colorCounts() const
{
    QList<int> counts(int(kTagPalette.size()), 0);
    for (const Tag &tag : _tags)
        ++counts[tagColorIndex(tag.color)];
    return counts;
}

void TagsPageController::toggleType(TaggableType type)
{
    if (_type == type)
        _type.reset();
    else
        _type = type;
    _page = 1;
    emit changed();
}

QList<Tag> TagsPageController::byUsage() const
{
    QList<Tag> kept;
    for (const Tag &tag : _tags) {
        if (tagPassesUsage(tag, _usage))
            kept.append(tag);
    }
    return kept;
}

int TagsPageController::typeCount(TaggableType type) const
{
    int count = 0;
    for (const Tag &tag : byUsage())
        count += tag.countFor(type) > 0 ? 1 : 0;
    return count;
}

QList<int> TagsPageController::usageColorCounts() const
{
    QList<int> counts(int(kTagPalette.size()), 0);
    for (const Tag &tag : byUsage())
        ++counts[tagColorIndex(tag.color)];
    return counts;
}

QCoro::Task<void> TagsPageController::load(bool initial)
{
    const quint64 mine = ++_sequence;
    _error.reset();
    if (initial)
        _loading = true;
    emit changed();
    QPointer<TagsPageController> self(this);
    std::exception_ptr failure;
    QList<Tag> answer;
    try {
        auto pending = _repo.all(true);
        answer = co_await std::move(pending);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || mine != _sequence)
        co_return;
    if (failure) {
        if (expireOnUnauthorized(parent(), failure))
            co_return;
        _loading = false;
        _error = pv::tr(QStringLiteral("Impossible de charger les tags."));
        emit changed();
        co_return;
    }
    _tags = std::move(answer);
    _loading = false;
    QSet<qint64> kept;
    for (const Tag &tag : std::as_const(_tags)) {
        if (_selection.contains(tag.id))
            kept.insert(tag.id);
    }
    _selection = std::move(kept);
    emit changed();
}

} // namespace pv::tags
