#include "features/auth/auth_handoff.h"

namespace pv::auth {

namespace handoff_detail {
std::optional<TwoFactorHandoff> &waiting()
{
    static std::optional<TwoFactorHandoff> value;
    return value;
}
} // namespace handoff_detail

void TwoFactorHandoff::put(TwoFactorHandoff handoff) { handoff_detail::waiting() = std::move(handoff); }

std::optional<TwoFactorHandoff> TwoFactorHandoff::take()
{
    std::optional<TwoFactorHandoff> taken = std::move(handoff_detail::waiting());
    handoff_detail::waiting().reset();
    return taken;
}

} // namespace pv::auth
