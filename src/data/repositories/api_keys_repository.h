#pragma once

#include "data/models/api_keys/api_key.h"
#include "data/repositories/base_repository.h"

namespace pv {

// The company's public API keys.
class ApiKeysRepository : public BaseRepository
{
public:
    using BaseRepository::BaseRepository;

    QCoro::Task<ApiKeysFeed> feed();
};

} // namespace pv
