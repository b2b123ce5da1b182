#pragma once

#include <QString>

#include <functional>
#include <qcoro/qcorotask.h>

namespace pv {

// Makes a sensitive action (a Peppol sending, the accountant's mandate) wait
// for the user's local confirmation through the app lock.
class SensitiveAuth
{
public:
    // Installed by the start-up (the app lock's confirmation): takes the reason
    // shown to the user and completes with whether the user confirmed.
    using Confirm = std::function<QCoro::Task<bool>(QString reason)>;
    static Confirm confirm;

    // Completes when the action may go on; raises ApiException 403
    // "LOCAL_AUTH_REQUIRED" when the user did not confirm. Without an installed
    // confirmation the action goes on.
    static QCoro::Task<void> require(QString reason);
};

} // namespace pv
