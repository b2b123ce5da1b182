#include "features/catalog/catalog_pages.h"

#include "features/catalog/categories_page.h"
#include "features/catalog/phone_pages.h"
#include "features/catalog/product_form/product_form_page.h"
#include "features/catalog/products_list_page.h"
#include "theme/pv_breakpoint.h"

namespace pv::catalog {

namespace {

bool phone(const QWidget *window)
{
    return PvBreakpoint::of(window) == PvBreakpoint::mobile;
}

} // namespace

qint64 CatalogPages::idParam(const QString &text)
{
    bool ok = false;
    const qint64 id = text.toLongLong(&ok);
    return ok ? id : 0;
}

QWidget *CatalogPages::products(Repositories *repos, Go go, const QWidget *window)
{
    if (phone(window))
        return new PhoneProductsPage(repos, std::move(go));
    return new ProductsListPage(repos, std::move(go));
}

QWidget *CatalogPages::categories(Repositories *repos, Go go, const QWidget *window)
{
    if (phone(window))
        return new PhoneCategoriesPage(repos, std::move(go));
    return new CategoriesPage(repos, std::move(go));
}

QWidget *CatalogPages::productEdit(Repositories *repos, qint64 id, Go go)
{
    auto *page = new ProductFormPage(repos, id, std::move(go));
    page->setObjectName(QStringLiteral("product-edit-%1").arg(id));
    return page;
}

QWidget *CatalogPages::productCreate(Repositories *repos, Go go)
{
    return new ProductFormPage(repos, std::nullopt, std::move(go));
}

QWidget *CatalogPages::category(Repositories *repos, qint64 id, Go go, const QWidget *window)
{
    QWidget *page = phone(window) ? static_cast<QWidget *>(new PhoneProductsPage(repos, std::move(go), id))
                                  : new CategoryDetailPage(repos, id, std::move(go));
    page->setObjectName(QStringLiteral("category-%1").arg(id));
    return page;
}

} // namespace pv::catalog
