#pragma once

#include "data/models/pos/store_location.h"
#include "data/repositories/base_repository.h"
#include "data/repositories/catalogue_records.h"

#include <QList>

namespace pv {

// The shop's points of sale and warehouses ("/store-locations", "/warehouses").
class StoreLocationsRepository : public BaseRepository
{
public:
    using BaseRepository::BaseRepository;

    // The locations and the invoice numbering mode ("continuous" unless given).
    QCoro::Task<StoreLocationList> list();
    QCoro::Task<QList<Warehouse>> warehouses();
};

} // namespace pv
