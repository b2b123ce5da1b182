#include "features/customers/register_customers_pages.h"

#include "data/repositories/repositories.h"
#include "features/customers/list_page/customers_list_page.h"
#include "features/customers/demo/customer_tour.h"
#include "features/customers/form/register_customer_form.h"
#include "features/common/party/import/party_import_page.h"
#include "features/customers/show/customer_show_page.h"
#include "ui/navigation/page_registry.h"

#include <QLabel>

namespace pv::customers {
using namespace pv::party;

namespace register_customers_pages {

// The id of "/customers/:id": 0 when missing or not a number.
qint64 idParam(const PageRequest &request)
{
    bool ok = false;
    const qint64 id = request.params.value(QStringLiteral("id")).toLongLong(&ok);
    return ok ? id : 0;
}

} // namespace register_customers_pages

void registerCustomersPages(PageRegistry &registry)
{
    customers::registerPartyImportPages(registry);
    registry.addPage(QStringLiteral("/customers"), [](const PageRequest &request) -> QWidget * {
        Repositories *repositories = Repositories::of(nullptr);
        if (!repositories)
            return new QLabel;
        return new CustomersListPage(*repositories, ContactsNav(request.go));
    });
    registry.addPage(QStringLiteral("/customers/:id"), [](const PageRequest &request) -> QWidget * {
        Repositories *repositories = Repositories::of(nullptr);
        if (!repositories)
            return new QLabel;
        auto *page = new CustomerShowPage(*repositories, register_customers_pages::idParam(request), ContactsNav(request.go));
        page->setObjectName(QStringLiteral("customer-show-") + request.params.value(QStringLiteral("id")));
        return page;
    });
    customers::registerCustomerFormPages(registry);
    customers::registerCustomerTours();
}

} // namespace pv::customers
