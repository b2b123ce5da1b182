#include "features/documents/lists/documents_mobile_list.h"

#include "core/async/detach.h"
#include "core/i18n/pv_i18n.h"
#include "features/common/documents/doc_formats.h"
#include "features/common/documents/doc_status_display.h"
#include "features/documents/actions/document_action_target.h"
#include "features/documents/actions/document_actions_sheet.h"
#include "features/documents/document_type_meta.h"
#include "features/documents/lists/documents_filter_bar.h"
#include "features/documents/lists/documents_list_cells.h"
#include "features/documents/lists/documents_list_columns.h"
#include "features/documents/lists/documents_list_state.h"
#include "features/documents/lists/documents_row_badges.h"
#include "data/repositories/repositories.h"
#include "data/repositories/tags_repository.h"
#include "features/common/tags/tag_chips.h"
#include "ui/components/avatar.h"
#include "ui/components/fa_icons.h"
#include "ui/views/selection/selection_bars.h"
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
#include <QTimer>
#include <QVBoxLayout>

namespace pv::documents {

namespace {

// A rounded surface card; a tap runs `onTap`, a press held for half a
// second runs `onLongPress` instead.
class MobileCard : public QWidget
{
public:
    static constexpr int kLongPressMs = 500;

    explicit MobileCard(std::function<void()> onTap = {}, std::function<void()> onLongPress = {},
                        QWidget *parent = nullptr)
        : QWidget(parent), _onTap(std::move(onTap)), _onLongPress(std::move(onLongPress))
    {
        setObjectName(QStringLiteral("documentCard"));
        if (_onTap)
            setCursor(Qt::PointingHandCursor);
        _hold.setSingleShot(true);
        _hold.setInterval(kLongPressMs);
        QObject::connect(&_hold, &QTimer::timeout, this, [this] {
            _held = true;
            if (_onLongPress)
                _onLongPress();
        });
    }
    void setSelectedLook(bool selected)
    {
        _selected = selected;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const PvTheme &theme = PvTheme::of(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 20, 20);
        p.fillPath(path, _selected ? theme.accentSoft : theme.surface);
        p.setPen(QPen(_selected ? theme.accent : theme.border, _selected ? 1.5 : 1));
        p.drawPath(path);
    }
    void mousePressEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton) {
            _held = false;
            if (_onLongPress)
                _hold.start();
        }
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        const bool wasHeld = _held;
        _hold.stop();
        _held = false;
        if (!wasHeld && _onTap && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            _onTap();
    }

private:
    std::function<void()> _onTap;
    std::function<void()> _onLongPress;
    QTimer _hold;
    bool _held = false;
    bool _selected = false;
};

// The status as a 10 px dot in its colour; the label is its tooltip and its
// spoken name.
class StatusDot : public QWidget
{
public:
    explicit StatusDot(DocStatus status, QWidget *parent = nullptr) : QWidget(parent), _status(std::move(status))
    {
        setObjectName(QStringLiteral("statusDot"));
        setFixedSize(18, 18);
        setToolTip(pv::tr(_status.label));
        setAccessibleName(pv::tr(_status.label));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(docStatusColor(_status, PvTheme::of(this)));
        p.drawEllipse(QRectF(4, 4, 10, 10));
    }

private:
    DocStatus _status;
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

bool DocumentsMobileList::eventFilter(QObject *watched, QEvent *event)
{
    // A tap on a card's avatar toggles its row, also before any selection.
    if (event->type() == QEvent::MouseButtonRelease && watched->objectName() == u"cardAvatar") {
        _state._toggleSelection(watched->property("rowId").toLongLong());
        return true;
    }
    if (event->type() == QEvent::MouseButtonPress && watched->objectName() == u"cardAvatar")
        return true;
    return QWidget::eventFilter(watched, event);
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
        key << QString::number(id) + (_state._selected.contains(id) ? QStringLiteral("*") : QString());
    key << QString::number(_state._selected.isEmpty());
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
                               : documentsEmptyView(_state, _go, true));
        return;
    }
    if (!_state._trash && _state._selected.isEmpty()) {
        QPointer<DocumentsListState> alive(&_state);
        auto *all = new PvButton(PV_TR_NOOP(QStringLiteral("Tout sélectionner")), [alive] {
            if (alive)
                alive->_selectAllLoaded();
        }, PvButtonOptions{.variant = PvButtonVariant::ghost, .size = PvButtonSize::sm,
                           .icon = FaIcons::byName(QStringLiteral("list-check")).value_or(FaIcons::kDefault)});
        all->setObjectName(QStringLiteral("phoneSelectAll"));
        _column->addWidget(all, 0, Qt::AlignRight);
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
    QPointer<DocumentsListState> alive(&_state);
    auto go = _go;
    // In selection mode a tap toggles the row; otherwise it opens the document.
    auto *card = new MobileCard(
        [alive, go, id] {
            if (!alive)
                return;
            if (!alive->_selected.isEmpty())
                alive->_toggleSelection(id);
            else
                openDocumentRow(*alive, id, go);
        },
        [alive, id] {
            if (alive)
                alive->_enterSelection(id);
        });
    const bool selected = _state._selected.contains(id);
    card->setSelectedLook(selected);
    auto *grid = new QHBoxLayout(card);
    grid->setContentsMargins(12, 12, 4, 12);
    grid->setSpacing(10);
    const QString partyName = row->partyName();
    auto *face = new PvAvatar(PvAvatarOptions{.name = partyName.isEmpty() ? QStringLiteral("?") : partyName,
                                              .imageUrl = row->partyLogo.value_or(QString()), .size = 42});
    auto *avatar = new PvSelectionAvatar(selected, 42, face);
    avatar->setObjectName(QStringLiteral("cardAvatar"));
    avatar->installEventFilter(this);
    avatar->setProperty("rowId", QVariant::fromValue(id));
    grid->addWidget(avatar, 0, Qt::AlignTop);
    auto *left = new QVBoxLayout;
    left->setSpacing(2);
    const QString party = row->partyName().isEmpty() ? pv::tr(QStringLiteral("Non renseigné")) : row->partyName();
    left->addWidget(text(party, [](const PvTheme &t) { return PvText::sm(t.text, 600); }));
    const QString number = row->documentNumber.isEmpty() ? QStringLiteral("#") + QString::number(id) : row->documentNumber;
    left->addWidget(text(number + QStringLiteral(" · ") + fmtDate(row->date),
                         [](const PvTheme &t) { return PvText::xs(t.textMuted); }));
    QList<QWidget *> badges;
    for (DocBadgeInfo &info : documentRowBadges(*row, _state.type(), PvTheme::of(this).isDark, {}))
        badges << new DocBadge(std::move(info));
    Repositories *repos = _state.repos();
    const QList<Tag> rowTags =
        repos && repos->tags ? repos->tags->tagsOf(TaggableType::document, row->id, row->raw.get()) : QList<Tag>();
    if (!rowTags.isEmpty())
        badges << new tags::TagChips(rowTags, 2, true, 4);
    if (!badges.isEmpty())
        left->addWidget(new DocBadgesRow(badges));
    grid->addLayout(left, 1);
    auto *right = new QVBoxLayout;
    right->setSpacing(4);
    auto *amount = text(fmtWebMoney(row->total), [](const PvTheme &t) { return PvText::sm(t.text, 700); });
    amount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    right->addWidget(amount);
    const DocStatus status = statusOfSummary(*row);
    auto *dot = new StatusDot(status);
    right->addWidget(dot, 0, Qt::AlignRight);
    grid->addLayout(right);
    const DocumentActionTarget target = DocumentActionTarget::fromSummary(*row, _state.type());
    QPointer<QWidget> context(this);
    auto *more = new PvIconButton(PvIconData{0xE5D4}, [context, alive, target] {
        if (!context)
            return;
        detach([](QPointer<QWidget> at, QPointer<DocumentsListState> list, DocumentActionTarget t) -> QCoro::Task<void> {
            auto sheet = showDocumentActionsSheet(at, t, [list] {
                if (list)
                    list->_refresh();
            });
            co_await std::move(sheet);
        }(context, alive, target), QStringLiteral("document actions sheet"));
    }, PvIconButtonOptions{.size = 32, .iconSize = 22, .tooltip = PV_TR_NOOP(QStringLiteral("Actions"))});
    more->setObjectName(QStringLiteral("cardMore"));
    grid->addWidget(more, 0, Qt::AlignVCenter);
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
