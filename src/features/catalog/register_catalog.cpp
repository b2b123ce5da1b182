#include "features/catalog/register_catalog.h"

#include "data/repositories/repositories.h"
#include "features/catalog/catalog_pages.h"
#include "ui/navigation/page_registry.h"

#include <QApplication>
#include <QWidget>

namespace pv::catalog {

namespace {

// The window the page will show in: the phone or desktop page follows its width.
const QWidget *shellWindow()
{
    if (const QWidget *active = QApplication::activeWindow())
        return active;
    for (const QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible())
            return w;
    return nullptr;
}

} // namespace

void registerCatalogPages(PageRegistry &registry)
{
    registry.addPage(QStringLiteral("/products"), [](const PageRequest &request) -> QWidget * {
        return CatalogPages::products(Repositories::of(nullptr), request.go, shellWindow());
    });
    registry.addPage(QStringLiteral("/products/create"), [](const PageRequest &request) -> QWidget * {
        return CatalogPages::productCreate(Repositories::of(nullptr), request.go);
    });
    registry.addPage(QStringLiteral("/products/:id/edit"), [](const PageRequest &request) -> QWidget * {
        return CatalogPages::productEdit(Repositories::of(nullptr), CatalogPages::idParam(request.params.value(QStringLiteral("id"))),
                                         request.go);
    });
    registry.addPage(QStringLiteral("/product_categories"), [](const PageRequest &request) -> QWidget * {
        return CatalogPages::categories(Repositories::of(nullptr), request.go, shellWindow());
    });
    registry.addPage(QStringLiteral("/product_categories/:id"), [](const PageRequest &request) -> QWidget * {
        return CatalogPages::category(Repositories::of(nullptr), CatalogPages::idParam(request.params.value(QStringLiteral("id"))),
                                      request.go, shellWindow());
    });
}

} // namespace pv::catalog
