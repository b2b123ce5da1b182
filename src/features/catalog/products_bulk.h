#pragma once

// The row and bulk actions of the products list: their request bodies and
// the sequential run of a bulk action with its summary.

#include "data/models/products/product.h"

#include <QPointer>

#include <qcoro/qcorotask.h>

namespace pv {
class ProductsRepository;
}

namespace pv::catalog {

// "is_active", "name", "sale_price" and, when the product has one, "tax_id".
Json activationBody(const Product &product, bool active);
// The product's own fields, without id, named "<name> (copie)".
Json duplicateBody(const Product &product);

enum class BulkAction { activate, deactivate, duplicate, remove };

struct BulkResult
{
    int ok = 0;
    int total = 0;
    QStringList errors; // one per failed product
    bool allOk() const { return ok == total; }
    // "Produits sélectionnés traités avec succès." or "{ok}/{n} …" (a warning).
    QString summary() const;
};

// One request per product, in order, each after the previous answer; a
// failure (an error or success false) is counted and the next one is tried.
// Stops quietly when `alive` goes away.
QCoro::Task<BulkResult> runBulk(ProductsRepository *repo, BulkAction action, QList<Product> rows,
                                QPointer<QObject> alive);

} // namespace pv::catalog
