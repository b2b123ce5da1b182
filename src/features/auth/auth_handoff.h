#pragma once

#include <QString>
#include <optional>

namespace pv::auth {

// The e-mail and password that the sign-in hands to the two-factor step.
// They travel in memory only, never in a router location (which is kept in
// history and logs): the two-factor page takes them once.
struct TwoFactorHandoff
{
    QString email;
    QString password;

    static void put(TwoFactorHandoff handoff);
    // The handed-over pair, once; none when nothing waits.
    static std::optional<TwoFactorHandoff> take();
};

} // namespace pv::auth
