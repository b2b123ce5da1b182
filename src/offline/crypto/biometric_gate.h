#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

namespace pv {

// What the system's local authentication answered.
struct LocalAuthOutcome
{
    enum class Kind { Authenticated, NotAuthenticated, PlatformError };
    Kind kind = Kind::PlatformError;
    QString errorCode;    // "NotAvailable", "NotEnrolled", "LockedOut", ...
    QString errorMessage; // the platform's own text, may be empty
};

// The platform's local authentication (biometrics or the device password).
class LocalAuthBackend
{
public:
    virtual ~LocalAuthBackend() = default;
    virtual QCoro::Task<bool> available() = 0;
    // Asks the user; the device password is allowed as well as biometrics.
    virtual QCoro::Task<LocalAuthOutcome> authenticate(QString reason) = 0;
};

// Local authentication before offline data is shown. Without a real backend
// on this machine every check answers "not available": nothing here ever says
// yes on its own.
class BiometricGate
{
public:
    static QString defaultReason();
    static QString deleteAccountReason();

    static QCoro::Task<bool> available();
    // None when authenticated, else the French (translated) reason why not.
    static QCoro::Task<std::optional<QString>> authenticate(std::optional<QString> reason = std::nullopt);

    // Run around every prompt; installed by the app lock.
    static std::function<void()> promptBegins;
    static std::function<void()> promptEnds;

    // nullptr: no local authentication on this machine (the default here).
    static void setBackend(std::shared_ptr<LocalAuthBackend> backend);
    // The refusal text of an outcome (none when authenticated).
    static std::optional<QString> messageFor(const LocalAuthOutcome &outcome);
};

} // namespace pv
