#pragma once

#include "core/async/shared_task.h"
#include "data/models/community/community_member.h"

#include <optional>
#include <qcoro/qcorotask.h>

namespace pv {

class CommunityRepository;

// The user's community status for the whole process: the community pages
// that open together share one request and one answer.
class CommunityMembership
{
public:
    CommunityMembership() = delete;

    // The cached status unless `refresh`; else the load under way; else a new
    // request on `repository` (the registry's community repository).
    static QCoro::Task<CommunityStatus> load(CommunityRepository &repository, bool refresh = false);

    static const std::optional<CommunityStatus> &cached() { return _cached; }
    // After joining from the hub.
    static void setCached(CommunityStatus status) { _cached = std::move(status); }
    // On a change of company or a sign-out.
    static void forget();

private:
    static QCoro::Task<CommunityStatus> _fetch(CommunityRepository *repository, quint64 generation);

    static std::optional<CommunityStatus> _cached;
    static SharedTask<CommunityStatus> _pending;
    static quint64 _generation;
};

} // namespace pv
