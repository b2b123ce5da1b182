#pragma once

// The builders the router's page table binds to the catalogue's paths. The
// list builders choose the phone or the desktop page each time they build.

#include <QString>

#include <functional>

class QWidget;

namespace pv {
class Repositories;
}

namespace pv::catalog {

struct CatalogPages
{
    using Go = std::function<void(const QString &)>;
    static QWidget *products(Repositories *repos, Go go, const QWidget *window);
    static QWidget *categories(Repositories *repos, Go go, const QWidget *window);
    // Keyed "product-edit-<id>": another product's page is a fresh page.
    static QWidget *productEdit(Repositories *repos, qint64 id, Go go);
    static QWidget *productCreate(Repositories *repos, Go go);
    // Keyed "category-<id>".
    static QWidget *category(Repositories *repos, qint64 id, Go go, const QWidget *window);
    // A path parameter as an id: 0 when missing or not a number.
    static qint64 idParam(const QString &text);
};

} // namespace pv::catalog
