#include "features/documents/show/history_card.h"
#include "features/documents/show/show_icons.h"

#include "core/async/detach.h"
#include "core/i18n/pv_i18n.h"
#include "data/repositories/documents_repository.h"
#include "data/repositories/repositories.h"
#include "features/common/documents/doc_formats.h"
#include "features/documents/show/revert_dialog.h"
#include "features/documents/show/show_card.h"
#include "features/documents/show/show_style.h"
#include "ui/components/badge.h"
#include "ui/components/button.h"
#include "ui/components/label.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

namespace pv::documents {

namespace {

QCoro::Task<void> revertThenReload(QPointer<QWidget> card, DocumentHistoryRevert revert,
                                   std::function<void()> onChanged)
{
    auto dialog = confirmRevertPayment(card, std::nullopt, revert);
    const bool done = co_await std::move(dialog);
    if (done && card && onChanged)
        onChanged();
}
} // namespace

DocumentHistoryCard::DocumentHistoryCard(qint64 documentId, Repositories &repos, std::function<void()> onChanged,
                                         bool collapsible, QWidget *parent)
    : QWidget(parent), _id(documentId), _onChanged(std::move(onChanged))
{
    setObjectName(QStringLiteral("historyCard"));
    auto *body = new QWidget;
    _rows = new QVBoxLayout(body);
    _rows->setContentsMargins(0, 0, 0, 0);
    _rows->setSpacing(PvSpace::s2);
    _rows->addWidget(PvLabel::translated(QStringLiteral("Chargement…"),
                                         [](const PvTheme &t) { return PvText::sm(t.textFaint); }));
    ShowCardOptions options;
    options.title = QStringLiteral("Historique");
    options.icon = si::kHistory;
    options.collapsible = collapsible;
    options.initiallyOpen = false;
    auto *card = new ShowCard(body, options, this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(card);
    detach(load(repos), QStringLiteral("document history"));
}

QCoro::Task<void> DocumentHistoryCard::load(Repositories &repos)
{
    QPointer<DocumentHistoryCard> self(this);
    try {
        auto reading = repos.documents->history(_id);
        QList<DocumentHistoryItem> items = co_await std::move(reading);
        if (!self)
            co_return;
        _items = std::move(items);
    } catch (...) {
        if (!self)
            co_return;
        _failed = true;
    }
    _loaded = true;
    fill();
    emit itemsLoaded();
}

void DocumentHistoryCard::fill()
{
    while (QLayoutItem *item = _rows->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    if (_failed || _items.isEmpty()) {
        _rows->addWidget(PvLabel::translated(_failed ? QStringLiteral("Historique indisponible.")
                                                     : QStringLiteral("Aucun historique."),
                                             [](const PvTheme &t) { return PvText::sm(t.textFaint); }));
        return;
    }
    // Newest first, as the user reads a history.
    for (auto it = _items.crbegin(); it != _items.crend(); ++it)
        _rows->addWidget(row(*it));
}

QWidget *DocumentHistoryCard::row(const DocumentHistoryItem &item)
{
    auto *w = new QWidget;
    w->setObjectName(QStringLiteral("historyRow"));
    auto *line = new QHBoxLayout(w);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(PvSpace::s2);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(0);
    auto *titleRow = new QHBoxLayout;
    titleRow->setSpacing(PvSpace::s2);
    titleRow->addWidget(new PvLabel(item.title, [](const PvTheme &t) { return PvText::sm(t.text, 600); }, 0), 1);
    if (item.isRevert)
        titleRow->addWidget(new PvBadge(QStringLiteral("Annulation"), {.variant = PvBadgeVariant::danger}));
    else if (item.reverted)
        titleRow->addWidget(new PvBadge(QString::fromUtf8("Annulé"), {.variant = PvBadgeVariant::neutral}));
    texts->addLayout(titleRow);
    QStringList meta{fmtDateTime(item.at)};
    if (item.user && !item.user->isEmpty())
        meta << *item.user;
    texts->addWidget(new PvLabel(meta.join(QString::fromUtf8(" · ")), [](const PvTheme &t) { return PvText::xs(t.textMuted); }));
    for (const DocumentHistoryDetail &d : item.details) {
        QString text = d.label + QStringLiteral(" : ");
        if (d.before && d.after)
            text += *d.before + QString::fromUtf8(" → ") + *d.after;
        else
            text += d.after.value_or(d.before.value_or(QString()));
        texts->addWidget(new PvLabel(text, [](const PvTheme &t) { return PvText::xs(t.textSecondary); }, 0));
    }
    if (item.reason && !item.reason->isEmpty())
        texts->addWidget(new PvLabel(pv::tr(QStringLiteral("Motif")) + QStringLiteral(" : ") + *item.reason,
                                     [](const PvTheme &t) { return PvText::xs(t.textMuted); }, 0));
    line->addLayout(texts, 1);
    if (item.revert && !item.reverted && !item.isRevert) {
        const DocumentHistoryRevert revert = *item.revert;
        QPointer<QWidget> self(this);
        auto *undo = new PvIconButton(si::kUndo, [self, revert, this] {
            if (self)
                detach(revertThenReload(self, revert, _onChanged), QStringLiteral("history revert"));
        }, {.size = 30, .tooltip = revert.blocked.value_or(revert.label), .color = show_style::danger(PvTheme::of(this))});
        undo->setObjectName(QStringLiteral("historyRevert"));
        undo->setEnabled(!revert.blocked);
        line->addWidget(undo, 0, Qt::AlignTop);
    }
    return w;
}

} // namespace pv::documents
