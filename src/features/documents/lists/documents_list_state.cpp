#include "features/documents/lists/documents_list_state.h"

#include "core/api/api_exception.h"
#include "core/async/detach.h"
#include "core/i18n/pv_i18n.h"
#include "core/process/process_state.h"
#include "core/session/app_session.h"
#include "data/models/dashboard/dashboard.h"
#include "data/models/paginated.h"
#include "data/models/peppol/peppol_box.h"
#include "data/repositories/dashboard_repository.h"
#include "data/repositories/documents_repository.h"
#include "data/repositories/peppol_repository.h"
#include "data/repositories/repositories.h"
#include "features/common/documents/doc_context.h"
#include "features/common/offline/offline_views.h"
#include "features/documents/document_type_meta.h"

#include <QPointer>
#include <QWidget>

namespace pv::documents {

namespace {

const ProcessReset htCacheReset(
    "DocumentsListState::_htCache", [] { DocumentsListState::resetShopCaches(); }, ProcessState::Lifetime::session);

std::optional<qint64> routeId(const QMap<QString, QString> &route, const QString &key)
{
    bool ok = false;
    const qint64 value = route.value(key).trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

} // namespace

struct DocumentsListState::Snapshot
{
    qint64 typeId = 0;
    QString search;
    std::optional<QString> status;
    Json filterQuery;
    QString tagIds;
};

QHash<qint64, double> &DocumentsListState::_htCache()
{
    static QHash<qint64, double> cache;
    return cache;
}

void DocumentsListState::resetShopCaches() { _htCache().clear(); }

DocumentsListState::DocumentsListState(const DocumentTypeMeta &type, QWidget *context, QMap<QString, QString> route,
                                       QObject *parent)
    : QObject(parent), _type(&type), _context(context)
{
    // A route that cannot be read leaves the empty filters.
    const QString status = route.value(QStringLiteral("status")).trimmed();
    if (!status.isEmpty())
        _filters.statuses = {status};
    std::optional<qint64> party = routeId(route, QStringLiteral("supplier_id"));
    if (!route.contains(QStringLiteral("supplier_id")))
        party = routeId(route, QStringLiteral("customer_id"));
    if (party)
        _filters.partyIds = {*party};
}

DocumentsListState::~DocumentsListState() { dispose(); }

bool DocumentsListState::mounted() const { return !_disposed && _context; }

Repositories *DocumentsListState::repos() const { return _context ? reposOf(_context) : nullptr; }

void DocumentsListState::start()
{
    detach(_load(), QStringLiteral("documents list load"));
    detach(_loadAux(), QStringLiteral("documents list figures"));
}

void DocumentsListState::dispose() { _disposed = true; }

void DocumentsListState::setType(const DocumentTypeMeta &type)
{
    if (type.slug() == _type->slug())
        return;
    _type = &type;
    _page = 1;
    _selected.clear();
    _selectedOrder.clear();
    _trash = false;
    _filters = DocumentListFilters();
    notify();
    detach(_load(), QStringLiteral("documents list load"));
    detach(_loadAux(), QStringLiteral("documents list figures"));
}

DocumentsListState::Snapshot DocumentsListState::_snapshot() const
{
    Snapshot s;
    s.typeId = _type->id();
    s.search = _search;
    s.status = _filters.serverStatus();
    s.filterQuery = _filters.toQuery(*_type);
    QStringList tags;
    for (qint64 id : _tagIds)
        tags.append(QString::number(id));
    std::sort(tags.begin(), tags.end());
    s.tagIds = tags.join(QLatin1Char(','));
    return s;
}

QCoro::Task<Paginated<DocumentSummary>> DocumentsListState::_fetch(Snapshot s, qint64 offset)
{
    Repositories *r = repos();
    if (!r)
        throw ApiException(0, pv::tr(QStringLiteral("Impossible de charger les documents.")));
    DocumentListOptions options;
    options.documentTypeId = s.typeId;
    if (!s.search.isEmpty())
        options.search = s.search;
    options.limit = kPageSize;
    options.offset = offset;
    if (s.status)
        options.status = *s.status;
    Json extra = s.filterQuery;
    if (!s.tagIds.isEmpty())
        extra["tag_ids"] = s.tagIds.toStdString();
    options.extra = std::move(extra);
    auto pending = r->documents->list(std::move(options));
    co_return co_await std::move(pending);
}

QCoro::Task<void> DocumentsListState::_load(bool silent)
{
    // The page may close while a request is out: nothing of it is touched then.
    QPointer<DocumentsListState> self(this);
    const int g = ++_loadSeq;
    if (!silent) {
        _loading = true;
        _error.reset();
        notify();
    }
    Repositories *r = repos();
    if (!r)
        co_return;
    if (_trash) {
        try {
            auto pending = r->documents->trash(_type->id());
            QList<TrashedDocument> rows = co_await std::move(pending);
            if (!self || !_current(g))
                co_return;
            QList<TrashedDocument> mine;
            for (TrashedDocument &row : rows) {
                if (row.documentTypeId == _type->id() || row.typeSlug == _type->slug())
                    mine.append(std::move(row));
            }
            _trashRows = std::move(mine);
            _trashCount = _trashRows.size();
            _loading = false;
            _loaded = true;
            ++_fadeGeneration;
            notify();
        } catch (...) {
            if (self && _current(g))
                _failLoad(std::current_exception());
        }
        co_return;
    }

    const Snapshot snapshot = _snapshot();
    Paginated<DocumentSummary> first;
    try {
        auto fetching = _fetch(snapshot, 0);
        first = co_await std::move(fetching);
    } catch (...) {
        if (self && _current(g))
            _failLoad(std::current_exception());
        co_return;
    }
    if (!self || !_current(g))
        co_return;
    const Json &answer = first.raw.get();
    const bool local = isLocalResponse(answer);
    _serverTotal = first.total;
    _hasMore = first.hasMore && !local;
    _rows = first.items;
    _offline = local;
    _sourceCounts.clear();
    if (answer.is_object() && answer.contains("source_counts") && answer["source_counts"].is_object()) {
        for (const auto &[key, value] : answer["source_counts"].items()) {
            qint64 count = 0;
            if (value.is_number())
                count = value.get<qint64>();
            else if (value.is_string())
                count = QString::fromStdString(value.get<std::string>()).toLongLong();
            _sourceCounts.insert(QString::fromStdString(key), count);
        }
    }
    _duplicateCount = 0;
    if (answer.is_object() && answer.contains("duplicate_count")) {
        const Json &d = answer["duplicate_count"];
        _duplicateCount = d.is_number() ? d.get<qint64>()
                          : d.is_string() ? QString::fromStdString(d.get<std::string>()).toLongLong()
                                          : 0;
    }
    _loading = false;
    _loaded = true;
    _keepSelectedOf(_rows);
    _rowsChanged();
    ++_fadeGeneration;
    notify();

    if (_hasMore) {
        auto rest = _loadRest(snapshot, _rows, first.hasMore, g);
        co_await std::move(rest);
        if (!self || !_current(g))
            co_return;
    }
    QList<qint64> ids;
    for (const DocumentSummary &row : _rows)
        ids.append(row.id);
    detach(_loadHt(std::move(ids), g), QStringLiteral("documents list amounts"));
}

QCoro::Task<void> DocumentsListState::_loadRest(Snapshot snapshot, QList<DocumentSummary> merged, bool more, int g)
{
    QPointer<DocumentsListState> self(this);
    QSet<qint64> seen;
    for (const DocumentSummary &row : merged)
        seen.insert(row.id);
    int requests = 0;
    while (more && requests < kMaxFurtherPages) {
        ++requests;
        Paginated<DocumentSummary> page;
        try {
            auto fetching = _fetch(snapshot, merged.size());
            page = co_await std::move(fetching);
        } catch (...) {
            break; // the rows merged so far stay
        }
        if (!self || !_current(g))
            co_return;
        int added = 0;
        for (DocumentSummary &row : page.items) {
            if (seen.contains(row.id))
                continue;
            seen.insert(row.id);
            merged.append(std::move(row));
            ++added;
        }
        more = page.hasMore && added > 0;
        _rows = merged;
        if (page.total > 0)
            _serverTotal = page.total;
        notify();
    }
    if (self && _current(g)) {
        _hasMore = false;
        notify();
    }
}

QCoro::Task<std::optional<double>> DocumentsListState::_fetchHt(qint64 id)
{
    Repositories *r = repos();
    if (!r)
        co_return std::nullopt;
    try {
        auto pending = r->documents->show(id);
        const DocumentDetail detail = co_await std::move(pending);
        co_return detail.totals.totalHt;
    } catch (...) {
        co_return std::nullopt; // unknown until the next load
    }
}

QCoro::Task<void> DocumentsListState::_loadHt(QList<qint64> ids, int g)
{
    QPointer<DocumentsListState> self(this);
    if (ids.size() > kHtMaxRows)
        co_return;
    QList<qint64> missing;
    for (qint64 id : ids) {
        if (!_htCache().contains(id))
            missing.append(id);
    }
    for (qsizetype at = 0; at < missing.size(); at += kHtBatch) {
        std::vector<std::pair<qint64, QCoro::Task<std::optional<double>>>> batch;
        for (qsizetype i = at; i < std::min(at + kHtBatch, missing.size()); ++i)
            batch.emplace_back(missing[i], _fetchHt(missing[i]));
        for (auto &[id, task] : batch) {
            const std::optional<double> ht = co_await std::move(task);
            if (ht)
                _htCache().insert(id, *ht);
        }
        if (!self || !_current(g))
            co_return;
        notify();
    }
}

QCoro::Task<void> DocumentsListState::_loadAux()
{
    QPointer<DocumentsListState> self(this);
    Repositories *r = repos();
    if (!r)
        co_return;
    bool counted = false;
    try {
        auto pending = r->documents->trashCounts();
        const TrashCounts counts = co_await std::move(pending);
        if (!self || !mounted())
            co_return;
        _trashCount = counts.of(_type->slug(), _type->id());
        counted = true;
        notify();
    } catch (...) {
    }
    if (!self || !mounted())
        co_return;
    if (!counted) {
        try {
            auto pending = r->documents->trash(_type->id());
            const QList<TrashedDocument> rows = co_await std::move(pending);
            if (!self || !mounted())
                co_return;
            qint64 n = 0;
            for (const TrashedDocument &row : rows)
                n += row.documentTypeId == _type->id() || row.typeSlug == _type->slug();
            _trashCount = n;
            notify();
        } catch (...) {
        }
    }
    try {
        auto pending = r->dashboard->stats();
        DashboardSummary stats = co_await std::move(pending);
        if (!self || !mounted())
            co_return;
        _stats = std::make_shared<DashboardSummary>(std::move(stats));
        notify();
    } catch (...) {
    }
    if (!self || !mounted())
        co_return;
    try {
        auto pending = r->peppol->stats();
        PeppolStats stats = co_await std::move(pending);
        if (!self || !mounted())
            co_return;
        _peppolStats = std::make_shared<PeppolStats>(std::move(stats));
        notify();
    } catch (...) {
    }
}

void DocumentsListState::_refresh()
{
    detach(_load(true), QStringLiteral("documents list refresh"));
    detach(_loadAux(), QStringLiteral("documents list figures"));
}

void DocumentsListState::onReconnect()
{
    if (mounted())
        detach(_load(true), QStringLiteral("documents list reconnect"));
}

void DocumentsListState::_failLoad(std::exception_ptr error)
{
    QString message = pv::tr(QStringLiteral("Impossible de charger les documents."));
    bool expired = false;
    try {
        std::rethrow_exception(error);
    } catch (const ApiException &e) {
        message = e.message();
        expired = e.statusCode() == 401;
    } catch (...) {
    }
    _loading = false;
    _loaded = true;
    _error = message;
    notify();
    if (expired) {
        if (AppSession *session = sessionOf(_context))
            detach(session->expire(), QStringLiteral("documents list session check"));
        emit sessionCheck();
    }
}

void DocumentsListState::_keepSelectedOf(const QList<DocumentSummary> &rows)
{
    QSet<qint64> present;
    for (const DocumentSummary &row : rows)
        present.insert(row.id);
    QList<qint64> kept;
    for (qint64 id : _selectedOrder) {
        if (present.contains(id))
            kept.append(id);
    }
    _replaySelection(kept);
}

void DocumentsListState::_replaySelection(const QList<qint64> &ids)
{
    _selectedOrder.clear();
    _selected.clear();
    for (qint64 id : ids) {
        if (!_selected.contains(id)) {
            _selected.insert(id);
            _selectedOrder.append(id);
        }
    }
}

void DocumentsListState::_rowsChanged()
{
    // A new first page may bring new contents under known ids; further pages
    // only add ids, so their texts are built lazily beside the kept ones.
    _index.clear();
}

} // namespace pv::documents
