#include "features/catalog/category_tree.h"

namespace pv::catalog {

namespace {

bool subtreeMatches(const ProductCategory &c, const QString &query)
{
    if (c.name.toLower().contains(query))
        return true;
    for (const ProductCategory &child : c.children)
        if (subtreeMatches(child, query))
            return true;
    return false;
}

void collectRows(const QList<ProductCategory> &list, int depth, const QString &query, const QSet<qint64> &collapsed,
                 QList<CategoryRow> &out)
{
    for (const ProductCategory &c : list) {
        if (!query.isEmpty() && !subtreeMatches(c, query))
            continue;
        out.append(CategoryRow{&c, depth});
        if (!collapsed.contains(c.id) || !query.isEmpty())
            collectRows(c.children, depth + 1, query, collapsed, out);
    }
}

void collectParents(const QList<ProductCategory> &list, int depth, std::optional<qint64> edited,
                    QList<ParentOption> &out)
{
    for (const ProductCategory &c : list) {
        // The edited category's subtree is skipped whole: a category cannot
        // become its own descendant's child.
        if (edited && c.id == *edited)
            continue;
        out.append(ParentOption{c.id, c.name, depth});
        collectParents(c.children, depth + 1, edited, out);
    }
}

void collectParentIds(const QList<ProductCategory> &list, QSet<qint64> &out)
{
    for (const ProductCategory &c : list) {
        if (!c.children.isEmpty())
            out.insert(c.id);
        collectParentIds(c.children, out);
    }
}

} // namespace

QList<CategoryRow> visibleRows(const QList<ProductCategory> &tree, const QString &query, const QSet<qint64> &collapsed)
{
    QList<CategoryRow> out;
    collectRows(tree, 0, query.trimmed().toLower(), collapsed, out);
    return out;
}

CategoryCounts categoryCounts(const ProductCategory &c)
{
    CategoryCounts counts{c.productsCount.value_or(0), c.productsCount.value_or(0)};
    for (const ProductCategory &child : c.children)
        counts.total += categoryCounts(child).total;
    return counts;
}

QList<ParentOption> parentOptions(const QList<ProductCategory> &tree, std::optional<qint64> editedId)
{
    QList<ParentOption> out;
    collectParents(tree, 0, editedId, out);
    return out;
}

QSet<qint64> toggleAllCollapsed(const QList<ProductCategory> &tree, const QSet<qint64> &collapsed)
{
    if (!collapsed.isEmpty())
        return {};
    QSet<qint64> all;
    collectParentIds(tree, all);
    return all;
}

const ProductCategory *findCategory(const QList<ProductCategory> &tree, qint64 id)
{
    for (const ProductCategory &c : tree) {
        if (c.id == id)
            return &c;
        if (const ProductCategory *found = findCategory(c.children, id))
            return found;
    }
    return nullptr;
}

} // namespace pv::catalog
