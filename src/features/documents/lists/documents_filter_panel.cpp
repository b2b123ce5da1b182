#include "features/documents/lists/documents_filter_panel.h"

#include "core/i18n/pv_i18n.h"
#include "features/common/documents/doc_formats.h"
#include "features/documents/lists/documents_list_state.h"
#include "theme/pv_text.h"
#include "theme/pv_theme.h"
#include "ui/components/button.h"
#include "ui/components/label.h"
#include "ui/components/modal.h"
#include "ui/components/overlay_host.h"
#include "ui/components/text_field.h"
#include "ui/components/toggles.h"

#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

namespace pv::documents {

namespace {

PvLabel *section(const QString &source)
{
    return PvLabel::translated(source, [](const PvTheme &t) { return PvText::sm(t.text, 600); });
}

QString amountText(const std::optional<double> &value) { return value ? numToField(*value) : QString(); }

} // namespace

DocumentsFilterPanel::DocumentsFilterPanel(const DocumentListFilters &filters, bool trash, bool compact,
                                           QWidget *parent)
    : QWidget(parent), _draft(filters), _compact(compact)
{
    setObjectName(QStringLiteral("documentsFilterPanel"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(section(PV_TR_NOOP(QStringLiteral("Statut"))));
    _statuses = new QWidget;
    new QGridLayout(_statuses);
    _statuses->layout()->setContentsMargins(0, 0, 0, 0);
    column->addWidget(_statuses);
    column->addWidget(section(PV_TR_NOOP(QStringLiteral("Période TVA"))));
    _quarters = new QWidget;
    new QGridLayout(_quarters);
    _quarters->layout()->setContentsMargins(0, 0, 0, 0);
    column->addWidget(_quarters);
    column->addWidget(section(PV_TR_NOOP(QStringLiteral("Montant"))));
    QBoxLayout *amounts = compact ? static_cast<QBoxLayout *>(new QVBoxLayout) : new QHBoxLayout;
    PvTextFieldOptions minOptions;
    minOptions.label = PV_TR_NOOP(QStringLiteral("Montant minimum"));
    minOptions.initialValue = amountText(filters.amountMin);
    minOptions.suffixText = QStringLiteral("€");
    _min = new PvTextField(minOptions);
    _min->setObjectName(QStringLiteral("amountMin"));
    PvTextFieldOptions maxOptions = minOptions;
    maxOptions.label = PV_TR_NOOP(QStringLiteral("Montant maximum"));
    maxOptions.initialValue = amountText(filters.amountMax);
    _max = new PvTextField(maxOptions);
    _max->setObjectName(QStringLiteral("amountMax"));
    amounts->addWidget(_min);
    amounts->addWidget(_max);
    column->addLayout(amounts);
    auto *validatedRow = new QHBoxLayout;
    validatedRow->addWidget(PvLabel::translated(PV_TR_NOOP(QStringLiteral("Uniquement les documents validés")),
                                                [](const PvTheme &t) { return PvText::sm(t.text); }),
                            1);
    validatedRow->addWidget(new PvSwitch(filters.validated, [this](bool on) { _draft.validated = on; }));
    column->addLayout(validatedRow);

    auto *buttons = new QHBoxLayout;
    QPointer<DocumentsFilterPanel> self(this);
    auto *trashButton = new PvButton(trash ? PV_TR_NOOP(QStringLiteral("Quitter la corbeille"))
                                           : PV_TR_NOOP(QStringLiteral("Corbeille")),
                                     [self] {
                                         if (self)
                                             PvOverlayEntry::popFrom(self, QVariant(kTrash));
                                     },
                                     PvButtonOptions{.variant = PvButtonVariant::ghost, .icon = PvIconData{0xE872}});
    trashButton->setObjectName(QStringLiteral("panelTrash"));
    auto *reset = new PvButton(PV_TR_NOOP(QStringLiteral("Réinitialiser")), [self] {
        if (!self)
            return;
        DocumentListFilters empty;
        empty.source = self->_draft.source;
        empty.unsubmitted = self->_draft.unsubmitted;
        self->_draft = empty;
        self->_min->setText({});
        self->_max->setText({});
        self->rebuildToggles();
    }, PvButtonOptions{.variant = PvButtonVariant::outline});
    auto *apply = new PvButton(PV_TR_NOOP(QStringLiteral("Appliquer les filtres")), [self] {
        if (!self)
            return;
        if (const auto next = self->result()) {
            *self->_applied = *next;
            PvOverlayEntry::popFrom(self, QVariant(kApply));
        }
    });
    apply->setObjectName(QStringLiteral("panelApply"));
    if (compact) {
        column->addWidget(trashButton, 0, Qt::AlignLeft);
        buttons->addWidget(reset, 1);
        buttons->addWidget(apply, 1);
    } else {
        buttons->addWidget(trashButton);
        buttons->addStretch(1);
        buttons->addWidget(reset);
        buttons->addWidget(apply);
    }
    column->addLayout(buttons);
    rebuildToggles();
}

void DocumentsFilterPanel::rebuildToggles()
{
    const int perRow = _compact ? 2 : 4;
    auto fill = [perRow](QWidget *box, const QList<std::pair<QString, QString>> &items, const QSet<QString> &chosen,
                   std::function<void(QString)> toggle) {
        auto *grid = static_cast<QGridLayout *>(box->layout());
        while (QLayoutItem *item = grid->takeAt(0)) {
            if (QWidget *w = item->widget())
                w->deleteLater();
            delete item;
        }
        int at = 0;
        for (const auto &[key, label] : items) {
            const bool on = chosen.contains(key);
            auto *b = new PvButton(label, [toggle, key] { toggle(key); },
                                   PvButtonOptions{.variant = on ? PvButtonVariant::primary : PvButtonVariant::outline,
                                                   .size = PvButtonSize::sm,
                                                   .icon = on ? std::optional<PvIconData>(PvIconData{0xE5CA})
                                                              : std::nullopt,
                                                   .fullWidth = true});
            b->setObjectName(QStringLiteral("filter_") + key);
            grid->addWidget(b, at / perRow, at % perRow);
            ++at;
        }
    };
    QList<std::pair<QString, QString>> statuses;
    for (const QString &key : documentStatusKeys())
        statuses.append({key, pv::tr(statusPillLabel(key))});
    QPointer<DocumentsFilterPanel> self(this);
    fill(_statuses, statuses, _draft.statuses, [self](const QString &key) {
        if (self)
            self->toggleStatus(key);
    });
    QList<std::pair<QString, QString>> quarters;
    const int year = QDate::currentDate().year();
    for (int y : {year, year - 1}) {
        for (int q = 1; q <= 4; ++q) {
            const VatQuarter quarter{y, q};
            quarters.append({quarter.key(), pv::tr(QStringLiteral("T{quarter} {year}"), {{"quarter", q}, {"year", y}})});
        }
    }
    fill(_quarters, quarters, _draft.tvaPeriods, [self](const QString &key) {
        if (self)
            self->toggleQuarter(key);
    });
}

void DocumentsFilterPanel::toggleStatus(const QString &key)
{
    if (!_draft.statuses.remove(key))
        _draft.statuses.insert(key);
    rebuildToggles();
}

void DocumentsFilterPanel::toggleQuarter(const QString &key)
{
    if (!_draft.tvaPeriods.remove(key))
        _draft.tvaPeriods.insert(key);
    rebuildToggles();
}

std::optional<DocumentListFilters> DocumentsFilterPanel::result()
{
    // A typed amount that does not read is shown as an error, never sent as 0.
    bool ok = true;
    for (auto [field, target] : {std::pair{_min, &_draft.amountMin}, std::pair{_max, &_draft.amountMax}}) {
        const QString text = field->text().trimmed();
        if (text.isEmpty()) {
            *target = std::nullopt;
            field->setError({});
            continue;
        }
        const std::optional<double> value = tryParseDecimal(text);
        if (!value) {
            field->setError(pv::tr(QStringLiteral("Montant invalide")));
            ok = false;
            continue;
        }
        field->setError({});
        *target = value;
    }
    return ok ? std::optional<DocumentListFilters>(_draft) : std::nullopt;
}

QCoro::Task<void> openDocumentsFilterPanel(QWidget *page, DocumentsListState &state)
{
    QPointer<DocumentsListState> alive(&state);
    auto *panel = new DocumentsFilterPanel(state._filters, state._trash, page->width() < 768);
    const auto applied = panel->applied();
    PvModalOptions options;
    options.title = PV_TR_NOOP(QStringLiteral("Filtres"));
    options.icon = PvIconData{0xE152};
    options.size = PvModalSize::lg;
    auto awaited1 = showPvModal(page, panel, options);
    const std::optional<QVariant> answer = co_await std::move(awaited1);
    if (!alive || !answer)
        co_return;
    if (answer->toInt() == DocumentsFilterPanel::kTrash) {
        alive->_toggleTrash();
        co_return;
    }
    if (*applied)
        alive->setFilters(**applied);
}

} // namespace pv::documents
