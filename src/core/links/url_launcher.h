#pragma once

#include <QUrl>
#include <functional>
#include <qcoro/qcorotask.h>

namespace pv {

// Hands an address to the system (the external browser or mail program).
// Only http, https and mailto go out; anything else is refused here.
class UrlLauncher
{
public:
    using Backend = std::function<bool(const QUrl &)>;

    // True when the system took the address; never throws.
    static QCoro::Task<bool> open(QUrl url);
    static bool isAllowed(const QUrl &url);
    // The desktop's opener unless replaced (tests); none restores it.
    static void setBackend(Backend backend);
};

} // namespace pv
