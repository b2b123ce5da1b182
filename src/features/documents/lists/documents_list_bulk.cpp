// What the list does with its selection and its trash, on the page's side:
// the busy veil, the order of requests, the toast and the reload after.
#include "features/documents/lists/documents_list_state.h"
#include "features/documents/print/print_batch.h"

#include "core/i18n/pv_i18n.h"
#include "data/models/api_ack.h"
#include "data/repositories/documents_repository.h"
#include "data/repositories/repositories.h"
#include "features/documents/actions/document_action_target.h"
#include "features/documents/actions/document_actions.h"
#include "features/documents/document_type_meta.h"
#include "features/documents/lists/document_list_actions.h"
#include "features/documents/lists/document_list_payment_hooks.h"
#include "features/documents/sending/iban_guard.h"
#include "ui/components/button.h"
#include "ui/components/modal.h"
#include "ui/components/overlay_host.h"
#include "ui/components/toast.h"

#include <QPointer>
#include <QVBoxLayout>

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
    auto awaited1 = showPvConfirm(_context, pv::tr(QStringLiteral("Confirmer la suppression du document")), asked);
    const std::optional<bool> confirmed = co_await std::move(awaited1);
    if (!self || !mounted() || confirmed != std::optional<bool>(true))
        co_return;
    setBusy(true);
    qsizetype done = 0;
    for (const DocumentSummary &row : rows) {
        Repositories *r = self && mounted() ? repos() : nullptr;
        if (!r)
            break;
        try {
            auto awaited2 = r->documents->remove(row.id);
            const ApiAck ack = co_await std::move(awaited2);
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
            auto awaited3 = r->documents->restore(id);
            const ApiAck ack = co_await std::move(awaited3);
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
    auto awaited4 = DocumentListActions::forceDeleteTrashed(_context, rows, *_type);
    const bool changed = co_await std::move(awaited4);
    if (changed && self && mounted()) {
        setSelected({});
        _refresh();
    }
}

QCoro::Task<void> DocumentsListState::_emptyTrash()
{
    QPointer<DocumentsListState> self(this);
    const qint64 expected = std::max<qint64>(_trashCount, _trashRows.size());
    auto awaited5 = DocumentListActions::emptyTrash(_context, *_type, _trashRows, expected);
    const bool changed = co_await std::move(awaited5);
    if (changed && self && mounted()) {
        setSelected({});
        _refresh();
    }
}

QCoro::Task<void> DocumentsListState::_restoreTrashed(TrashedDocument row)
{
    QPointer<DocumentsListState> self(this);
    auto awaited6 = DocumentActions::restore(_context, DocumentActionTarget::fromTrashed(row, *_type));
    const bool restored = co_await std::move(awaited6);
    if (restored && self && mounted())
        _refresh();
}

QCoro::Task<void> DocumentsListState::_forceDeleteTrashed(TrashedDocument row)
{
    QPointer<DocumentsListState> self(this);
    const qint64 id = row.id;
    QList<TrashedDocument> one;
    one.append(std::move(row));
    auto awaited7 = DocumentListActions::forceDeleteTrashed(_context, std::move(one), *_type);
    const bool deleted = co_await std::move(awaited7);
    if (deleted && self && mounted()) {
        QSet<qint64> kept = _selected;
        kept.remove(id);
        setSelected(kept);
        _refresh();
    }
}

QCoro::Task<void> DocumentsListState::_bulkPrint()
{
    std::vector<DocumentActionTarget> targets;
    for (const DocumentSummary *row : _selectedRowsInOrder())
        targets.push_back(DocumentActionTarget::fromSummary(*row, *_type));
    if (targets.empty() || !_context)
        co_return;
    auto printing = printDocumentsSelection(_context, std::move(targets), _type->slug());
    co_await std::move(printing);
}

QCoro::Task<void> DocumentsListState::_bulkExportMenu()
{
    QPointer<DocumentsListState> self(this);
    if (!_context || _selected.isEmpty())
        co_return;
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    const auto choice = [body](const char *label, PvButtonVariant look, PvIconData icon, const char *value) {
        const QString answer = QString::fromLatin1(value);
        auto *b = new PvButton(QString::fromUtf8(label), [body, answer] { PvOverlayEntry::popFrom(body, QVariant(answer)); },
                               PvButtonOptions{.variant = look, .icon = icon, .fullWidth = true});
        b->setObjectName(QStringLiteral("export-") + answer);
        return b;
    };
    column->addWidget(choice("ZIP de PDF", PvButtonVariant::outline, PvIconData{0xEB2C}, "zip"));
    column->addWidget(choice("CSV", PvButtonVariant::outline, PvIconData{0xE873}, "csv"));
    column->addWidget(choice("ZIP de PDF · sur cet appareil", PvButtonVariant::ghost, PvIconData{0xE325}, "zip-local"));
    PvModalOptions options;
    options.title = pv::tr(QStringLiteral("Exporter"));
    options.subtitle = pv::tr(QStringLiteral("{n} document(s)"), {{"n", _selected.size()}});
    options.icon = PvIconData{0xE2C4};
    auto opened = showPvModal(_context, body, options);
    const std::optional<QVariant> answer = co_await std::move(opened);
    if (!self || !mounted() || !answer)
        co_return;
    const QString picked = answer->toString();
    if (picked == u"zip") {
        auto zip = _bulkZip(QStringLiteral("pdf"));
        co_await std::move(zip);
    } else if (picked == u"zip-local") {
        auto zip = _bulkZip(QStringLiteral("pdf"), true);
        co_await std::move(zip);
    } else if (picked == u"csv") {
        auto csv = DocumentListActions::exportCsv(_context, _selectedOrder, _type->slug());
        co_await std::move(csv);
    }
}

QCoro::Task<void> DocumentsListState::_bulkZip(QString format, bool forceLocal)
{
    QPointer<DocumentsListState> self(this);
    setBusy(true);
    auto awaited8 = DocumentListActions::downloadZip(_context, _selectedOrder, _type->slug(), format, forceLocal);
    co_await std::move(awaited8);
    if (self && mounted())
        setBusy(false);
}

QCoro::Task<void> DocumentsListState::_bulkDownload()
{
    const QList<const DocumentSummary *> rows = _selectedRows();
    if (_trash || rows.size() != 1) {
        auto awaited9 = _bulkZip(QStringLiteral("pdf"));
        co_await std::move(awaited9);
        co_return;
    }
    auto awaited10 = DocumentActions::downloadPdf(_context, DocumentActionTarget::fromSummary(*rows.first(), *_type));
    co_await std::move(awaited10);
}

QCoro::Task<void> DocumentsListState::_bulkExportXls()
{
    QPointer<DocumentsListState> self(this);
    QList<DocumentSummary> rows;
    for (const DocumentSummary *row : _selectedRows())
        rows.append(*row);
    setBusy(true);
    auto awaited11 = DocumentListActions::exportXls(_context, rows, _type->title(), _type->slug());
    co_await std::move(awaited11);
    if (self && mounted())
        setBusy(false);
}

QCoro::Task<void> DocumentsListState::_bulkExportCsv()
{
    auto awaited12 = DocumentListActions::exportCsv(_context, _selectedOrder, _type->slug());
    co_await std::move(awaited12);
}

QCoro::Task<void> DocumentsListState::_bulkSendEmail()
{
    QPointer<DocumentsListState> self(this);
    if (IbanGuard::instance().blocksType(*_type)) {
        auto awaited13 = IbanGuard::openAddModal(_context);
        co_await std::move(awaited13);
        co_return;
    }
    QList<DocumentActionTarget> targets;
    for (const DocumentSummary *row : _selectedRows())
        targets << DocumentActionTarget::fromSummary(*row, *_type);
    auto awaited14 = DocumentListActions::sendEmails(_context, std::move(targets));
    const bool sent = co_await std::move(awaited14);
    if (sent && self && mounted()) {
        setSelected({});
        _refresh();
    }
}

QCoro::Task<void> DocumentsListState::_bulkMarkPaid()
{
    if (!DocumentListPaymentHooks::bulkMarkPaid)
        co_return;
    QPointer<DocumentsListState> self(this);
    auto awaited15 = DocumentListPaymentHooks::bulkMarkPaid(_context, _selectedOrder, [self] {
        if (self && self->mounted())
            self->_refresh();
    });
    const bool changed = co_await std::move(awaited15);
    if (changed && self && mounted())
        setSelected({});
}

} // namespace pv::documents
