#pragma once

// The component picker's search: each search replaces the results when it
// completes, unless a later one started meanwhile (its late answer is dropped).

#include "data/models/products/product_full.h"

#include <QObject>
#include <QSet>

#include <qcoro/qcorotask.h>

namespace pv {
class ProductsRepository;
}

namespace pv::catalog {

class ComponentSearch : public QObject
{
    Q_OBJECT
public:
    ComponentSearch(QSet<qint64> leaveOut, std::optional<qint64> productId, std::optional<qint64> shopId,
                    QObject *parent = nullptr);

    QCoro::Task<void> run(ProductsRepository *repo, QString text);
    const QList<ProductBundleComponent> &results() const { return _results; }
    bool loading() const { return _loading; }
    const QString &error() const { return _error; }

signals:
    void changed();

private:
    QSet<qint64> _leaveOut;
    std::optional<qint64> _productId;
    std::optional<qint64> _shopId;
    QList<ProductBundleComponent> _results;
    bool _loading = true;
    QString _error;
    quint64 _generation = 0;
};

// A component's quantity after a typed text: none when it does not read or is 0 or less.
std::optional<double> typedComponentQty(const QString &text);

} // namespace pv::catalog
