#pragma once

#include "features/common/party/list/party_row.h"

#include <QObject>
#include <QSet>
#include <functional>
#include <memory>

#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

namespace pv {
class Timer;
}

namespace pv::party {

enum class PartyHaptic { light, medium };

// The phone party list's state: pages fetched as the user scrolls, an instant
// local filter while typing and a server search 350 ms after the last key,
// selection by long press.
class MobilePartyListState : public QObject
{
    Q_OBJECT
public:
    static constexpr int kPageSize = 20;
    static constexpr int kTypingDelayMs = 350;
    static constexpr int kLoadMoreReach = 400;

    struct Operations
    {
        std::function<QCoro::Task<QList<PartyRow>>(QString query, int page)> fetch;
        std::function<void(const PartyRow &)> onOpen;
        std::function<void()> onAdd;
        std::function<QCoro::Task<void>(QList<PartyRow>)> onDelete;
        // Hands the export to the system (share sheet); defaults to a save dialog.
        std::function<QCoro::Task<void>(QByteArray bytes, QString fileName)> share;
        std::function<void(PartyHaptic)> haptic;
    };

    MobilePartyListState(QString kind, Operations ops, QObject *parent = nullptr);
    ~MobilePartyListState() override;

    const QString &kind() const { return _kind; }
    const QList<PartyRow> &rows() const { return _rows; }
    const QString &query() const { return _query; }
    const QString &typed() const { return _typed; }
    int page() const { return _page; }
    bool loading() const { return _loading; }
    bool hasMore() const { return _hasMore; }
    const QSet<qint64> &selection() const { return _selection; }
    bool selecting() const { return !_selection.isEmpty(); }

    QList<PartyRow> shownRows() const;
    // What the footer says: "loading", "noResult", "empty" or "" (rows shown).
    QString footerState() const;
    bool selectAllOffered() const;

    QCoro::Task<void> load(bool reset = false);
    void type(const QString &text);
    // The scroll position came within reach of the end.
    void scrolledTo(int position, int extent);
    void tap(const PartyRow &row);
    void longPress(const PartyRow &row);
    void cancelSelection();
    // "Ajouter" and the empty state's action: the page's creation form.
    void add();
    void selectAllShown();
    QList<PartyRow> selectedRows() const;
    QCoro::Task<void> exportRows(QList<PartyRow> rows);
    QCoro::Task<void> deleteSelection();

signals:
    void changed();

private:
    void haptic(PartyHaptic kind) const;

    QString _kind;
    Operations _ops;
    QList<PartyRow> _rows;
    QString _query;
    QString _typed;
    QString _pendingQuery;
    int _page = 1;
    bool _loading = true;
    bool _hasMore = true;
    bool _fetching = false;
    quint64 _generation = 0;
    QSet<qint64> _selection;
    std::unique_ptr<Timer> _typing;
};

} // namespace pv::party
