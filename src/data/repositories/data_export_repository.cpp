#include "data/repositories/data_export_repository.h"

namespace pv {

QCoro::Task<DataExportOptions> DataExportRepository::options()
{
    auto pending = api().get(QStringLiteral("/data-export/options"));
    const Json answer = co_await std::move(pending);
    co_return DataExportOptions::fromJson(answer);
}

} // namespace pv
