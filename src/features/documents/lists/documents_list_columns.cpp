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
#include "features/common/demo/demo_target_registry.h"
#include "core/json/json_helpers.h"
#include "data/repositories/repositories.h"
#include "features/common/list_columns/list_cells.h"
#include "features/common/list_columns/list_presets.h"
#include "features/common/list_columns/remote_list_flags.h"
#include "features/documents/lists/documents_list_cells.h"
#include "features/documents/lists/documents_row_actions.h"
#include "features/documents/sending/iban_guard.h"
#include "ui/views/table/column_options.h"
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

// A rounded status chip in the status colour, painted in the cell; a dot
// when the cell is narrower than the chip needs.
void paintStatus(QPainter &p, const QRectF &cell, const DocStatus &status, const PvTheme &theme)
{
    const QColor ink = docStatusColor(status, theme);
    if (cell.width() < 96) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        p.drawEllipse(QRectF(cell.left() + 4, cell.center().y() - 5, 10, 10));
        return;
    }
    QColor fill = ink;
    fill.setAlphaF(theme.isDark ? 0.22f : 0.12f);
    QFont font = PvText::xs(ink, 600).font();
    const QString text = pv::tr(status.label);
    // A long label ("Partiellement payé") shrinks a little before it is cut.
    qreal pad = 10;
    while (QFontMetricsF(font).horizontalAdvance(text) + 2 * pad > cell.width() && font.pixelSize() > 9) {
        font.setPixelSize(font.pixelSize() - 1);
        pad = 7;
    }
    p.setFont(font);
    const qreal width = std::min(cell.width(), QFontMetricsF(font).horizontalAdvance(text) + 2 * pad);
    const QRectF chip(cell.left(), cell.center().y() - 11, width, 22);
    QPainterPath path;
    path.addRoundedRect(chip, 11, 11);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(path, fill);
    p.setPen(ink);
    p.drawText(chip.adjusted(pad, 0, -pad, 0), Qt::AlignVCenter | Qt::AlignLeft,
               QFontMetricsF(font).elidedText(text, Qt::ElideRight, chip.width() - 2 * pad));
}

// The total including VAT with "TTC", and under it the amount excluding VAT
// or what remains of a partly paid document.
void paintAmount(QPainter &p, const QRectF &cell, const DocumentSummary &row, const PvTheme &theme)
{
    const QString second = documentAmountSecondLine(row);
    QFont strong = PvText::s13(theme.text, 700).font();
    QFont tag = PvText::xxs(theme.textFaint, 500).font();
    const QString total = fmtWebMoney(row.total);
    const QString ttc = QStringLiteral("TTC");
    const qreal tagWidth = QFontMetricsF(tag).horizontalAdvance(ttc);
    const qreal top = second.isEmpty() ? cell.center().y() - 9 : cell.center().y() - 17;
    const QRectF first(cell.left(), top, cell.width() - tagWidth - 4, 18);
    p.setFont(strong);
    p.setPen(theme.text);
    const QString shown = QFontMetricsF(strong).elidedText(total, Qt::ElideRight, first.width());
    p.drawText(first, Qt::AlignRight | Qt::AlignVCenter, shown);
    p.setFont(tag);
    p.setPen(theme.textFaint);
    p.drawText(QRectF(cell.right() - tagWidth, top, tagWidth, 18), Qt::AlignRight | Qt::AlignVCenter, ttc);
    if (!second.isEmpty()) {
        QFont small = PvText::xxs(theme.textFaint).font();
        p.setFont(small);
        p.drawText(QRectF(cell.left(), top + 19, cell.width(), 15), Qt::AlignRight | Qt::AlignVCenter,
                   QFontMetricsF(small).elidedText(second, Qt::ElideRight, cell.width()));
    }
}

// The list text cell, painted: "-" in the faint colour without a value.
void paintListText(QPainter &p, const QRectF &cell, const std::optional<QString> &text, bool numeric, bool muted,
                   const PvTheme &theme)
{
    const bool empty = !text || text->isEmpty();
    QFont font = PvText::s13().font();
    p.setFont(font);
    p.setPen(empty ? theme.textFaint : muted ? theme.textSecondary : theme.text);
    const QString shown = empty ? QStringLiteral("-") : QFontMetricsF(font).elidedText(*text, Qt::ElideRight, cell.width());
    p.drawText(cell, (numeric ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter, shown);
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

DocumentRowHandlers documentRowHandlers(DocumentsListState &state, std::function<void(QString)> go)
{
    Q_UNUSED(state);
    DocumentRowHandlers h;
    h.go = std::move(go);
    return h;
}

void openDocumentRow(const DocumentsListState &state, qint64 id, const std::function<void(QString)> &go)
{
    if (go)
        go(state.type().showPath(id));
}

bool documentListShowsCheckAction(const DocumentTypeMeta &type)
{
    return type.id() != 7 || RemoteListFlags::instance().purchasesShowCheckColumn();
}

QList<PvColumn> documentsTableColumns(DocumentsListState &state, QWidget *page, std::function<void(QString)> go)
{
    QPointer<DocumentsListState> s(&state);
    QPointer<QWidget> context(page);
    const auto row = [s](const QVariant &key) { return s ? docRow(*s, key) : nullptr; };
    const DocumentTypeMeta &type = state.type();
    const bool exit = type.flow() == u"exit";
    QList<PvColumn> columns;

    PvColumn number = textColumn(type.numberHeader(), QStringLiteral("document_number"), [row](const QVariant &k) {
        const DocumentSummary *r = row(k);
        return r ? r->documentNumber : QString();
    }, IbanGuard::instance().blocksType(type) ? 176 : 150);
    number.resizeMinWidth = 110;
    number.hideable = false;
    const DocumentRowHandlers handlers = documentRowHandlers(state, go);
    number.widget = [s, context, handlers](const QVariant &k) -> QWidget * {
        const DocumentSummary *r = s ? docRow(*s, k) : nullptr;
        if (!r)
            return nullptr;
        QWidget *slot = nullptr;
        if (DocumentListPaymentHooks::detectedSlot && context) {
            QPointer<DocumentsListState> again = s;
            // A provisional document has no server copy to compare with the bank.
            slot = DocumentListPaymentHooks::detectedSlot(context, r->id, s->type(), !r->isProvisional(), [again] {
                if (again)
                    again->_refresh();
            });
        }
        Repositories *repos = s->repos();
        return new DocumentNumberCell(*r, s->type(), handlers, repos ? repos->tags.get() : nullptr, slot);
    };
    columns << number;

    PvColumn party = textColumn(type.partyHeader(), QStringLiteral("tiers"), [row](const QVariant &k) {
        const DocumentSummary *r = row(k);
        const QString name = r ? r->partyName() : QString();
        return name.isEmpty() ? pv::tr(QStringLiteral("Non renseigné")) : name;
    }, std::nullopt);
    party.flex = 3;
    party.minWidth = 170;
    party.resizeMinWidth = 140;
    columns << party;

    PvColumn issued = textColumn(pv::tr(QStringLiteral("Date d'émission")), QStringLiteral("issue_date"),
                                 [row](const QVariant &k) {
                                     const DocumentSummary *r = row(k);
                                     return r ? fmtDate(r->date) : QString();
                                 }, 116);
    issued.resizeMinWidth = 92;
    columns << issued;
    if (exit) {
        PvColumn due = textColumn(pv::tr(QStringLiteral("Date d'échéance")), QStringLiteral("due_date"),
                                  [row](const QVariant &k) {
                                      const DocumentSummary *r = row(k);
                                      return r ? fmtDate(r->dueDate) : QString();
                                  }, 116);
        due.resizeMinWidth = 92;
        columns << due;
    }

    PvColumn amount = textColumn(pv::tr(QStringLiteral("Montant")), QStringLiteral("amount"), [row](const QVariant &k) {
        const DocumentSummary *r = row(k);
        return r ? fmtWebMoney(r->total) : QString();
    }, 134, true);
    amount.resizeMinWidth = 100;
    amount.paint = [row](QPainter &p, const QRectF &cell, const QVariant &k, const PvCellContext &ctx) {
        if (const DocumentSummary *r = row(k); r && ctx.theme)
            paintAmount(p, cell, *r, *ctx.theme);
    };
    columns << amount;

    PvColumn status;
    status.label = exit ? pv::tr(QStringLiteral("Statut")) : QString();
    status.id = QStringLiteral("status");
    status.sortKey = QStringLiteral("status");
    status.sortable = exit;
    status.width = 128;
    status.minWidth = 34;
    status.resizeMinWidth = 34;
    status.text = [row](const QVariant &k) {
        const DocumentSummary *r = row(k);
        return r ? pv::tr(statusOfSummary(*r).label) : QString();
    };
    status.paint = [row](QPainter &p, const QRectF &cell, const QVariant &k, const PvCellContext &ctx) {
        if (const DocumentSummary *r = row(k); r && ctx.theme)
            paintStatus(p, cell, statusOfSummary(*r), *ctx.theme);
    };
    columns << status;

    // Columns the user may add from the column chooser.
    const auto extra = [&columns, row](const char *label, const char *id, qreal width, bool numeric,
                                       std::function<bool(const DocumentSummary &)> muted,
                                       std::function<std::optional<QString>(const DocumentSummary &)> value) {
        PvColumn c;
        c.label = label[0] ? pv::tr(QString::fromUtf8(label)) : QString();
        c.id = QString::fromLatin1(id);
        c.width = width;
        c.numeric = numeric;
        if (numeric)
            c.alignment = Qt::AlignRight | Qt::AlignVCenter;
        c.visibleByDefault = false;
        c.text = [row, value](const QVariant &k) {
            const DocumentSummary *r = row(k);
            return r ? value(*r).value_or(QString()) : QString();
        };
        c.paint = [row, value, numeric, muted](QPainter &p, const QRectF &cell, const QVariant &k,
                                              const PvCellContext &ctx) {
            const DocumentSummary *r = row(k);
            if (!r || !ctx.theme)
                return;
            std::optional<QString> text = value(*r);
            if (text)
                *text = text->trimmed();
            paintListText(p, cell, text, numeric, muted(*r), *ctx.theme);
        };
        columns << c;
    };
    const auto rawMoney = [](const char *key) {
        return [key](const DocumentSummary &r) { return documentListMoney(field(r.raw.get(), key)); };
    };
    extra("Montant HT", "total_ht", 120, true, [](const DocumentSummary &) { return false; },
          [](const DocumentSummary &r) -> std::optional<QString> {
              if (std::optional<QString> own = documentListMoney(field(r.raw.get(), "total_ht")))
                  return own;
              const auto it = DocumentsListState::_htCache().constFind(r.id);
              return it == DocumentsListState::_htCache().constEnd() ? std::nullopt
                                                                     : std::optional<QString>(fmtWebMoney(*it));
          });
    extra("TVA", "total_tax", 110, true, [](const DocumentSummary &) { return true; }, rawMoney("total_tax"));
    extra("Payé", "total_paid", 110, true, [](const DocumentSummary &) { return true; },
          [](const DocumentSummary &r) -> std::optional<QString> {
              const Json &paid = field(r.raw.get(), "total_paid");
              if (!paid.is_null())
                  return documentListMoney(paid);
              return fmtWebMoney(r.total - r.remaining);
          });
    extra("Restant dû", "remaining", 110, true, [](const DocumentSummary &r) { return std::abs(r.remaining) < 0.01; },
          [](const DocumentSummary &r) -> std::optional<QString> { return fmtWebMoney(r.remaining); });
    extra("Référence", "external_reference", 0, false, [](const DocumentSummary &) { return true; },
          [](const DocumentSummary &r) { return asTextOrNull(field(r.raw.get(), "external_reference")); });
    columns.last().width.reset();
    columns.last().flex = 2;
    columns.last().minWidth = 120;
    if (type.id() != 7)
        extra("N° de TVA", "party_vat", 140, false, [](const DocumentSummary &) { return true; },
              [](const DocumentSummary &r) { return r.companyIdentification; });
    extra("Nature", "nature", 130, false, [](const DocumentSummary &) { return true; },
          [](const DocumentSummary &r) { return r.documentNatureLabel; });
    return columns;
}

QList<PvColumnOption> documentsColumnOptions(DocumentsListState &state)
{
    return pvColumnOptions(documentsTableColumns(state, nullptr, {}));
}

QString documentsPresetKey(const DocumentTypeMeta &type) { return QStringLiteral("documents.") + type.slug(); }

PvDataTableOptions documentsTableOptions(DocumentsListState &state, QWidget *page, std::function<void(QString)> go)
{
    QPointer<DocumentsListState> s(&state);
    QPointer<QWidget> context(page);
    PvDataTableOptions o;
    o.columns = documentsTableColumns(state, page, go);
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
        if (s)
            openDocumentRow(*s, k.toLongLong(), go);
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
        PvMenuEntries copies;
        if (auto item = copyMenuItem(context, PV_TR_NOOP(QStringLiteral("Copier le numéro")), r->documentNumber))
            copies.push_back(*item);
        if (auto item = copyMenuItem(context, PV_TR_NOOP(QStringLiteral("Copier la référence")),
                                     asTextOrNull(field(r->raw.get(), "external_reference"))))
            copies.push_back(*item);
        if (!copies.empty()) {
            if (!entries.empty())
                entries.push_back(PvMenuDivider{});
            for (auto &entry : copies)
                entries.push_back(entry);
        }
        return entries;
    };
    o.menuWidth = 260;
    const bool check = documentListShowsCheckAction(state.type());
    o.actionsAlwaysVisible = true;
    o.actionsWidth = check ? 212 : 180;
    o.rowActions = [s, context, check, handlers = documentRowHandlers(state, go)](const QVariant &k) -> QList<QWidget *> {
        const DocumentSummary *r = s ? docRow(*s, k) : nullptr;
        if (!r || !context)
            return {};
        QList<QWidget *> buttons = documentRowActions(context, *s, *r, check, handlers);
        const QList<const DocumentSummary *> page = s->_pageRows();
        if (page.isEmpty() || page.first()->id != r->id || buttons.size() < 2)
            return buttons;
        // Only the first row of the page carries the tours' targets.
        auto *group = new QWidget;
        auto *row = new QHBoxLayout(group);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(6); // as between the table's own action buttons
        for (int i = 0; i < buttons.size() - 1; ++i)
            row->addWidget(buttons.at(i));
        return {new demo::PvDemoTarget(QStringLiteral("documents.row.actions"), group),
                new demo::PvDemoTarget(QStringLiteral("documents.row.menu"), buttons.last())};
    };
    o.loading = !state._loaded;
    o.emptyTitle = PV_TR_NOOP(QStringLiteral("Aucun document"));
    o.empty = [s, go]() -> QWidget * { return s ? documentsEmptyView(*s, go, false) : nullptr; };
    o.rowHeight = 56; // number, then the badges line
    o.tableKey = QStringLiteral("documents.") + state.type().slug();
    o.preset = ListPresets::instance().of(documentsPresetKey(state.type()));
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
