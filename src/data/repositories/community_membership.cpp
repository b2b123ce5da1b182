#include "data/repositories/community_membership.h"
#include "core/process/process_state.h"
#include "core/async/copied.h"

#include "data/repositories/community_repository.h"

namespace pv {

std::optional<CommunityStatus> CommunityMembership::_cached;
SharedTask<CommunityStatus> CommunityMembership::_pending;
quint64 CommunityMembership::_generation = 0;
static const ProcessReset membershipReset("CommunityMembership", [] { CommunityMembership::forget(); },
                                          ProcessState::Lifetime::session);

void CommunityMembership::forget()
{
    _cached.reset();
    _pending = SharedTask<CommunityStatus>();
    ++_generation; // a load still under way no longer writes the cache
}

QCoro::Task<CommunityStatus> CommunityMembership::_fetch(CommunityRepository *repository, quint64 generation)
{
    // A failure passes to every waiter and leaves the cached status as it was.
    auto pending = repository->status();
    CommunityStatus status = co_await std::move(pending);
    if (generation == _generation)
        _cached = status;
    co_return status;
}

QCoro::Task<CommunityStatus> CommunityMembership::load(CommunityRepository &repository, bool refresh)
{
    if (!refresh && _cached)
        co_return copied(*_cached);
    if (refresh || !_pending.isPending()) {
        _pending = SharedTask<CommunityStatus>(_fetch(&repository, _generation));
    }
    // Keep this waiter's own handle: a later load may replace the pending one.
    SharedTask<CommunityStatus> mine = _pending;
    auto waiting = mine.wait();
    co_return co_await std::move(waiting);
}

} // namespace pv
