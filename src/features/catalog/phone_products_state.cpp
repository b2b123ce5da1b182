#include "features/catalog/phone_products_state.h"

#include "features/catalog/catalog_errors.h"
#include "data/repositories/products_repository.h"

#include <QPointer>
#include <QSet>

namespace pv::catalog {

PhoneProductsState::PhoneProductsState(std::optional<qint64> categoryId, QObject *parent)
    : QObject(parent), _categoryId(categoryId)
{
}

QCoro::Task<void> PhoneProductsState::load(ProductsRepository *repo)
{
    QPointer<PhoneProductsState> alive(this);
    const quint64 generation = ++_generation;
    _loading = true;
    _error.reset();
    emit changed();
    ProductListOptions options;
    options.withPage(1).withSearch(_query.trimmed());
    if (_categoryId)
        options.withCategoryId(*_categoryId);
    std::optional<QString> error;
    try {
        Paginated<Product> answer = co_await repo->list(kPerPage, options);
        if (!alive || generation != _generation)
            co_return;
        _products = answer.items;
        _page = answer.currentPage;
        _hasMore = answer.hasMore;
        _total = answer.total;
    } catch (...) {
        error = catalogFailure(std::current_exception()).message;
    }
    if (!alive || generation != _generation)
        co_return;
    _loading = false;
    _error = error;
    emit changed();
}

QCoro::Task<void> PhoneProductsState::loadMore(ProductsRepository *repo)
{
    if (_loadingMore || !_hasMore || _loading)
        co_return;
    QPointer<PhoneProductsState> alive(this);
    const quint64 generation = _generation;
    _loadingMore = true;
    emit changed();
    ProductListOptions options;
    options.withPage(_page + 1).withSearch(_query.trimmed());
    if (_categoryId)
        options.withCategoryId(*_categoryId);
    try {
        Paginated<Product> answer = co_await repo->list(kPerPage, options);
        // A reload started meanwhile owns the list now: this page belongs to the old one.
        if (alive && generation == _generation) {
            QSet<qint64> ids;
            for (const Product &p : _products)
                ids.insert(p.id);
            int added = 0;
            for (const Product &p : answer.items)
                if (!ids.contains(p.id)) {
                    _products.append(p);
                    ++added;
                }
            _page = answer.currentPage;
            _hasMore = answer.hasMore && added > 0;
        }
    } catch (...) {
    }
    if (alive) {
        _loadingMore = false;
        emit changed();
    }
}

QList<const Product *> PhoneProductsState::visible() const
{
    const QString q = _query.trimmed().toLower();
    QList<const Product *> out;
    for (const Product &p : _products)
        if (q.isEmpty() || p.name.toLower().contains(q) || p.reference.value_or(QString()).toLower().contains(q))
            out.append(&p);
    return out;
}

} // namespace pv::catalog
