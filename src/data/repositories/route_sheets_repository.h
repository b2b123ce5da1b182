#pragma once

#include "data/repositories/base_repository.h"

namespace pv {

// Repository of the route sheets export ("/route-sheets/export"); its operations live with the screens that use them.
class RouteSheetsRepository : public BaseRepository
{
public:
    using BaseRepository::BaseRepository;
};

} // namespace pv
