#include "features/common/search/universal_search_controller.h"

#include "core/async/detach.h"
#include "core/async/exception_text.h"
#include "core/clock.h"
#include "core/log.h"
#include "data/repositories/search_repository.h"

#include <QSettings>

namespace pv {

// ---- Recents ---------------------------------------------------------------------

QStringList SearchRecents::load(QSettings *store)
{
    if (!store)
        return {};
    return store->value(QString::fromLatin1(kKey)).toStringList();
}

QStringList SearchRecents::remember(QSettings *store, const QString &text, const QStringList &current)
{
    const QString trimmed = text.trimmed();
    if (trimmed.size() < 2)
        return current;
    QStringList out{trimmed};
    for (const QString &entry : current) {
        if (entry.compare(trimmed, Qt::CaseInsensitive) != 0 && out.size() < 6)
            out.append(entry);
    }
    if (store)
        store->setValue(QString::fromLatin1(kKey), out);
    return out;
}

void SearchRecents::clear(QSettings *store)
{
    if (store)
        store->remove(QString::fromLatin1(kKey));
}

// ---- Controller ---------------------------------------------------------------------

UniversalSearchController::UniversalSearchController(ApiClient &api, SearchRouting routing, QSettings *preferences,
                                                     QObject *parent)
    : QObject(parent)
    , _repo(std::make_shared<SearchRepository>(api))
    , _routing(std::move(routing))
    , _prefs(preferences)
    , _debounce(Clock::instance().createTimer())
{
    _debounce->setSingleShot(true);
    connect(_debounce.get(), &Timer::timeout, this, &UniversalSearchController::_runSearch);
}

UniversalSearchController::~UniversalSearchController()
{
    _debounce->stop();
}

void UniversalSearchController::start()
{
    _recents = SearchRecents::load(_prefs);
    detach(_loadTypes(QPointer<UniversalSearchController>(this), _repo), QStringLiteral("search types"));
    emit changed();
}

QCoro::Task<void> UniversalSearchController::_loadTypes(QPointer<UniversalSearchController> self,
                                                        std::shared_ptr<SearchRepository> repo)
{
    QList<SearchType> types;
    try {
        types = co_await repo->types();
    } catch (...) {
        co_return; // only "Tout" then
    }
    if (!self)
        co_return;
    self->_types = types;
    emit self->changed();
}

QString UniversalSearchController::term() const
{
    return (tagMode() ? _query.mid(1) : _query).trimmed();
}

QStringList UniversalSearchController::effectiveTypes() const
{
    if (tagMode())
        return {QStringLiteral("tags")};
    if (!_chosenType.isEmpty())
        return {_chosenType};
    return {};
}

QString UniversalSearchController::_cacheKey() const
{
    return effectiveTypes().join(QLatin1Char(',')) + QLatin1Char('|') + term().toLower();
}

void UniversalSearchController::setText(const QString &text)
{
    _debounce->stop();
    _text = text;
    qsizetype lead = 0;
    while (lead < text.size() && text.at(lead).isSpace())
        ++lead;
    _query = text.mid(lead);
    if (term().size() >= 2) {
        _debounce->start(kDebounce);
    } else {
        ++_sequence;
        _result.reset();
        _loading = false;
        _failed = false;
        _selected = -1;
    }
    emit changed();
}

void UniversalSearchController::_runSearch()
{
    const QString t = term();
    if (t.size() < 2)
        return;
    const quint64 sequence = ++_sequence;
    const QString key = _cacheKey();
    for (const auto &[cachedKey, answer] : std::as_const(_cache)) {
        if (cachedKey == key) {
            _apply(answer);
            return;
        }
    }
    _loading = true;
    _failed = false;
    emit changed();
    detach(_search(QPointer<UniversalSearchController>(this), _repo, sequence, key, t, effectiveTypes()),
           QStringLiteral("universal search"));
}

QCoro::Task<void> UniversalSearchController::_search(QPointer<UniversalSearchController> self,
                                                     std::shared_ptr<SearchRepository> repo, quint64 sequence,
                                                     QString key, QString term, QStringList types)
{
    const std::optional<qint64> limit = types.isEmpty() ? std::nullopt : std::optional<qint64>(kFilteredLimit);
    std::optional<SearchResult> answer;
    try {
        answer = co_await repo->search(term, limit, types);
    } catch (...) {
        if (!self || self->_sequence != sequence)
            co_return;
        log::error(QStringLiteral("search: ") + exceptionText(std::current_exception()));
        self->_loading = false;
        self->_failed = true;
        emit self->changed();
        co_return;
    }
    // A closed panel or a newer search drops the answer unseen and uncached.
    if (!self || self->_sequence != sequence)
        co_return;
    if (self->_cache.size() >= kCacheSize)
        self->_cache.removeFirst();
    self->_cache.append({key, *answer});
    self->_apply(*answer);
}

void UniversalSearchController::_apply(const SearchResult &result)
{
    _result = result;
    ++_applied;
    _loading = false;
    _failed = false;
    _selected = result.items().isEmpty() ? -1 : 0;
    emit changed();
}

void UniversalSearchController::chooseType(const QString &key)
{
    if (tagMode() && key != QLatin1String("tags")) {
        const QString plain = term();
        _text = plain;
        _query = plain;
        emit textReplaced(plain);
    }
    _chosenType = key;
    if (term().size() >= 2) {
        _debounce->stop();
        _runSearch();
    }
    emit changed();
}

void UniversalSearchController::cycleType(int step)
{
    QStringList keys{QString()};
    for (const SearchType &type : std::as_const(_types))
        keys.append(type.type);
    if (keys.size() <= 1)
        return;
    const qsizetype at = keys.indexOf(shownType());
    const qsizetype next = ((at + step) % keys.size() + keys.size()) % keys.size();
    chooseType(keys[next]);
}

void UniversalSearchController::select(int index)
{
    const QList<SearchItem> hits = items();
    if (hits.isEmpty())
        return;
    if (index < 0)
        index = int(hits.size()) - 1;
    else if (index >= hits.size())
        index = 0;
    _selected = index;
    emit changed();
}

void UniversalSearchController::open(int index)
{
    const QList<SearchItem> hits = items();
    if (index < 0 || index >= hits.size())
        return;
    _recents = SearchRecents::remember(_prefs, _query, _recents);
    const SearchTarget target = resolveSearchTarget(hits[index], _routing);
    const SearchRouting routing = _routing;
    emit closeRequested();
    goSearchTarget(target, routing);
}

void UniversalSearchController::download(int index)
{
    const QList<SearchItem> hits = items();
    if (index < 0 || index >= hits.size())
        return;
    if (const std::optional<QString> link = hits[index].downloadUrl())
        goSearchTarget(SearchTarget{std::nullopt, *link}, _routing);
}

void UniversalSearchController::clearRecents()
{
    SearchRecents::clear(_prefs);
    _recents.clear();
    emit changed();
}

} // namespace pv
