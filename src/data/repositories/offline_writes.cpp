#include "data/repositories/offline_writes.h"
#include "core/process/process_state.h"

namespace pv {

OfflineWrites::Maybe OfflineWrites::_maybe;
OfflineWrites::OnFailure OfflineWrites::_onFailure;
static const ProcessReset offlineWritesReset("OfflineWrites", [] { OfflineWrites::install(nullptr, nullptr); });

std::shared_ptr<OfflineWriter> OfflineWrites::maybe()
{
    return _maybe ? _maybe() : nullptr;
}

std::shared_ptr<OfflineWriter> OfflineWrites::onFailure(const ApiException &failure)
{
    const auto code = failure.code();
    if (!code || (*code != QLatin1String("OFFLINE") && *code != QLatin1String("NETWORK")))
        return nullptr;
    return _onFailure ? _onFailure(failure) : nullptr;
}

void OfflineWrites::install(Maybe maybe, OnFailure onFailure)
{
    _maybe = std::move(maybe);
    _onFailure = std::move(onFailure);
}

} // namespace pv
