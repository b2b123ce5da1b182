// What a list shows of its loaded rows: the live text match, the local
// filters, the sort and the page cut, and the changes the controls make.
#include "features/documents/lists/documents_list_state.h"

#include "core/async/detach.h"
#include "core/i18n/pv_i18n.h"
#include "data/repositories/repositories.h"
#include "data/repositories/tags_repository.h"
#include "features/common/documents/doc_formats.h"
#include "features/common/documents/doc_status_display.h"
#include "features/documents/document_type_meta.h"
#include "ui/components/toast.h"

#include <QRegularExpression>
#include <algorithm>

namespace pv::documents {

namespace {

void collectSearchText(const Json &value, int depth, QStringList &out)
{
    if (depth > 2 || value.is_null())
        return;
    if (value.is_string())
        out.append(QString::fromStdString(value.get<std::string>()));
    else if (value.is_boolean())
        out.append(value.get<bool>() ? QStringLiteral("true") : QStringLiteral("false"));
    else if (value.is_number())
        out.append(QString::fromStdString(value.dump()));
    else if (value.is_object() || value.is_array()) {
        for (const Json &item : value)
            collectSearchText(item, depth + 1, out);
    }
}

qint64 dayKey(const std::optional<QDateTime> &when)
{
    // A missing date sorts as the first day of year 0, before every real date.
    static const qint64 yearZero = QDateTime(QDate(0, 1, 1), QTime(0, 0), Qt::UTC).toMSecsSinceEpoch();
    return when && when->isValid() ? when->toMSecsSinceEpoch() : yearZero;
}

} // namespace

QString documentSearchText(const DocumentSummary &row)
{
    QStringList parts;
    parts.append(row.documentNumber);
    parts.append(QString::number(row.id));
    parts.append(row.partyName());
    const QString point = QString::number(row.total, 'f', 2);
    parts.append(point);
    parts.append(QString(point).replace(QLatin1Char('.'), QLatin1Char(',')));
    for (const std::optional<QDateTime> &when : {row.date, row.dueDate}) {
        if (when && when->isValid()) {
            parts.append(fmtDate(when));
            parts.append(fmtDateSlash(when));
        }
    }
    collectSearchText(row.raw.get(), 0, parts);
    return parts.join(QLatin1Char(' ')).toLower();
}

const DocumentsListState::RowIndex &DocumentsListState::_indexOf(const DocumentSummary &row) const
{
    auto it = _index.find(row.id);
    if (it == _index.end()) {
        RowIndex entry;
        entry.haystack = documentSearchText(row);
        entry.issueMs = dayKey(row.date);
        entry.dueMs = dayKey(row.dueDate);
        it = _index.insert(row.id, std::move(entry));
    }
    return *it;
}

QStringList DocumentsListState::_queryWords() const
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    return _query.trimmed().toLower().split(blanks, Qt::SkipEmptyParts);
}

bool DocumentsListState::_matchesLive(const DocumentSummary &row, const QStringList &words) const
{
    if (words.isEmpty())
        return true;
    const QString &text = _indexOf(row).haystack;
    for (const QString &word : words) {
        if (!text.contains(word))
            return false;
    }
    return true;
}

QList<const DocumentSummary *> DocumentsListState::_visible() const
{
    const QStringList words = _queryWords();
    TagsRepository *tags = nullptr;
    if (!_tagIds.isEmpty()) {
        if (Repositories *r = repos())
            tags = r->tags.get();
    }
    const bool local = !(_filters == DocumentListFilters()) || !_filters.statuses.isEmpty();
    QList<const DocumentSummary *> out;
    out.reserve(_rows.size());
    for (const DocumentSummary &row : _rows) {
        if (!_matchesLive(row, words))
            continue;
        if (tags && !tags->matchesFilter(TaggableType::document, row.id, _tagIds, row.raw.get()))
            continue;
        if (local) {
            const DocStatus status = statusOfSummary(row);
            if (!_filters.matches(row, status.isOverdue(), status.key))
                continue;
        }
        out.append(&row);
    }
    return out;
}

QList<const DocumentSummary *> DocumentsListState::_sorted() const
{
    QList<const DocumentSummary *> rows = _visible();
    const QString key = _sort.key;
    const bool up = _sort.ascending;
    const auto keyed = [&rows, up](auto keyOf) {
        // Keys taken once per row, then sorted as plain values.
        using Key = decltype(keyOf(rows.first()));
        std::vector<std::pair<Key, const DocumentSummary *>> items;
        items.reserve(size_t(rows.size()));
        for (const DocumentSummary *row : rows)
            items.emplace_back(keyOf(row), row);
        if (up)
            std::stable_sort(items.begin(), items.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
        else
            std::stable_sort(items.begin(), items.end(), [](const auto &a, const auto &b) { return b.first < a.first; });
        for (qsizetype i = 0; i < rows.size(); ++i)
            rows[i] = items[size_t(i)].second;
    };
    if (rows.isEmpty())
        return rows;
    if (key == u"document_number")
        keyed([](const DocumentSummary *r) { return r->documentNumber; });
    else if (key == u"tiers")
        keyed([](const DocumentSummary *r) { return r->partyName().toLower(); });
    else if (key == u"due_date")
        keyed([this](const DocumentSummary *r) { return _indexOf(*r).dueMs; });
    else if (key == u"amount")
        keyed([](const DocumentSummary *r) { return r->total; });
    else if (key == u"status")
        keyed([](const DocumentSummary *r) { return pv::tr(statusOfSummary(*r).label); });
    else
        // Issue dates, equal dates by id.
        keyed([this](const DocumentSummary *r) { return std::pair<qint64, qint64>(_indexOf(*r).issueMs, r->id); });
    return rows;
}

QList<const DocumentSummary *> DocumentsListState::_pageRows() const
{
    const QList<const DocumentSummary *> sorted = _sorted();
    if (_infinite())
        return sorted.mid(0, qsizetype(_page) * _perPage);
    qsizetype first = qsizetype(_page - 1) * _perPage;
    if (first >= sorted.size())
        first = 0;
    return sorted.mid(first, _perPage);
}

int DocumentsListState::_total() const
{
    if (_trash)
        return int(_trashRows.size());
    const int visible = int(_visible().size());
    if (_hasMore && visible == _rows.size())
        return int(std::max<qint64>(visible, _serverTotal));
    return visible;
}

void DocumentsListState::setQuery(const QString &text)
{
    _query = text;
    _page = 1;
    notify();
}

void DocumentsListState::commitSearch(const QString &text)
{
    if (!mounted() || text == _search)
        return;
    _search = text;
    _page = 1;
    detach(_load(true), QStringLiteral("documents list search"));
}

void DocumentsListState::setFilters(DocumentListFilters filters, std::optional<QString> preset)
{
    const bool periodChanged = filters.from != _filters.from || filters.to != _filters.to ||
                               (preset && *preset != _preset);
    const bool serverChanged = filters.toQuery(*_type) != _filters.toQuery(*_type) ||
                               filters.serverStatus() != _filters.serverStatus();
    if (periodChanged || serverChanged) {
        _filters = std::move(filters);
        if (preset)
            _preset = *preset;
        _page = 1;
        detach(_load(), QStringLiteral("documents list filters"));
        return;
    }
    _applyLocal([&] {
        _filters = std::move(filters);
        if (preset)
            _preset = *preset;
    });
}

void DocumentsListState::_applyLocal(const std::function<void()> &change, bool resetPage)
{
    change();
    if (resetPage)
        _page = 1;
    ++_fadeGeneration;
    notify();
}

void DocumentsListState::_toggleStatusFilter(const QString &status)
{
    const bool active = _filters.statuses.size() == 1 && _filters.statuses.contains(status);
    const std::optional<QString> before = _filters.serverStatus();
    _filters = _filters.copyWith({.statuses = active ? QSet<QString>() : QSet<QString>{status}});
    if (!before && !_filters.serverStatus()) {
        _applyLocal([] {});
        return;
    }
    _page = 1;
    detach(_load(), QStringLiteral("documents list status"));
}

void DocumentsListState::_onDateRange(std::optional<QDate> from, std::optional<QDate> to, const QString &preset)
{
    _preset = preset;
    _filters = _filters.copyWith({.from = std::optional<std::optional<QDate>>(from),
                                  .to = std::optional<std::optional<QDate>>(to)});
    _page = 1;
    detach(_load(), QStringLiteral("documents list period"));
}

void DocumentsListState::setSort(PvSort sort)
{
    _sort = std::move(sort);
    notify();
}

void DocumentsListState::setPage(int page)
{
    _applyLocal([&] { _page = std::max(1, page); }, false);
}

void DocumentsListState::setPerPage(int perPage)
{
    _applyLocal([&] { _perPage = std::max(1, perPage); });
}

void DocumentsListState::setTagIds(QSet<qint64> ids)
{
    _tagIds = std::move(ids);
    _page = 1;
    notify();
}

void DocumentsListState::setSelected(QSet<qint64> ids)
{
    QList<qint64> ordered;
    for (qint64 id : _selectedOrder) {
        if (ids.contains(id))
            ordered.append(id);
    }
    for (qint64 id : ids) {
        if (!ordered.contains(id))
            ordered.append(id);
    }
    _replaySelection(ordered);
    notify();
}

void DocumentsListState::_enterSelection(qint64 id)
{
    if (_selected.contains(id))
        return;
    QList<qint64> ordered = _selectedOrder;
    ordered.append(id);
    _replaySelection(ordered);
    notify();
}

void DocumentsListState::_toggleSelection(qint64 id)
{
    QList<qint64> ordered = _selectedOrder;
    if (!ordered.removeOne(id))
        ordered.append(id);
    _replaySelection(ordered);
    notify();
}

void DocumentsListState::setWindowWidth(int width)
{
    if (width == _windowWidth)
        return;
    _windowWidth = width;
    notify();
}

void DocumentsListState::_onScroll(int distanceToEnd)
{
    if (!_infinite() || std::max(0, distanceToEnd) >= 600)
        return;
    if (qint64(_page) * _perPage < _total()) {
        ++_page;
        notify();
    }
}

void DocumentsListState::_toggleTrash()
{
    _trash = !_trash;
    _replaySelection({});
    _page = 1;
    notify();
    detach(_load(), QStringLiteral("documents trash"));
}

int DocumentsListState::_demoSelectFirst(int n)
{
    if (!mounted())
        return 0;
    QList<qint64> ids;
    if (_trash) {
        for (const TrashedDocument &row : _trashRows.mid(0, n))
            ids.append(row.id);
    } else {
        for (const DocumentSummary *row : _pageRows().mid(0, n))
            ids.append(row->id);
    }
    _replaySelection(ids);
    notify();
    return int(ids.size());
}

void DocumentsListState::_selectAllLoaded()
{
    const QList<const DocumentSummary *> rows = _pageRows();
    QList<qint64> ids;
    for (const DocumentSummary *row : rows.mid(0, 50))
        ids.append(row->id);
    _replaySelection(ids);
    notify();
    if (rows.size() > 50 && _context)
        PvToast::show(_context, pv::tr(QStringLiteral("Les {max} premiers documents sont sélectionnés."), {{"max", 50}}),
                      {.type = PvToastType::info});
}

DocumentsListDemoHandle::DocumentsListDemoHandle(DocumentsListState &state) : _state(&state) {}

int DocumentsListDemoHandle::selectFirst(int n) { return _state ? _state->_demoSelectFirst(n) : 0; }

void DocumentsListDemoHandle::clearSelection()
{
    if (_state && _state->mounted())
        _state->setSelected({});
}

void DocumentsListDemoHandle::setTrash(bool on)
{
    if (_state && _state->mounted() && _state->_trash != on)
        _state->_toggleTrash();
}

int DocumentsListDemoHandle::selectedCount() const { return _state ? int(_state->_selected.size()) : 0; }

bool DocumentsListDemoHandle::inTrash() const { return _state && _state->_trash; }

DocumentsListDemoHandle &DocumentsListState::demoHandle()
{
    if (!_demoHandle)
        _demoHandle = std::make_unique<DocumentsListDemoHandle>(*this);
    return *_demoHandle;
}

QList<const DocumentSummary *> DocumentsListState::_selectedRows() const
{
    QList<const DocumentSummary *> out;
    for (const DocumentSummary &row : _rows) {
        if (_selected.contains(row.id))
            out.append(&row);
    }
    return out;
}

QList<const DocumentSummary *> DocumentsListState::_selectedRowsInOrder() const
{
    QList<const DocumentSummary *> out;
    QSet<qint64> taken;
    for (const DocumentSummary *row : _sorted()) {
        if (_selected.contains(row->id)) {
            out.append(row);
            taken.insert(row->id);
        }
    }
    for (const DocumentSummary *row : _selectedRows()) {
        if (!taken.contains(row->id))
            out.append(row);
    }
    return out;
}

QList<const TrashedDocument *> DocumentsListState::_selectedTrashRows() const
{
    QList<const TrashedDocument *> out;
    for (const TrashedDocument &row : _trashRows) {
        if (_selected.contains(row.id))
            out.append(&row);
    }
    return out;
}

bool DocumentsListState::_canBulkPay() const { return _type->id() == 2 || _type->id() == 7; }

void DocumentsListState::setBusy(bool busy)
{
    _busy = busy;
    notify();
}

} // namespace pv::documents
