#include "features/customer_groups/customer_groups_errors.h"

#include "core/api/api_exception.h"
#include "core/i18n/pv_i18n.h"
#include "data/repositories/customer_groups_repository.h"
#include "ui/components/toast.h"
#include "ui/views/ops/ops_shared.h"

namespace pv::customer_groups {

void customerGroupsReportError(QWidget *context, std::exception_ptr error, const std::optional<QString> &fallback)
{
    if (CustomerGroupsRepository::isUnavailable(error)) {
        PvToastOptions options;
        options.type = PvToastType::warning;
        PvToast::show(context,
                      pv::tr("Action indisponible : les groupes de clients ne sont pas encore publiés pour "
                             "l'application."),
                      options);
        return;
    }
    opsReportError(context, error, fallback);
}

bool isUnauthorized(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const ApiException &e) {
        return e.statusCode() == 401;
    } catch (...) {
        return false;
    }
}

std::optional<QString> apiMessageOf(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const ApiException &e) {
        if (!e.message().trimmed().isEmpty())
            return e.message();
        return std::nullopt;
    } catch (...) {
        return std::nullopt;
    }
}

} // namespace pv::customer_groups
