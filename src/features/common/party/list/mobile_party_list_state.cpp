#include "features/common/party/list/mobile_party_list_state.h"

#include "core/async/detach.h"
#include "core/clock.h"
#include "ui/files/save_files.h"

#include <QPointer>

namespace pv::party {

MobilePartyListState::MobilePartyListState(QString kind, Operations ops, QObject *parent)
    : QObject(parent), _kind(std::move(kind)), _ops(std::move(ops)), _typing(Clock::instance().createTimer())
{
    _typing->setSingleShot(true);
    connect(_typing.get(), &Timer::timeout, this, [this] {
        _query = _pendingQuery;
        detach(load(true), QStringLiteral("party search"));
    });
}

MobilePartyListState::~MobilePartyListState() = default;

void MobilePartyListState::haptic(PartyHaptic kind) const
{
    if (_ops.haptic)
        _ops.haptic(kind);
}

QList<PartyRow> MobilePartyListState::shownRows() const
{
    QList<PartyRow> out;
    for (const PartyRow &r : _rows)
        if (partyRowShown(r, _typed))
            out.append(r);
    return out;
}

QString MobilePartyListState::footerState() const
{
    if (_loading)
        return QStringLiteral("loading");
    if (!shownRows().isEmpty())
        return QString();
    return _query.isEmpty() && _typed.isEmpty() ? QStringLiteral("empty") : QStringLiteral("noResult");
}

bool MobilePartyListState::selectAllOffered() const
{
    return _selection.size() < shownRows().size();
}

QCoro::Task<void> MobilePartyListState::load(bool reset)
{
    if (!reset && (_fetching || !_hasMore))
        co_return;
    QPointer<MobilePartyListState> alive(this);
    if (reset) {
        _page = 1;
        _hasMore = true;
    }
    // A reset makes every page load still running obsolete.
    const quint64 generation = reset ? ++_generation : _generation;
    _loading = true;
    _fetching = true;
    emit changed();
    bool failed = false;
    QList<PartyRow> fetched;
    try {
        fetched = co_await _ops.fetch(_query, _page);
    } catch (...) {
        failed = true; // no message; the rows stay as they were
    }
    if (!alive || generation != _generation)
        co_return;
    if (!failed) {
        if (reset)
            _rows.clear();
        _rows.append(fetched);
        _hasMore = fetched.size() >= kPageSize;
        ++_page;
    }
    _loading = false;
    _fetching = false;
    emit changed();
}

void MobilePartyListState::type(const QString &text)
{
    _typed = text.trimmed().toLower();
    _typing->stop();
    _pendingQuery = text; // sent once the typing pauses
    _typing->start(std::chrono::milliseconds(kTypingDelayMs));
    emit changed();
}

void MobilePartyListState::scrolledTo(int position, int extent)
{
    if (extent - position <= kLoadMoreReach)
        detach(load(), QStringLiteral("party list page"));
}

void MobilePartyListState::tap(const PartyRow &row)
{
    haptic(PartyHaptic::light);
    if (!selecting()) {
        if (_ops.onOpen)
            _ops.onOpen(row);
        return;
    }
    if (_selection.contains(row.id))
        _selection.remove(row.id);
    else
        _selection.insert(row.id);
    emit changed();
}

void MobilePartyListState::longPress(const PartyRow &row)
{
    haptic(PartyHaptic::medium);
    _selection.insert(row.id);
    emit changed();
}

void MobilePartyListState::add()
{
    if (_ops.onAdd)
        _ops.onAdd();
}

void MobilePartyListState::cancelSelection()
{
    _selection.clear();
    emit changed();
}

void MobilePartyListState::selectAllShown()
{
    haptic(PartyHaptic::light);
    for (const PartyRow &r : shownRows())
        _selection.insert(r.id);
    emit changed();
}

QList<PartyRow> MobilePartyListState::selectedRows() const
{
    QList<PartyRow> out;
    for (const PartyRow &r : _rows)
        if (_selection.contains(r.id))
            out.append(r);
    return out;
}

QCoro::Task<void> MobilePartyListState::exportRows(QList<PartyRow> rows)
{
    haptic(PartyHaptic::medium);
    const QByteArray bytes = mobilePartyCsv(rows);
    const QString name = _kind + QStringLiteral(".csv");
    if (_ops.share)
        co_await _ops.share(bytes, name);
    else
        co_await saveBytesFileImpl(bytes, name, QStringLiteral("text/csv"));
}

QCoro::Task<void> MobilePartyListState::deleteSelection()
{
    QPointer<MobilePartyListState> alive(this);
    const QList<PartyRow> chosen = selectedRows();
    try {
        if (_ops.onDelete)
            co_await _ops.onDelete(chosen);
    } catch (...) {
        // The page reports its own failures; the list starts over regardless.
    }
    if (!alive)
        co_return;
    _selection.clear();
    emit changed();
    co_await load(true);
}

} // namespace pv::party
