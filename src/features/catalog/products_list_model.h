#pragma once

// The data side of the products list: the whole catalogue read in pages
// (with a fallback through the categories), and the local view over it —
// quick view, kind tab, search, filters, sort, counts and the current page —
// computed once per change of its inputs.

#include "data/models/products/product.h"
#include "data/models/products/product_category.h"

#include <QObject>

#include <functional>
#include <QSet>
#include <QStringList>

#include <map>
#include <qcoro/qcorotask.h>

namespace pv {
class ProductsRepository;
}

namespace pv::catalog {

struct ProductSortKey
{
    QString key = QStringLiteral("name");
    bool ascending = true;
    bool operator==(const ProductSortKey &) const = default;
};

// What one read of the catalogue gave.
struct ProductsFetch
{
    QList<Product> rows;
    bool local = false;      // the answer came from the device's copy
    bool fallback = false;   // read through the categories
    int requests = 0;        // list pages read
};

// Reads every page of "/products" (500 a page, at most 59 pages); on a server
// error other than 401 reads the products of each category instead, each
// product once. `knownCategories` saves the tree read when it is not empty.
QCoro::Task<ProductsFetch> fetchAllProducts(ProductsRepository *repo, QString search,
                                            QList<ProductCategory> knownCategories);

// Depth first, each category before its children.
QList<ProductCategory> flattenCategories(const QList<ProductCategory> &tree);

// The counts of the views row.
struct ProductsCounts
{
    int catalogue = 0, imported = 0, all = 0;  // chips: over all loaded rows
    int tabAll = 0, tabProducts = 0, tabServices = 0; // tabs: rows in view
};

bool isImportedProduct(const Product &product);

class ProductsListModel : public QObject
{
    Q_OBJECT
public:
    explicit ProductsListModel(QObject *parent = nullptr);

    void setRows(QList<Product> rows);
    const QList<Product> &rows() const { return _rows; }
    void setViewKey(const QString &key);
    void setKindKey(const QString &key);
    void setQuery(const QString &query);
    void setFilters(std::map<QString, QStringList> filters);
    void setSort(std::optional<ProductSortKey> sort);
    void setPage(int page);
    void setPerPage(int perPage);
    // An extra test of each row (the chosen tags); none lets every row through.
    void setRowMatcher(std::function<bool(const Product &)> matcher);
    // Recomputes after data the matcher reads changed (tags arrived).
    void invalidate() { touch(); }
    const QString &viewKey() const { return _view; }
    const QString &kindKey() const { return _kind; }
    const std::map<QString, QStringList> &filters() const { return _filters; }
    int page() const { return _page; }
    int perPage() const { return _perPage; }
    // The sort in force: the explicit one, else the "sort" filter's.
    ProductSortKey sortInForce() const;

    // Matched and sorted rows (indices into rows()), their counts and the
    // current page, recomputed only after an input changed.
    const QList<int> &filtered() const;
    QList<const Product *> pageRows() const;
    const ProductsCounts &counts() const;
    int activeFilterChips() const;

    bool matches(int row) const;

    QSet<qint64> selection;

signals:
    void changed();

private:
    void touch();
    void refresh() const;

    QList<Product> _rows;
    struct RowKeys
    {
        QString haystack; // name, reference, code, barcode, description, category: lower case
        QString nameKey;
        qint64 type = 1;
        bool imported = false;
        double ttc = 0;
        double stock = 0;
    };
    QList<RowKeys> _keys;
    QString _view = QStringLiteral("catalogue");
    QString _kind = QStringLiteral("all");
    QString _query;
    std::map<QString, QStringList> _filters{{QStringLiteral("sort"), {QStringLiteral("name_asc")}}};
    std::optional<ProductSortKey> _sort;
    std::function<bool(const Product &)> _rowMatcher;
    int _page = 1;
    int _perPage = 25;

    quint64 _version = 1;
    mutable quint64 _builtVersion = 0;
    mutable QList<int> _filtered;
    mutable ProductsCounts _counts;
};

// CSV of products: amounts with decimal commas, ";" between cells.
QString productsCsv(const QList<const Product *> &rows);
// The import template: its header and one example line ("modele_produits.csv").
QString productsTemplateCsv();

} // namespace pv::catalog
