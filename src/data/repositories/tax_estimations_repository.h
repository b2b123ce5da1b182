#pragma once

#include "data/repositories/base_repository.h"

namespace pv {

// Tax estimations; the operations live with the tax screens.
class TaxEstimationsRepository : public BaseRepository
{
public:
    using BaseRepository::BaseRepository;
};

} // namespace pv
