#pragma once

#include "data/repositories/base_repository.h"

namespace pv {

// Repository of the sidebar's entries; it sends no request; its operations live with the screens that use them.
class SidebarRepository : public BaseRepository
{
public:
    using BaseRepository::BaseRepository;
};

} // namespace pv
