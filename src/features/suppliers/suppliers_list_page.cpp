#include "features/suppliers/suppliers_list_page.h"

#include "core/async/detach.h"
#include "core/i18n/pv_i18n.h"
#include "features/suppliers/suppliers_list_controller.h"
#include "theme/pv_breakpoint.h"
#include "theme/pv_text.h"
#include "theme/pv_theme.h"
#include "ui/components/badge.h"
#include "ui/components/button.h"
#include "ui/components/empty_state.h"
#include "ui/components/fa_icons.h"
#include "ui/components/label.h"
#include "ui/navigation/tour_targets.h"
#include "ui/views/bars/search_bars.h"
#include "ui/views/cards/card.h"
#include "ui/views/layout/hairline.h"
#include "ui/views/ops/ops_shared.h"
#include "ui/views/page/page_header.h"
#include "ui/views/pagination/pagination.h"
#include "ui/views/phone/mobile_controls.h"
#include "ui/views/table/data_table.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace pv::suppliers {

namespace {

PvIconData supplierGlyph(const char *name)
{
    return FaIcons::byName(QString::fromLatin1(name)).value_or(FaIcons::kDefault);
}

QString textOr(const std::optional<QString> &value)
{
    return value.value_or(QString());
}

} // namespace

SuppliersListPage::SuppliersListPage(SuppliersRepository &repo, QWidget *parent)
    : QWidget(parent)
    , _controller(new SuppliersListController(repo, this))
{
    auto *column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);

    auto *headBody = new QWidget;
    auto *head = new QVBoxLayout(headBody);
    head->setContentsMargins(0, 0, 0, 0);
    head->setSpacing(0);
    PvButtonOptions addOptions;
    addOptions.icon = supplierGlyph("plus");
    auto *add = new PvButton(PV_TR_NOOP(QStringLiteral("Ajouter un fournisseur")),
                             [this] { opsGo(this, QStringLiteral("/suppliers/create")); }, addOptions);
    pvMarkTourTarget(add, QStringLiteral("suppliers.create"));
    PvPageHeaderOptions header;
    header.subtitle = PV_TR_NOOP(QStringLiteral("Gérez votre base de fournisseurs"));
    header.icon = supplierGlyph("truck");
    header.actions = {add};
    header.embedded = true;
    head->addWidget(new PvPageHeader(PV_TR_NOOP(QStringLiteral("Fournisseurs")), header));
    head->addWidget(new PvHairline);
    // One row on wide windows; the search goes under the links on phones.
    auto *tools = new QBoxLayout(QBoxLayout::LeftToRight);
    tools->setContentsMargins(16, 12, 16, 12);
    tools->setSpacing(8);
    _tools = tools;
    // The status links: every supplier, the active ones, the archived ones.
    QPointer<SuppliersListController> controller(_controller);
    auto *links = new PvMobileSegmented(
        {PvMobileChip{QStringLiteral("all"), pv::tr("Tous"), {}, {}, {}, {}},
         PvMobileChip{QStringLiteral("active"), pv::tr("Actifs"), {}, {}, {}, {}},
         PvMobileChip{QStringLiteral("archived"), pv::tr("Archivés"), {}, {}, {}, {}}},
        QStringLiteral("all"), [controller](const QVariant &value) {
            if (controller)
                QTimer::singleShot(0, controller, [controller, value] {
                    if (controller)
                        controller->setView(value.toString());
                });
        });
    links->setFixedWidth(300);
    tools->addWidget(links, 0, Qt::AlignLeft);
    tools->addSpacing(8);
    PvSearchBarOptions search;
    search.hint = PV_TR_NOOP(QStringLiteral("Rechercher..."));
    search.onChanged = [this](const QString &text) {
        _controller->setSearch(text.trimmed());
        detach(_controller->load(), QStringLiteral("suppliers load"));
    };
    auto *bar = new PvSearchBar(search);
    bar->setMaximumWidth(384);
    pvMarkTourTarget(bar, QStringLiteral("suppliers.search"));
    bar->setMinimumWidth(240);
    tools->addWidget(bar, 1);
    _localNote = PvLabel::translated(PV_TR_NOOP(QStringLiteral("Données de l'appareil")),
                                     [](const PvTheme &t) { return PvText::xs(t.textMuted); });
    tools->addWidget(_localNote);
    tools->addStretch(1);
    head->addLayout(tools);
    PvCardOptions headCard;
    headCard.padding = QMargins();
    column->addWidget(new PvCard(headBody, headCard));

    _errorSlot = new QWidget;
    auto *errorLayout = new QVBoxLayout(_errorSlot);
    errorLayout->setContentsMargins(0, 0, 0, 0);
    column->addWidget(_errorSlot);

    QList<PvColumn> columns;
    PvColumn code;
    code.id = QStringLiteral("code");
    code.label = PV_TR_NOOP(QStringLiteral("Code"));
    code.width = 150;
    code.text = [this](const QVariant &row) { return textOr(_controller->pageRows().value(row.toInt()).supplierCode); };
    columns.append(code);
    PvColumn company;
    company.id = QStringLiteral("company");
    company.label = PV_TR_NOOP(QStringLiteral("Entreprise"));
    company.flex = 4;
    company.minWidth = 260;
    company.hideable = false;
    company.text = [this](const QVariant &row) { return _controller->pageRows().value(row.toInt()).displayName; };
    columns.append(company);
    PvColumn email;
    email.id = QStringLiteral("email");
    email.label = PV_TR_NOOP(QStringLiteral("Email"));
    email.flex = 2;
    email.minWidth = 180;
    email.text = [this](const QVariant &row) { return textOr(_controller->pageRows().value(row.toInt()).email); };
    columns.append(email);
    PvColumn phone;
    phone.id = QStringLiteral("phone");
    phone.label = PV_TR_NOOP(QStringLiteral("Téléphone"));
    phone.flex = 2;
    phone.minWidth = 150;
    phone.text = [this](const QVariant &row) { return textOr(_controller->pageRows().value(row.toInt()).phone); };
    columns.append(phone);
    PvColumn city;
    city.id = QStringLiteral("city");
    city.label = PV_TR_NOOP(QStringLiteral("Ville"));
    city.flex = 2;
    city.minWidth = 130;
    city.text = [this](const QVariant &row) { return textOr(_controller->pageRows().value(row.toInt()).city); };
    columns.append(city);

    PvDataTableOptions table;
    table.columns = columns;
    table.rowKey = [this](const QVariant &row) { return QVariant(_controller->pageRows().value(row.toInt()).id); };
    table.onRowTap = [this](const QVariant &row) {
        opsGo(this, QStringLiteral("/suppliers/%1").arg(_controller->pageRows().value(row.toInt()).id));
    };
    // An archived supplier's row is tinted.
    table.rowColor = [this](const QVariant &row, int) -> std::optional<QColor> {
        if (!_controller->pageRows().value(row.toInt()).isArchived)
            return std::nullopt;
        QColor tint = PvTheme::of(this).surfaceAlt;
        tint.setAlphaF(0.5);
        return tint;
    };
    table.loading = true;
    table.skeletonRows = 6;
    table.empty = [this] { return emptyState(); };
    table.framed = false;
    table.tableKey = QStringLiteral("suppliers");
    _pagerBox = new QWidget;
    auto *pagerLayout = new QVBoxLayout(_pagerBox);
    pagerLayout->setContentsMargins(0, 0, 0, 0);
    PvPaginationOptions pager;
    pager.pageSizes = {SuppliersListController::kPageSize};
    pager.onPage = [this](int page) { _controller->setPage(page); };
    _pager = new PvPagination(1, SuppliersListController::kPageSize, 0, pager);
    pagerLayout->addWidget(_pager);
    table.footer = _pagerBox;
    _table = new PvDataTable(table);
    _table->setMinimumHeight(420);
    PvCardOptions tableCard;
    tableCard.padding = QMargins();
    tableCard.clipContent = true;
    _tableCard = new PvCard(_table, tableCard);
    pvMarkTourTarget(_tableCard, QStringLiteral("suppliers.table"));
    column->addWidget(_tableCard, 1);

    auto *body = new QWidget;
    body->setLayout(column);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new OpsPage(body));
    connect(_controller, &SuppliersListController::changed, this, &SuppliersListPage::refresh);
    refresh();
}

void SuppliersListPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    _tools->setDirection(width() < int(PvBreakpoint::tabletMin) ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
}

void SuppliersListPage::showEvent(QShowEvent *)
{
    if (_started)
        return;
    _started = true;
    QPointer<SuppliersListPage> self(this);
    QTimer::singleShot(0, this, [self] {
        if (self)
            detach(self->_controller->load(), QStringLiteral("suppliers load"));
    });
}

QWidget *SuppliersListPage::emptyState()
{
    PvEmptyStateOptions options;
    const bool filtered = !_controller->search().isEmpty() || _controller->view() != QLatin1String("all");
    options.message = filtered ? PV_TR_NOOP(QStringLiteral("Aucun fournisseur ne correspond à votre recherche."))
                               : PV_TR_NOOP(QStringLiteral("Ajoutez votre premier fournisseur pour suivre vos achats."));
    PvButtonOptions add;
    add.icon = supplierGlyph("plus");
    options.action = new PvButton(PV_TR_NOOP(QStringLiteral("Ajouter un fournisseur")),
                                  [this] { opsGo(this, QStringLiteral("/suppliers/create")); }, add);
    return new PvEmptyState(supplierGlyph("truck"), PV_TR_NOOP(QStringLiteral("Aucun fournisseur trouvé")), options);
}

void SuppliersListPage::refresh()
{
    _localNote->setVisible(_controller->localAnswer());
    QLayoutItem *old = nullptr;
    while ((old = _errorSlot->layout()->takeAt(0))) {
        if (old->widget())
            old->widget()->deleteLater();
        delete old;
    }
    const bool failed = _controller->error().has_value();
    _errorSlot->setVisible(failed);
    _tableCard->setVisible(!failed);
    if (failed) {
        QPointer<SuppliersListPage> self(this);
        _errorSlot->layout()->addWidget(new OpsErrorState(*_controller->error(), [self] {
            if (self)
                detach(self->_controller->load(), QStringLiteral("suppliers load"));
        }));
        return;
    }
    const QList<Supplier> page = _controller->pageRows();
    QVariantList rows;
    for (int i = 0; i < page.size(); ++i)
        rows.append(i);
    _table->setLoading(_controller->loading() && _controller->rows().isEmpty());
    _table->setRows(rows);
    const int total = int(_controller->visible().size());
    _pagerBox->setVisible(total > SuppliersListController::kPageSize);
    _pager->setState(_controller->page(), SuppliersListController::kPageSize, total);
}

} // namespace pv::suppliers
