#include "features/documents/lists/documents_filter_bar.h"

#include "core/async/detach.h"
#include "core/i18n/pv_i18n.h"
#include "features/common/demo/demo_target_registry.h"
#include "features/common/documents/doc_formats.h"
#include "features/documents/document_type_meta.h"
#include "features/documents/lists/documents_list_state.h"
#include "theme/pv_text.h"
#include "theme/pv_theme.h"
#include "theme/pv_tones.h"
#include "ui/components/badge.h"
#include "ui/components/button.h"
#include "ui/components/label.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>

namespace pv::documents {

namespace {

// A card tinted in a tone, holding its own layout.
class ToneCard : public QWidget
{
public:
    ToneCard(PvBadgeVariant tone, bool outlined, QWidget *parent = nullptr)
        : QWidget(parent), _tone(tone), _outlined(outlined)
    {
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const PvTheme &theme = PvTheme::of(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
        if (_outlined) {
            p.fillPath(path, theme.surface);
            p.setPen(theme.border);
        } else {
            const PvBadgeTone tone = pvBadgeTone(_tone, theme.isDark);
            p.fillPath(path, tone.soft);
            p.setPen(tone.strong);
        }
        p.drawPath(path);
    }

private:
    PvBadgeVariant _tone;
    bool _outlined;
};

PvButton *chip(const QString &label, PvBadgeVariant tone, const QWidget *themed, std::function<void()> remove)
{
    PvButtonOptions look{.variant = PvButtonVariant::outline, .size = PvButtonSize::sm, .pill = true};
    look.color = pvBadgeTone(tone, PvTheme::of(themed).isDark).strong;
    if (remove)
        look.trailingIcon = PvIconData{0xE5CD};
    auto *button = new PvButton(label, remove ? std::move(remove) : [] {}, look);
    button->setObjectName(QStringLiteral("filterChip"));
    return button;
}

QString day(const QDate &date) { return fmtDate(std::optional<QDate>(date)); }

} // namespace

DocumentsFilterBar::DocumentsFilterBar(DocumentsListState &state, bool compact, QWidget *parent)
    : QWidget(parent), _state(state), _compact(compact)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    sync();
}

int DocumentsFilterBar::unsubmittedCount() const
{
    int n = 0;
    for (const DocumentSummary &row : _state._rows)
        n += !row.submittedToFiduciary;
    return n;
}

bool DocumentsFilterBar::showSourceTabs() const
{
    return _state._sourceCounts.value(QStringLiteral("stripe")) >= 1 || _state._duplicateCount >= 1 ||
           _state._sourceCounts.value(QStringLiteral("duplicates")) >= 1;
}

QString DocumentsFilterBar::signature() const
{
    const DocumentListFilters &f = _state._filters;
    QStringList parts;
    QStringList statuses(f.statuses.begin(), f.statuses.end());
    statuses.sort();
    parts << statuses.join(QLatin1Char(','));
    QStringList parties;
    for (qint64 id : f.partyIds)
        parties << QString::number(id);
    parties.sort();
    QStringList periods(f.tvaPeriods.begin(), f.tvaPeriods.end());
    periods.sort();
    parts << parties.join(QLatin1Char(',')) << periods.join(QLatin1Char(','))
          << (f.from ? f.from->toString(Qt::ISODate) : QString()) << (f.to ? f.to->toString(Qt::ISODate) : QString())
          << QString::number(f.amountMin.value_or(-1)) << QString::number(f.amountMax.value_or(-1))
          << QString::number(f.validated) << f.source << QString::number(f.unsubmitted) << _state._search
          << QString::number(_state._trash) << QString::number(_state._trashCount)
          << QString::number(_state._trashRows.size()) << QString::number(_state._loading)
          << QString::number(unsubmittedCount()) << QString::number(_state._duplicateCount);
    for (auto it = _state._sourceCounts.begin(); it != _state._sourceCounts.end(); ++it)
        parts << it.key() + QLatin1Char('=') + QString::number(it.value());
    return parts.join(QLatin1Char('|'));
}

void DocumentsFilterBar::sync()
{
    const QString now = signature();
    if (now == _built)
        return;
    _built = now;
    build();
}

void DocumentsFilterBar::build()
{
    auto *column = static_cast<QVBoxLayout *>(layout());
    while (QLayoutItem *item = column->takeAt(0)) {
        if (QWidget *w = item->widget())
            w->deleteLater();
        delete item;
    }
    if (QWidget *w = chips())
        column->addWidget(w);
    if (!_state._trash && showSourceTabs())
        column->addWidget(sourceTabs());
    if (!_state._trash && (unsubmittedCount() > 0 || _state._filters.unsubmitted))
        column->addWidget(unsubmittedToggle(), 0, Qt::AlignLeft);
    if (_state._trash)
        column->addWidget(new demo::PvDemoTarget(QStringLiteral("documents.trash"), trashHeader()));
    else if (_state._trashCount >= 1)
        column->addWidget(new demo::PvDemoTarget(QStringLiteral("documents.trash"), trashLink()), 0, Qt::AlignLeft);
    setVisible(column->count() > 0);
}

QWidget *DocumentsFilterBar::chips()
{
    DocumentsListState *s = &_state;
    QPointer<DocumentsListState> alive(s);
    const DocumentListFilters f = _state._filters;
    QList<QWidget *> items;
    const auto reload = [alive](DocumentListFilters next) {
        if (!alive)
            return;
        alive->_filters = std::move(next);
        detach(alive->_load(), QStringLiteral("documents filter chip"));
    };
    QStringList statuses(f.statuses.begin(), f.statuses.end());
    statuses.sort();
    for (const QString &key : statuses) {
        items << chip(pv::tr(statusPillLabel(key)), PvBadgeVariant::info, this, [alive, f, key, reload] {
            if (!alive)
                return;
            QSet<QString> rest = f.statuses;
            rest.remove(key);
            const DocumentListFilters next = f.copyWith({.statuses = rest});
            if (!f.serverStatus() && !next.serverStatus())
                alive->_applyLocal([alive, next] { alive->_filters = next; });
            else
                reload(next);
        });
    }
    for (qint64 id : f.partyIds) {
        const QString label = f.partyLabels.value(id, QStringLiteral("#") + QString::number(id));
        items << chip(label, PvBadgeVariant::success, this, [f, id, reload] {
            QSet<qint64> rest = f.partyIds;
            rest.remove(id);
            reload(f.copyWith({.partyIds = rest}));
        });
    }
    if (f.from || f.to) {
        const QString label = f.from && f.to ? day(*f.from) + QStringLiteral(" → ") + day(*f.to)
                              : f.from      ? pv::tr(QStringLiteral("Date de début {from}"), {{"from", day(*f.from)}})
                                            : pv::tr(QStringLiteral("Date de fin {to}"), {{"to", day(*f.to)}});
        items << chip(label, PvBadgeVariant::purple, this, [alive, f, reload] {
            if (alive)
                alive->_preset = QStringLiteral("all");
            reload(f.copyWith({.from = std::optional<QDate>(), .to = std::optional<QDate>()}));
        });
    }
    if (f.amountMin || f.amountMax) {
        const QString label = f.amountMin && f.amountMax
                                  ? fmtDecimal(*f.amountMin) + QStringLiteral(" → ") + fmtDecimal(*f.amountMax) +
                                        QStringLiteral(" €")
                              : f.amountMin ? QStringLiteral("≥ ") + fmtDecimal(*f.amountMin) + QStringLiteral(" €")
                                            : QStringLiteral("≤ ") + fmtDecimal(*f.amountMax) + QStringLiteral(" €");
        items << chip(label, PvBadgeVariant::success, this, [f, reload] {
            reload(f.copyWith({.amountMin = std::optional<double>(), .amountMax = std::optional<double>()}));
        });
    }
    QStringList periods(f.tvaPeriods.begin(), f.tvaPeriods.end());
    periods.sort();
    for (const QString &period : periods) {
        items << chip(QString(period).replace(QStringLiteral("-Q"), QStringLiteral(" T")), PvBadgeVariant::warning,
                      this, [alive, f, period] {
                          if (!alive)
                              return;
                          QSet<QString> rest = f.tvaPeriods;
                          rest.remove(period);
                          const DocumentListFilters next = f.copyWith({.tvaPeriods = rest});
                          alive->_applyLocal([alive, next] { alive->_filters = next; });
                      });
    }
    if (f.validated)
        items << chip(pv::tr(QStringLiteral("Uniquement les documents validés")), PvBadgeVariant::indigo, this,
                      [f, reload] { reload(f.copyWith({.validated = false})); });
    if (!_state._search.isEmpty())
        items << chip(QStringLiteral("\"") + _state._search + QStringLiteral("\""), PvBadgeVariant::neutral, this,
                      nullptr);
    if (items.isEmpty())
        return nullptr;
    auto *card = new ToneCard(PvBadgeVariant::neutral, true);
    auto *row = new QHBoxLayout(card);
    row->setContentsMargins(12, 12, 12, 12);
    row->setSpacing(8);
    for (QWidget *item : items)
        row->addWidget(item);
    row->addStretch(1);
    PvButtonOptions resetLook{.variant = PvButtonVariant::danger, .size = PvButtonSize::sm,
                              .icon = PvIconData{0xE872}, .pill = true};
    auto *reset = new PvButton(PV_TR_NOOP(QStringLiteral("Réinitialiser les filtres")), [alive] {
        if (!alive)
            return;
        DocumentListFilters empty;
        empty.source = alive->_filters.source;
        empty.unsubmitted = alive->_filters.unsubmitted;
        alive->_filters = empty;
        alive->_preset = QStringLiteral("all");
        alive->_page = 1;
        detach(alive->_load(), QStringLiteral("documents filters reset"));
    }, resetLook);
    reset->setObjectName(QStringLiteral("filtersReset"));
    row->addWidget(reset);
    return card;
}

QWidget *DocumentsFilterBar::sourceTabs()
{
    QPointer<DocumentsListState> alive(&_state);
    auto *bar = new ToneCard(PvBadgeVariant::neutral, true);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(6, 6, 6, 6);
    row->setSpacing(6);
    const qint64 duplicates =
        std::max(_state._duplicateCount, _state._sourceCounts.value(QStringLiteral("duplicates")));
    struct Tab
    {
        const char *label;
        const char *key;
        qint64 count;
    };
    const QList<Tab> tabs{
        {"Toutes", "all", _state._sourceCounts.value(QStringLiteral("all"), _state._rows.size())},
        {"Stripe", "stripe", _state._sourceCounts.value(QStringLiteral("stripe"))},
        {"Manuelles", "normal", _state._sourceCounts.value(QStringLiteral("normal"))},
        {"Doublons", "duplicates", duplicates},
    };
    for (const Tab &tab : tabs) {
        const QString key = QString::fromLatin1(tab.key);
        if (key == u"duplicates" && tab.count <= 0)
            continue;
        const bool active = _state._filters.source == key;
        PvButtonOptions look{.variant = active ? PvButtonVariant::secondary : PvButtonVariant::ghost,
                             .size = PvButtonSize::sm};
        const QString label = pv::tr(QString::fromUtf8(tab.label)) + QStringLiteral("  ") + QString::number(tab.count);
        auto *button = new PvButton(label, [alive, key, active] {
            if (!alive || active)
                return;
            const DocumentListFilters next = alive->_filters.copyWith({.source = key});
            if (key == u"duplicates") {
                alive->_applyLocal([alive, next] { alive->_filters = next; });
            } else {
                alive->_filters = next;
                alive->_page = 1;
                detach(alive->_load(), QStringLiteral("documents source tab"));
            }
        }, look);
        button->setObjectName(QStringLiteral("sourceTab_") + key);
        row->addWidget(button);
    }
    row->addStretch(1);
    return bar;
}

QWidget *DocumentsFilterBar::unsubmittedToggle()
{
    QPointer<DocumentsListState> alive(&_state);
    const bool on = _state._filters.unsubmitted;
    PvButtonOptions look{.variant = on ? PvButtonVariant::primary : PvButtonVariant::outline,
                         .size = PvButtonSize::sm, .icon = PvIconData{0xE163}, .pill = true};
    look.tooltip = PV_TR_NOOP(QStringLiteral("Afficher uniquement les documents pas encore envoyés au comptable"));
    if (on)
        look.color = pvBadgeTone(PvBadgeVariant::success, PvTheme::of(this).isDark).strong;
    const QString label = pv::tr(QStringLiteral("Non envoyés au comptable")) + QStringLiteral("  ") +
                          QString::number(unsubmittedCount());
    auto *button = new PvButton(label, [alive, on] {
        if (alive)
            alive->_applyLocal([alive, on] { alive->_filters = alive->_filters.copyWith({.unsubmitted = !on}); });
    }, look);
    button->setObjectName(QStringLiteral("unsubmittedToggle"));
    return button;
}

QWidget *DocumentsFilterBar::trashLink()
{
    QPointer<DocumentsListState> alive(&_state);
    PvButtonOptions look{.variant = PvButtonVariant::ghost, .size = PvButtonSize::sm, .icon = PvIconData{0xE872}};
    const QString count = _state._trashCount > 99 ? QStringLiteral("99+") : QString::number(_state._trashCount);
    auto *button = new PvButton(pv::tr(QStringLiteral("Corbeille")) + QStringLiteral("  ") + count, [alive] {
        if (alive)
            alive->_toggleTrash();
    }, look);
    button->setObjectName(QStringLiteral("trashLink"));
    return button;
}

QWidget *DocumentsFilterBar::trashHeader()
{
    QPointer<DocumentsListState> alive(&_state);
    auto *card = new ToneCard(PvBadgeVariant::danger, false);
    card->setObjectName(QStringLiteral("trashHeader"));
    const qint64 count = _state._loading ? std::max<qint64>(_state._trashRows.size(), _state._trashCount)
                                         : _state._trashRows.size();
    auto *text = new QVBoxLayout;
    text->setSpacing(4);
    text->addWidget(new PvLabel(pv::tr(QStringLiteral("Corbeille · {type}"), {{"type", _state.type().title()}}) +
                                    QStringLiteral("  (") + QString::number(count) + QLatin1Char(')'),
                                [](const PvTheme &t) { return PvText::base(t.text, 700); }));
    text->addWidget(new PvLabel(
        pv::tr(QStringLiteral("Les documents supprimés peuvent être restaurés ou supprimés définitivement.")),
        [](const PvTheme &t) { return PvText::sm(t.textSecondary); }, 2));
    auto *leave = new PvButton(PV_TR_NOOP(QStringLiteral("Quitter la corbeille")), [alive] {
        if (alive)
            alive->_toggleTrash();
    }, PvButtonOptions{.variant = PvButtonVariant::outline, .size = PvButtonSize::sm, .icon = PvIconData{0xE166}});
    leave->setObjectName(QStringLiteral("trashLeave"));
    std::function<void()> onEmpty;
    if (!_state._trashRows.isEmpty() && !_state._loading)
        onEmpty = [alive] {
            if (alive)
                detach(alive->_emptyTrash(), QStringLiteral("empty trash"));
        };
    auto *empty = new PvButton(PV_TR_NOOP(QStringLiteral("Vider la corbeille")), onEmpty,
                               PvButtonOptions{.variant = PvButtonVariant::danger, .size = PvButtonSize::sm,
                                               .icon = PvIconData{0xE872}});
    empty->setObjectName(QStringLiteral("trashEmpty"));
    if (_compact) {
        auto *column = new QVBoxLayout(card);
        column->setContentsMargins(14, 12, 14, 12);
        column->addLayout(text);
        auto *buttons = new QHBoxLayout;
        buttons->addWidget(leave, 1);
        buttons->addWidget(empty, 1);
        column->addLayout(buttons);
    } else {
        auto *row = new QHBoxLayout(card);
        row->setContentsMargins(16, 12, 16, 12);
        row->addLayout(text, 1);
        row->addWidget(leave);
        row->addWidget(empty);
    }
    return card;
}

} // namespace pv::documents
