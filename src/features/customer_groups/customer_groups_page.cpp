#include "features/customer_groups/customer_groups_page.h"

#include "core/async/detach.h"
#include "core/i18n/pv_i18n.h"
#include "features/customer_groups/customer_group_icons.h"
#include "features/customer_groups/customer_group_style.h"
#include "features/customer_groups/customer_groups_list_controller.h"
#include "features/customer_groups/groups_unavailable_banner.h"
#include "theme/pv_breakpoint.h"
#include "theme/pv_text.h"
#include "theme/pv_theme.h"
#include "ui/components/badge.h"
#include "ui/components/button.h"
#include "ui/components/empty_state.h"
#include "ui/components/fa_icons.h"
#include "ui/navigation/tour_targets.h"
#include "ui/views/bars/search_bars.h"
#include "ui/views/cards/card.h"
#include "ui/views/layout/hairline.h"
#include "ui/views/ops/ops_shared.h"
#include "ui/views/page/page_header.h"
#include "ui/views/pagination/pagination.h"
#include "ui/views/table/data_table.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

namespace pv::customer_groups {

CustomerGroupsPage::CustomerGroupsPage(CustomerGroupsRepository &repo, const QString &initialSearch, QWidget *parent)
    : QWidget(parent)
    , _controller(new CustomerGroupsListController(repo, this, initialSearch))
{
    auto *column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);

    // Header card: title, refresh and creation, then the search.
    auto *headBody = new QWidget;
    auto *head = new QVBoxLayout(headBody);
    head->setContentsMargins(0, 0, 0, 0);
    head->setSpacing(0);
    PvIconButtonOptions refreshOptions;
    refreshOptions.tooltip = PV_TR_NOOP(QStringLiteral("Actualiser"));
    auto *refreshButton = new PvIconButton(groupGlyph("rotate-right"), [this] {
        detach(_controller->load(), QStringLiteral("customer groups load"));
    }, refreshOptions);
    PvButtonOptions createOptions;
    createOptions.icon = groupGlyph("plus");
    auto *create = new PvButton(PV_TR_NOOP(QStringLiteral("Nouveau groupe")),
                                [this] { opsGo(this, QStringLiteral("/customer-groups/create")); }, createOptions);
    pvMarkTourTarget(create, QStringLiteral("customerGroups.create"));
    PvPageHeaderOptions headerOptions;
    headerOptions.subtitle = PV_TR_NOOP(QStringLiteral("Gérez les tarifs préférentiels par groupe"));
    headerOptions.icon = groupGlyph("users");
    QLinearGradient gradient(0, 0, 1, 1);
    gradient.setCoordinateMode(QGradient::ObjectBoundingMode);
    gradient.setColorAt(0, GroupStyle::indigo());
    gradient.setColorAt(1, GroupStyle::violet());
    headerOptions.gradient = gradient;
    headerOptions.actions = {refreshButton, create};
    headerOptions.embedded = true;
    head->addWidget(new PvPageHeader(PV_TR_NOOP(QStringLiteral("Groupes de clients")), headerOptions));
    head->addWidget(new PvHairline);
    PvSearchBarOptions searchOptions;
    searchOptions.hint = PV_TR_NOOP(QStringLiteral("Rechercher un groupe…"));
    searchOptions.debounce = std::chrono::milliseconds(300);
    searchOptions.onChanged = [this](const QString &text) { _controller->onSearch(text); };
    searchOptions.onSubmitted = [this](const QString &text) { _controller->onSearch(text); };
    _search = new PvSearchBar(searchOptions);
    _search->setText(_controller->search());
    _search->setMaximumWidth(384);
    pvMarkTourTarget(_search, QStringLiteral("customerGroups.search"));
    auto *searchRow = new QHBoxLayout;
    searchRow->setContentsMargins(16, 12, 16, 12);
    searchRow->addWidget(_search);
    searchRow->addStretch(1);
    head->addLayout(searchRow);
    PvCardOptions headCard;
    headCard.padding = QMargins();
    column->addWidget(new PvCard(headBody, headCard));

    _banner = new CustomerGroupsUnavailableBanner;
    column->addWidget(_banner);
    _errorSlot = new QWidget;
    new QVBoxLayout(_errorSlot);
    _errorSlot->layout()->setContentsMargins(0, 0, 0, 0);
    column->addWidget(_errorSlot);

    // The table: name with its colour dot, description, customers, status.
    QList<PvColumn> columns;
    PvColumn name;
    name.label = PV_TR_NOOP(QStringLiteral("Nom du groupe"));
    name.flex = 3;
    name.minWidth = 200;
    name.text = [this](const QVariant &row) { return _controller->rows().value(row.toInt()).name; };
    name.paint = [this](QPainter &p, const QRectF &box, const QVariant &row, const PvCellContext &cell) {
        const CustomerGroup group = _controller->rows().value(row.toInt());
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(customerGroupColor(group.color));
        const QRectF dot(box.left(), box.center().y() - 6, 12, 12);
        p.drawEllipse(dot);
        const PvTextStyle style = PvText::sm(cell.theme->text, 500);
        p.setFont(style.font());
        p.setPen(style.color);
        const QRectF textBox = box.adjusted(22, 0, 0, 0);
        p.drawText(textBox, Qt::AlignLeft | Qt::AlignVCenter,
                   p.fontMetrics().elidedText(group.name, Qt::ElideRight, int(textBox.width())));
    };
    columns.append(name);
    PvColumn description;
    description.label = PV_TR_NOOP(QStringLiteral("Description"));
    description.flex = 3;
    description.text = [this](const QVariant &row) {
        return CustomerGroupsListController::limit(_controller->rows().value(row.toInt()).description);
    };
    columns.append(description);
    PvColumn customers;
    customers.label = PV_TR_NOOP(QStringLiteral("Clients"));
    customers.width = 100;
    customers.alignment = Qt::AlignCenter;
    customers.widget = [this](const QVariant &row) -> QWidget * {
        return new PvBadge(QString::number(_controller->rows().value(row.toInt()).count));
    };
    columns.append(customers);
    PvColumn status;
    status.label = PV_TR_NOOP(QStringLiteral("Statut"));
    status.width = 110;
    status.alignment = Qt::AlignCenter;
    status.widget = [this](const QVariant &row) -> QWidget * {
        const bool active = _controller->rows().value(row.toInt()).isActive;
        PvBadgeOptions options;
        options.variant = active ? PvBadgeVariant::success : PvBadgeVariant::neutral;
        return new PvBadge(active ? pv::tr("Actif") : pv::tr("Inactif"), options);
    };
    columns.append(status);

    PvDataTableOptions tableOptions;
    tableOptions.columns = columns;
    tableOptions.rowKey = [this](const QVariant &row) { return QVariant(_controller->rows().value(row.toInt()).id); };
    tableOptions.actionsWidth = 96;
    tableOptions.actionsAlwaysVisible = true;
    tableOptions.rowActions = [this](const QVariant &row) {
        const int index = row.toInt();
        PvIconButtonOptions editOptions;
        editOptions.size = 32;
        editOptions.iconSize = 13;
        editOptions.tooltip = PV_TR_NOOP(QStringLiteral("Modifier"));
        editOptions.hoverColor = GroupStyle::indigoDeep();
        PvIconButtonOptions deleteOptions = editOptions;
        deleteOptions.tooltip = PV_TR_NOOP(QStringLiteral("Supprimer"));
        deleteOptions.hoverColor = GroupStyle::redDeep();
        QPointer<CustomerGroupsPage> self(this);
        return QList<QWidget *>{
            new PvIconButton(groupGlyph("pen"), [self, index] { if (self) self->edit(index); }, editOptions),
            new PvIconButton(groupGlyph("trash-can"),
                             [self, index] {
                                 if (self)
                                     detach(self->_controller->deleteGroup(self->_controller->rows().value(index)),
                                            QStringLiteral("customer group deletion"));
                             },
                             deleteOptions)};
    };
    tableOptions.onRowTap = [this](const QVariant &row) { edit(row.toInt()); };
    tableOptions.loading = true;
    tableOptions.skeletonRows = 4;
    tableOptions.empty = [this] { return emptyState(); };
    tableOptions.framed = false;
    _pagerBox = new QWidget;
    auto *pagerLayout = new QVBoxLayout(_pagerBox);
    pagerLayout->setContentsMargins(0, 0, 0, 0);
    PvPaginationOptions pagerOptions;
    pagerOptions.pageSizes = {CustomerGroupsListController::kPageSize};
    pagerOptions.onPage = [this](int page) { _controller->goToPage(page); };
    _pager = new PvPagination(1, CustomerGroupsListController::kPageSize, 0, pagerOptions);
    pagerLayout->addWidget(_pager);
    _pagerBox->hide();
    tableOptions.footer = _pagerBox;
    _table = new PvDataTable(tableOptions);
    _table->setMinimumHeight(360);
    PvCardOptions tableCard;
    tableCard.padding = QMargins();
    tableCard.clipContent = true;
    _tableCard = new PvCard(_table, tableCard);
    pvMarkTourTarget(_tableCard, QStringLiteral("customerGroups.table"));
    column->addWidget(_tableCard, 1);

    auto *body = new QWidget;
    body->setLayout(column);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new OpsPage(body));
    connect(_controller, &CustomerGroupsListController::changed, this, &CustomerGroupsPage::refresh);
    refresh();
}

void CustomerGroupsPage::showEvent(QShowEvent *)
{
    if (_started)
        return;
    _started = true;
    // The first load runs once the first frame is shown.
    QPointer<CustomerGroupsPage> self(this);
    QTimer::singleShot(0, this, [self] {
        if (self)
            detach(self->_controller->load(), QStringLiteral("customer groups load"));
    });
}

QWidget *CustomerGroupsPage::emptyState()
{
    PvEmptyStateOptions options;
    const QString search = _controller->search();
    if (!search.isEmpty()) {
        options.message = pv::tr("Aucun groupe ne correspond à « {search} ».", {{"search", search}});
        return new PvEmptyState(groupGlyph("user-group"), PV_TR_NOOP(QStringLiteral("Aucun résultat")), options);
    }
    options.message = PV_TR_NOOP(QStringLiteral("Aucun groupe créé. Commencez par en ajouter un !"));
    PvButtonOptions createOptions;
    createOptions.icon = groupGlyph("plus");
    options.action = new PvButton(PV_TR_NOOP(QStringLiteral("Nouveau groupe")),
                                  [this] { opsGo(this, QStringLiteral("/customer-groups/create")); }, createOptions);
    return new PvEmptyState(groupGlyph("user-group"), PV_TR_NOOP(QStringLiteral("Aucun groupe")), options);
}

void CustomerGroupsPage::refresh()
{
    _banner->setVisible(_controller->unavailable());
    QLayoutItem *old = nullptr;
    while ((old = _errorSlot->layout()->takeAt(0))) {
        delete old->widget();
        delete old;
    }
    const bool failed = _controller->error().has_value();
    _errorSlot->setVisible(failed);
    _tableCard->setVisible(!failed);
    if (failed) {
        QPointer<CustomerGroupsPage> self(this);
        _errorSlot->layout()->addWidget(new OpsErrorState(*_controller->error(), [self] {
            if (self)
                detach(self->_controller->load(), QStringLiteral("customer groups load"));
        }));
        return;
    }
    QVariantList rows;
    for (int i = 0; i < _controller->rows().size(); ++i)
        rows.append(i);
    _table->setLoading(_controller->loading() && !_controller->page());
    _table->setRows(rows);
    const auto &page = _controller->page();
    const bool paged = page && page->lastPage >= 2;
    _pagerBox->setVisible(paged);
    if (paged)
        _pager->setState(_controller->pageNumber(), CustomerGroupsListController::kPageSize, int(page->total));
    if (PvBreakpoint::of(this) == PvBreakpoint::mobile)
        _table->setMinimumWidth(560);
}

void CustomerGroupsPage::edit(int row)
{
    const QList<CustomerGroup> rows = _controller->rows();
    if (row < 0 || row >= rows.size())
        return;
    opsGo(this, QStringLiteral("/customer-groups/") + rows[row].token + QStringLiteral("/edit"));
}

} // namespace pv::customer_groups
