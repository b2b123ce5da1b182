#include "features/documents/lists/documents_list_page.h"

#include "core/async/detach.h"
#include "core/i18n/pv_i18n.h"
#include "features/common/demo/demo_handle_registry.h"
#include "features/common/demo/demo_target_registry.h"
#include "features/common/list_columns/list_columns_button.h"
#include "features/common/list_columns/list_presets.h"
#include "features/common/tags/tag_controls.h"
#include "features/common/tags/tags_aware_state.h"
#include "data/repositories/repositories.h"
#include "data/repositories/tags_repository.h"
#include "features/documents/lists/documents_list_cells.h"
#include "features/documents/lists/documents_phone_chrome.h"
#include "ui/views/selection/selection_bars.h"
#include "ui/components/label.h"
#include "ui/views/phone/mobile_pages.h"
#include "features/common/offline/offline_views.h"
#include "features/documents/document_type_meta.h"
#include "features/documents/lists/document_list_payment_hooks.h"
#include "features/documents/sending/iban_guard.h"
#include "features/documents/lists/documents_filter_bar.h"
#include "features/documents/lists/documents_filter_panel.h"
#include "features/documents/lists/documents_list_columns.h"
#include "features/documents/lists/documents_list_kpis.h"
#include "features/documents/lists/documents_list_state.h"
#include "features/documents/lists/documents_mobile_list.h"
#include "offline/controller/offline_controller.h"
#include "theme/pv_breakpoint.h"
#include "theme/pv_theme.h"
#include "ui/components/button.h"
#include "ui/components/period_button.h"
#include "ui/components/empty_state.h"
#include "ui/components/loaders.h"
#include "ui/components/popover.h"
#include "ui/views/bars/search_bars.h"
#include "ui/views/cards/card.h"
#include "ui/views/cards/summary_cards.h"
#include "ui/views/page/page_header.h"
#include "ui/views/pagination/pagination.h"
#include "ui/views/table/data_table.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace pv::documents {

namespace {

// The translucent layer over a page while a bulk action runs.
class BusyVeil : public QWidget
{
public:
    explicit BusyVeil(QWidget *parent) : QWidget(parent)
    {
        auto *spinner = new PvSpinner(32, {}, this);
        auto *center = new QVBoxLayout(this);
        center->addWidget(spinner, 0, Qt::AlignCenter);
        hide();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        QColor scrim = PvTheme::of(this).scrim;
        scrim.setAlphaF(0.08f);
        p.fillRect(rect(), scrim);
    }
};

void clearLayout(QLayout *layout)
{
    while (QLayoutItem *item = layout->takeAt(0)) {
        if (QWidget *w = item->widget())
            w->deleteLater();
        delete item;
    }
}

} // namespace

DocumentsListPage::DocumentsListPage(const DocumentTypeMeta &type, QMap<QString, QString> route,
                                     std::function<void(QString)> go, QWidget *parent)
    : QWidget(parent), _state(std::make_unique<DocumentsListState>(type, this, std::move(route))), _go(std::move(go))
{
    setObjectName(QStringLiteral("documentsListPage"));
    _state->setWindowWidth(width());
    _tags = new tags::TagsAwareState(TaggableType::document, this);
    build();
    connect(_state.get(), &DocumentsListState::changed, this, [this] { sync(); });
    // New tags of the rows on screen: the number cells show them.
    connect(_tags, &tags::TagsAwareState::tagsChanged, this, [this] { rebuildColumns(); });
    connect(&ListPresets::instance(), &ListPresets::changed, this, [this] {
        _table->setPreset(ListPresets::instance().of(documentsPresetKey(_state->type())));
    });
}

void DocumentsListPage::rebuildColumns() { _table->setColumns(documentsTableColumns(*_state, this, _go)); }

DocumentsListPage::~DocumentsListPage()
{
    demo::DemoHandleRegistry::unregisterHandle(QString::fromLatin1(DocumentsListDemoHandle::kName), &_state->demoHandle());
    _state->dispose();
}

void DocumentsListPage::build()
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    _scroll = new QScrollArea(this);
    _scroll->setWidgetResizable(true);
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _scroll->viewport()->setAutoFillBackground(false);
    auto *content = new QWidget;
    content->setAutoFillBackground(false);
    _column = new QVBoxLayout(content);
    _column->setContentsMargins(24, 24, 24, 24);
    _column->setSpacing(0);
    _scroll->setWidget(content);
    outer->addWidget(_scroll);
    connect(_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        _state->_onScroll(_scroll->verticalScrollBar()->maximum() - value);
    });

    _header = header();
    _column->addWidget(_header);
    _mobileHeader = mobileHeader();
    _column->addWidget(_mobileHeader);
    _offlineNote = new OfflineDataNote(0);
    _column->addSpacing(12);
    _column->addWidget(_offlineNote);
    _column->addSpacing(12);
    _kpiHolder = new demo::PvDemoTarget(QStringLiteral("documents.kpis"), new QWidget);
    new QVBoxLayout(static_cast<demo::PvDemoTarget *>(_kpiHolder)->child());
    static_cast<demo::PvDemoTarget *>(_kpiHolder)->child()->layout()->setContentsMargins(0, 0, 0, 0);
    _column->addWidget(_kpiHolder);
    _column->addSpacing(24);
    _search = searchRow();
    _column->addWidget(_search);
    _column->addSpacing(12);
    _bar = new DocumentsFilterBar(*_state);
    _barTarget = new demo::PvDemoTarget(QStringLiteral("documents.tabs"), _bar);
    _column->addWidget(_barTarget);
    _column->addSpacing(12);

    _errorHolder = new QWidget;
    new QVBoxLayout(_errorHolder);
    _errorHolder->layout()->setContentsMargins(0, 0, 0, 0);
    _column->addWidget(_errorHolder);

    _alertSlot = new PvListAlertSlot(QMargins(0, 0, 0, 12));
    _column->addWidget(_alertSlot);

    PvDataTableOptions tableOptions = documentsTableOptions(*_state, this, _go);
    tableOptions.minWidth = 820;
    _footer = new PvLabel(QString(), [](const PvTheme &t) { return PvText::xxs(t.textSecondary); });
    _footer->setObjectName(QStringLiteral("documentsFooter"));
    _footer->setContentsMargins(20, 14, 20, 14);
    tableOptions.footer = _footer;
    _table = new PvDataTable(std::move(tableOptions));
    _table->setObjectName(QStringLiteral("documentsTable"));
    _table->setMinimumHeight(420);
    _column->addWidget(new demo::PvDemoTarget(QStringLiteral("documents.table"), _table));
    _trashTable = new PvDataTable(trashTableOptions(*_state, this));
    _trashTable->setObjectName(QStringLiteral("trashTable"));
    _trashTable->setMinimumHeight(320);
    _column->addWidget(_trashTable);
    _mobile = new DocumentsMobileList(*_state, _go);
    _column->addWidget(_mobile);

    PvPaginationOptions pagerOptions;
    pagerOptions.pageSizes = {25, 50, 100, 500};
    pagerOptions.onPage = [this](int page) { _state->setPage(page); };
    pagerOptions.onPageSize = [this](int size) { _state->setPerPage(size); };
    _pager = new PvPagination(_state->_page, _state->_perPage, 0, pagerOptions);
    PvCardOptions pagerCard;
    pagerCard.padding = QMargins(0, 0, 0, 0);
    pagerCard.shadow = false;
    _pagerCard = new PvCard(_pager, pagerCard);
    _column->addSpacing(24);
    _column->addWidget(_pagerCard);
    _column->addStretch(1);

    _veil = new BusyVeil(this);
    sync();
}

QWidget *DocumentsListPage::header()
{
    const DocumentTypeMeta &type = _state->type();
    QPointer<DocumentsListPage> self(this);
    auto *bulkHolder = new QWidget;
    new QHBoxLayout(bulkHolder);
    bulkHolder->layout()->setContentsMargins(0, 0, 0, 0);
    _bulkButton = bulkHolder;

    QList<QWidget *> trailing;
    PvButtonOptions outline{.variant = PvButtonVariant::outline, .size = PvButtonSize::sm,
                            .icon = PvIconData{0xE2C4}};
    auto *download = new PvButton(PV_TR_NOOP(QStringLiteral("Télécharger")), [self] {
        if (self && !self->_state->_selected.isEmpty())
            detach(self->_state->_bulkDownload(), QStringLiteral("documents download"));
    }, outline);
    download->setObjectName(QStringLiteral("bulkDownload"));
    _columnsButton = new ListColumnsButton(documentsPresetKey(type), [self]() -> QList<PvColumnOption> {
        return self ? documentsColumnOptions(*self->_state) : QList<PvColumnOption>{};
    });
    _columnsButton->setToolTip(pv::tr(QStringLiteral("Choisir les colonnes du tableau")));
    trailing << _columnsButton;
    _printButton = new PvButton(PV_TR_NOOP(QStringLiteral("Imprimer")), [self] {
        if (self && !self->_state->_selected.isEmpty() && !isOfflineIn(OfflineController::current()))
            detach(self->_state->_bulkPrint(), QStringLiteral("documents print"));
    }, PvButtonOptions{.variant = PvButtonVariant::outline, .size = PvButtonSize::sm, .icon = PvIconData{0xE8AD}});
    _printButton->setObjectName(QStringLiteral("bulk-print"));
    trailing << _printButton;
    trailing << download;
    _downloadButton = download;
    if (type.canCreate()) {
        auto *create = new PvButton(PV_TR_NOOP(QStringLiteral("Créer")), [self] {
            if (self && self->_go)
                self->_go(self->_state->type().createPath());
        }, PvButtonOptions{.size = PvButtonSize::sm, .icon = PvIconData{0xE145}});
        create->setObjectName(QStringLiteral("documents-create"));
        trailing << new demo::PvDemoTarget(QStringLiteral("documents.create"), create);
    } else {
        trailing << new PvButton(PV_TR_NOOP(QStringLiteral("Bons de commande")), [self] {
            if (self && self->_go)
                self->_go(QStringLiteral("/documents/orders"));
        }, outline);
    }
    auto *toolbar = new QWidget;
    auto *row = new QHBoxLayout(toolbar);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    _period = new PvPeriodButton(std::nullopt, [self](PvOptionalRange range, PvDatePreset preset) {
        if (!self)
            return;
        self->_state->_onDateRange(range ? std::optional<QDate>(range->start) : std::nullopt,
                                   range ? std::optional<QDate>(range->end) : std::nullopt,
                                   preset == PvDatePreset::all ? QStringLiteral("all") : pvDatePresetName(preset));
    });
    row->addWidget(new demo::PvDemoTarget(QStringLiteral("documents.dateRange"), _period));
    const bool offline = isOfflineIn(OfflineController::current());
    PvButtonOptions periodLook{.variant = PvButtonVariant::outline, .size = PvButtonSize::sm,
                               .icon = PvIconData{0xEB2C}};
    if (offline)
        periodLook.tooltip = PV_TR_NOOP(QStringLiteral("Indisponible hors ligne"));
    std::function<void()> onPeriod;
    if (!offline)
        onPeriod = [self] {
            if (self)
                detach(self->_state->_exportByPeriod(), QStringLiteral("documents export by period"));
        };
    auto *period = new PvButton(PV_TR_NOOP(QStringLiteral("Exporter par période")), onPeriod, periodLook);
    period->setObjectName(QStringLiteral("exportPeriod"));
    row->addWidget(new demo::PvDemoTarget(QStringLiteral("documents.exportPeriod"), period));
    row->addWidget(new demo::PvDemoTarget(QStringLiteral("documents.bulkActions"), bulkHolder));
    row->addStretch(1);
    for (QWidget *w : trailing)
        row->addWidget(w);
    PvPageHeaderOptions options;
    options.subtitle = PV_TR_NOOP(QStringLiteral("Gérer et suivre vos documents"));
    options.icon = PvIconData{0xE873}; // description
    options.toolbar = toolbar;
    return new PvPageHeader(type.title(), options);
}

QWidget *DocumentsListPage::mobileHeader()
{
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    _phoneHeaderHolder = new QWidget;
    new QVBoxLayout(_phoneHeaderHolder);
    _phoneHeaderHolder->layout()->setContentsMargins(0, 0, 0, 0);
    column->addWidget(_phoneHeaderHolder);
    _typeBar = new DocumentsTypeBar(_state->type(), _go);
    column->addWidget(_typeBar);
    return box;
}

void DocumentsListPage::syncPhoneChrome()
{
    DocumentsListState &s = *_state;
    const bool offline = isOfflineIn(OfflineController::current());
    // The title row follows the filter count and the trash.
    const QString headerKey = QStringLiteral("%1-%2").arg(s._filters.activeCount()).arg(s._trash);
    if (_phone && _phoneHeaderHolder->property("built").toString() != headerKey) {
        _phoneHeaderHolder->setProperty("built", headerKey);
        clearLayout(_phoneHeaderHolder->layout());
        QPointer<DocumentsListPage> self(this);
        _phoneHeaderHolder->layout()->addWidget(documentsPhoneHeader(s, _go, [self] {
            if (self)
                self->openFilters();
        }));
    }
    const bool chrome = _phone && !s._trash && !s._selected.isEmpty();
    const QString chromeKey = chrome ? QStringLiteral("%1-%2-%3").arg(s._selected.size()).arg(offline).arg(documentsCanSelectMore(s))
                                     : QString();
    if (chromeKey == _chromeKey)
        return;
    _chromeKey = chromeKey;
    delete _selectionHeader;
    delete _selectionBar;
    if (!chrome)
        return;
    QPointer<DocumentsListState> st(&s);
    std::function<void()> selectAll;
    if (documentsCanSelectMore(s))
        selectAll = [st] {
            if (st)
                st->_selectAllLoaded();
        };
    _selectionHeader = new PvSelectionHeader(int(s._selected.size()), [st] {
        if (st)
            st->setSelected({});
    }, selectAll, this);
    _selectionHeader->setObjectName(QStringLiteral("phoneSelectionHeader"));
    _selectionBar = new PvSelectionActionBar(documentsSelectionActions(s, offline), this);
    _selectionBar->setObjectName(QStringLiteral("phoneSelectionBar"));
    placeChrome();
    _selectionHeader->show();
    _selectionBar->show();
}

void DocumentsListPage::placeChrome()
{
    if (_selectionHeader) {
        const int h = _selectionHeader->sizeHint().height();
        _selectionHeader->setGeometry(14, 4, width() - 28, h);
        _selectionHeader->raise();
    }
    if (_selectionBar) {
        const int h = _selectionBar->sizeHint().height();
        _selectionBar->setGeometry(14, height() - 72 - h, width() - 28, h);
        _selectionBar->raise();
    }
}

QWidget *DocumentsListPage::searchRow()
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    PvSearchBarOptions options;
    options.hint = PV_TR_NOOP(QStringLiteral("Recherche rapide..."));
    options.debounce = std::chrono::milliseconds(400);
    QPointer<DocumentsListPage> self(this);
    options.onInput = [self](const QString &text) {
        if (self)
            self->_state->setQuery(text);
    };
    options.onChanged = [self](const QString &text) {
        if (self)
            self->_state->commitSearch(text);
    };
    _searchBar = new PvSearchBar(options);
    layout->addWidget(new demo::PvDemoTarget(QStringLiteral("documents.search"), _searchBar), 1);
    _filterButtonHolder = new QWidget;
    new QHBoxLayout(_filterButtonHolder);
    _filterButtonHolder->layout()->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new demo::PvDemoTarget(QStringLiteral("documents.filters"), _filterButtonHolder));
    if (Repositories *repos = _state->repos(); repos && repos->tags) {
        _tagButton = new tags::TagFilterButton(*repos->tags, _state->_tagIds, [self](QSet<qint64> ids) {
            if (self)
                self->_state->setTagIds(std::move(ids));
        });
        layout->addWidget(_tagButton);
    }
    return row;
}

void DocumentsListPage::openFilters() { detach(openDocumentsFilterPanel(this, *_state), QStringLiteral("filters")); }

void DocumentsListPage::syncKpis()
{
    const QList<PvSummaryItem> items =
        _state->_loaded ? documentListKpiItems(*_state, this) : QList<PvSummaryItem>();
    QStringList parts{QString::number(_state->_loaded), QString::number(PvTheme::of(this).isDark)};
    for (const PvSummaryItem &item : items)
        parts << item.value << item.sub << QString::number(item.selected) << QString::number(item.progress.value_or(-1));
    const QString signature = parts.join(QLatin1Char('|'));
    if (signature == _kpiSignature && _kpis)
        return;
    _kpiSignature = signature;
    QLayout *holder = static_cast<demo::PvDemoTarget *>(_kpiHolder)->child()->layout();
    clearLayout(holder);
    PvSummaryCardsOptions options;
    options.loading = !_state->_loaded;
    options.skeletonCount = documentListKpiCount(*_state);
    options.minTileWidth = _phone ? 150 : 190; // two tiles a row on phones
    options.compact = _phone;
    _kpis = new PvSummaryCards(items, options);
    _kpis->setObjectName(QStringLiteral("documentsKpis"));
    holder->addWidget(_kpis);
}

void DocumentsListPage::sync()
{
    DocumentsListState &s = *_state;
    const bool trash = s._trash;
    _header->setVisible(!_phone);
    _mobileHeader->setVisible(_phone);
    _offlineNote->setVisible(s._offline && !trash);
    // One bound alone starts and ends the shown range on that date.
    PvOptionalRange range;
    if (s._preset != u"all" && (s._filters.from || s._filters.to))
        range = PvDateRange{s._filters.from.value_or(*s._filters.to), s._filters.to.value_or(*s._filters.from)};
    if (range != _shownRange) {
        _shownRange = range;
        _period->setRange(range);
    }
    syncKpis();

    // The bulk menu follows the selection: its label counts it.
    QLayout *bulk = _bulkButton->layout();
    const QString bulkName = QStringLiteral("bulk-%1-%2").arg(s._selected.size()).arg(trash);
    if (_bulkButton->property("built").toString() != bulkName) {
        _bulkButton->setProperty("built", bulkName);
        clearLayout(bulk);
        QPointer<DocumentsListPage> self(this);
        const bool enabled = !s._selected.isEmpty();
        const QString label = pv::tr(QStringLiteral("Actions groupées")) +
                              (enabled ? QStringLiteral(" (%1)").arg(s._selected.size()) : QString());
        auto *menu = new PvDropdownMenu(
            [label](PvDropdownMenu *, std::function<void()> open) -> QWidget * {
                auto *b = new PvButton(label, std::move(open),
                                       PvButtonOptions{.variant = PvButtonVariant::outline, .size = PvButtonSize::sm,
                                                       .trailingIcon = PvIconData{0xE5CF}});
                b->setObjectName(QStringLiteral("bulkMenu"));
                return b;
            },
            [self]() -> PvMenuEntries {
                if (!self)
                    return {};
                DocumentsListState *st = self->_state.get();
                const bool offline = isOfflineIn(OfflineController::current());
                const QString offlineHint = offline ? PV_TR_NOOP(QStringLiteral("Indisponible hors ligne")) : QString();
                PvMenuEntries e;
                const auto run = [st](QCoro::Task<void> (DocumentsListState::*action)()) {
                    return [st, action] { detach((st->*action)(), QStringLiteral("documents bulk action")); };
                };
                if (!st->_trash)
                    e.push_back(PvMenuItem{.label = PV_TR_NOOP(QStringLiteral("Envoyer au comptable")),
                                           .icon = PvIconData{0xE163}, .onTap = run(&DocumentsListState::_bulkSubmit),
                                           .hint = offlineHint, .enabled = !offline});
                if (!st->_trash)
                    e.push_back(PvMenuItem{.label = PV_TR_NOOP(QStringLiteral("Imprimer")), .icon = PvIconData{0xE8AD},
                                           .onTap = run(&DocumentsListState::_bulkPrint), .hint = offlineHint,
                                           .enabled = !offline});
                e.push_back(PvMenuItem{.label = PV_TR_NOOP(QStringLiteral("Télécharger")), .icon = PvIconData{0xE2C4},
                                       .onTap = run(&DocumentsListState::_bulkDownload),
                                       .hint = offline && !st->_trash ? PV_TR_NOOP(QStringLiteral("Généré sur cet appareil"))
                                                                      : offlineHint,
                                       .enabled = !offline || !st->_trash});
                if (!st->_trash)
                    e.push_back(PvMenuItem{.label = PV_TR_NOOP(QStringLiteral("ZIP de PDF · sur cet appareil")),
                                           .icon = PvIconData{0xE325},
                                           .onTap = [st] { detach(st->_bulkZip(QStringLiteral("pdf"), true), QStringLiteral("zip")); },
                                           .hint = PV_TR_NOOP(QStringLiteral("Sans le serveur, depuis les données de l'appareil"))});
                e.push_back(PvMenuItem{.label = PV_TR_NOOP(QStringLiteral("Télécharger XML (ZIP)")),
                                       .icon = PvIconData{0xE86F},
                                       .onTap = [st] { detach(st->_bulkZip(QStringLiteral("xml")), QStringLiteral("zip")); },
                                       .hint = offlineHint, .enabled = !offline});
                if (!st->_trash) {
                    e.push_back(PvMenuItem{.label = PV_TR_NOOP(QStringLiteral("Exporter en Excel")),
                                           .icon = PvIconData{0xE24D}, .onTap = run(&DocumentsListState::_bulkExportXls)});
                    e.push_back(PvMenuItem{.label = PV_TR_NOOP(QStringLiteral("Exporter en CSV")),
                                           .icon = PvIconData{0xE873}, .onTap = run(&DocumentsListState::_bulkExportCsv)});
                    if (st->_canBulkPay() && DocumentListPaymentHooks::bulkMarkPaid)
                        e.push_back(PvMenuItem{.label = PV_TR_NOOP(QStringLiteral("Marquer comme payé")),
                                               .icon = PvIconData{0xE86C},
                                               .onTap = run(&DocumentsListState::_bulkMarkPaid), .hint = offlineHint,
                                               .enabled = !offline});
                }
                if (!st->_trash) {
                    const bool guarded = IbanGuard::instance().blocksType(st->type());
                    e.push_back(PvMenuItem{
                        .label = PV_TR_NOOP(QStringLiteral("Envoyer par e-mail")), .icon = PvIconData{0xE158},
                        .onTap = run(&DocumentsListState::_bulkSendEmail),
                        .hint = guarded ? PV_TR_NOOP(QStringLiteral("Connectez votre banque pour pouvoir envoyer vos factures"))
                                        : offlineHint,
                        .enabled = !offline});
                }
                e.push_back(PvMenuDivider{});
                if (st->_trash) {
                    e.push_back(PvMenuItem{.label = PV_TR_NOOP(QStringLiteral("Restaurer")), .icon = PvIconData{0xE166},
                                           .onTap = run(&DocumentsListState::_bulkRestore), .success = true});
                    e.push_back(PvMenuItem{.label = PV_TR_NOOP(QStringLiteral("Supprimer définitivement")),
                                           .icon = PvIconData{0xE872},
                                           .onTap = run(&DocumentsListState::_bulkForceDelete), .danger = true});
                } else {
                    e.push_back(PvMenuItem{.label = PV_TR_NOOP(QStringLiteral("Supprimer")), .icon = PvIconData{0xE872},
                                           .onTap = run(&DocumentsListState::_bulkDelete), .danger = true});
                }
                return e;
            },
            PvDropdownOptions{.width = 240}, enabled);
        bulk->addWidget(menu);
    }

    // The filter button shows the number of active filters.
    const int count = s._filters.activeCount();
    if (count != _filterCount) {
        _filterCount = count;
        clearLayout(_filterButtonHolder->layout());
        QPointer<DocumentsListPage> self(this);
        PvFilterButtonOptions options;
        options.count = count;
        options.width = _phone ? std::optional<qreal>() : std::optional<qreal>(176);
        options.onTap = [self] {
            if (self)
                self->openFilters();
        };
        _filterButtonHolder->layout()->addWidget(new PvFilterButton(options));
    }
    // Phones reach the filters from their title row.
    _filterButtonHolder->parentWidget()->setVisible(!_phone);
    // Phones show the trash banner inside their list, and no filter bar.
    _barTarget->setVisible(!_phone);
    if (!_phone)
        _bar->sync();

    // Error card, or the table of the mode.
    const bool failed = s._error.has_value();
    const QString errorKey = failed ? *s._error : QString();
    if (errorKey != _errorShown) {
        _errorShown = errorKey;
        clearLayout(_errorHolder->layout());
        if (failed) {
            QPointer<DocumentsListState> st(&s);
            PvEmptyStateOptions options;
            options.message = *s._error;
            auto *retry = new PvButton(PV_TR_NOOP(QStringLiteral("Réessayer")), [st] {
                if (st)
                    detach(st->_load(), QStringLiteral("documents retry"));
            }, PvButtonOptions{.variant = PvButtonVariant::secondary, .icon = PvIconData{0xE5D5}});
            auto *box = new QWidget;
            auto *col = new QVBoxLayout(box);
            col->addWidget(new PvEmptyState(PvIconData{0xE000}, PV_TR_NOOP(QStringLiteral("Erreur de chargement")), options));
            col->addWidget(retry, 0, Qt::AlignHCenter);
            _errorHolder->layout()->addWidget(new PvCard(box));
        }
    }
    _errorHolder->setVisible(failed);
    _table->setVisible(!_phone && !trash && !failed);
    _trashTable->setVisible(!_phone && trash && !failed);
    _mobile->setVisible(_phone && !failed);
    if (_table->isVisible()) {
        _table->setLoading(!s._loaded);
        _table->setRows(documentsTableRows(s));
        _table->setSelected(keysOfIds(s._selected));
        _table->setSort(s._sort);
    }
    if (_trashTable->isVisible()) {
        _trashTable->setLoading(s._loading && s._trashRows.isEmpty());
        _trashTable->setRows(trashTableRows(s));
        _trashTable->setSelected(keysOfIds(s._selected));
    }
    if (_mobile->isVisible())
        _mobile->sync();
    _alertSlot->setVisible(!trash);
    _footer->setText(documentsFooterText(s));
    _footer->setVisible(!_footer->text().isEmpty());
    _columnsButton->setVisible(!trash);
    const bool offlineNow = isOfflineIn(OfflineController::current());
    _printButton->setVisible(!trash);
    _printButton->setEnabled(!s._selected.isEmpty() && !offlineNow);
    _printButton->setToolTip(offlineNow ? pv::tr(QStringLiteral("Indisponible hors ligne")) : QString());
    _downloadButton->setEnabled(!s._selected.isEmpty() && !(offlineNow && trash));
    if (_tagButton)
        _tagButton->setSelected(s._tagIds);
    if (!trash && !s._loading) {
        QList<qint64> ids;
        for (const DocumentSummary *row : s._pageRows())
            ids.append(row->id);
        _tags->ensureTags(ids);
    }
    const int total = s._total();
    _pagerCard->setVisible(!_phone && !s._infinite() && !trash && total > 0 && !failed);
    _pager->setState(s._page, s._perPage, total);
    syncPhoneChrome();
    _veil->setVisible(s._busy);
    if (s._busy)
        _veil->raise();
    if (DocumentListPaymentHooks::visibleIds && !trash) {
        QList<qint64> ids;
        for (const DocumentSummary *row : s._pageRows())
            ids.append(row->id);
        DocumentListPaymentHooks::visibleIds(ids);
    }
}

void DocumentsListPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!_started) {
        _started = true;
        _state->start();
        _tags->initState();
        detach(ListPresets::instance().open(this, documentsPresetKey(_state->type())), QStringLiteral("documents presets"));
    }
    demo::DemoHandleRegistry::registerHandle(QString::fromLatin1(DocumentsListDemoHandle::kName), &_state->demoHandle());
}

void DocumentsListPage::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    demo::DemoHandleRegistry::unregisterHandle(QString::fromLatin1(DocumentsListDemoHandle::kName), &_state->demoHandle());
}

void DocumentsListPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const bool phone = width() < 768;
    const int side = width() >= 1024 ? 24 : width() >= 768 ? 16 : 12;
    _column->setContentsMargins(side, phone ? 12 : 24, side, 24);
    _state->setWindowWidth(width());
    if (phone != _phone) {
        _phone = phone;
        _kpiSignature.clear();
        _filterCount = -1;
        sync();
    }
    placeVeil();
}

void DocumentsListPage::placeVeil()
{
    if (_veil)
        _veil->setGeometry(rect());
    placeChrome();
}

void DocumentsListPage::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), PvTheme::of(this).background);
}

} // namespace pv::documents
