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

namespace pv {

QCoro::Task<Vehicle> VehiclesRepository::create(Json body)
{
    auto pending = api().post(QStringLiteral("/vehicles"), std::move(body));
    const Json answer = co_await std::move(pending);
    co_return Vehicle::fromJson(block(answer, {"vehicle", "data"}));
}

QCoro::Task<Vehicle> VehiclesRepository::update(qint64 id, Json body)
{
    auto pending = api().put(QStringLiteral("/vehicles/") + seg(id), std::move(body));
    const Json answer = co_await std::move(pending);
    co_return Vehicle::fromJson(block(answer, {"vehicle", "data"}));
}

QCoro::Task<ApiAck> VehiclesRepository::remove(qint64 id)
{
    auto pending = ack(api().del(QStringLiteral("/vehicles/") + seg(id)));
    co_return co_await std::move(pending);
}

QCoro::Task<ApiAck> VehiclesRepository::setDefault(qint64 id)
{
    auto pending = ack(api().post(QStringLiteral("/vehicles/") + seg(id) + QStringLiteral("/set-default")));
    co_return co_await std::move(pending);
}

} // namespace pv
