#include "features/documents/lists/documents_mobile_list.h"

#include "core/async/detach.h"
#include "core/i18n/pv_i18n.h"
#include "features/common/documents/doc_formats.h"
#include "features/common/documents/doc_status_display.h"
#include "features/documents/document_type_meta.h"
#include "features/documents/lists/documents_filter_bar.h"
#include "features/documents/lists/documents_list_state.h"
#include "theme/pv_text.h"
#include "theme/pv_theme.h"
#include "ui/components/button.h"
#include "ui/components/empty_state.h"
#include "ui/components/label.h"
#include "ui/components/loaders.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>

namespace pv::documents {

namespace {

// A rounded surface card; taps open the document when given.
class MobileCard : public QWidget
{
public:
    explicit MobileCard(std::function<void()> onTap = {}, QWidget *parent = nullptr)
        : QWidget(parent), _onTap(std::move(onTap))
    {
        setObjectName(QStringLiteral("documentCard"));
        if (_onTap)
            setCursor(Qt::PointingHandCursor);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const PvTheme &theme = PvTheme::of(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
        p.fillPath(path, theme.surface);
        p.setPen(theme.border);
        p.drawPath(path);
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (_onTap && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            _onTap();
    }

private:
    std::function<void()> _onTap;
};

PvLabel *text(const QString &value, std::function<PvTextStyle(const PvTheme &)> style)
{
    return new PvLabel(value, std::move(style));
}

} // namespace

DocumentsMobileList::DocumentsMobileList(DocumentsListState &state, std::function<void(QString)> go, QWidget *parent)
    : QWidget(parent), _state(state), _go(std::move(go))
{
    _column = new QVBoxLayout(this);
    _column->setContentsMargins(0, 0, 0, 0);
    _column->setSpacing(10);
}

int DocumentsMobileList::cardCount() const { return findChildren<MobileCard *>().size(); }

void DocumentsMobileList::sync()
{
    QStringList key{QString::number(_state._trash), QString::number(_state._loaded),
                    QString::number(_state._loading), QString::number(_state._fadeGeneration)};
    QList<qint64> ids;
    if (_state._trash) {
        for (const TrashedDocument &row : _state._trashRows)
            ids.append(row.id);
    } else {
        for (const DocumentSummary *row : _state._pageRows())
            ids.append(row->id);
    }
    for (qint64 id : ids)
        key << QString::number(id);
    const QString signature = key.join(QLatin1Char(','));
    if (signature == _built)
        return;
    _built = signature;
    while (QLayoutItem *item = _column->takeAt(0)) {
        if (QWidget *w = item->widget())
            w->deleteLater();
        delete item;
    }
    if (_state._trash)
        _column->addWidget(new DocumentsFilterBar(_state, true));
    if (!_state._loaded || (_state._trash && _state._loading && ids.isEmpty())) {
        _column->addWidget(new PvLoadingState());
        return;
    }
    if (ids.isEmpty()) {
        _column->addWidget(_state._trash
                               ? new PvEmptyState(PvIconData{0xE872}, PV_TR_NOOP(QStringLiteral("La corbeille est vide")))
                               : new PvEmptyState(PvIconData{0xE873}, PV_TR_NOOP(QStringLiteral("Aucun document"))));
        return;
    }
    for (qint64 id : ids)
        _column->addWidget(_state._trash ? trashCard(id) : documentCard(id));
}

QWidget *DocumentsMobileList::documentCard(qint64 id)
{
    const DocumentSummary *row = nullptr;
    for (const DocumentSummary &r : _state._rows) {
        if (r.id == id)
            row = &r;
    }
    const QString path = _state.type().showPath(id);
    auto go = _go;
    auto *card = new MobileCard([go, path] {
        if (go)
            go(path);
    });
    auto *grid = new QHBoxLayout(card);
    grid->setContentsMargins(14, 12, 14, 12);
    auto *left = new QVBoxLayout;
    left->setSpacing(2);
    const QString party = row->partyName().isEmpty() ? pv::tr(QStringLiteral("Non renseigné")) : row->partyName();
    left->addWidget(text(party, [](const PvTheme &t) { return PvText::sm(t.text, 600); }));
    const QString number = row->documentNumber.isEmpty() ? QStringLiteral("#") + QString::number(id) : row->documentNumber;
    left->addWidget(text(number + QStringLiteral(" · ") + fmtDate(row->date),
                         [](const PvTheme &t) { return PvText::xs(t.textMuted); }));
    grid->addLayout(left, 1);
    auto *right = new QVBoxLayout;
    right->setSpacing(4);
    auto *amount = text(fmtWebMoney(row->total), [](const PvTheme &t) { return PvText::sm(t.text, 700); });
    amount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    right->addWidget(amount);
    const DocStatus status = statusOfSummary(*row);
    auto *chip = text(pv::tr(status.label), [status](const PvTheme &t) { return PvText::xs(docStatusColor(status, t), 600); });
    chip->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    right->addWidget(chip);
    grid->addLayout(right);
    return card;
}

QWidget *DocumentsMobileList::trashCard(qint64 id)
{
    const TrashedDocument *row = nullptr;
    for (const TrashedDocument &r : _state._trashRows) {
        if (r.id == id)
            row = &r;
    }
    const TrashedDocument copy = *row;
    auto *card = new MobileCard;
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(14, 12, 14, 12);
    column->setSpacing(6);
    auto *top = new QHBoxLayout;
    auto *left = new QVBoxLayout;
    left->setSpacing(2);
    QString party = copy.company ? copy.company->trimmed() : QString();
    if (party.isEmpty() && copy.customerName)
        party = copy.customerName->trimmed();
    left->addWidget(text(party.isEmpty() ? pv::tr(QStringLiteral("Non renseigné")) : party,
                         [](const PvTheme &t) { return PvText::sm(t.text, 600); }));
    const QString number = copy.documentNumber.isEmpty() ? QStringLiteral("#") + QString::number(id) : copy.documentNumber;
    left->addWidget(text(number + QStringLiteral(" · ") + fmtDate(copy.date),
                         [](const PvTheme &t) { return PvText::xs(t.textMuted); }));
    left->addWidget(text(pv::tr(QStringLiteral("Supprimé le {deletedAt}"), {{"deletedAt", fmtDateTime(copy.deletedAt)}}),
                         [](const PvTheme &t) { return PvText::xs(t.textMuted); }));
    top->addLayout(left, 1);
    top->addWidget(text(fmtWebMoney(copy.total), [](const PvTheme &t) { return PvText::sm(t.text, 700); }), 0,
                   Qt::AlignTop);
    column->addLayout(top);
    if (!copy.canForceDelete) {
        const QString reason = copy.lockReason && !copy.lockReason->trimmed().isEmpty()
                                   ? *copy.lockReason
                                   : pv::tr(QStringLiteral("Document protégé : suppression définitive impossible."));
        column->addWidget(new PvLabel(reason, [](const PvTheme &t) { return PvText::xs(t.textMuted); }, 2));
    }
    QPointer<DocumentsListState> alive(&_state);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(new PvButton(PV_TR_NOOP(QStringLiteral("Restaurer")), [alive, copy] {
        if (alive)
            detach(alive->_restoreTrashed(copy), QStringLiteral("restore trashed document"));
    }, PvButtonOptions{.variant = PvButtonVariant::outline, .size = PvButtonSize::sm, .icon = PvIconData{0xE8B3},
                       .fullWidth = true}), 1);
    std::function<void()> onDelete;
    if (copy.canForceDelete)
        onDelete = [alive, copy] {
            if (alive)
                detach(alive->_forceDeleteTrashed(copy), QStringLiteral("force delete trashed document"));
        };
    buttons->addWidget(new PvButton(PV_TR_NOOP(QStringLiteral("Supprimer définitivement")), onDelete,
                                    PvButtonOptions{.variant = PvButtonVariant::outline, .size = PvButtonSize::sm,
                                                    .icon = PvIconData{char32_t(copy.canForceDelete ? 0xE92B : 0xE897)},
                                                    .fullWidth = true}),
                       1);
    column->addLayout(buttons);
    return card;
}

} // namespace pv::documents
