#include "features/catalog/products_list_page.h"

#include "core/api/api_exception.h"
#include "core/async/detach.h"
#include "core/formats/quantity.h"
#include "core/i18n/pv_i18n.h"
#include "core/session/app_session.h"
#include "data/repositories/products_repository.h"
#include "data/repositories/repositories.h"
#include "features/catalog/catalog_errors.h"
#include "features/catalog/catalog_widgets.h"
#include "features/catalog/product_form/product_quick_edit_dialog.h"
#include "features/common/documents/doc_formats.h"
#include "data/repositories/tags_repository.h"
#include "features/catalog/web_only_notice.h"
#include "features/common/list_columns/list_columns_button.h"
#include "features/common/list_columns/list_presets.h"
#include "features/common/offline/offline_views.h"
#include "features/common/tags/tag_chips.h"
#include "features/common/tags/tag_controls.h"
#include "features/common/tags/tags_aware_state.h"
#include "theme/pv_space.h"
#include "theme/pv_text.h"
#include "theme/pv_theme.h"
#include "ui/components/button.h"
#include "ui/components/empty_state.h"
#include "ui/components/label.h"
#include "ui/components/modal.h"
#include "ui/components/popover.h"
#include "ui/components/tabs.h"
#include "ui/components/toast.h"
#include "ui/files/save_files.h"
#include "ui/views/bars/search_bars.h"
#include "ui/views/page/page_header.h"
#include "ui/views/pagination/pagination.h"
#include "ui/views/table/column_options.h"
#include "ui/views/table/data_table.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace pv::catalog {

namespace {

inline constexpr const char *kProductsListKey = "products";

const Product *rowProduct(const ProductsListModel &model, const QVariant &row)
{
    const int index = row.toInt();
    return index >= 0 && index < model.rows().size() ? &model.rows()[index] : nullptr;
}

QString stockText(const Product &p)
{
    if (!p.isStockable)
        return QStringLiteral("-");
    return fmtQty(p.currentStock ? *p.currentStock : p.stockQuantity.value_or(0.0), p.unit);
}

QString marginText(const Product &p)
{
    if (!p.buyPrice || *p.buyPrice <= 0)
        return QStringLiteral("-");
    const double margin = p.salePrice - *p.buyPrice;
    const double percent = p.salePrice > 0 ? margin / p.salePrice * 100 : 0;
    return fmtMoney(margin) + QStringLiteral(" (") + QString::number(qRound(percent)) + QStringLiteral(" %)");
}

} // namespace

ProductsListPage::ProductsListPage(Repositories *repos, Go go, QWidget *parent)
    : QWidget(parent), _repos(repos), _go(std::move(go))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(PvSpace::s6, PvSpace::s6, PvSpace::s6, PvSpace::s6);
    column->setSpacing(PvSpace::s4);
    column->addWidget(buildHeader());
    _offlineNote = new OfflineDataNote();
    _offlineNote->hide();
    column->addWidget(_offlineNote);
    column->addWidget(buildViews());

    PvSearchBarOptions search;
    search.hint = PV_TR_NOOP(QStringLiteral("Rechercher un produit..."));
    search.onChanged = [this](const QString &text) {
        _search = text;
        _model.setQuery(text);
        detach(reload(), QStringLiteral("products search"));
    };
    column->addWidget(new PvSearchBar(search));

    _selectionBar = new QWidget;
    auto *bar = new QHBoxLayout(_selectionBar);
    bar->setContentsMargins(0, 0, 0, 0);
    bar->setSpacing(PvSpace::s2);
    _selectionCount = new PvLabel(QString(), [](const PvTheme &t) { return PvText::sm(t.textSecondary, 600); });
    bar->addWidget(_selectionCount);
    const auto action = [this](const char *label, BulkAction a, PvButtonVariant variant) {
        PvButtonOptions o;
        o.variant = variant;
        o.size = PvButtonSize::sm;
        return new PvButton(QString::fromUtf8(label), [this, a] { detach(bulk(a), QStringLiteral("products bulk")); }, o);
    };
    bar->addWidget(action(PV_TR_NOOP("Activer"), BulkAction::activate, PvButtonVariant::secondary));
    bar->addWidget(action(PV_TR_NOOP("Désactiver"), BulkAction::deactivate, PvButtonVariant::secondary));
    bar->addWidget(action(PV_TR_NOOP("Dupliquer"), BulkAction::duplicate, PvButtonVariant::secondary));
    bar->addWidget(action(PV_TR_NOOP("Supprimer"), BulkAction::remove, PvButtonVariant::danger));
    PvButtonOptions exportSelection;
    exportSelection.variant = PvButtonVariant::secondary;
    exportSelection.size = PvButtonSize::sm;
    exportSelection.icon = CatalogIcons::download;
    auto *exportButton = new PvButton(PV_TR_NOOP(QStringLiteral("Exporter la sélection")),
                                      [this] { detach(exportCsv(true), QStringLiteral("products export")); }, exportSelection);
    exportButton->setObjectName(QStringLiteral("exportSelection"));
    bar->addWidget(exportButton);
    bar->addStretch();
    _selectionBar->hide();
    column->addWidget(_selectionBar);

    PvDataTableOptions table;
    table.selectable = true;
    table.rowKey = [this](const QVariant &row) -> QVariant {
        const Product *p = rowProduct(_model, row);
        return p ? QVariant(p->id) : QVariant();
    };
    table.onSelectionChanged = [this](const PvKeySet &keys) {
        _model.selection.clear();
        for (const QVariant &key : keys.values())
            _model.selection.insert(key.toLongLong());
        refresh();
    };
    table.onRowTap = [this](const QVariant &row) {
        if (const Product *p = rowProduct(_model, row); p && _go)
            _go(QStringLiteral("/products/%1/edit").arg(p->id));
    };
    table.onSort = [this](const PvSort &sort) { _model.setSort(ProductSortKey{sort.key, sort.ascending}); };
    table.rowMenu = [this](const QVariant &row) {
        const Product *p = rowProduct(_model, row);
        return p ? rowMenu(*p) : PvMenuEntries();
    };
    table.rowColor = [this](const QVariant &row, int) -> std::optional<QColor> {
        const Product *p = rowProduct(_model, row);
        if (!p || p->isActive)
            return std::nullopt;
        QColor c = PvTheme::of(this).surfaceAlt;
        c.setAlphaF(0.5);
        return c;
    };
    table.emptyTitle = PV_TR_NOOP(QStringLiteral("Aucun produit trouvé"));
    table.tableKey = QStringLiteral("products");

    QList<PvColumn> columns;
    PvColumn name;
    name.label = PV_TR_NOOP(QStringLiteral("Produit"));
    name.flex = 4;
    name.minWidth = 240;
    name.sortable = true;
    name.sortKey = QStringLiteral("name");
    name.hideable = false;
    name.id = QStringLiteral("name");
    name.text = [this](const QVariant &row) {
        const Product *p = rowProduct(_model, row);
        return p ? p->name : QString();
    };
    name.widget = [this](const QVariant &row) -> QWidget * {
        const Product *p = rowProduct(_model, row);
        if (!p)
            return nullptr;
        auto *cell = new QWidget;
        auto *line = new QHBoxLayout(cell);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(PvSpace::s3);
        line->addWidget(productThumb(productPictureUrl(*p), 36));
        auto *texts = new QVBoxLayout;
        texts->setSpacing(0);
        auto *title = new QHBoxLayout;
        title->setSpacing(0);
        title->addWidget(new PvLabel(p->name, [](const PvTheme &t) { return PvText::s13(t.text, 600); }), 1);
        title->addWidget(new OfflineRowBadges(p->isProvisional(), p->hasPendingOfflineChange()));
        texts->addLayout(title);
        if (p->reference && !p->reference->isEmpty())
            texts->addWidget(new PvLabel(*p->reference, [](const PvTheme &t) { return PvText::xs11(t.textMuted); }));
        line->addLayout(texts, 1);
        return cell;
    };
    columns << name;
    PvColumn tagsColumn;
    tagsColumn.label = PV_TR_NOOP(QStringLiteral("Tags"));
    tagsColumn.id = QStringLiteral("tags");
    tagsColumn.width = 150;
    tagsColumn.widget = [this](const QVariant &row) -> QWidget * {
        const Product *p = rowProduct(_model, row);
        TagsRepository *repo = _tags ? _tags->tagsRepo() : nullptr;
        if (!p || !repo || !repo->apiAvailable())
            return nullptr;
        const QList<Tag> list = repo->tagsOf(TaggableType::product, p->id, p->raw.get());
        return list.isEmpty() ? nullptr : new tags::TagChips(list, 2, true);
    };
    columns << tagsColumn;
    const auto textColumn = [this](const char *label, qreal width, const QString &key, bool numeric,
                                   std::function<QString(const Product &)> text, bool shown = true) {
        PvColumn c;
        c.label = QString::fromUtf8(label);
        c.width = width;
        c.numeric = numeric;
        c.id = key;
        c.sortKey = key;
        c.sortable = key == QLatin1String("product_code") || key == QLatin1String("category")
                     || key == QLatin1String("sale_price") || key == QLatin1String("stock");
        c.visibleByDefault = shown;
        if (numeric)
            c.alignment = Qt::AlignRight | Qt::AlignVCenter;
        c.text = [this, text](const QVariant &row) {
            const Product *p = rowProduct(_model, row);
            return p ? text(*p) : QString();
        };
        return c;
    };
    columns << textColumn(PV_TR_NOOP("Code"), 120, QStringLiteral("product_code"), false,
                          [](const Product &p) { return p.productCode.value_or(QStringLiteral("-")); });
    columns << textColumn(PV_TR_NOOP("Catégorie"), 150, QStringLiteral("category"), false,
                          [](const Product &p) { return p.categoryName.value_or(QStringLiteral("-")); });
    columns << textColumn(PV_TR_NOOP("Prix HT"), 120, QStringLiteral("sale_price"), true,
                          [](const Product &p) { return fmtMoney(p.salePrice); });
    columns << textColumn(PV_TR_NOOP("TVA"), 80, QStringLiteral("tax"), false,
                          [](const Product &p) { return p.tax ? p.tax->name : QStringLiteral("-"); });
    columns << textColumn(PV_TR_NOOP("Prix TTC"), 110, QStringLiteral("sale_price_ttc"), true,
                          [](const Product &p) { return fmtMoney(p.salePriceTtc()); });
    columns << textColumn(PV_TR_NOOP("Stock"), 90, QStringLiteral("stock"), true, stockText);
    columns << textColumn(PV_TR_NOOP("Statut"), 110, QStringLiteral("status"), false, [](const Product &p) {
        return p.isActive ? pv::tr(QStringLiteral("Actif")) : pv::tr(QStringLiteral("Inactif"));
    });
    columns << textColumn(PV_TR_NOOP("Type"), 110, QStringLiteral("kind"), false,
                          [](const Product &p) { return productTypeLabel(p.productTypeId()); }, false);
    columns << textColumn(PV_TR_NOOP("Marge HT"), 140, QStringLiteral("margin"), true, marginText, false);
    table.columns = columns;
    // The user's column preset of this list (kept per user, shared with the server).
    table.preset = ListPresets::instance().of(QString::fromLatin1(kProductsListKey));
    _table = new PvDataTable(table);
    connect(&ListPresets::instance(), &ListPresets::changed, this, [this] {
        _table->setPreset(ListPresets::instance().of(QString::fromLatin1(kProductsListKey)));
    });
    detach(ListPresets::instance().open(this, QString::fromLatin1(kProductsListKey)), QStringLiteral("products columns"));
    if (auto *holder = findChild<QWidget *>(QStringLiteral("tagFilterHolder"))) {
        auto *chooser = new ListColumnsButton(QString::fromLatin1(kProductsListKey), [columns] { return pvColumnOptions(columns); });
        chooser->setObjectName(QStringLiteral("productsColumns"));
        holder->layout()->addWidget(chooser);
    }
    column->addWidget(_table, 1);

    PvPaginationOptions pager;
    pager.pageSizes = {10, 25, 50, 100};
    pager.onPage = [this](int page) { _model.setPage(page); };
    pager.onPageSize = [this](int size) { _model.setPerPage(size); };
    _pager = new PvPagination(1, _model.perPage(), 0, pager);
    column->addWidget(_pager);

    connect(&_model, &ProductsListModel::changed, this, &ProductsListPage::refresh);
    _tags = new tags::TagsAwareState(TaggableType::product, this);
    // Tags of the rows, their availability or a filter's answer arrived: match and draw again.
    connect(_tags, &tags::TagsAwareState::tagsChanged, this, [this] { _model.invalidate(); });
    if (TagsRepository *repo = _tags->tagsRepo()) {
        connect(repo, &TagsRepository::revisionChanged, this, [this] {
            if (_tagFilter && !_tagFilter->selected().isEmpty())
                _model.invalidate();
        });
        _tagFilter = new tags::TagFilterButton(*repo, {}, [this](QSet<qint64> ids) { setTagFilter(std::move(ids)); });
        if (auto *holder = findChild<QWidget *>(QStringLiteral("tagFilterHolder")))
            holder->layout()->addWidget(_tagFilter);
    }
    _tags->initState();
    refresh();
    detach(reload(), QStringLiteral("products load"));
}

QWidget *ProductsListPage::buildHeader()
{
    PvPageHeaderOptions o;
    o.subtitle = PV_TR_NOOP(QStringLiteral("Table des produits"));
    o.icon = CatalogIcons::box;
    PvButtonOptions secondary;
    secondary.variant = PvButtonVariant::secondary;
    secondary.size = PvButtonSize::sm;
    PvButtonOptions importOptions = secondary;
    importOptions.icon = PvIconData{0xE2C6}; // upload
    o.actions << new PvButton(PV_TR_NOOP(QStringLiteral("Importer")), [this] {
        QPointer<ProductsListPage> page(this);
        detach(showProductImportNotice(this, [page] {
            if (page)
                detach(page->exportTemplate(), QStringLiteral("products template"));
        }), QStringLiteral("products import notice"));
    }, importOptions);
    PvButtonOptions exportOptions = secondary;
    exportOptions.icon = CatalogIcons::download;
    exportOptions.trailingIcon = CatalogIcons::expandMore;
    auto *exportButton = new PvButton(PV_TR_NOOP(QStringLiteral("Exporter")), {}, exportOptions);
    exportButton->setObjectName(QStringLiteral("productsExport"));
    QPointer<PvButton> exportGuard(exportButton);
    exportButton->setOnPressed([this, exportGuard] {
        if (exportGuard)
            detach(showPvContextMenu(this, exportGuard->mapToGlobal(QPoint(0, exportGuard->rect().height() + 4)), exportMenu()),
                   QStringLiteral("products export menu"));
    });
    o.actions << exportButton;
    PvButtonOptions categories = secondary;
    categories.icon = CatalogIcons::folder;
    o.actions << new PvButton(PV_TR_NOOP(QStringLiteral("Catégories")),
                              [this] { if (_go) _go(QStringLiteral("/product_categories")); }, categories);
    PvButtonOptions add;
    add.size = PvButtonSize::sm;
    add.icon = CatalogIcons::add;
    o.actions << new PvButton(PV_TR_NOOP(QStringLiteral("Ajouter un produit")),
                              [this] { if (_go) _go(QStringLiteral("/products/create")); }, add);
    return new PvPageHeader(PV_TR_NOOP(QStringLiteral("Produits")), o);
}

QWidget *ProductsListPage::buildViews()
{
    auto *row = new QWidget;
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(PvSpace::s4);
    _views = new PvChipGroup({PvChipOption{QStringLiteral("catalogue"), PV_TR_NOOP(QStringLiteral("Catalogue")), CatalogIcons::box},
                              PvChipOption{QStringLiteral("importes"), PV_TR_NOOP(QStringLiteral("Produits importés")),
                                           CatalogIcons::download},
                              PvChipOption{QStringLiteral("tous"), PV_TR_NOOP(QStringLiteral("Tous")), CatalogIcons::layers}},
                             QVariant(QStringLiteral("catalogue")),
                             [this](QVariant value) { _model.setViewKey(value.toString()); });
    line->addWidget(_views);
    auto *tagHolder = new QWidget;
    tagHolder->setObjectName(QStringLiteral("tagFilterHolder"));
    auto *tagLine = new QHBoxLayout(tagHolder);
    tagLine->setContentsMargins(0, 0, 0, 0);
    line->addWidget(tagHolder);
    line->addStretch();
    _status = new PvLabel(QString(), [](const PvTheme &t) { return PvText::sm(t.textSecondary); });
    line->addWidget(_status);
    auto *tabsHolder = new QWidget;
    tabsHolder->setObjectName(QStringLiteral("tabsHolder"));
    auto *tabsLine = new QHBoxLayout(tabsHolder);
    tabsLine->setContentsMargins(0, 0, 0, 0);
    line->addWidget(tabsHolder);
    return row;
}

void ProductsListPage::refresh()
{
    const ProductsCounts &counts = _model.counts();
    const QStringList kinds{QStringLiteral("all"), QStringLiteral("product"), QStringLiteral("service")};
    if (auto *holder = findChild<QWidget *>(QStringLiteral("tabsHolder"))) {
        delete _tabs;
        PvTabsOptions o;
        o.size = PvTabsSize::sm;
        _tabs = new PvTabs({PvTab{PV_TR_NOOP(QStringLiteral("Catalogue")), std::nullopt, counts.tabAll},
                            PvTab{PV_TR_NOOP(QStringLiteral("Produits")), std::nullopt, counts.tabProducts},
                            PvTab{PV_TR_NOOP(QStringLiteral("Services")), std::nullopt, counts.tabServices}},
                           int(kinds.indexOf(_model.kindKey())),
                           [this, kinds](int index) { _model.setKindKey(kinds.value(index)); }, o);
        holder->layout()->addWidget(_tabs);
    }
    _status->setText(pv::tr(QStringLiteral("{catalogue} au catalogue · {imported} importés · {all} en tout"),
                            {{QStringLiteral("catalogue"), counts.catalogue},
                             {QStringLiteral("imported"), counts.imported},
                             {QStringLiteral("all"), counts.all}}));
    _offlineNote->setVisible(_local);
    QVariantList rows;
    const int start = (_model.page() - 1) * _model.perPage();
    const QList<int> &filtered = _model.filtered();
    for (int i = start; i < std::min<int>(filtered.size(), start + _model.perPage()); ++i)
        rows << filtered[i];
    _table->setLoading(_loading && _model.rows().isEmpty());
    _table->setRows(rows);
    if (_tags) {
        QList<qint64> ids;
        for (const QVariant &row : rows)
            if (const Product *p = rowProduct(_model, row))
                ids << p->id;
        _tags->ensureTags(ids);
    }
    PvKeySet selected;
    for (qint64 id : _model.selection)
        selected.insert(QVariant(id));
    _table->setSelected(selected);
    const ProductSortKey sort = _model.sortInForce();
    _table->setSort(PvSort{sort.key, sort.ascending});
    _pager->setState(_model.page(), _model.perPage(), int(filtered.size()));
    _pager->setVisible(!filtered.isEmpty());
    _selectionBar->setVisible(!_model.selection.isEmpty());
    _selectionCount->setText(pv::tr(QStringLiteral("{count} sélectionné(s)"),
                                    {{QStringLiteral("count"), int(_model.selection.size())}}));
}

void ProductsListPage::setTagFilter(QSet<qint64> tagIds)
{
    if (_tagFilter && _tagFilter->selected() != tagIds)
        _tagFilter->setSelected(tagIds);
    TagsRepository *repo = _tags ? _tags->tagsRepo() : nullptr;
    if (tagIds.isEmpty() || !repo) {
        _model.setRowMatcher(nullptr);
        return;
    }
    QPointer<TagsRepository> guard(repo);
    _model.setRowMatcher([guard, tagIds](const Product &p) {
        return !guard || guard->matchesFilter(TaggableType::product, p.id, tagIds, p.raw.get());
    });
}

QCoro::Task<void> ProductsListPage::reload()
{
    QPointer<ProductsListPage> alive(this);
    const quint64 generation = ++_generation;
    _loading = true;
    refresh();
    // The tree feeds the category options and the fallback; its failure is ignored.
    try {
        QList<ProductCategory> tree = co_await _repos->products->categories();
        if (!alive || generation != _generation)
            co_return;
        _categories = std::move(tree);
    } catch (...) {
    }
    std::optional<QString> error;
    bool expired = false;
    try {
        ProductsFetch fetched = co_await fetchAllProducts(_repos->products.get(), _search, _categories);
        if (!alive || generation != _generation)
            co_return;
        if (!fetched.fallback)
            _local = fetched.local;
        _model.setRows(std::move(fetched.rows));
    } catch (...) {
        const CatalogFailure failure = catalogFailure(std::current_exception());
        expired = failure.sessionExpired;
        error = failure.message;
    }
    if (!alive || generation != _generation)
        co_return;
    if (expired) {
        if (AppSession *session = AppSession::of(this))
            detach(session->expire(), QStringLiteral("AppSession::expire"));
        co_return;
    }
    _loading = false;
    _error = error;
    if (error)
        PvToast::show(this, pv::tr(QStringLiteral("Erreur lors du chargement des produits")) + QStringLiteral(" : ") + *error,
                      PvToastOptions{PvToastType::error});
    refresh();
}

PvMenuEntries ProductsListPage::exportMenu()
{
    PvMenuEntries entries;
    entries.push_back(PvMenuItem{PV_TR_NOOP(QStringLiteral("Exporter en CSV")), CatalogIcons::download,
                                 [this] { detach(exportCsv(false), QStringLiteral("products export")); }});
    PvMenuItem selection{pv::tr(QStringLiteral("Exporter la sélection{selected}"),
                                {{QStringLiteral("selected"), _model.selection.isEmpty()
                                                                  ? QString()
                                                                  : QStringLiteral(" (%1)").arg(_model.selection.size())}}),
                         CatalogIcons::download, {}};
    if (!_model.selection.isEmpty())
        selection.onTap = [this] { detach(exportCsv(true), QStringLiteral("products export")); };
    entries.push_back(selection);
    entries.push_back(PvMenuItem{PV_TR_NOOP(QStringLiteral("Exporter en Excel")), CatalogIcons::download, [this] {
        detach(showWebOnlyModal(this, pv::tr(QStringLiteral("L'export Excel est disponible sur la version web ; l'export CSV est disponible ici.")),
                                PV_TR_NOOP(QStringLiteral("Exporter en Excel")), QStringLiteral("/products")),
               QStringLiteral("excel export notice"));
    }});
    entries.push_back(PvMenuDivider{});
    entries.push_back(PvMenuItem{PV_TR_NOOP(QStringLiteral("Télécharger le modèle CSV")), CatalogIcons::download,
                                 [this] { detach(exportTemplate(), QStringLiteral("products template")); }});
    entries.push_back(PvMenuItem{PV_TR_NOOP(QStringLiteral("Télécharger le modèle Excel")), CatalogIcons::download, [this] {
        detach(showWebOnlyModal(this, pv::tr(QStringLiteral("Le modèle Excel se télécharge depuis la version web.")),
                                PV_TR_NOOP(QStringLiteral("Modèle Excel")), QStringLiteral("/products")),
               QStringLiteral("excel template notice"));
    }});
    return entries;
}

QCoro::Task<void> ProductsListPage::exportCsv(bool selectionOnly)
{
    QPointer<ProductsListPage> alive(this);
    const QString text = csv(selectionOnly);
    if (text.isEmpty()) {
        PvToast::show(this, pv::tr(QStringLiteral("Aucune ligne à exporter.")), PvToastOptions{PvToastType::warning});
        co_return;
    }
    const int count = selectionOnly ? int(_model.selection.size()) : int(_model.filtered().size());
    co_await saveCsv(text, selectionOnly ? QStringLiteral("produits_selection.csv") : QStringLiteral("produits.csv"), count);
}

QCoro::Task<void> ProductsListPage::exportTemplate()
{
    co_await saveCsv(productsTemplateCsv(), QStringLiteral("modele_produits.csv"), 1);
}

QCoro::Task<void> ProductsListPage::saveCsv(QString text, QString fileName, int count)
{
    QPointer<ProductsListPage> alive(this);
    QString path;
    bool failed = false;
    try {
        auto saving = saveTextFile(text, fileName);
        path = co_await std::move(saving);
    } catch (...) {
        failed = true;
    }
    if (!alive)
        co_return;
    if (failed)
        PvToast::show(this, pv::tr(QStringLiteral("Export impossible.")), PvToastOptions{PvToastType::error});
    else if (!path.isEmpty())
        PvToast::show(this, pv::tr(QStringLiteral("{dataCount} ligne(s) exportée(s)."), {{QStringLiteral("dataCount"), count}}));
}

QString ProductsListPage::csv(bool selectionOnly) const
{
    QList<const Product *> rows;
    if (selectionOnly) {
        for (const Product &p : _model.rows())
            if (_model.selection.contains(p.id))
                rows << &p;
    } else {
        for (int i : _model.filtered())
            rows << &_model.rows()[i];
    }
    return rows.isEmpty() ? QString() : productsCsv(rows);
}

QCoro::Task<void> ProductsListPage::bulk(BulkAction action)
{
    QPointer<ProductsListPage> alive(this);
    QList<Product> rows;
    for (const Product &p : _model.rows())
        if (_model.selection.contains(p.id))
            rows << p;
    if (rows.isEmpty())
        co_return;
    if (action == BulkAction::remove) {
        PvConfirmOptions confirm;
        confirm.type = PvConfirmType::danger;
        confirm.message = pv::tr(QStringLiteral("Voulez-vous vraiment supprimer les produits sélectionnés ? ({rowsCount})"),
                                 {{QStringLiteral("rowsCount"), int(rows.size())}});
        confirm.confirmLabel = PV_TR_NOOP(QStringLiteral("Supprimer"));
        const std::optional<bool> ok =
            co_await showPvConfirm(this, pv::tr(QStringLiteral("Confirmer la suppression multiple")), confirm);
        if (!alive || ok != true)
            co_return;
    }
    const BulkResult result = co_await runBulk(_repos->products.get(), action, rows, alive.data());
    if (!alive)
        co_return;
    PvToast::show(this, result.summary(), PvToastOptions{result.allOk() ? PvToastType::success : PvToastType::warning});
    _model.selection.clear();
    co_await reload();
}

void ProductsListPage::openQuickEdit(qint64 id)
{
    QPointer<ProductsListPage> page(this);
    quickEditFromList(this, _repos, id, _go, [page] {
        if (page)
            detach(page->reload(), QStringLiteral("products reload"));
    });
}

} // namespace pv::catalog
