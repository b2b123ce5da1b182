#include "features/common/party/page/customer_notes_card.h"

#include "core/api/api_exception.h"
#include "core/async/detach.h"
#include "core/i18n/pv_i18n.h"
#include "data/repositories/customers_repository.h"
#include "features/common/party/layout_reset.h"
#include "features/common/party/list/list_chrome.h"
#include "theme/pv_fixed_colors.h"
#include "theme/pv_space.h"
#include "theme/pv_text.h"
#include "theme/pv_theme.h"
#include "ui/components/badge.h"
#include "ui/components/button.h"
#include "ui/components/icon.h"
#include "ui/components/label.h"
#include "ui/components/loaders.h"
#include "ui/components/modal.h"
#include "ui/components/toast.h"
#include "ui/views/cards/card.h"
#include "ui/views/layout/hairline.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace pv::party {

namespace customer_notes_card {

const QString kOffline = QStringLiteral("Connexion impossible.");
const QString kNetwork = QStringLiteral("Connexion impossible. Vérifiez votre réseau.");

bool isSiri(const CustomerNote &n) { return n.source.value_or(QString()) == QLatin1String("siri"); }

// One note: source icon, selectable body, muted line, delete button or ring.
QWidget *noteRow(const CustomerNote &note, bool busy, std::function<void()> onDelete)
{
    auto *row = new QWidget;
    auto *h = new QHBoxLayout(row);
    h->setContentsMargins(0, PvSpace::s2, 0, PvSpace::s2);
    h->setSpacing(PvSpace::s3);
    auto *icon = new PvIcon(isSiri(note) ? PvIconData{0xE029} : PvIconData{0xF1FC}, 18,
                            PvTheme::of().textSecondary);
    icon->setObjectName(isSiri(note) ? QStringLiteral("noteIconSiri") : QStringLiteral("noteIconApp"));
    h->addWidget(icon, 0, Qt::AlignTop);
    auto *col = new QVBoxLayout;
    col->setSpacing(PvSpace::s1);
    auto *body = new PvLabel(note.body, [](const PvTheme &t) { return PvText::sm(t.text); }, 0);
    body->setWordWrap(true);
    body->setTextInteractionFlags(Qt::TextSelectableByMouse);
    body->setObjectName(QStringLiteral("noteBody"));
    col->addWidget(body);
    const QString meta = CustomerNotesCard::metaLine(note);
    if (!meta.isEmpty()) {
        auto *line = new PvLabel(meta, [](const PvTheme &t) { return PvText::xs11(t.textMuted); }, 1);
        line->setObjectName(QStringLiteral("noteMeta"));
        col->addWidget(line);
    }
    h->addLayout(col, 1);
    if (busy) {
        h->addWidget(new PvSpinner(14), 0, Qt::AlignTop);
    } else {
        auto *del = new PvIconButton(PvIconData{0xE872}, std::move(onDelete),
                                     PvIconButtonOptions{.size = 28, .tooltip = QStringLiteral("Supprimer"),
                                                         .hoverColor = PvFixed::color(PvFixed::red500)});
        del->setObjectName(QStringLiteral("noteDelete"));
        h->addWidget(del, 0, Qt::AlignTop);
    }
    return row;
}


} // namespace customer_notes_card

using namespace customer_notes_card;

QString CustomerNotesCard::timeText(const std::optional<QDateTime> &at)
{
    if (!at || !at->isValid())
        return {};
    return at->toLocalTime().toString(QStringLiteral("dd-MM-yyyy HH:mm"));
}

QString CustomerNotesCard::metaLine(const CustomerNote &note)
{
    QStringList parts;
    const QString author = note.author.value_or(QString()).trimmed();
    if (!author.isEmpty())
        parts << author;
    const QString time = timeText(note.createdAt);
    if (!time.isEmpty())
        parts << time;
    if (isSiri(note))
        parts << QStringLiteral("Siri");
    return parts.join(QStringLiteral(" · "));
}

QString CustomerNotesCard::confirmMessage(const QString &body)
{
    return body.size() > kConfirmPreview ? body.left(kConfirmPreview) + QStringLiteral("…") : body;
}

CustomerNotesCard::CustomerNotesCard(CustomersRepository &customers, qint64 customerId, bool embedded, QWidget *parent)
    : QWidget(parent), _customers(customers), _customerId(customerId), _embedded(embedded)
{
    auto *content = new QWidget;
    auto *col = new QVBoxLayout(content);
    col->setContentsMargins(QMargins());
    col->setSpacing(PvSpace::s3);
    _input = new QPlainTextEdit(content);
    _input->setPlaceholderText(pv::tr(QStringLiteral("Ajouter une note interne (jamais visible par le client)…")));
    _input->setObjectName(QStringLiteral("noteInput"));
    const int line = QFontMetrics(_input->font()).lineSpacing();
    _input->setMinimumHeight(line * 2 + 16);
    _input->setMaximumHeight(line * 6 + 16);
    connect(_input, &QPlainTextEdit::textChanged, this, [this] {
        // The input accepts no more than the limit.
        const QString text = _input->toPlainText();
        if (text.size() > kMaxLength) {
            QSignalBlocker block(_input);
            _input->setPlainText(text.left(kMaxLength));
            _input->moveCursor(QTextCursor::End);
        }
        refreshAddButton();
    });
    col->addWidget(_input);
    QPointer<CustomerNotesCard> self(this);
    _addButton = new PvButton(PV_TR_NOOP(QStringLiteral("Ajouter la note")), [self] {
        if (self)
            detach(self->add(), QStringLiteral("customer note add"));
    }, PvButtonOptions{.size = PvButtonSize::sm, .icon = PvIconData{0xE560}});
    col->addWidget(_addButton, 0, Qt::AlignRight);
    _listSlot = new QVBoxLayout;
    _listSlot->setSpacing(0);
    col->addLayout(_listSlot);
    col->addStretch(1);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(QMargins());
    if (_embedded) {
        outer->addWidget(content);
    } else {
        _countSlot = new QWidget;
        auto *slotLayout = new QHBoxLayout(_countSlot);
        slotLayout->setContentsMargins(QMargins());
        PvCardOptions o;
        o.title = QStringLiteral("Notes");
        o.subtitle = QStringLiteral("Notes internes de l'équipe, aussi dictées via Siri.");
        o.icon = PvIconData{0xF1FC};
        o.trailing = _countSlot;
        outer->addWidget(new PvCard(content, o));
    }
    refreshAddButton();
    render();
    detach(reload(), QStringLiteral("customer notes load"));
}

void CustomerNotesCard::setCustomerId(qint64 customerId)
{
    if (customerId == _customerId)
        return;
    _customerId = customerId;
    _notes.reset();
    _busyId.reset();
    render();
    detach(reload(), QStringLiteral("customer notes load"));
}

QCoro::Task<void> CustomerNotesCard::reload()
{
    QPointer<CustomerNotesCard> self(this);
    const quint64 generation = ++_generation;
    const qint64 customer = _customerId;
    if (!_notes)
        _loading = true;
    _error.reset();
    render();
    std::optional<QString> failure;
    std::optional<QList<CustomerNote>> list;
    try {
        list = co_await _customers.notes(customer);
    } catch (const ApiException &e) {
        failure = e.message();
    } catch (...) {
        failure = pv::tr(kOffline);
    }
    if (!self || generation != _generation)
        co_return;
    _loading = false;
    if (list)
        _notes = std::move(list);
    else if (!_notes)
        _error = failure;
    render();
}

QCoro::Task<void> CustomerNotesCard::add()
{
    const QString text = _input->toPlainText().trimmed();
    if (text.isEmpty() || _adding)
        co_return;
    if (text.size() > kMaxLength) {
        PvToast::show(this, pv::tr(QStringLiteral("La note dépasse {max} caractères."), {{QStringLiteral("max"), QString::number(kMaxLength)}}),
                      {.type = PvToastType::warning});
        co_return;
    }
    QPointer<CustomerNotesCard> self(this);
    const quint64 generation = _generation;
    _adding = true;
    _input->setEnabled(false);
    refreshAddButton();
    std::optional<CustomerNote> saved;
    QString failure;
    try {
        saved = co_await _customers.addNote(_customerId, text);
    } catch (const ApiException &e) {
        failure = e.message();
    } catch (...) {
        failure = pv::tr(kNetwork);
    }
    if (!self)
        co_return;
    _adding = false;
    _input->setEnabled(true);
    if (saved) {
        if (generation == _generation) {
            QList<CustomerNote> next{*saved};
            if (_notes)
                next += *_notes;
            _notes = next;
        }
        _input->clear();
        PvToast::show(this, pv::tr(QStringLiteral("Note ajoutée.")));
    } else {
        PvToast::show(this, failure, {.type = PvToastType::error});
    }
    refreshAddButton();
    render();
}

QCoro::Task<void> CustomerNotesCard::remove(qint64 noteId)
{
    if (!_notes)
        co_return;
    QString body;
    for (const CustomerNote &n : *_notes)
        if (n.id == noteId)
            body = n.body;
    QPointer<CustomerNotesCard> self(this);
    PvConfirmOptions confirm;
    confirm.message = confirmMessage(body);
    confirm.confirmLabel = QStringLiteral("Supprimer");
    confirm.cancelLabel = QStringLiteral("Annuler");
    confirm.danger = true;
    confirm.type = PvConfirmType::danger;
    const std::optional<bool> answer = co_await showPvConfirm(this, QStringLiteral("Supprimer cette note ?"), confirm);
    if (!self || answer != true)
        co_return;
    _busyId = noteId;
    render();
    std::optional<ApiAck> ack;
    QString failure;
    std::exception_ptr other;
    try {
        ack = co_await _customers.deleteNote(noteId);
    } catch (const ApiException &e) {
        failure = e.message();
    } catch (...) {
        other = std::current_exception();
    }
    if (!self)
        co_return;
    if (_busyId == noteId)
        _busyId.reset();
    if (other) {
        render();
        std::rethrow_exception(other); // the application's error hook reports it
    }
    if (ack && ack->success) {
        if (_notes)
            _notes->removeIf([noteId](const CustomerNote &n) { return n.id == noteId; });
        PvToast::show(this, pv::tr(QStringLiteral("Note supprimée.")));
    } else {
        const QString message = ack ? ack->message : failure;
        PvToast::show(this, message.isEmpty() ? pv::tr(QStringLiteral("Suppression impossible.")) : message,
                      {.type = PvToastType::error});
    }
    render();
}

void CustomerNotesCard::refreshAddButton()
{
    const bool ready = !_adding && !_input->toPlainText().trimmed().isEmpty();
    QPointer<CustomerNotesCard> self(this);
    _addButton->setOnPressed(ready ? std::function<void()>([self] {
        if (self)
            detach(self->add(), QStringLiteral("customer note add"));
    })
                                   : std::function<void()>());
    _addButton->setLoading(_adding);
}

void CustomerNotesCard::setCountBadge()
{
    if (!_countSlot)
        return;
    if (_count) {
        delete _count;
        _count = nullptr;
    }
    if (_notes && !_notes->isEmpty()) {
        _count = new PvBadge(QString::number(_notes->size()), PvBadgeOptions{.variant = PvBadgeVariant::neutral});
        _countSlot->layout()->addWidget(_count);
    }
}

void CustomerNotesCard::render()
{
    resetLayout(_listSlot);
    setCountBadge();
    if (_loading) {
        _listSlot->addWidget(PvSkeleton::lines());
    } else if (_error) {
        QPointer<CustomerNotesCard> self(this);
        _listSlot->addWidget(new ListErrorState(*_error, QStringLiteral("Chargement impossible"), [self] {
            if (self)
                detach(self->reload(), QStringLiteral("customer notes retry"));
        }, nullptr));
    } else if (_notes && _notes->isEmpty()) {
        auto *none = PvLabel::translated(QStringLiteral("Aucune note pour ce client."),
                                         [](const PvTheme &t) { return PvText::sm(t.textMuted); });
        none->setObjectName(QStringLiteral("notesEmpty"));
        _listSlot->addWidget(none);
    } else if (_notes) {
        QPointer<CustomerNotesCard> self(this);
        for (qsizetype i = 0; i < _notes->size(); ++i) {
            if (i)
                _listSlot->addWidget(new PvHairline);
            const qint64 id = (*_notes)[i].id;
            _listSlot->addWidget(noteRow((*_notes)[i], _busyId == id, [self, id] {
                if (self)
                    detach(self->remove(id), QStringLiteral("customer note delete"));
            }));
        }
    }
    emit changed();
}

} // namespace pv::party
