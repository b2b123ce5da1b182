#pragma once

// The phone products page's data: pages of 50, a further page on demand, a
// server search; each load carries a generation so that a late answer of an
// older load (or of a further page read before it) is dropped.

#include "data/models/products/product.h"

#include <QObject>

#include <qcoro/qcorotask.h>

namespace pv {
class ProductsRepository;
}

namespace pv::catalog {

class PhoneProductsState : public QObject
{
    Q_OBJECT
public:
    explicit PhoneProductsState(std::optional<qint64> categoryId = std::nullopt, QObject *parent = nullptr);

    QCoro::Task<void> load(ProductsRepository *repo);
    QCoro::Task<void> loadMore(ProductsRepository *repo);
    void setQuery(const QString &query) { _query = query; }

    const QList<Product> &products() const { return _products; }
    bool loading() const { return _loading; }
    bool loadingMore() const { return _loadingMore; }
    bool hasMore() const { return _hasMore; }
    qint64 total() const { return _total; }
    const std::optional<QString> &error() const { return _error; }
    quint64 generation() const { return _generation; }
    // The products shown: the loaded ones whose name or reference holds the query.
    QList<const Product *> visible() const;

    static constexpr qint64 kPerPage = 50;

signals:
    void changed();

private:
    std::optional<qint64> _categoryId;
    QString _query;
    QList<Product> _products;
    bool _loading = false;
    bool _loadingMore = false;
    bool _hasMore = false;
    qint64 _page = 1;
    qint64 _total = 0;
    std::optional<QString> _error;
    quint64 _generation = 0;
};

} // namespace pv::catalog
