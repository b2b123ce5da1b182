#pragma once

#include "data/models/documents/document_history.h"
#include "data/models/documents/document_summary.h"
#include "features/documents/lists/document_list_filters.h"
#include "ui/views/table/pv_column.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace QCoro {
template <typename T>
class Task;
}


namespace pv {
struct DashboardSummary;
struct PeppolStats;
class Repositories;
template <typename T>
struct Paginated;
} // namespace pv

namespace pv::documents {

class DocumentTypeMeta;

class DocumentsListState;

// What the guided tours may do on a shown list. Registered under
// "documents.list" while its page is shown; the tour engine calls the
// methods by name, so it never includes this header.
class DocumentsListDemoHandle : public QObject
{
    Q_OBJECT
public:
    static constexpr const char *kName = "documents.list";
    explicit DocumentsListDemoHandle(DocumentsListState &state);

    Q_INVOKABLE int selectFirst(int n);
    Q_INVOKABLE void clearSelection();
    Q_INVOKABLE void setTrash(bool on);
    Q_INVOKABLE int selectedCount() const;
    Q_INVOKABLE bool inTrash() const;

private:
    QPointer<DocumentsListState> _state;
};

// The state of one document list page: rows loaded page by page from the
// server, the filters, search, sort, page, selection and trash mode. Views
// read it and listen to `changed`; nothing here builds a widget.
//
// Loads that overlap are ordered by `_loadSeq`: each load takes a new number
// and every answer of an older one (first page, further pages, amounts
// excluding VAT) is dropped.
class DocumentsListState : public QObject
{
    Q_OBJECT
public:
    static constexpr int kPageSize = 200;
    static constexpr int kMaxFurtherPages = 200;
    static constexpr int kHtMaxRows = 60;
    static constexpr int kHtBatch = 6;

    // `context` gives the repositories and decides whether the page is still
    // shown; `route` is the route's query ("status", "supplier_id", "customer_id").
    DocumentsListState(const DocumentTypeMeta &type, QWidget *context, QMap<QString, QString> route = {},
                       QObject *parent = nullptr);
    ~DocumentsListState() override;

    const DocumentTypeMeta &type() const { return *_type; }
    // Another type on the same page: resets page, selection, trash and filters.
    void setType(const DocumentTypeMeta &type);

    // Start: first visible load, then the auxiliary figures.
    void start();
    void dispose();
    bool mounted() const;

    // ---- Loads ----------------------------------------------------------------
    QCoro::Task<void> _load(bool silent = false);
    QCoro::Task<void> _loadAux();
    void _refresh();
    void onReconnect();

    // ---- Derived views --------------------------------------------------------
    QList<const DocumentSummary *> _visible() const;
    QList<const DocumentSummary *> _sorted() const;
    QList<const DocumentSummary *> _pageRows() const;
    int _total() const;
    bool _infinite() const { return _windowWidth < 1024; }
    bool _matchesLive(const DocumentSummary &row, const QStringList &words) const;
    // The lower-case words of `_query`.
    QStringList _queryWords() const;

    // ---- Changes from the controls -------------------------------------------
    void setQuery(const QString &text);  // each keystroke
    void commitSearch(const QString &text); // after the typing pause
    void setFilters(DocumentListFilters filters, std::optional<QString> preset = std::nullopt);
    void _applyLocal(const std::function<void()> &change, bool resetPage = true);
    void _toggleStatusFilter(const QString &status);
    // The period control's answer: dates (none: all) and the preset's name.
    void _onDateRange(std::optional<QDate> from, std::optional<QDate> to, const QString &preset);
    void setSort(PvSort sort);
    void setPage(int page);
    void setPerPage(int perPage);
    void setTagIds(QSet<qint64> ids);
    void setSelected(QSet<qint64> ids);
    void setWindowWidth(int width);
    void _onScroll(int distanceToEnd);
    void _toggleTrash();
    int _demoSelectFirst(int n);
    void _selectAllLoaded();
    // Touch selection of the phone list: a long press adds the row, a tap in
    // selection mode (or on the avatar) toggles it.
    void _enterSelection(qint64 id);
    void _toggleSelection(qint64 id);
    DocumentsListDemoHandle &demoHandle();

    // ---- Bulk and trash actions (dialogs and toasts on the page) ---------------
    QCoro::Task<void> _bulkDelete();
    QCoro::Task<void> _bulkRestore();
    QCoro::Task<void> _bulkForceDelete();
    QCoro::Task<void> _emptyTrash();
    QCoro::Task<void> _restoreTrashed(TrashedDocument row);
    QCoro::Task<void> _forceDeleteTrashed(TrashedDocument row);
    QCoro::Task<void> _bulkZip(QString format, bool forceLocal = false);
    QCoro::Task<void> _bulkDownload();
    QCoro::Task<void> _bulkExportXls();
    QCoro::Task<void> _bulkExportCsv();
    QCoro::Task<void> _bulkMarkPaid();
    QCoro::Task<void> _bulkSendEmail();
    // Prints the selection in the order the user sees it, as one job.
    QCoro::Task<void> _bulkPrint();
    // The phones' export choice: ZIP of PDFs, CSV, or the ZIP built on the device.
    QCoro::Task<void> _bulkExportMenu();
    // The accountant's sending of the selection, and the archive of a period.
    QCoro::Task<void> _bulkSubmit();
    QCoro::Task<void> _exportByPeriod();

    // The selected rows in load order, and in the order the user sees them.
    QList<const DocumentSummary *> _selectedRows() const;
    QList<const DocumentSummary *> _selectedRowsInOrder() const;
    QList<const TrashedDocument *> _selectedTrashRows() const;
    bool _canBulkPay() const;

    // Process-wide amounts excluding VAT by document id.
    static QHash<qint64, double> &_htCache();
    static void resetShopCaches();

    // ---- State (named as the views read it) ---------------------------------
    int _page = 1;
    int _perPage = 25;
    QString _search;
    QString _query;
    QSet<qint64> _tagIds;
    PvSort _sort{QStringLiteral("issue_date"), false};
    DocumentListFilters _filters;
    QString _preset = QStringLiteral("all");
    QSet<qint64> _selected;
    QList<qint64> _selectedOrder; // insertion order of `_selected`
    bool _trash = false;
    bool _loading = true;
    std::optional<QString> _error;
    QList<DocumentSummary> _rows;
    bool _offline = false;
    QMap<QString, qint64> _sourceCounts;
    qint64 _duplicateCount = 0;
    QList<TrashedDocument> _trashRows;
    qint64 _trashCount = 0;
    std::shared_ptr<DashboardSummary> _stats;
    std::shared_ptr<PeppolStats> _peppolStats;
    bool _busy = false;
    int _loadSeq = 0;
    bool _loaded = false;
    qint64 _serverTotal = 0;
    bool _hasMore = false;
    int _windowWidth = 1280;
    // Replays of the row fade (views restart their entrance animation).
    int _fadeGeneration = 0;

    void setBusy(bool busy);
    void notify() { emit changed(); }
    Repositories *repos() const;
    QWidget *context() const { return _context; }

signals:
    void changed();
    // A load answered 401: the page's session checks its expiry.
    void sessionCheck();

private:
    struct Snapshot; // what one load sends
    Snapshot _snapshot() const;
    QCoro::Task<Paginated<DocumentSummary>> _fetch(Snapshot snapshot, qint64 offset);
    QCoro::Task<void> _loadRest(Snapshot snapshot, QList<DocumentSummary> first, bool more, int g);
    QCoro::Task<void> _loadHt(QList<qint64> ids, int g);
    QCoro::Task<std::optional<double>> _fetchHt(qint64 id);
    bool _current(int g) const { return mounted() && _loadSeq == g; }
    void _keepSelectedOf(const QList<DocumentSummary> &rows);
    void _replaySelection(const QList<qint64> &ids);
    void _failLoad(std::exception_ptr error);
    void _rowsChanged();

    // The lower-case text each row is searched in, built once per loaded row.
    struct RowIndex
    {
        QString haystack;
        qint64 issueMs = 0;
        qint64 dueMs = 0;
    };
    const RowIndex &_indexOf(const DocumentSummary &row) const;
    mutable QHash<qint64, RowIndex> _index;

    const DocumentTypeMeta *_type;
    QPointer<QWidget> _context;
    bool _disposed = false;
    std::unique_ptr<DocumentsListDemoHandle> _demoHandle;
};

// The text gathered from a row for the live search, lower-cased and joined
// with single blanks (the number, id, party, totals, dates and the raw map's
// values down to two levels).
QString documentSearchText(const DocumentSummary &row);

} // namespace pv::documents
