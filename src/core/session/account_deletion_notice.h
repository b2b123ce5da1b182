#pragma once

#include <QString>
#include <optional>

namespace pv {

// The notice the sign-in page shows for 600 s after the account was deleted
// in this process; a successful sign-in forgets it.
class AccountDeletionNotice
{
public:
    static constexpr qint64 kLifetimeMs = 600'000;

    AccountDeletionNotice() = delete;

    // The deletion completed now (the clock's time).
    static void record();
    static void forget();

    static bool active();
    static std::optional<QString> message();
    static std::optional<QString> detail();
};

} // namespace pv
