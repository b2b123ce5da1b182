#include "features/customers/form/register_customer_form.h"

#include "data/repositories/repositories.h"
#include "features/customers/form/customer_form_page.h"
#include "ui/navigation/page_registry.h"

#include <QLabel>

namespace pv::customers {

void registerCustomerFormPages(PageRegistry &registry)
{
    registry.addPage(QStringLiteral("/customers/create"), [](const PageRequest &request) -> QWidget * {
        Repositories *repositories = Repositories::of(nullptr);
        if (!repositories)
            return new QLabel;
        return new CustomerFormPage(*repositories, std::nullopt, request.go);
    });
    registry.addPage(QStringLiteral("/customers/:id/edit"), [](const PageRequest &request) -> QWidget * {
        Repositories *repositories = Repositories::of(nullptr);
        if (!repositories)
            return new QLabel;
        bool ok = false;
        const qint64 id = request.params.value(QStringLiteral("id")).toLongLong(&ok);
        return new CustomerFormPage(*repositories, ok && id > 0 ? std::optional<qint64>(id) : std::optional<qint64>(0), request.go);
    });
}

} // namespace pv::customers
