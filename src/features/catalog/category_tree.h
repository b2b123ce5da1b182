#pragma once

// Pure readings of the category tree: the rows the categories page paints,
// the counts, the parent choices of the category form, the collapse toggle.

#include "data/models/products/product_category.h"

#include <QSet>

namespace pv::catalog {

struct CategoryRow
{
    const ProductCategory *category = nullptr;
    int depth = 0;
};

// Rows in paint order. A category shows when it matches the query or has a
// match in its subtree; while a query is set every branch is open.
QList<CategoryRow> visibleRows(const QList<ProductCategory> &tree, const QString &query, const QSet<qint64> &collapsed);

// Own count and own plus every descendant's.
struct CategoryCounts
{
    qint64 own = 0;
    qint64 total = 0;
};
CategoryCounts categoryCounts(const ProductCategory &category);

// Parents a category may take: every category except itself and its whole subtree.
struct ParentOption
{
    qint64 id = 0;
    QString name;
    int depth = 0;
};
QList<ParentOption> parentOptions(const QList<ProductCategory> &tree, std::optional<qint64> editedId);

// Collapse all when nothing is collapsed, else expand all.
QSet<qint64> toggleAllCollapsed(const QList<ProductCategory> &tree, const QSet<qint64> &collapsed);

const ProductCategory *findCategory(const QList<ProductCategory> &tree, qint64 id);

} // namespace pv::catalog
