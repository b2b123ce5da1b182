#pragma once

// The catalogue's phone pages: the products (of the whole catalogue or of
// one category) and the categories.

#include "data/models/products/product_category.h"
#include "features/catalog/phone_products_state.h"

#include <QWidget>

#include <functional>

namespace pv {
class Repositories;
class PvButton;
} // namespace pv

namespace pv::catalog {

class PhoneProductsPage : public QWidget
{
    Q_OBJECT
public:
    PhoneProductsPage(Repositories *repos, std::function<void(const QString &)> go,
                      std::optional<qint64> categoryId = std::nullopt, QWidget *parent = nullptr);
    PhoneProductsState &state() { return _state; }

private:
    void refresh();
    Repositories *_repos;
    std::function<void(const QString &)> _go;
    PhoneProductsState _state;
    QWidget *_rows = nullptr;
    PvButton *_more = nullptr;
};

class PhoneCategoriesPage : public QWidget
{
    Q_OBJECT
public:
    PhoneCategoriesPage(Repositories *repos, std::function<void(const QString &)> go, QWidget *parent = nullptr);
    QCoro::Task<void> load();

private:
    void refresh();
    Repositories *_repos;
    std::function<void(const QString &)> _go;
    QList<ProductCategory> _tree;
    QString _query;
    std::optional<QString> _error;
    bool _loading = true;
    quint64 _generation = 0;
    QWidget *_rows = nullptr;
};

} // namespace pv::catalog
