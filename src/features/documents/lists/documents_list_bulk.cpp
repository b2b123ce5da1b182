// What the list does with its selection and its trash, on the page's side:
// the busy veil, the order of requests, the toast and the reload after.
#include "features/documents/lists/documents_list_state.h"

#include "core/i18n/pv_i18n.h"
#include "data/models/api_ack.h"
#include "data/repositories/documents_repository.h"
#include "data/repositories/repositories.h"
#include "features/documents/actions/document_action_target.h"
#include "features/documents/actions/document_actions.h"
#include "features/documents/document_type_meta.h"
#include "features/documents/lists/document_list_actions.h"
#include "features/documents/lists/document_list_payment_hooks.h"
#include "ui/components/modal.h"
#include "ui/components/toast.h"

#include <QPointer>

namespace pv::documents {

namespace {

// One toast for a run of requests: success only when every one went
// through, a warning when some did, an error when none did.
void bulkOutcome(QWidget *context, qsizetype done, qsizetype asked, const QString &text)
{
    const PvToastType type = done == asked ? PvToastType::success : done > 0 ? PvToastType::warning : PvToastType::error;
    PvToast::show(context, text, {.type = type});
}

} // namespace

QCoro::Task<void> DocumentsListState::_bulkDelete()
{
    QPointer<DocumentsListState> self(this);
    QList<DocumentSummary> rows;
    for (const DocumentSummary *row : _selectedRows())
        rows.append(*row);
    if (rows.isEmpty() || !_context)
        co_return;
    for (const DocumentSummary &row : rows) {
        if (!row.canDelete) {
            PvToast::show(_context,
                          pv::tr(QStringLiteral("Suppression verrouillée : certains documents sélectionnés ne peuvent "
                                                "pas être supprimés.")),
                          {.type = PvToastType::warning});
            co_return;
        }
    }
    PvConfirmOptions asked;
    asked.message = pv::tr(QStringLiteral("{rowsCount} document(s) seront déplacés dans la corbeille. Cette action est "
                                          "irréversible."),
                           {{"rowsCount", rows.size()}});
    asked.confirmLabel = pv::tr(QStringLiteral("Supprimer"));
    asked.danger = true;
    const std::optional<bool> confirmed =
        co_await showPvConfirm(_context, pv::tr(QStringLiteral("Confirmer la suppression du document")), asked);
    if (!self || !mounted() || confirmed != std::optional<bool>(true))
        co_return;
    setBusy(true);
    qsizetype done = 0;
    for (const DocumentSummary &row : rows) {
        Repositories *r = self && mounted() ? repos() : nullptr;
        if (!r)
            break;
        try {
            const ApiAck ack = co_await r->documents->remove(row.id);
            done += ack.success;
        } catch (...) {
            // A refused row is counted out; the next one follows.
        }
    }
    if (!self || !mounted())
        co_return;
    _busy = false;
    _replaySelection({});
    notify();
    bulkOutcome(_context, done, rows.size(), pv::tr(QStringLiteral("{done} document(s) supprimé(s)"), {{"done", done}}));
    _refresh();
}

QCoro::Task<void> DocumentsListState::_bulkRestore()
{
    QPointer<DocumentsListState> self(this);
    QList<qint64> ids;
    for (const TrashedDocument *row : _selectedTrashRows())
        ids.append(row->id);
    setBusy(true);
    qsizetype done = 0;
    for (qint64 id : ids) {
        Repositories *r = self && mounted() ? repos() : nullptr;
        if (!r)
            break;
        try {
            const ApiAck ack = co_await r->documents->restore(id);
            done += ack.success;
        } catch (...) {
        }
    }
    if (!self || !mounted())
        co_return;
    _busy = false;
    _replaySelection({});
    notify();
    bulkOutcome(_context, done, ids.size(), pv::tr(QStringLiteral("{done} document(s) restauré(s)"), {{"done", done}}));
    _refresh();
}

QCoro::Task<void> DocumentsListState::_bulkForceDelete()
{
    QPointer<DocumentsListState> self(this);
    QList<TrashedDocument> rows;
    for (const TrashedDocument *row : _selectedTrashRows())
        rows.append(*row);
    const bool changed = co_await DocumentListActions::forceDeleteTrashed(_context, rows, *_type);
    if (changed && self && mounted()) {
        setSelected({});
        _refresh();
    }
}

QCoro::Task<void> DocumentsListState::_emptyTrash()
{
    QPointer<DocumentsListState> self(this);
    const qint64 expected = std::max<qint64>(_trashCount, _trashRows.size());
    const bool changed = co_await DocumentListActions::emptyTrash(_context, *_type, _trashRows, expected);
    if (changed && self && mounted()) {
        setSelected({});
        _refresh();
    }
}

QCoro::Task<void> DocumentsListState::_restoreTrashed(TrashedDocument row)
{
    QPointer<DocumentsListState> self(this);
    const bool restored = co_await DocumentActions::restore(_context, DocumentActionTarget::fromTrashed(row, *_type));
    if (restored && self && mounted())
        _refresh();
}

QCoro::Task<void> DocumentsListState::_forceDeleteTrashed(TrashedDocument row)
{
    QPointer<DocumentsListState> self(this);
    const qint64 id = row.id;
    QList<TrashedDocument> one;
    one.append(std::move(row));
    const bool deleted = co_await DocumentListActions::forceDeleteTrashed(_context, std::move(one), *_type);
    if (deleted && self && mounted()) {
        QSet<qint64> kept = _selected;
        kept.remove(id);
        setSelected(kept);
        _refresh();
    }
}

QCoro::Task<void> DocumentsListState::_bulkZip(QString format, bool forceLocal)
{
    QPointer<DocumentsListState> self(this);
    setBusy(true);
    co_await DocumentListActions::downloadZip(_context, _selectedOrder, _type->slug(), format, forceLocal);
    if (self && mounted())
        setBusy(false);
}

QCoro::Task<void> DocumentsListState::_bulkDownload()
{
    const QList<const DocumentSummary *> rows = _selectedRows();
    if (_trash || rows.size() != 1) {
        co_await _bulkZip(QStringLiteral("pdf"));
        co_return;
    }
    co_await DocumentActions::downloadPdf(_context, DocumentActionTarget::fromSummary(*rows.first(), *_type));
}

QCoro::Task<void> DocumentsListState::_bulkExportXls()
{
    QPointer<DocumentsListState> self(this);
    QList<DocumentSummary> rows;
    for (const DocumentSummary *row : _selectedRows())
        rows.append(*row);
    setBusy(true);
    co_await DocumentListActions::exportXls(_context, rows, _type->title(), _type->slug());
    if (self && mounted())
        setBusy(false);
}

QCoro::Task<void> DocumentsListState::_bulkExportCsv()
{
    co_await DocumentListActions::exportCsv(_context, _selectedOrder, _type->slug());
}

QCoro::Task<void> DocumentsListState::_bulkMarkPaid()
{
    if (!DocumentListPaymentHooks::bulkMarkPaid)
        co_return;
    QPointer<DocumentsListState> self(this);
    const bool changed = co_await DocumentListPaymentHooks::bulkMarkPaid(_context, _selectedOrder, [self] {
        if (self && self->mounted())
            self->_refresh();
    });
    if (changed && self && mounted())
        setSelected({});
}

} // namespace pv::documents
