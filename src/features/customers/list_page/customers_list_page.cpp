#include "features/customers/list_page/customers_list_page.h"

#include "core/async/detach.h"
#include "core/i18n/pv_i18n.h"
#include "data/repositories/customers_repository.h"
#include "data/repositories/repositories.h"
#include "features/common/list_columns/list_columns_button.h"
#include "features/common/list_columns/list_presets.h"
#include "features/customers/list_page/customers_columns.h"
#include "features/customers/list_page/customers_list_controller.h"
#include "features/customers/list_page/customers_list_rules.h"
#include "features/customers/listing/customer_listing_view.h"
#include "features/common/party/customer_fields.h"
#include "features/common/party/form/enterprise_verdicts.h"
#include "features/common/party/layout_reset.h"
#include "features/common/party/list/list_chrome.h"
#include "features/common/party/list/list_selection.h"
#include "features/common/tags/tags_aware_state.h"
#include "features/common/tags/tag_controls.h"
#include "features/common/tags/tag_filter.h"
#include <QHBoxLayout>
#include "data/repositories/tags_repository.h"
#include "features/common/party/list/mobile_party_list.h"
#include "features/common/party/list/mobile_party_list_state.h"
#include "features/common/party/party_export.h"
#include "theme/pv_breakpoint.h"
#include "theme/pv_fixed_colors.h"
#include "theme/pv_space.h"
#include "theme/pv_theme.h"
#include "ui/components/button.h"
#include "ui/components/empty_state.h"
#include "ui/components/overlay_host.h"
#include "ui/components/popover.h"
#include "ui/components/toast.h"
#include "ui/navigation/tour_targets.h"
#include "ui/views/bars/toolbar_button.h"
#include "ui/views/pagination/pagination.h"
#include "ui/views/table/column_options.h"
#include "ui/views/table/data_table.h"

#include <QDate>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace pv::customers {
using namespace pv::party;

namespace customers_list_page {

constexpr PvIconData kCustomersIcon{0xE7EF};
constexpr PvIconData kAddIcon{0xE145};
const QString kListKey = QStringLiteral("customers");

QString invoicePath(qint64 id) { return QStringLiteral("/documents/invoices/create?customer_id=") + QString::number(id); }

PartyRow phoneRowOf(const Customer &c)
{
    PartyRow row;
    row.id = c.id;
    row.name = c.displayName;
    row.city = c.city;
    row.countryCode = customerCountryCode(c);
    if (c.country)
        row.countryName = c.country->name;
    row.logoUrl = c.logoUrl;
    row.email = c.email;
    row.phone = c.phone;
    const QString vat = customerRawVat(c);
    if (!vat.isEmpty())
        row.identification = vat;
    row.provisional = c.isProvisional();
    row.pendingChange = c.hasPendingOfflineChange();
    row.enterpriseStatus = c.enterpriseStatus;
    row.showVerdict = showEnterpriseVerdict(row.identification, c.isIndividual);
    row.vatInvalid = customerVatInvalid(c);
    return row;
}

// The quick-selection panel under the toolbar's selection button. Every part
// closes the panel before it runs, since the header is rebuilt on a change.
void openSelectionPanel(QWidget *anchor, QPointer<CustomersListController> c)
{
    QPointer<QWidget> self(anchor);
    auto closing = [](std::function<void()> run) {
        return [run](QWidget *from) {
            PvOverlayEntry::popFrom(from, std::nullopt);
            run();
        };
    };
    auto builder = [c, self, closing]() -> QWidget * {
        MultiSelectPanelOptions o;
        auto *holder = new PvPopoverPanel(nullptr, QMargins(4, 4, 4, 4), 16);
        QPointer<QWidget> from(holder);
        auto wrap = [from, closing](std::function<void()> run) {
            return [from, f = closing(std::move(run))] {
                if (from)
                    f(from);
            };
        };
        o.tiles = {new QuickSelectTile(PvIconData{0xE86C}, PvFixed::color(PvFixed::green500), QStringLiteral("Sélectionner actifs"),
                                       wrap([c] { if (c) c->list().selectWhere([](const Customer &r) { return !r.isArchived; }); }),
                                       PvFixed::withOpacity(PvFixed::green500, 0.1)),
                   new QuickSelectTile(PvIconData{0xE149}, PvFixed::color(PvFixed::gray500), QStringLiteral("Sélectionner archivés"),
                                       wrap([c] { if (c) c->list().selectWhere([](const Customer &r) { return r.isArchived; }); }),
                                       PvFixed::withOpacity(PvFixed::gray500, 0.1))};
        o.onSelectAll = wrap([c] { if (c) c->list().selectAll(); });
        o.onReset = wrap([c] { if (c) c->list().clearSelection(); });
        o.actions = {new BulkActionButton(PvIconData{0xE14D}, QStringLiteral("Dupliquer"), wrap([self] {
                                              if (self)
                                                  detach(showWebOnlyModal(self->window(),
                                                                          QStringLiteral("La duplication en masse est disponible sur la version web."),
                                                                          QStringLiteral("Dupliquer"), QStringLiteral("/customers")),
                                                         QStringLiteral("customers web-only"));
                                          }),
                                          PvFixed::color(PvFixed::blue500), PvFixed::withOpacity(PvFixed::blue500, 0.1)),
                     new BulkActionButton(PvIconData{0xE872}, QStringLiteral("Supprimer"),
                                          wrap([c] { if (c) detach(c->deleteSelected(), QStringLiteral("customers bulk delete")); }),
                                          PvFixed::color(PvFixed::red500), PvFixed::withOpacity(PvFixed::red500, 0.1))};
        static_cast<QVBoxLayout *>(holder->layout())->addWidget(new MultiSelectPanel(o));
        return holder;
    };
    PvPopoverOptions options;
    options.width = 288;
    detach(showPvPopover(anchor, builder, options), QStringLiteral("customers selection panel"));
}

} // namespace customers_list_page

using namespace customers_list_page;

CustomersListPage::CustomersListPage(Repositories &repositories, ContactsNav nav, QWidget *parent)
    : QWidget(parent)
    , _repos(repositories)
    , _nav(std::move(nav))
{
    setObjectName(QStringLiteral("pv-customers-list"));
    _controller = new CustomersListController(this, repositories);
    // The tags of the rows on screen arrive after the rows: redraw then. The
    // state finds its repository through the registry: the page's own.
    _repos.provideTo(this);
    _tagsState = new tags::TagsAwareState(TaggableType::customer, this);
    connect(_tagsState, &tags::TagsAwareState::tagsChanged, this, &CustomersListPage::refresh);
    _stack = new QStackedWidget(this);
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->addWidget(_stack);
    connect(_controller, &CustomersListController::viewChanged, this, [this] {
        rebuildHeader();
        showView();
    });
    connect(&_controller->list(), &ListPageCore::changed, this, &CustomersListPage::refresh);
    connect(&ListPresets::instance(), &ListPresets::changed, this, [this] {
        if (_table)
            _table->setPreset(ListPresets::instance().of(kListKey));
    });
    chooseLayout();
}

CustomerListingView *CustomersListPage::listingView() const { return _listing; }

CustomersListPage::~CustomersListPage() = default;

void CustomersListPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    chooseLayout();
}

void CustomersListPage::chooseLayout()
{
    const bool phone = PvBreakpoint::forWidth(width()) == PvBreakpoint::mobile && width() > 0;
    if (!_desktop && !phone) {
        _desktop = buildDesktop();
        _stack->addWidget(_desktop);
    }
    if (!_phoneBox && phone) {
        _phoneBox = buildPhone();
        _stack->addWidget(_phoneBox);
    }
    _phone = phone;
    _stack->setCurrentWidget(phone ? _phoneBox : _desktop);
    if (!phone && !_started) {
        _started = true;
        _controller->start();
    }
}

void CustomersListPage::rebuildHeader()
{
    if (!_headerSlot)
        return;
    resetLayout(_headerSlot);
    const QString view = _controller->view();
    QPointer<CustomersListController> c(_controller);
    QList<QWidget *> leading;

    ToolbarButtonOptions vat;
    vat.label = PV_TR_NOOP(QStringLiteral("Listing TVA des clients"));
    vat.icon = PvIconData{0xE873};
    vat.active = view == kCustomersViewVat;
    vat.onTap = [c] { if (c) c->setView(kCustomersViewVat); };
    leading << new ToolbarButton(vat);
    ToolbarButtonOptions intra;
    intra.label = PV_TR_NOOP(QStringLiteral("Listing clients intracommunautaires"));
    intra.icon = PvIconData{0xE80B};
    intra.active = view == kCustomersViewIntracom;
    intra.hoverColor = PvTheme::of(this).accent;
    intra.onTap = [c] { if (c) c->setView(kCustomersViewIntracom); };
    leading << new ToolbarButton(intra);

    auto menuButton = [](const QString &label, PvIconData icon, bool compact, int count = 0) {
        return [label, icon, compact, count](PvDropdownMenu *, std::function<void()> open) -> QWidget * {
            ToolbarButtonOptions o;
            o.label = label;
            o.icon = icon;
            o.dropdown = true;
            o.compact = compact;
            o.count = count;
            o.onTap = std::move(open);
            return new ToolbarButton(o);
        };
    };
    QPointer<QWidget> self(this);
    auto *importMenu = new PvDropdownMenu(menuButton(QStringLiteral("Importer"), PvIconData{0xE2C6}, true), [c, self]() {
        PvMenuEntries e;
        PvMenuItem file{.label = PV_TR_NOOP(QStringLiteral("Importer un fichier")), .icon = PvIconData{0xE2C6}};
        file.onTap = [c] { if (c) detach(c->importFile(), QStringLiteral("customers import")); };
        e.push_back(file);
        e.push_back(PvMenuDivider{});
        for (const auto &[label, format] : {std::pair{"Télécharger le modèle CSV", "csv"}, std::pair{"Télécharger le modèle Excel", "xlsx"}}) {
            PvMenuItem t{.label = QString::fromUtf8(label), .icon = PvIconData{0xE2C4}};
            const QString f = QString::fromLatin1(format);
            t.onTap = [self, f] {
                if (self)
                    detach(downloadPartyTemplate(self, PartyKind::customer, f), QStringLiteral("customers template"));
            };
            e.push_back(t);
        }
        return e;
    });
    auto *exportMenu = new PvDropdownMenu(menuButton(QStringLiteral("Exporter CSV"), PvIconData{0xE2C4}, true), [c]() {
        PvMenuEntries e;
        if (!c)
            return e;
        for (const auto &[label, format] : {std::pair{"Exporter en CSV", "csv"}, std::pair{"Exporter en Excel", "xlsx"}}) {
            PvMenuItem i{.label = QString::fromUtf8(label), .icon = PvIconData{0xE2C4}};
            const QString f = QString::fromLatin1(format);
            i.onTap = [c, f] { if (c) detach(c->exportRows(f), QStringLiteral("customers export")); };
            e.push_back(i);
        }
        e.push_back(PvMenuDivider{});
        const int selected = int(c->list().selectedRows().size());
        PvMenuItem sel{.label = exportSelectionLabel(selected), .icon = PvIconData{0xE065}};
        sel.enabled = selected > 0;
        sel.onTap = [c] {
            if (c)
                detach(c->exportRows(QStringLiteral("xlsx"), c->list().selectedRows()), QStringLiteral("customers export"));
        };
        e.push_back(sel);
        return e;
    });
    leading << new ToolbarGroup({importMenu, exportMenu});

    ToolbarButtonOptions selectionButton;
    selectionButton.label = PV_TR_NOOP(QStringLiteral("Sélection multiple"));
    selectionButton.icon = PvIconData{0xE162};
    selectionButton.dropdown = true;
    selectionButton.count = int(_controller->list().selection().size());
    selectionButton.onTap = [] {}; // the click below opens the panel under the button
    auto *selection = new ToolbarButton(selectionButton);
    QObject::connect(selection, &QAbstractButton::clicked, selection, [c, selection] {
        if (c)
            openSelectionPanel(selection, c);
    });
    leading << selection;

    QList<QWidget *> trailing;
    if (view == kCustomersViewAll) {
        CustomersRepository *customers = _repos.customers.get();
        TagsRepository *tags = _repos.tags.get();
        trailing << new ListColumnsButton(kListKey, [customers, tags] { return pvColumnOptions(customerColumns(customers, tags)); });
    }
    auto *createButton = new ToolbarPrimaryButton(PV_TR_NOOP(QStringLiteral("Créer")), kAddIcon,
                                                  [this] { go(QStringLiteral("/customers/create")); });
    pvMarkTourTarget(createButton, QStringLiteral("customers.create"));
    trailing << createButton;

    ListHeaderCardOptions o;
    o.icon = kCustomersIcon;
    o.title = PV_TR_NOOP(QStringLiteral("Clients"));
    o.subtitle = customersListSubtitle(view);
    o.leading = leading;
    o.trailing = trailing;
    _headerSlot->addWidget(new ListHeaderCard(o));
}

QWidget *CustomersListPage::buildDesktop()
{
    auto *page = new QWidget;
    auto *col = new QVBoxLayout(page);
    const int pad = listPagePadding(1280);
    col->setContentsMargins(pad, pad, pad, pad);
    col->setSpacing(PvSpace::s4);
    _headerSlot = new QVBoxLayout;
    col->addLayout(_headerSlot);
    rebuildHeader();

    _views = new QStackedWidget;
    auto *tableView = new QWidget;
    auto *tcol = new QVBoxLayout(tableView);
    tcol->setContentsMargins(0, 0, 0, 0);
    tcol->setSpacing(PvSpace::s3);
    QPointer<CustomersListController> c(_controller);
    _searchRow = new SearchFilterRow(
        QStringLiteral("Rechercher un client..."), [c](const QString &text) { if (c) c->list().onSearch(text); },
        [c] { if (c) detach(c->openFilters(), QStringLiteral("customers filters")); }, 0);
    pvMarkTourTarget(_searchRow, QStringLiteral("customers.search"));
    auto *searchLine = new QHBoxLayout;
    searchLine->setSpacing(PvSpace::s3);
    searchLine->addWidget(_searchRow, 1);
    _tagFilter = new tags::TagFilterButton(*_repos.tags, {}, [c](QSet<qint64> ids) {
        if (!c)
            return;
        FilterValues filters = c->list().filters();
        QStringList values;
        for (qint64 id : ids)
            values << QString::number(id);
        values.sort();
        if (values.isEmpty())
            filters.set(QString::fromLatin1(tags::kTagFilterKey)).clear();
        else
            filters.set(QString::fromLatin1(tags::kTagFilterKey)) = values;
        c->list().applyFilters(filters);
    });
    searchLine->addWidget(_tagFilter, 0, Qt::AlignVCenter);
    tcol->addLayout(searchLine);
    _chips = new FilterTagsStrip({}, [c](const FilterTag &tag) { if (c) c->list().removeFilterTag(tag); });
    tcol->addWidget(_chips);
    _errorSlot = new QVBoxLayout;
    tcol->addLayout(_errorSlot);

    _tableBox = new QWidget;
    auto *tb = new QVBoxLayout(_tableBox);
    tb->setContentsMargins(0, 0, 0, 0);
    tb->setSpacing(PvSpace::s3);
    CustomerRowHandlers handlers;
    handlers.open = [this](const Customer &r) { go(QStringLiteral("/customers/") + QString::number(r.id)); };
    handlers.edit = [this](const Customer &r) { go(QStringLiteral("/customers/") + QString::number(r.id) + QStringLiteral("/edit")); };
    handlers.createInvoice = [this](const Customer &r) { go(invoicePath(r.id)); };
    handlers.exportCsv = [c](const Customer &r) {
        if (c)
            detach(c->exportRows(QStringLiteral("csv"), QList<Customer>{r}, customerRowCsvName(r)), QStringLiteral("customer export"));
    };
    handlers.remove = [c](const Customer &r) { if (c) detach(c->deleteOne(r), QStringLiteral("customer delete")); };

    PvDataTableOptions t;
    t.columns = customerColumns(_repos.customers.get(), _repos.tags.get());
    t.rowKey = [](const QVariant &row) { return QVariant(row.value<Customer>().id); };
    t.selectable = true;
    t.onSelectionChanged = [c](const PvKeySet &keys) {
        if (!c)
            return;
        QSet<qint64> ids;
        for (const QVariant &k : keys.values())
            ids.insert(k.toLongLong());
        c->list().setSelection(ids);
    };
    t.rowActions = [handlers](const QVariant &row) { return customerRowActions(row.value<Customer>(), handlers); };
    t.actionsWidth = 136;
    t.onRowTap = [handlers](const QVariant &row) { handlers.open(row.value<Customer>()); };
    t.onSort = [c](const PvSort &sort) { if (c) c->list().setSort(sort); };
    t.loading = true;
    t.empty = [this]() -> QWidget * {
        PvEmptyStateOptions o;
        o.message = customersEmptyMessage(_controller->list().search(), _controller->list().filters(), _controller->view());
        PvButtonOptions b;
        b.icon = kAddIcon;
        o.action = new PvButton(PV_TR_NOOP(QStringLiteral("Créer")), [this] { go(QStringLiteral("/customers/create")); }, b);
        return new PvEmptyState(kCustomersIcon, QStringLiteral("Aucun client trouvé"), o);
    };
    QPointer<QWidget> self(this);
    t.rowMenu = [self, handlers](const QVariant &row) {
        return self ? customerRowMenu(self, row.value<Customer>(), handlers) : PvMenuEntries{};
    };
    t.tableKey = QStringLiteral("customers");
    t.preset = ListPresets::instance().of(kListKey);
    _table = new PvDataTable(t);
    pvMarkTourTarget(_table, QStringLiteral("customers.table"));
    tb->addWidget(_table, 1);
    _pagerSlot = new QVBoxLayout;
    tb->addLayout(_pagerSlot);
    tcol->addWidget(_tableBox, 1);
    _views->addWidget(tableView);

    // The listing is taller than a window: it scrolls under the header card.
    auto *listingScroll = new QScrollArea;
    listingScroll->setWidgetResizable(true);
    listingScroll->setFrameShape(QFrame::NoFrame);
    auto *listingBox = new QWidget;
    _listingSlot = new QVBoxLayout(listingBox);
    _listingSlot->setContentsMargins(0, 0, 0, 0);
    listingScroll->setWidget(listingBox);
    _views->addWidget(listingScroll);
    col->addWidget(_views, 1);
    return page;
}

void CustomersListPage::showView()
{
    if (!_views)
        return;
    const QString view = _controller->view();
    if (view == kCustomersViewAll) {
        _views->setCurrentIndex(0);
        refresh();
        return;
    }
    if (_listingView != view || !_listing) {
        resetLayout(_listingSlot);
        QPointer<CustomersListController> c(_controller);
        const bool intra = view == kCustomersViewIntracom;
        _listing = new CustomerListingView(_repos, intra, QDate::currentDate().year(), [c, intra] {
            if (c)
                c->setView(intra ? kCustomersViewVat : kCustomersViewIntracom);
        });
        _listingSlot->addWidget(_listing);
        _listingView = view;
    }
    _views->setCurrentIndex(1);
}

void CustomersListPage::refresh()
{
    if (!_table)
        return;
    if (!_tagsStarted) {
        // Once the page sits in its window, where the registry is found.
        _tagsStarted = true;
        _tagsState->initState();
    }
    if (_tagFilter) {
        QSet<qint64> chosen;
        if (const QStringList *values = _controller->list().filters().find(QString::fromLatin1(tags::kTagFilterKey)))
            for (const QString &v : *values)
                if (bool ok = false; v.toLongLong(&ok), ok)
                    chosen.insert(v.toLongLong());
        if (chosen != _tagFilter->selected())
            _tagFilter->setSelected(chosen);
    }
    const CustomersListState &list = _controller->list();
    const QList<FilterSection> sections = customerSectionsWithCountries(list.rows());
    const QList<FilterTag> tags = filterTags(sections, list.filters());
    _chips->setTags(tags);
    _searchRow->setActiveCount(int(tags.size()));

    // The selection menu shows how many rows are selected.
    if (int(list.selection().size()) != _selectedShown) {
        _selectedShown = int(list.selection().size());
        rebuildHeader();
    }

    const QString error = list.error().value_or(QString());
    if (error != _errorShown) {
        resetLayout(_errorSlot);
        _errorShown = error;
        if (!error.isEmpty()) {
            QPointer<CustomersListController> c(_controller);
            _errorSlot->addWidget(new ListErrorState(error, PV_TR_NOOP(QStringLiteral("Chargement impossible")), [c] {
                if (c)
                    detach(c->list().reload(), QStringLiteral("customers reload"));
            }, {}));
        }
    }
    _tableBox->setVisible(error.isEmpty());

    const QList<Customer> filtered = list.filtered();
    QVariantList rows;
    QList<qint64> shownIds;
    for (const Customer &row : list.pageSlice(filtered)) {
        rows.append(QVariant::fromValue(row));
        shownIds << row.id;
    }
    _tagsState->ensureTags(shownIds);
    // The empty state is built when the table empties: a new message needs a fresh one.
    const QString emptyMessage = customersEmptyMessage(list.search(), list.filters(), _controller->view());
    if (emptyMessage != _emptyMessage && rows.isEmpty())
        _table->setLoading(true);
    _emptyMessage = emptyMessage;
    _table->setLoading(list.loading() && list.rows().isEmpty());
    _table->setRows(rows);
    PvKeySet selected;
    for (qint64 id : list.selection())
        selected.insert(QVariant(id));
    _table->setSelected(selected);
    _table->setSort(list.sort() ? list.sort() : list.sortFromFilters());

    const int key[3] = {list.page(), list.perPage(), int(filtered.size())};
    if (!std::equal(key, key + 3, _pagerKey)) {
        std::copy(key, key + 3, _pagerKey);
        resetLayout(_pagerSlot);
        QPointer<CustomersListController> c(_controller);
        _pagerSlot->addWidget(new PaginationCard(list.page(), list.perPage(), int(filtered.size()),
                                                 [c](int page) { if (c) c->list().setPage(page); },
                                                 [c](int perPage) { if (c) c->list().setPerPage(perPage); }));
    }
}

QWidget *CustomersListPage::buildPhone()
{
    MobilePartyListState::Operations ops;
    CustomersRepository *customers = _repos.customers.get();
    ops.fetch = [customers](QString query, int page) -> QCoro::Task<QList<PartyRow>> {
        CustomerListOptions o;
        if (!query.trimmed().isEmpty())
            o.search = query.trimmed();
        o.page = page;
        o.perPage = MobilePartyListState::kPageSize;
        const Paginated<Customer> answer = co_await customers->list(o);
        QList<PartyRow> rows;
        for (const Customer &c : answer.items)
            rows.append(phoneRowOf(c));
        co_return rows;
    };
    ops.onOpen = [this](const PartyRow &row) { go(QStringLiteral("/customers/") + QString::number(row.id)); };
    ops.onAdd = [this] { go(QStringLiteral("/customers/create")); };
    QPointer<CustomersListController> c(_controller);
    QPointer<QWidget> self(this);
    ops.onDelete = [c, self, customers](QList<PartyRow> rows) -> QCoro::Task<void> {
        if (!c || !self)
            co_return;
        const QString message = pv::tr(QStringLiteral("Êtes-vous sûr de vouloir supprimer les clients sélectionnés ? ({rowsCount})"),
                                       {{QStringLiteral("rowsCount"), QString::number(rows.size())}});
        const bool yes = co_await c->confirm(self, QStringLiteral("Confirmer la suppression"), message);
        if (!yes || !self)
            co_return;
        int deleted = 0;
        for (const PartyRow &row : rows) {
            try {
                co_await customers->remove(row.id);
                ++deleted;
            } catch (...) {
                // A failed row is skipped; the count tells the user.
            }
            if (!self)
                co_return;
        }
        if (deleted == rows.size())
            PvToast::show(self, pv::tr(QStringLiteral("Clients supprimés avec succès.")), {.type = PvToastType::success});
        else
            PvToast::show(self, partialDeletionText(deleted, int(rows.size())), {.type = PvToastType::warning});
    };
    _phoneState = new MobilePartyListState(QStringLiteral("customers"), std::move(ops), this);
    _phoneList = new MobilePartyList(pv::tr(QStringLiteral("Clients")), _phoneState);
    detach(_phoneState->load(true), QStringLiteral("customers phone list"));
    return _phoneList;
}

} // namespace pv::customers
