#include "features/suppliers/register_suppliers.h"

#include "data/repositories/repositories.h"
#include "features/common/demo/demo_tour_registry.h"
#include "features/suppliers/demo/supplier_tour.h"
#include "features/suppliers/form/supplier_form_page.h"
#include "features/suppliers/supplier_show_page.h"
#include "features/suppliers/suppliers_list_page.h"
#include "ui/navigation/page_registry.h"

namespace pv::suppliers {

void registerSuppliersPages(PageRegistry &registry)
{
    demo::DemoTourRegistry::fill(QStringLiteral("suppliers"), [] { return tours(); });
    registry.addPage(QStringLiteral("/suppliers"), [](const PageRequest &) -> QWidget * {
        Repositories *repos = Repositories::of(nullptr);
        return repos ? new SuppliersListPage(*repos->suppliers) : nullptr;
    });
    registry.addPage(QStringLiteral("/suppliers/create"), [](const PageRequest &request) -> QWidget * {
        Repositories *repos = Repositories::of(nullptr);
        return repos ? new SupplierFormPage(*repos, std::nullopt, request.go) : nullptr;
    });
    registry.addPage(QStringLiteral("/suppliers/:id/edit"), [](const PageRequest &request) -> QWidget * {
        Repositories *repos = Repositories::of(nullptr);
        if (!repos)
            return nullptr;
        bool ok = false;
        const qint64 id = request.params.value(QStringLiteral("id")).toLongLong(&ok);
        auto *page = new SupplierFormPage(*repos, ok && id > 0 ? std::optional<qint64>(id) : std::optional<qint64>(0), request.go);
        page->setObjectName(QStringLiteral("supplier-edit-%1").arg(ok ? id : 0));
        return page;
    });
    registry.addPage(QStringLiteral("/suppliers/:id"), [](const PageRequest &request) -> QWidget * {
        Repositories *repos = Repositories::of(nullptr);
        if (!repos)
            return nullptr;
        bool ok = false;
        const qint64 id = request.params.value(QStringLiteral("id")).toLongLong(&ok);
        auto *page = new SupplierShowPage(*repos, ok ? id : 0);
        page->setObjectName(QStringLiteral("supplier-show-%1").arg(ok ? id : 0));
        return page;
    });
}

} // namespace pv::suppliers
