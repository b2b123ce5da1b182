#include "standin_supplier_routes.h"

#include "standin_server.h"
#include "standin_supplier_form_routes.h"

namespace pv {

void standinInstallSupplierRoutes(StandinServer &server)
{
    standinInstallSupplierFormRoutes(server);
    StandinCollection *suppliers = &server.collection(QStringLiteral("suppliers"));
    StandinCollection *documents = &server.collection(QStringLiteral("documents"));
    server.addRoute("GET", QStringLiteral("/suppliers/{id}/detail"), [suppliers, documents](const StandinRequest &request) {
        bool ok = false;
        const qint64 id = request.param(QStringLiteral("id")).toLongLong(&ok);
        if (!ok || !suppliers->find(id))
            return StandinResponse::message(404, QStringLiteral("Fournisseur introuvable."));
        Json rows = Json::array();
        double total = 0;
        double unpaid = 0;
        for (const Json &document : documents->records()) {
            if (document.value("supplier_id", Json()) != Json(id))
                continue;
            const double amount = document.value("total", 0.0);
            const double remaining = document.value("remaining", 0.0);
            total += amount;
            unpaid += remaining;
            rows.push_back(Json{{"id", document.value("id", Json())},
                                {"document_number", document.value("document_number", Json())},
                                {"date", document.value("date", Json())},
                                {"total", amount},
                                {"remaining", remaining},
                                {"status", document.value("status", Json())}});
        }
        const qint64 count = qint64(rows.size());
        Json stats{{"total_spent", total},
                   {"average_basket", count ? total / double(count) : 0.0},
                   {"purchases_count", count},
                   {"total_unpaid", unpaid}};
        return StandinResponse::json(200, Json{{"stats", stats}, {"documents", rows}});
    });
}

} // namespace pv
