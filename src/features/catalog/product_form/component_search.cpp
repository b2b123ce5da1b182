#include "features/catalog/product_form/component_search.h"

#include "core/formats/quantity.h"
#include "data/repositories/products_repository.h"
#include "features/catalog/catalog_errors.h"

#include <QPointer>

namespace pv::catalog {

ComponentSearch::ComponentSearch(QSet<qint64> leaveOut, std::optional<qint64> productId, std::optional<qint64> shopId,
                                 QObject *parent)
    : QObject(parent), _leaveOut(std::move(leaveOut)), _productId(productId), _shopId(shopId)
{
}

QCoro::Task<void> ComponentSearch::run(ProductsRepository *repo, QString text)
{
    QPointer<ComponentSearch> alive(this);
    const quint64 generation = ++_generation;
    _loading = true;
    emit changed();
    std::optional<QList<ProductBundleComponent>> rows;
    QString error;
    try {
        rows = co_await repo->searchComponents(text, _productId, _shopId);
    } catch (...) {
        error = catalogFailure(std::current_exception()).message;
    }
    if (!alive || generation != _generation)
        co_return;
    if (rows) {
        _results.clear();
        for (const ProductBundleComponent &c : *rows)
            if (!_leaveOut.contains(c.id))
                _results.append(c);
    }
    _error = error;
    _loading = false;
    emit changed();
}

std::optional<double> typedComponentQty(const QString &text)
{
    const std::optional<double> q = parseQty(text);
    if (!q || *q <= 0)
        return std::nullopt;
    return q;
}

} // namespace pv::catalog
