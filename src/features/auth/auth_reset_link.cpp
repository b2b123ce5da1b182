#include "features/auth/auth_reset_link.h"

namespace pv::auth {

namespace resetlink_detail {
std::optional<ResetLinkHandoff> &waiting()
{
    static std::optional<ResetLinkHandoff> value;
    return value;
}
} // namespace resetlink_detail

void ResetLinkHandoff::put(ResetLinkHandoff handoff) { resetlink_detail::waiting() = std::move(handoff); }

std::optional<ResetLinkHandoff> ResetLinkHandoff::take()
{
    std::optional<ResetLinkHandoff> taken = std::move(resetlink_detail::waiting());
    resetlink_detail::waiting().reset();
    return taken;
}

} // namespace pv::auth
