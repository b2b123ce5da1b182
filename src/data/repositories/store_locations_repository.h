#pragma once

#include "data/repositories/base_repository.h"

namespace pv {

// Repository of the store locations and warehouses ("/store-locations", "/warehouses"); its operations live with the screens that use them.
class StoreLocationsRepository : public BaseRepository
{
public:
    using BaseRepository::BaseRepository;
};

} // namespace pv
