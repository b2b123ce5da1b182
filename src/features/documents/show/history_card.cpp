#include "features/documents/show/history_card.h"

#include "core/async/detach.h"
#include "core/i18n/pv_i18n.h"
#include "data/repositories/documents_repository.h"
#include "data/repositories/repositories.h"
#include "features/common/documents/doc_formats.h"
#include "features/documents/show/revert_dialog.h"
#include "features/documents/show/show_card.h"
#include "features/documents/show/show_icons.h"
#include "features/documents/show/show_style.h"
#include "ui/components/badge.h"
#include "ui/components/button.h"
#include "ui/components/label.h"
#include "ui/components/loaders.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

namespace pv::documents {

namespace {

constexpr QRgb kHistoryRed = 0xFFDC2626;
constexpr QRgb kHistoryGreen = 0xFF16A34A;
constexpr QRgb kHistoryIndigo = 0xFF6366F1;
constexpr QRgb kHistoryBlue = 0xFF3B82F6;
constexpr QRgb kHistoryGrey = 0xFF64748B;

} // namespace

HistoryStyle HistoryStyle::of(const DocumentHistoryItem &item)
{
    const QString &k = item.kind;
    auto style = [](PvIconData icon, QRgb rgb) { return HistoryStyle{icon, QColor::fromRgba(rgb)}; };
    if (item.isRevert)
        return style(si::kUndo, kHistoryRed);
    if (k.startsWith(u"payment"))
        return style(si::kMoney, kHistoryGreen);
    if (k.startsWith(u"bank"))
        return style(si::kBank, kHistoryGreen);
    if (k.startsWith(u"credit"))
        return style(si::kInvoice, kHistoryIndigo);
    if (k == u"created")
        return style(si::kFilePlus, kHistoryIndigo);
    if (k == u"deleted" || k == u"force_deleted")
        return style(si::kTrash, kHistoryRed);
    if (k == u"restored")
        return style(si::kTrashRestore, kHistoryGreen);
    if (k == u"status_changed")
        return style(si::kFlag, kHistoryBlue);
    if (k == u"emailed")
        return style(si::kEnvelope, kHistoryBlue);
    if (k == u"printed")
        return style(si::kPrint, kHistoryGrey);
    return style(si::kPen, kHistoryGrey);
}

QString historyMetaLine(const DocumentHistoryItem &item)
{
    QStringList parts;
    const QString when = item.atLocal && !item.atLocal->isEmpty() ? *item.atLocal
                         : item.at                                 ? fmtDateTime(item.at)
                                                                   : QString();
    if (!when.isEmpty())
        parts << when;
    if (item.user && !item.user->isEmpty())
        parts << *item.user;
    if (item.app && !item.app->isEmpty()) {
        QString app = *item.app;
        if (item.device && !item.device->isEmpty() && *item.device != *item.app)
            app += QString::fromUtf8(" · ") + *item.device;
        parts << app;
    }
    return parts.join(QString::fromUtf8(" · "));
}

std::optional<QString> historyRevertAmount(const DocumentHistoryItem &item)
{
    const QString amount = pv::tr(QStringLiteral("Montant"));
    const QString linked = pv::tr(QString::fromUtf8("Montant lié"));
    std::optional<QString> found;
    for (const DocumentHistoryDetail &d : item.details)
        if (d.label == amount || d.label == linked)
            found = d.after;
    return found;
}

DocumentHistoryCard::DocumentHistoryCard(qint64 documentId, Repositories &repos, std::function<void()> onChanged,
                                         bool collapsible, QWidget *parent)
    : QWidget(parent), _id(documentId), _repos(repos), _onChanged(std::move(onChanged)), _collapsible(collapsible)
{
    setObjectName(QStringLiteral("historyCard"));
    _column = new QVBoxLayout(this);
    _column->setContentsMargins(0, 0, 0, 0);
    fill();
    reload();
}

void DocumentHistoryCard::reload() { detach(load(), QStringLiteral("document history")); }

void DocumentHistoryCard::expand()
{
    _expanded = true;
    fill();
}

QCoro::Task<void> DocumentHistoryCard::load()
{
    if (_loading)
        co_return;
    QPointer<DocumentHistoryCard> self(this);
    _loading = true;
    _error.reset();
    fill();
    try {
        auto reading = _repos.documents->history(_id);
        QList<DocumentHistoryItem> items = co_await std::move(reading);
        if (!self)
            co_return;
        _items = std::move(items);
        _loaded = true;
    } catch (...) {
        if (!self)
            co_return;
        _error = pv::tr(QStringLiteral("Impossible de charger l'historique."));
    }
    _loading = false;
    fill();
    emit itemsLoaded();
}

QCoro::Task<void> DocumentHistoryCard::revert(DocumentHistoryItem item)
{
    if (!item.revert)
        co_return;
    QPointer<DocumentHistoryCard> self(this);
    auto dialog = confirmRevertPayment(this, historyRevertAmount(item), *item.revert);
    const bool done = co_await std::move(dialog);
    if (!done || !self)
        co_return;
    if (_onChanged)
        _onChanged();
    if (self)
        reload();
}

void DocumentHistoryCard::fill()
{
    // The card is remade with its open state.
    const bool open = _card ? static_cast<ShowCard *>(_card)->isOpen() : false;
    if (_card) {
        // Its buttons may be the ones calling: it goes once they have returned.
        _card->hide();
        _card->setParent(nullptr);
        _card->deleteLater();
    }
    auto *body = new QWidget;
    auto *rows = new QVBoxLayout(body);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    if (_loading && !_loaded) {
        rows->addWidget(PvSkeleton::lines(12, 3));
    } else if (_error) {
        auto *line = new QHBoxLayout;
        line->addWidget(new PvLabel(*_error, [](const PvTheme &t) { return PvText::sm(show_style::danger(t)); }, 0), 1);
        QPointer<DocumentHistoryCard> self(this);
        auto *retry = PvButton::secondary(QStringLiteral("Réessayer"), [self] {
            if (self)
                self->reload();
        }, {.size = PvButtonSize::sm});
        retry->setObjectName(QStringLiteral("historyRetry"));
        line->addWidget(retry);
        rows->addLayout(line);
    } else if (_items.isEmpty()) {
        rows->addWidget(PvLabel::translated(QStringLiteral("Aucune action enregistrée pour ce document."),
                                            [](const PvTheme &t) { return PvText::sm(t.textFaint); }, 0));
    } else {
        const qsizetype shown = _expanded ? _items.size() : std::min<qsizetype>(_items.size(), kFirstRows);
        for (qsizetype i = 0; i < shown; ++i)
            rows->addWidget(row(_items[i], i + 1 == shown));
        if (shown < _items.size()) {
            QPointer<DocumentHistoryCard> self(this);
            auto *all = new PvButton(pv::tr(QStringLiteral("Tout afficher ({n})"), {{QStringLiteral("n"), _items.size()}}),
                                     [self] {
                                         if (self)
                                             self->expand();
                                     },
                                     {.variant = PvButtonVariant::link, .size = PvButtonSize::sm});
            all->setObjectName(QStringLiteral("historyShowAll"));
            rows->addWidget(all, 0, Qt::AlignLeft);
        }
    }
    ShowCardOptions options;
    options.title = QStringLiteral("Historique");
    options.icon = si::kHistory;
    options.collapsible = _collapsible;
    options.initiallyOpen = open;
    if (!_items.isEmpty())
        options.badge = QString::number(_items.size());
    _card = new ShowCard(body, options, this);
    _column->addWidget(_card);
}

QWidget *DocumentHistoryCard::row(const DocumentHistoryItem &item, bool last)
{
    auto *w = new QWidget;
    w->setObjectName(QStringLiteral("historyRow"));
    if (!last) {
        w->setAttribute(Qt::WA_StyledBackground);
        w->setStyleSheet(QStringLiteral("#historyRow { border-bottom: 1px solid %1; }")
                             .arg(PvTheme::of(this).divider.name(QColor::HexArgb)));
    }
    auto *line = new QHBoxLayout(w);
    line->setContentsMargins(0, PvSpace::s2, 0, PvSpace::s2);
    line->setSpacing(PvSpace::s3);
    const HistoryStyle style = HistoryStyle::of(item);
    line->addWidget(new PvIcon(style.icon, 14, style.colour), 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(PvSpace::s0_5);
    auto *titleRow = new QHBoxLayout;
    titleRow->setSpacing(PvSpace::s2);
    titleRow->addWidget(new PvLabel(item.title, [](const PvTheme &t) { return PvText::sm(t.text, 600); }, 2), 1);
    if (item.reverted) {
        auto *undone = new PvBadge(QString::fromUtf8("Annulé"), {.variant = PvBadgeVariant::neutral});
        undone->setObjectName(QStringLiteral("historyReverted"));
        titleRow->addWidget(undone);
    }
    texts->addLayout(titleRow);
    const QString meta = historyMetaLine(item);
    if (!meta.isEmpty()) {
        auto *metaLabel = new PvLabel(meta, [](const PvTheme &t) { return PvText::xs(t.textMuted); });
        metaLabel->setObjectName(QStringLiteral("historyMeta"));
        texts->addWidget(metaLabel);
    }
    if (item.atActor && !item.atActor->isEmpty())
        texts->addWidget(new PvLabel(*item.atActor + QStringLiteral(" (") + item.actorTimezone.value_or(QString())
                                         + QLatin1Char(')'),
                                     [](const PvTheme &t) { return PvText::xs(t.textMuted); }));
    for (const DocumentHistoryDetail &d : item.details) {
        auto *change = new QHBoxLayout;
        change->setSpacing(PvSpace::s2);
        change->addWidget(new PvLabel(d.label, [](const PvTheme &t) { return PvText::xs(t.textSecondary); }));
        if (d.before) {
            change->addWidget(new PvLabel(*d.before, [](const PvTheme &t) {
                PvTextStyle s = PvText::xs(t.textMuted);
                s.lineThrough = true;
                return s;
            }));
            change->addWidget(new PvLabel(QString::fromUtf8("→"), [](const PvTheme &t) { return PvText::xs(t.textMuted); }));
        }
        auto *after = new PvLabel(d.after.value_or(QString::fromUtf8("—")),
                                  [](const PvTheme &t) { return PvText::xs(t.text, 600); });
        after->setObjectName(QStringLiteral("historyAfter"));
        change->addWidget(after);
        change->addStretch(1);
        texts->addLayout(change);
    }
    if (item.reason && !item.reason->isEmpty()) {
        auto *reason = new PvLabel(pv::tr(QStringLiteral("Motif")) + QStringLiteral(" : ") + *item.reason,
                                   [](const PvTheme &t) { return PvText::xs(t.textSecondary); }, 0);
        reason->setObjectName(QStringLiteral("historyReason"));
        reason->setAutoFillBackground(true);
        QPalette palette = reason->palette();
        palette.setColor(QPalette::Window, PvTheme::of(this).surfaceAlt);
        reason->setPalette(palette);
        reason->setContentsMargins(PvSpace::s2, PvSpace::s1, PvSpace::s2, PvSpace::s1);
        texts->addWidget(reason);
    }
    if (item.revert && item.revert->blocked) {
        auto *blocked = new PvLabel(*item.revert->blocked, [](const PvTheme &t) { return PvText::xs(t.textFaint); }, 0);
        blocked->setObjectName(QStringLiteral("historyBlocked"));
        texts->addWidget(blocked);
    } else if (item.revert) {
        QPointer<DocumentHistoryCard> self(this);
        auto *undo = new PvButton(item.revert->label, [self, item] {
            if (self)
                detach(self->revert(item), QStringLiteral("history revert"));
        }, {.variant = PvButtonVariant::outline, .size = PvButtonSize::sm, .icon = si::kUndo,
            .color = show_style::danger(PvTheme::of(this))});
        undo->setObjectName(QStringLiteral("historyRevert"));
        texts->addWidget(undo, 0, Qt::AlignLeft);
    }
    line->addLayout(texts, 1);
    return w;
}

} // namespace pv::documents
