#include "data/repositories/store_locations_repository.h"

namespace pv {

QCoro::Task<StoreLocationList> StoreLocationsRepository::list()
{
    auto pending = api().get(QStringLiteral("/store-locations"));
    const Json answer = co_await std::move(pending);
    StoreLocationList result;
    result.locations = mapList(rows(answer, {"locations", "data"}), StoreLocation::fromJson);
    const QString mode = asText(field(answer, "invoice_mode"));
    result.invoiceMode = mode.isEmpty() ? QStringLiteral("continuous") : mode;
    co_return result;
}

QCoro::Task<QList<Warehouse>> StoreLocationsRepository::warehouses()
{
    auto pending = api().get(QStringLiteral("/warehouses"));
    const Json answer = co_await std::move(pending);
    co_return mapList(rows(answer, {"warehouses", "data"}), Warehouse::fromJson);
}

} // namespace pv
