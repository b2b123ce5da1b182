#include "data/repositories/vehicles_repository.h"

namespace pv {

QCoro::Task<QList<Vehicle>> VehiclesRepository::list()
{
    auto pending = api().get(QStringLiteral("/vehicles"));
    const Json answer = co_await std::move(pending);
    co_return mapList(rows(answer, {"vehicles", "data"}), Vehicle::fromJson);
}

QCoro::Task<QList<VehicleBrand>> VehiclesRepository::brands()
{
    auto pending = api().get(QStringLiteral("/vehicle-brands"));
    const Json answer = co_await std::move(pending);
    co_return mapList(rows(answer, {"brands", "data"}), VehicleBrand::fromJson);
}

QCoro::Task<QList<VehicleModel>> VehiclesRepository::models(qint64 brandId)
{
    const QString path = QStringLiteral("/vehicle-brands/") + seg(brandId) + QStringLiteral("/models");
    auto pending = api().get(path);
    const Json answer = co_await std::move(pending);
    co_return mapList(rows(answer, {"models", "data"}), VehicleModel::fromJson);
}

} // namespace pv
