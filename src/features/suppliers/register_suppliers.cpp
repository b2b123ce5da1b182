#include "features/suppliers/register_suppliers.h"

#include "data/repositories/repositories.h"
#include "features/suppliers/suppliers_list_page.h"
#include "ui/navigation/page_registry.h"

namespace pv::suppliers {

void registerSuppliersPages(PageRegistry &registry)
{
    registry.addPage(QStringLiteral("/suppliers"), [](const PageRequest &) -> QWidget * {
        Repositories *repos = Repositories::of(nullptr);
        return repos ? new SuppliersListPage(*repos->suppliers) : nullptr;
    });
}

} // namespace pv::suppliers
