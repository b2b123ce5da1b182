#include "features/catalog/catalog_errors.h"

#include "core/api/api_exception.h"
#include "core/i18n/pv_i18n.h"

namespace pv::catalog {

CatalogFailure catalogFailure(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const ApiException &e) {
        if (e.statusCode() == 401)
            return {QString(), true};
        if (!e.message().isEmpty())
            return {e.message(), false};
        return {pv::tr(QStringLiteral("Erreur serveur ({statusCode})."), {{QStringLiteral("statusCode"), e.statusCode()}}),
                false};
    } catch (...) {
    }
    return {pv::tr(QStringLiteral("Connexion impossible. Vérifiez votre réseau.")), false};
}

} // namespace pv::catalog
