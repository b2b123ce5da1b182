#include "features/documents/lists/documents_list_columns.h"

#include "core/async/detach.h"
#include "core/i18n/pv_i18n.h"
#include "features/common/documents/doc_formats.h"
#include "features/common/documents/doc_status_display.h"
#include "features/documents/actions/document_action_target.h"
#include "features/documents/actions/document_actions.h"
#include "features/documents/document_type_meta.h"
#include "features/documents/lists/document_list_payment_hooks.h"
#include "features/documents/lists/documents_list_state.h"
#include "features/documents/review/review_list_entries.h"
#include "theme/pv_text.h"
#include "theme/pv_theme.h"
#include "theme/pv_tones.h"
#include "ui/components/button.h"
#include "ui/components/empty_state.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

namespace pv::documents {

namespace {

const DocumentSummary *docRow(const DocumentsListState &state, const QVariant &key)
{
    const qint64 id = key.toLongLong();
    for (const DocumentSummary &row : state._rows) {
        if (row.id == id)
            return &row;
    }
    return nullptr;
}

const TrashedDocument *trashRow(const DocumentsListState &state, const QVariant &key)
{
    const qint64 id = key.toLongLong();
    for (const TrashedDocument &row : state._trashRows) {
        if (row.id == id)
            return &row;
    }
    return nullptr;
}

// A rounded status chip in the status colour, painted in the cell.
void paintStatus(QPainter &p, const QRectF &cell, const DocStatus &status, const PvTheme &theme)
{
    const QColor ink = docStatusColor(status, theme);
    QColor fill = ink;
    fill.setAlphaF(theme.isDark ? 0.22f : 0.12f);
    QFont font = PvText::xs(ink, 600).font();
    p.setFont(font);
    const QString text = pv::tr(status.label);
    const qreal width = std::min(cell.width(), QFontMetricsF(font).horizontalAdvance(text) + 20);
    const QRectF chip(cell.left(), cell.center().y() - 11, width, 22);
    QPainterPath path;
    path.addRoundedRect(chip, 11, 11);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(path, fill);
    p.setPen(ink);
    p.drawText(chip.adjusted(10, 0, -10, 0), Qt::AlignVCenter | Qt::AlignLeft,
               QFontMetricsF(font).elidedText(text, Qt::ElideRight, chip.width() - 20));
}

PvColumn textColumn(const QString &label, const QString &key, std::function<QString(const QVariant &)> text,
                    std::optional<qreal> width, bool numeric = false)
{
    PvColumn c;
    c.label = label;
    c.id = key;
    c.sortKey = key;
    c.sortable = !key.isEmpty();
    c.text = std::move(text);
    c.width = width;
    c.numeric = numeric;
    if (numeric)
        c.alignment = Qt::AlignRight | Qt::AlignVCenter;
    return c;
}

} // namespace

QSet<qint64> idsOfKeys(const PvKeySet &keys)
{
    QSet<qint64> ids;
    for (const QVariant &key : keys.values())
        ids.insert(key.toLongLong());
    return ids;
}

PvKeySet keysOfIds(const QSet<qint64> &ids)
{
    PvKeySet keys;
    for (qint64 id : ids)
        keys.insert(QVariant::fromValue(id));
    return keys;
}

QVariantList documentsTableRows(const DocumentsListState &state)
{
    QVariantList out;
    for (const DocumentSummary *row : state._pageRows())
        out.append(QVariant::fromValue(row->id));
    return out;
}

QVariantList trashTableRows(const DocumentsListState &state)
{
    QVariantList out;
    for (const TrashedDocument &row : state._trashRows)
        out.append(QVariant::fromValue(row.id));
    return out;
}

PvDataTableOptions documentsTableOptions(DocumentsListState &state, QWidget *page, std::function<void(QString)> go)
{
    QPointer<DocumentsListState> s(&state);
    QPointer<QWidget> context(page);
    const auto row = [s](const QVariant &key) { return s ? docRow(*s, key) : nullptr; };
    PvDataTableOptions o;
    o.columns.append(textColumn(state.type().numberHeader(), QStringLiteral("document_number"),
                                [row](const QVariant &k) {
                                    const DocumentSummary *r = row(k);
                                    return r ? r->documentNumber : QString();
                                },
                                150));
    PvColumn party = textColumn(state.type().partyHeader(), QStringLiteral("tiers"), [row](const QVariant &k) {
        const DocumentSummary *r = row(k);
        const QString name = r ? r->partyName() : QString();
        return name.isEmpty() ? pv::tr(QStringLiteral("Non renseigné")) : name;
    }, std::nullopt);
    party.flex = 3;
    o.columns.append(party);
    o.columns.append(textColumn(pv::tr(QStringLiteral("Date d'émission")), QStringLiteral("issue_date"),
                                [row](const QVariant &k) {
                                    const DocumentSummary *r = row(k);
                                    return r ? fmtDate(r->date) : QString();
                                },
                                130));
    o.columns.append(textColumn(pv::tr(QStringLiteral("Échéance")), QStringLiteral("due_date"),
                                [row](const QVariant &k) {
                                    const DocumentSummary *r = row(k);
                                    return r ? fmtDate(r->dueDate) : QString();
                                },
                                130));
    o.columns.append(textColumn(pv::tr(QStringLiteral("Montant TTC")), QStringLiteral("amount"),
                                [row](const QVariant &k) {
                                    const DocumentSummary *r = row(k);
                                    return r ? fmtWebMoney(r->total) : QString();
                                },
                                140, true));
    o.columns.append(textColumn(pv::tr(QStringLiteral("Reste à payer")), QString(),
                                [row](const QVariant &k) {
                                    const DocumentSummary *r = row(k);
                                    return r ? fmtWebMoney(std::max(0.0, r->remaining)) : QString();
                                },
                                140, true));
    PvColumn status;
    status.label = pv::tr(QStringLiteral("Statut"));
    status.id = QStringLiteral("status");
    status.sortKey = QStringLiteral("status");
    status.sortable = true;
    status.width = 160;
    status.text = [row](const QVariant &k) {
        const DocumentSummary *r = row(k);
        return r ? pv::tr(statusOfSummary(*r).label) : QString();
    };
    status.paint = [row](QPainter &p, const QRectF &cell, const QVariant &k, const PvCellContext &ctx) {
        if (const DocumentSummary *r = row(k); r && ctx.theme)
            paintStatus(p, cell, statusOfSummary(*r), *ctx.theme);
    };
    o.columns.append(status);

    o.rowKey = [](const QVariant &r) { return r; };
    o.rows = documentsTableRows(state);
    o.selectable = true;
    o.selected = keysOfIds(state._selected);
    o.onSelectionChanged = [s](const PvKeySet &keys) {
        if (s)
            s->setSelected(idsOfKeys(keys));
    };
    o.sort = state._sort;
    o.onSort = [s](const PvSort &sort) {
        if (s)
            s->setSort(sort);
    };
    o.onRowTap = [s, go](const QVariant &k) {
        if (!s || !go)
            return;
        if (const DocumentSummary *r = docRow(*s, k))
            go(s->type().showPath(r->id));
    };
    o.rowMenu = [s, context, go](const QVariant &k) -> PvMenuEntries {
        const DocumentSummary *r = s ? docRow(*s, k) : nullptr;
        if (!r || !context)
            return {};
        QPointer<DocumentsListState> again = s;
        const auto refresh = [again] {
            if (again)
                again->_refresh();
        };
        PvMenuEntries entries = reviewRowMenuEntries(context, *r, s->type(), go, refresh);
        for (auto &entry : DocumentActions::menuEntries(context, DocumentActionTarget::fromSummary(*r, s->type()), refresh))
            entries.push_back(std::move(entry));
        return entries;
    };
    if (DocumentListPaymentHooks::detectedSlot) {
        o.rowActions = [s, context](const QVariant &k) -> QList<QWidget *> {
            if (!s || !context)
                return {};
            QPointer<DocumentsListState> again = s;
            const DocumentSummary *r = docRow(*s, k);
            // A provisional document has no server copy to compare with the bank.
            QWidget *slot = DocumentListPaymentHooks::detectedSlot(context, k.toLongLong(), s->type(),
                                                                   r && !r->isProvisional(), [again] {
                if (again)
                    again->_refresh();
            });
            return slot ? QList<QWidget *>{slot} : QList<QWidget *>{};
        };
        o.actionsWidth = 120;
    }
    o.loading = !state._loaded;
    o.emptyTitle = PV_TR_NOOP(QStringLiteral("Aucun document"));
    o.tableKey = QStringLiteral("documents.") + state.type().slug();
    return o;
}

PvDataTableOptions trashTableOptions(DocumentsListState &state, QWidget *page)
{
    QPointer<DocumentsListState> s(&state);
    QPointer<QWidget> context(page);
    const auto row = [s](const QVariant &key) { return s ? trashRow(*s, key) : nullptr; };
    PvDataTableOptions o;
    o.columns.append(textColumn(state.type().numberHeader(), QString(), [row](const QVariant &k) {
        const TrashedDocument *r = row(k);
        return r ? r->documentNumber : QString();
    }, 150));
    PvColumn party = textColumn(state.type().partyHeader(), QString(), [row](const QVariant &k) {
        const TrashedDocument *r = row(k);
        QString name = r && r->company ? r->company->trimmed() : QString();
        if (name.isEmpty() && r && r->customerName)
            name = r->customerName->trimmed();
        return name.isEmpty() ? pv::tr(QStringLiteral("Non renseigné")) : name;
    }, std::nullopt);
    party.flex = 3;
    o.columns.append(party);
    o.columns.append(textColumn(pv::tr(QStringLiteral("Date d'émission")), QString(), [row](const QVariant &k) {
        const TrashedDocument *r = row(k);
        return r ? fmtDate(r->date) : QString();
    }, 130));
    o.columns.append(textColumn(pv::tr(QStringLiteral("Supprimé le")), QString(), [row](const QVariant &k) {
        const TrashedDocument *r = row(k);
        return r ? fmtDateTime(r->deletedAt) : QString();
    }, 150));
    o.columns.append(textColumn(pv::tr(QStringLiteral("Montant")), QString(), [row](const QVariant &k) {
        const TrashedDocument *r = row(k);
        return r ? fmtWebMoney(r->total) : QString();
    }, 130, true));
    o.rowKey = [](const QVariant &r) { return r; };
    o.rows = trashTableRows(state);
    o.selectable = true;
    o.selected = keysOfIds(state._selected);
    o.onSelectionChanged = [s](const PvKeySet &keys) {
        if (s)
            s->setSelected(idsOfKeys(keys));
    };
    o.actionsLabel = PV_TR_NOOP(QStringLiteral("Actions"));
    o.actionsWidth = 260;
    o.actionsAlwaysVisible = true;
    o.rowActions = [s](const QVariant &k) -> QList<QWidget *> {
        const TrashedDocument *r = s ? trashRow(*s, k) : nullptr;
        if (!r)
            return {};
        const TrashedDocument copy = *r;
        QPointer<DocumentsListState> again = s;
        PvButtonOptions restoreLook{.variant = PvButtonVariant::outline, .size = PvButtonSize::sm,
                                    .icon = PvIconData{0xE166}};
        auto *restore = new PvButton(PV_TR_NOOP(QStringLiteral("Restaurer")), [again, copy] {
            if (again)
                detach(again->_restoreTrashed(copy), QStringLiteral("restore trashed document"));
        }, restoreLook);
        restore->setObjectName(QStringLiteral("trashRestore"));
        const bool allowed = copy.canForceDelete;
        PvButtonOptions deleteLook{.variant = PvButtonVariant::outline, .size = PvButtonSize::sm,
                                   .icon = PvIconData{char32_t(allowed ? 0xE872 : 0xE897)}};
        deleteLook.tooltip = allowed ? PV_TR_NOOP(QStringLiteral("Supprimer définitivement"))
                             : copy.lockReason && !copy.lockReason->trimmed().isEmpty()
                                 ? *copy.lockReason
                                 : PV_TR_NOOP(QStringLiteral("Document protégé : suppression définitive impossible."));
        std::function<void()> onDelete;
        if (allowed)
            onDelete = [again, copy] {
                if (again)
                    detach(again->_forceDeleteTrashed(copy), QStringLiteral("force delete trashed document"));
            };
        auto *remove = new PvButton(PV_TR_NOOP(QStringLiteral("Supprimer")), onDelete, deleteLook);
        remove->setObjectName(QStringLiteral("trashDelete"));
        return {restore, remove};
    };
    o.loading = state._loading && state._trashRows.isEmpty();
    o.empty = [] {
        return new PvEmptyState(PvIconData{0xE872}, PV_TR_NOOP(QStringLiteral("La corbeille est vide")));
    };
    return o;
}

} // namespace pv::documents
