#pragma once

#include "data/repositories/base_repository.h"

namespace pv {

// Repository of the company's roles ("/shop-roles"); its operations live with the screens that use them.
class ShopRolesRepository : public BaseRepository
{
public:
    using BaseRepository::BaseRepository;
};

} // namespace pv
