#pragma once

// The categories of the catalogue as a tree (desktop), the category form,
// and the page of one category with its products.

#include "data/models/products/product.h"
#include "data/models/products/product_category.h"

#include <QSet>
#include <QWidget>

#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

namespace pv {
class Repositories;
class PvLabel;
class PvButton;
} // namespace pv

namespace pv::catalog {

using CatalogGo = std::function<void(const QString &)>;

class CategoriesPage : public QWidget
{
    Q_OBJECT
public:
    CategoriesPage(Repositories *repos, CatalogGo go, QWidget *parent = nullptr);

    QCoro::Task<void> load();
    // Asks, then deletes; a refusal shows the server's message and no success.
    QCoro::Task<void> remove(ProductCategory category);
    QCoro::Task<void> edit(std::optional<ProductCategory> category, std::optional<qint64> parentId);
    const QList<ProductCategory> &tree() const { return _tree; }
    void setQuery(const QString &query);
    void toggle(qint64 id);

private:
    void refresh();
    Repositories *_repos;
    CatalogGo _go;
    QList<ProductCategory> _tree;
    QSet<qint64> _collapsed;
    QString _query;
    bool _loading = true;
    std::optional<QString> _error;
    quint64 _generation = 0;
    QWidget *_rows = nullptr;
    PvButton *_toggleAll = nullptr;
};

class CategoryDetailPage : public QWidget
{
    Q_OBJECT
public:
    CategoryDetailPage(Repositories *repos, qint64 categoryId, CatalogGo go, QWidget *parent = nullptr);
    QCoro::Task<void> load();
    const QList<Product> &products() const { return _products; }

private:
    void refresh();
    Repositories *_repos;
    qint64 _id;
    CatalogGo _go;
    std::optional<ProductCategory> _category;
    QList<Product> _products;
    QString _query;
    bool _loading = true;
    std::optional<QString> _error;
    quint64 _generation = 0;
    QWidget *_header = nullptr;
    QWidget *_rows = nullptr;
};

// The small round mark of a category's colour.
class CategoryDot : public QWidget
{
    Q_OBJECT
public:
    CategoryDot(const std::optional<QString> &color, int size = 12, QWidget *parent = nullptr);
    QSize sizeHint() const override { return {_size, _size}; }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QColor _color;
    int _size;
};

} // namespace pv::catalog
