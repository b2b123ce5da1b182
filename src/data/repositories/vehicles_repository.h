#pragma once

#include "data/models/vehicles/vehicle.h"
#include "data/models/vehicles/vehicle_brand.h"
#include "data/repositories/base_repository.h"

namespace pv {

// The logbook's vehicles and the vehicle catalogue.
class VehiclesRepository : public BaseRepository
{
public:
    using BaseRepository::BaseRepository;

    QCoro::Task<QList<Vehicle>> list();
    QCoro::Task<QList<VehicleBrand>> brands();
    QCoro::Task<QList<VehicleModel>> models(qint64 brandId);

    QCoro::Task<Vehicle> create(Json body);
    QCoro::Task<Vehicle> update(qint64 id, Json body);
    QCoro::Task<ApiAck> remove(qint64 id);
    QCoro::Task<ApiAck> setDefault(qint64 id);
};

} // namespace pv
