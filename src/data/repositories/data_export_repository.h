#pragma once

#include "data/models/settings/data_export.h"
#include "data/repositories/base_repository.h"

namespace pv {

// The company's data export ("/data-export").
class DataExportRepository : public BaseRepository
{
public:
    using BaseRepository::BaseRepository;

    QCoro::Task<DataExportOptions> options();
};

} // namespace pv
