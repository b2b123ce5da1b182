#include "features/catalog/categories_page.h"

#include "core/api/api_exception.h"
#include "core/async/detach.h"
#include "core/i18n/pv_i18n.h"
#include "data/models/products/product_kind.h"
#include "data/repositories/products_repository.h"
#include "data/repositories/repositories.h"
#include "features/catalog/catalog_errors.h"
#include "features/catalog/catalog_widgets.h"
#include "features/catalog/category_tree.h"
#include "features/catalog/product_form/product_quick_edit_dialog.h"
#include "features/common/documents/doc_formats.h"
#include "theme/pv_space.h"
#include "theme/pv_text.h"
#include "theme/pv_theme.h"
#include "ui/components/button.h"
#include "ui/components/empty_state.h"
#include "ui/components/icon.h"
#include "ui/components/label.h"
#include "ui/components/modal.h"
#include "ui/components/overlay_host.h"
#include "ui/components/select.h"
#include "ui/components/text_field.h"
#include "ui/components/toast.h"
#include "ui/views/bars/search_bars.h"
#include "ui/views/cards/card.h"
#include "ui/views/page/page_header.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace pv::catalog {

CategoryDot::CategoryDot(const std::optional<QString> &color, int size, QWidget *parent)
    : QWidget(parent), _color(categoryColorOf(color)), _size(size)
{
    setFixedSize(size, size);
}

void CategoryDot::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(_color);
    p.drawEllipse(rect());
}

namespace {

PvButton *smallButton(const char *label, PvIconData icon, std::function<void()> act,
                      PvButtonVariant variant = PvButtonVariant::ghost)
{
    PvButtonOptions o;
    o.variant = variant;
    o.size = PvButtonSize::sm;
    o.icon = icon;
    return new PvButton(QString::fromUtf8(label), std::move(act), o);
}

// The category form: name, description, colour and parent (never the
// category itself nor one of its descendants).
class CategoryForm : public QWidget
{
public:
    CategoryForm(const QList<ProductCategory> &tree, const std::optional<ProductCategory> &category,
                 std::optional<qint64> parentId)
        : _parent(parentId)
    {
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(PvSpace::s3);
        PvTextFieldOptions name;
        name.label = PV_TR_NOOP(QStringLiteral("Nom"));
        name.required = true;
        name.initialValue = category ? category->name : QString();
        _name = new PvTextField(name);
        column->addWidget(_name);
        PvTextFieldOptions description;
        description.label = PV_TR_NOOP(QStringLiteral("Description"));
        description.initialValue = category ? category->description.value_or(QString()) : QString();
        _description = new PvTextField(description);
        column->addWidget(_description);
        PvTextFieldOptions color;
        color.label = PV_TR_NOOP(QStringLiteral("Couleur"));
        color.hint = QStringLiteral("#6366f1");
        color.initialValue = category ? category->color.value_or(QString()) : QString();
        _color = new PvTextField(color);
        column->addWidget(_color);
        std::vector<PvSelectItem> parents;
        for (const ParentOption &o : parentOptions(tree, category ? std::optional(category->id) : std::nullopt))
            parents.push_back(PvSelectItem{o.id, QString(o.depth * 3, QChar(0x00A0)) + o.name});
        PvSelectOptions parent;
        parent.label = PV_TR_NOOP(QStringLiteral("Catégorie parente"));
        parent.placeholder = PV_TR_NOOP(QStringLiteral("Aucune (catégorie principale)"));
        parent.clearable = true;
        column->addWidget(new PvSelect(parents, _parent ? std::optional<QVariant>(*_parent) : std::nullopt,
                                       [this](std::optional<QVariant> v) {
                                           _parent = v ? std::optional(v->toLongLong()) : std::nullopt;
                                       },
                                       parent));
        auto *buttons = new QHBoxLayout;
        buttons->addStretch();
        PvButtonOptions save;
        save.size = PvButtonSize::sm;
        save.icon = CatalogIcons::save;
        buttons->addWidget(new PvButton(PV_TR_NOOP(QStringLiteral("Enregistrer")), [this] {
            if (_name->text().trimmed().isEmpty()) {
                _name->setError(pv::tr(QStringLiteral("Le nom est obligatoire.")));
                return;
            }
            // The modal deletes the form once closed: the body travels as the result.
            PvOverlayEntry::popFrom(this, QVariant(QString::fromStdString(body().dump())));
        }, save));
        column->addLayout(buttons);
    }

    Json body() const
    {
        Json b = Json::object();
        b["name"] = _name->text().trimmed().toStdString();
        const QString description = _description->text().trimmed();
        b["description"] = description.isEmpty() ? Json() : Json(description.toStdString());
        const QString color = _color->text().trimmed();
        b["color"] = color.isEmpty() ? Json() : Json(color.toStdString());
        b["parent_id"] = _parent ? Json(*_parent) : Json();
        return b;
    }

private:
    PvTextField *_name;
    PvTextField *_description;
    PvTextField *_color;
    std::optional<qint64> _parent;
};

} // namespace

CategoriesPage::CategoriesPage(Repositories *repos, CatalogGo go, QWidget *parent)
    : QWidget(parent), _repos(repos), _go(std::move(go))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(PvSpace::s6, PvSpace::s6, PvSpace::s6, PvSpace::s6);
    column->setSpacing(PvSpace::s4);
    PvPageHeaderOptions header;
    header.icon = CatalogIcons::folder;
    header.subtitle = PV_TR_NOOP(QStringLiteral("Organisez votre catalogue en catégories et sous-catégories"));
    header.actions << smallButton(PV_TR_NOOP("Retour aux produits"), CatalogIcons::back,
                                  [this] { if (_go) _go(QStringLiteral("/products")); }, PvButtonVariant::secondary);
    _toggleAll = smallButton(PV_TR_NOOP("Tout replier"), CatalogIcons::expandMore, [this] {
        _collapsed = toggleAllCollapsed(_tree, _collapsed);
        refresh();
    }, PvButtonVariant::secondary);
    header.actions << _toggleAll;
    header.actions << smallButton(PV_TR_NOOP("Nouvelle catégorie"), CatalogIcons::add,
                                  [this] { detach(edit(std::nullopt, std::nullopt), QStringLiteral("category new")); },
                                  PvButtonVariant::primary);
    column->addWidget(new PvPageHeader(PV_TR_NOOP(QStringLiteral("Catégories de produits")), header));
    PvSearchBarOptions search;
    search.hint = PV_TR_NOOP(QStringLiteral("Rechercher une catégorie..."));
    search.onInput = [this](const QString &text) { setQuery(text); };
    column->addWidget(new PvSearchBar(search));
    PvCardOptions card;
    card.padding = QMargins(PvSpace::s2, PvSpace::s2, PvSpace::s2, PvSpace::s2);
    column->addWidget(new PvCard(catalogRowsArea(&_rows, 0), card), 1);
    refresh();
    detach(load(), QStringLiteral("categories load"));
}

void CategoriesPage::setQuery(const QString &query)
{
    _query = query;
    refresh();
}

void CategoriesPage::toggle(qint64 id)
{
    if (_collapsed.contains(id))
        _collapsed.remove(id);
    else
        _collapsed.insert(id);
    refresh();
}

QCoro::Task<void> CategoriesPage::load()
{
    QPointer<CategoriesPage> alive(this);
    const quint64 generation = ++_generation;
    _loading = true;
    std::optional<QString> error;
    QList<ProductCategory> tree;
    try {
        tree = co_await _repos->products->categories();
    } catch (...) {
        error = catalogFailure(std::current_exception()).message;
    }
    // Only the latest load may show its answer.
    if (!alive || generation != _generation)
        co_return;
    _loading = false;
    _error = error;
    if (!error)
        _tree = std::move(tree);
    refresh();
}

void CategoriesPage::refresh()
{
    clearCatalogRows(_rows);
    auto *rows = static_cast<QVBoxLayout *>(_rows->layout());
    _toggleAll->setLabel(_collapsed.isEmpty() ? PV_TR_NOOP(QStringLiteral("Tout replier")) : PV_TR_NOOP(QStringLiteral("Tout déplier")));
    _toggleAll->setVisible(!_tree.isEmpty());
    if (_error) {
        rows->addWidget(new PvEmptyState(CatalogIcons::folder, pv::tr(QStringLiteral("Erreur de chargement")),
                                         PvEmptyStateOptions{*_error}));
        return;
    }
    if (!_loading && _tree.isEmpty()) {
        PvEmptyStateOptions o;
        o.message = PV_TR_NOOP(QStringLiteral("Créez votre première catégorie pour organiser vos produits."));
        rows->addWidget(new PvEmptyState(CatalogIcons::folder, pv::tr(QStringLiteral("Aucune catégorie")), o));
        return;
    }
    auto *head = new QWidget;
    auto *headLine = new QHBoxLayout(head);
    headLine->setContentsMargins(PvSpace::s3, PvSpace::s2, PvSpace::s3, PvSpace::s2);
    headLine->addWidget(PvLabel::translated(QStringLiteral("Catégorie"), [](const PvTheme &t) { return PvText::xs(t.tableHeaderText, 600); }), 1);
    headLine->addWidget(PvLabel::translated(QStringLiteral("Produits"), [](const PvTheme &t) { return PvText::xs(t.tableHeaderText, 600); }));
    headLine->addSpacing(260);
    rows->addWidget(head);
    for (const CategoryRow &row : visibleRows(_tree, _query, _collapsed)) {
        const ProductCategory c = *row.category;
        auto *line = new QWidget;
        line->setMinimumHeight(48);
        auto *h = new QHBoxLayout(line);
        h->setContentsMargins(PvSpace::s3 + row.depth * 24, 0, PvSpace::s3, 0);
        h->setSpacing(PvSpace::s2);
        if (!c.children.isEmpty()) {
            PvIconButtonOptions chevron;
            chevron.size = 24;
            h->addWidget(new PvIconButton(_collapsed.contains(c.id) ? CatalogIcons::chevronRight : CatalogIcons::expandMore,
                                          [this, id = c.id] { toggle(id); }, chevron));
        } else {
            h->addSpacing(24);
        }
        h->addWidget(new CategoryDot(c.color));
        auto *name = new PvLabel(c.name, [](const PvTheme &t) { return PvText::sm(t.text, 600); });
        name->setToolTip(c.description.value_or(QString()));
        h->addWidget(name, 1);
        const CategoryCounts counts = categoryCounts(c);
        h->addWidget(new PvLabel(counts.total == counts.own ? QString::number(counts.own)
                                                            : QStringLiteral("%1 (%2)").arg(counts.own).arg(counts.total),
                                 [](const PvTheme &t) { return PvText::sm(t.textSecondary); }));
        h->addWidget(smallButton(PV_TR_NOOP("Ouvrir"), CatalogIcons::folder,
                                 [this, id = c.id] { if (_go) _go(QStringLiteral("/product_categories/%1").arg(id)); }));
        h->addWidget(smallButton(PV_TR_NOOP("Sous-catégorie"), CatalogIcons::add,
                                 [this, id = c.id] { detach(edit(std::nullopt, id), QStringLiteral("category sub")); }));
        PvIconButtonOptions icon;
        icon.size = 30;
        icon.tooltip = PV_TR_NOOP(QStringLiteral("Modifier"));
        h->addWidget(new PvIconButton(CatalogIcons::edit, [this, c] { detach(edit(c, c.parentId), QStringLiteral("category edit")); }, icon));
        icon.tooltip = PV_TR_NOOP(QStringLiteral("Supprimer"));
        h->addWidget(new PvIconButton(CatalogIcons::remove, [this, c] { detach(remove(c), QStringLiteral("category delete")); }, icon));
        rows->addWidget(line);
    }
    rows->addStretch();
}

QCoro::Task<void> CategoriesPage::edit(std::optional<ProductCategory> category, std::optional<qint64> parentId)
{
    QPointer<CategoriesPage> alive(this);
    PvModalOptions options;
    options.title = category ? PV_TR_NOOP(QStringLiteral("Modifier la catégorie")) : PV_TR_NOOP(QStringLiteral("Nouvelle catégorie"));
    options.icon = CatalogIcons::folder;
    const std::optional<QVariant> result =
        co_await showPvModal(this, new CategoryForm(_tree, category, parentId), options);
    if (!alive || !result)
        co_return;
    const Json body = Json::parse(result->toString().toStdString(), nullptr, false);
    QString failure;
    try {
        if (category)
            co_await _repos->products->updateCategory(QString::number(category->id), body);
        else
            co_await _repos->products->createCategory(body);
    } catch (...) {
        failure = catalogFailure(std::current_exception()).message;
    }
    if (!alive)
        co_return;
    if (!failure.isEmpty()) {
        PvToast::show(this, failure, PvToastOptions{PvToastType::error});
        co_return;
    }
    PvToast::show(this, category ? pv::tr(QStringLiteral("Catégorie mise à jour.")) : pv::tr(QStringLiteral("Catégorie créée.")));
    co_await load();
}

QCoro::Task<void> CategoriesPage::remove(ProductCategory category)
{
    QPointer<CategoriesPage> alive(this);
    PvConfirmOptions confirm;
    confirm.type = PvConfirmType::danger;
    confirm.message = pv::tr(QStringLiteral("Supprimer la catégorie « {name} » ?"), {{QStringLiteral("name"), category.name}});
    confirm.confirmLabel = PV_TR_NOOP(QStringLiteral("Supprimer"));
    const std::optional<bool> ok = co_await showPvConfirm(this, pv::tr(QStringLiteral("Supprimer la catégorie")), confirm);
    if (!alive || ok != true)
        co_return;
    QString failure;
    try {
        co_await _repos->products->deleteCategory(QString::number(category.id));
    } catch (...) {
        // A refusal (success false) carries the server's reason: it is shown, and no success.
        failure = catalogFailure(std::current_exception()).message;
    }
    if (!alive)
        co_return;
    if (!failure.isEmpty()) {
        PvToast::show(this, failure, PvToastOptions{PvToastType::error});
        co_return;
    }
    PvToast::show(this, pv::tr(QStringLiteral("Catégorie supprimée.")));
    co_await load();
}

CategoryDetailPage::CategoryDetailPage(Repositories *repos, qint64 categoryId, CatalogGo go, QWidget *parent)
    : QWidget(parent), _repos(repos), _id(categoryId), _go(std::move(go))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(PvSpace::s6, PvSpace::s6, PvSpace::s6, PvSpace::s6);
    column->setSpacing(PvSpace::s4);
    _header = new QWidget;
    new QVBoxLayout(_header);
    _header->layout()->setContentsMargins(0, 0, 0, 0);
    column->addWidget(_header);
    PvSearchBarOptions search;
    search.hint = PV_TR_NOOP(QStringLiteral("Rechercher un produit..."));
    search.onInput = [this](const QString &text) {
        _query = text;
        refresh();
    };
    column->addWidget(new PvSearchBar(search));
    PvCardOptions card;
    card.padding = QMargins(PvSpace::s2, PvSpace::s2, PvSpace::s2, PvSpace::s2);
    column->addWidget(new PvCard(catalogRowsArea(&_rows, 0), card), 1);
    refresh();
    detach(load(), QStringLiteral("category load"));
}

QCoro::Task<void> CategoryDetailPage::load()
{
    QPointer<CategoryDetailPage> alive(this);
    const quint64 generation = ++_generation;
    _loading = true;
    std::optional<QString> error;
    std::optional<ProductCategory> category;
    QList<Product> products;
    try {
        category = co_await _repos->products->category(QString::number(_id));
        if (!alive)
            co_return;
        products = co_await _repos->products->categoryProducts(QString::number(_id));
    } catch (...) {
        error = catalogFailure(std::current_exception()).message;
    }
    // A late answer of an older load is dropped.
    if (!alive || generation != _generation)
        co_return;
    _loading = false;
    _error = error;
    _category = category;
    _products = products;
    refresh();
}

void CategoryDetailPage::refresh()
{
    clearCatalogRows(_header);
    PvPageHeaderOptions header;
    header.icon = CatalogIcons::folder;
    header.subtitle = _category && _category->description ? *_category->description
                                                          : pv::tr(QStringLiteral("{count} produit(s)"),
                                                                   {{QStringLiteral("count"), int(_products.size())}});
    if (_category)
        header.leading = new CategoryDot(_category->color, 20);
    header.actions << smallButton(PV_TR_NOOP("Catégories"), CatalogIcons::back,
                                  [this] { if (_go) _go(QStringLiteral("/product_categories")); }, PvButtonVariant::secondary);
    header.actions << smallButton(PV_TR_NOOP("Ajouter un produit"), CatalogIcons::add,
                                  [this] { if (_go) _go(QStringLiteral("/products/create")); }, PvButtonVariant::primary);
    _header->layout()->addWidget(new PvPageHeader(_category ? _category->name : pv::tr(QStringLiteral("Catégorie")), header));

    clearCatalogRows(_rows);
    auto *rows = static_cast<QVBoxLayout *>(_rows->layout());
    if (_error) {
        rows->addWidget(new PvEmptyState(CatalogIcons::folder, pv::tr(QStringLiteral("Erreur de chargement")),
                                         PvEmptyStateOptions{*_error}));
        return;
    }
    const QString q = _query.trimmed().toLower();
    int shown = 0;
    for (const Product &p : _products) {
        if (!q.isEmpty() && !p.name.toLower().contains(q) && !p.reference.value_or(QString()).toLower().contains(q))
            continue;
        ++shown;
        auto *line = new QWidget;
        line->setMinimumHeight(56);
        auto *h = new QHBoxLayout(line);
        h->setContentsMargins(PvSpace::s3, PvSpace::s1, PvSpace::s3, PvSpace::s1);
        h->setSpacing(PvSpace::s3);
        h->addWidget(productThumb(productPictureUrl(p), 40));
        auto *texts = new QVBoxLayout;
        texts->setSpacing(0);
        texts->addWidget(new PvLabel(p.name, [](const PvTheme &t) { return PvText::sm(t.text, 600); }));
        texts->addWidget(new PvLabel(productTypeLabel(p.productTypeId()) + (p.reference ? QStringLiteral(" · ") + *p.reference : QString()),
                                     [](const PvTheme &t) { return PvText::xs(t.textMuted); }));
        h->addLayout(texts, 1);
        h->addWidget(new PvLabel(fmtMoney(p.salePrice), [](const PvTheme &t) { return PvText::sm(t.text, 600); }));
        h->addWidget(smallButton(PV_TR_NOOP("Édition rapide"), CatalogIcons::tune, [this, id = p.id] {
            QPointer<CategoryDetailPage> page(this);
            quickEditFromList(this, _repos, id, _go, [page] {
                if (page)
                    detach(page->load(), QStringLiteral("category reload"));
            });
        }));
        h->addWidget(smallButton(PV_TR_NOOP("Modifier"), CatalogIcons::edit,
                                 [this, id = p.id] { if (_go) _go(QStringLiteral("/products/%1/edit").arg(id)); }));
        rows->addWidget(line);
    }
    if (!_loading && shown == 0) {
        PvEmptyStateOptions o;
        o.message = PV_TR_NOOP(QStringLiteral("Aucun produit dans cette catégorie."));
        rows->addWidget(new PvEmptyState(CatalogIcons::box, pv::tr(QStringLiteral("Aucun produit trouvé")), o));
    }
    rows->addStretch();
}

} // namespace pv::catalog
