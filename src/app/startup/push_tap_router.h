#pragma once

#include "core/json.h"

#include <QString>
#include <optional>

namespace pv {

// What a tapped notification asks of the application.
struct PushTapAction
{
    enum class Kind {
        checkUpdate,   // a manual update check, at once
        navigate,      // later, when signed in: `location`
        openPayload,   // later, when signed in: the notification centre's routing of the payload
        unsupported,   // the screen it needs is not part of this build
        nothing,
    };
    Kind kind = Kind::nothing;
    QString location;
    // Runs after the next frame and a further 400 ms.
    bool later = false;
};

// The first rule of the push router that matches the payload. Pure. Values
// are read as text; an absent value counts as empty; server values placed in
// a path are encoded as one path segment.
PushTapAction routePushTap(const Json &payload);

} // namespace pv
