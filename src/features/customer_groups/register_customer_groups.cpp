#include "features/customer_groups/register_customer_groups.h"

#include "data/repositories/repositories.h"
#include "features/common/demo/demo_tour_registry.h"
#include "features/customer_groups/customer_groups_pages.h"
#include "features/customer_groups/demo/customer_groups_tour.h"
#include "ui/navigation/page_registry.h"

namespace pv::customer_groups {

namespace {

CustomerGroupsRepository *groupsRepository()
{
    Repositories *repos = Repositories::of(nullptr);
    return repos ? repos->customerGroups.get() : nullptr;
}

} // namespace

void registerCustomerGroupsPages(PageRegistry &registry)
{
    registry.addPage(CustomerGroupsPages::listLocation(), [](const PageRequest &request) -> QWidget * {
        CustomerGroupsRepository *repo = groupsRepository();
        if (!repo)
            return nullptr;
        const QString search = request.params.value(QStringLiteral("search"));
        return CustomerGroupsPages::list(*repo, search.isEmpty() ? std::nullopt : std::optional<QString>(search));
    });
    registry.addPage(CustomerGroupsPages::createLocation(), [](const PageRequest &) -> QWidget * {
        CustomerGroupsRepository *repo = groupsRepository();
        return repo ? CustomerGroupsPages::create(*repo) : nullptr;
    });
    registry.addPage(QStringLiteral("/customer-groups/:token/edit"), [](const PageRequest &request) -> QWidget * {
        CustomerGroupsRepository *repo = groupsRepository();
        return repo ? CustomerGroupsPages::edit(*repo, request.params.value(QStringLiteral("token"))) : nullptr;
    });
    demo::DemoTourRegistry::fill(QStringLiteral("customer_groups"), [] { return tours(); });
}

} // namespace pv::customer_groups
