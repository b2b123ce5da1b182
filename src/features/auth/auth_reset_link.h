#pragma once

#include <QString>
#include <optional>

namespace pv::auth {

// The token of a reset link, moved out of the location as soon as the link
// is opened (a location is kept in history and may be logged): the route
// keeps it here and shows "/reset-password/link", whose page takes it once.
struct ResetLinkHandoff
{
    static constexpr const char *kPlaceholder = "link";
    QString token;
    QString email;

    static void put(ResetLinkHandoff handoff);
    static std::optional<ResetLinkHandoff> take();
};

} // namespace pv::auth
