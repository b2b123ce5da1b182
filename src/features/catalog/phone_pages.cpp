#include "features/catalog/phone_pages.h"

#include "core/api/api_exception.h"
#include "core/async/detach.h"
#include "core/i18n/pv_i18n.h"
#include "data/repositories/products_repository.h"
#include "data/repositories/repositories.h"
#include "features/catalog/catalog_errors.h"
#include "features/catalog/catalog_widgets.h"
#include "features/catalog/categories_page.h"
#include "features/catalog/category_tree.h"
#include "features/common/documents/doc_formats.h"
#include "theme/pv_space.h"
#include "theme/pv_text.h"
#include "theme/pv_theme.h"
#include "ui/components/button.h"
#include "ui/components/empty_state.h"
#include "ui/components/label.h"
#include "ui/views/bars/search_bars.h"
#include "ui/views/cards/card.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace pv::catalog {

namespace {

QWidget *phoneRow(QWidget *leading, const QString &title, const QString &subtitle, const QString &trailing,
                  std::function<void()> onTap)
{
    auto *inner = new QWidget;
    auto *h = new QHBoxLayout(inner);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(PvSpace::s3);
    if (leading)
        h->addWidget(leading);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(0);
    texts->addWidget(new PvLabel(title, [](const PvTheme &t) { return PvText::sm(t.text, 600); }));
    if (!subtitle.isEmpty())
        texts->addWidget(new PvLabel(subtitle, [](const PvTheme &t) { return PvText::xs(t.textMuted); }));
    h->addLayout(texts, 1);
    if (!trailing.isEmpty())
        h->addWidget(new PvLabel(trailing, [](const PvTheme &t) { return PvText::sm(t.text, 600); }));
    PvCardOptions card;
    card.padding = QMargins(PvSpace::s3, PvSpace::s2, PvSpace::s3, PvSpace::s2);
    card.radius = 14;
    card.shadow = false;
    card.onTap = std::move(onTap);
    return new PvCard(inner, card);
}

} // namespace

PhoneProductsPage::PhoneProductsPage(Repositories *repos, std::function<void(const QString &)> go,
                                     std::optional<qint64> categoryId, QWidget *parent)
    : QWidget(parent), _repos(repos), _go(std::move(go)), _state(categoryId)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(PvSpace::s4, PvSpace::s3, PvSpace::s4, PvSpace::s3);
    column->setSpacing(PvSpace::s3);
    auto *tiles = new QHBoxLayout;
    PvButtonOptions tile;
    tile.variant = PvButtonVariant::secondary;
    tile.size = PvButtonSize::sm;
    tile.icon = CatalogIcons::folder;
    tiles->addWidget(new PvButton(PV_TR_NOOP(QStringLiteral("Catégories")), [this] { if (_go) _go(QStringLiteral("/product_categories")); }, tile));
    tile.icon = CatalogIcons::add;
    tile.variant = PvButtonVariant::primary;
    tiles->addWidget(new PvButton(PV_TR_NOOP(QStringLiteral("Ajouter")), [this] { if (_go) _go(QStringLiteral("/products/create")); }, tile));
    column->addLayout(tiles);
    PvSearchBarOptions search;
    search.hint = PV_TR_NOOP(QStringLiteral("Rechercher un produit..."));
    search.debounce = std::chrono::milliseconds(400);
    search.onInput = [this](const QString &text) {
        _state.setQuery(text);
        refresh();
    };
    search.onChanged = [this](const QString &) {
        // The whole catalogue already on the device: the search stays local.
        if (_state.hasMore() || _state.products().size() < _state.total())
            detach(_state.load(_repos->products.get()), QStringLiteral("phone products search"));
    };
    column->addWidget(new PvSearchBar(search));
    column->addWidget(catalogRowsArea(&_rows, PvSpace::s2), 1);
    PvButtonOptions more;
    more.variant = PvButtonVariant::outline;
    more.fullWidth = true;
    _more = new PvButton(PV_TR_NOOP(QStringLiteral("Charger plus")),
                         [this] { detach(_state.loadMore(_repos->products.get()), QStringLiteral("phone products more")); }, more);
    column->addWidget(_more);
    connect(&_state, &PhoneProductsState::changed, this, &PhoneProductsPage::refresh);
    detach(_state.load(_repos->products.get()), QStringLiteral("phone products load"));
}

void PhoneProductsPage::refresh()
{
    clearCatalogRows(_rows);
    auto *rows = static_cast<QVBoxLayout *>(_rows->layout());
    if (_state.error()) {
        rows->addWidget(new PvEmptyState(CatalogIcons::box, pv::tr(QStringLiteral("Erreur de chargement")),
                                         PvEmptyStateOptions{*_state.error()}));
    } else {
        const QList<const Product *> shown = _state.visible();
        for (const Product *p : shown) {
            rows->addWidget(phoneRow(productThumb(productPictureUrl(*p), 40), p->name,
                                     productTypeLabel(p->productTypeId()) + (p->reference ? QStringLiteral(" · ") + *p->reference : QString()),
                                     fmtMoney(p->salePrice),
                                     [this, id = p->id] { if (_go) _go(QStringLiteral("/products/%1/edit").arg(id)); }));
        }
        if (shown.isEmpty() && !_state.loading()) {
            PvEmptyStateOptions o;
            o.message = PV_TR_NOOP(QStringLiteral("Ajoutez vos produits et services pour les retrouver dans vos documents."));
            o.compact = true;
            rows->addWidget(new PvEmptyState(CatalogIcons::box, pv::tr(QStringLiteral("Aucun produit trouvé")), o));
        }
    }
    rows->addStretch();
    _more->setVisible(_state.hasMore());
    _more->setLoading(_state.loadingMore());
}

PhoneCategoriesPage::PhoneCategoriesPage(Repositories *repos, std::function<void(const QString &)> go, QWidget *parent)
    : QWidget(parent), _repos(repos), _go(std::move(go))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(PvSpace::s4, PvSpace::s3, PvSpace::s4, PvSpace::s3);
    column->setSpacing(PvSpace::s3);
    PvSearchBarOptions search;
    search.hint = PV_TR_NOOP(QStringLiteral("Rechercher une catégorie..."));
    search.onInput = [this](const QString &text) {
        _query = text;
        refresh();
    };
    column->addWidget(new PvSearchBar(search));
    column->addWidget(catalogRowsArea(&_rows, PvSpace::s2), 1);
    detach(load(), QStringLiteral("phone categories load"));
}

QCoro::Task<void> PhoneCategoriesPage::load()
{
    QPointer<PhoneCategoriesPage> alive(this);
    const quint64 generation = ++_generation;
    std::optional<QString> error;
    QList<ProductCategory> tree;
    try {
        tree = co_await _repos->products->categories();
    } catch (...) {
        error = catalogFailure(std::current_exception()).message;
    }
    if (!alive || generation != _generation)
        co_return;
    _loading = false;
    _error = error;
    _tree = tree;
    refresh();
}

void PhoneCategoriesPage::refresh()
{
    clearCatalogRows(_rows);
    auto *rows = static_cast<QVBoxLayout *>(_rows->layout());
    if (_error)
        rows->addWidget(new PvEmptyState(CatalogIcons::folder, pv::tr(QStringLiteral("Erreur de chargement")),
                                         PvEmptyStateOptions{*_error}));
    for (const CategoryRow &row : visibleRows(_tree, _query, {})) {
        const ProductCategory &c = *row.category;
        const CategoryCounts counts = categoryCounts(c);
        QWidget *card = phoneRow(new CategoryDot(c.color, 14), c.name,
                                 pv::tr(QStringLiteral("{count} produit(s)"), {{QStringLiteral("count"), counts.total}}), QString(),
                                 [this, id = c.id] { if (_go) _go(QStringLiteral("/product_categories/%1").arg(id)); });
        card->setContentsMargins(row.depth * PvSpace::s4, 0, 0, 0);
        rows->addWidget(card);
    }
    if (!_loading && _tree.isEmpty() && !_error) {
        PvEmptyStateOptions o;
        o.compact = true;
        rows->addWidget(new PvEmptyState(CatalogIcons::folder, pv::tr(QStringLiteral("Aucune catégorie")), o));
    }
    rows->addStretch();
}

} // namespace pv::catalog
