#pragma once

#include <QObject>
#include <QString>
#include <optional>

namespace pv {

// What the router asks of the app lock, the employee access and the
// onboarding gate. Their owners arrive later; until then these defaults
// neither lock, nor grant, nor hold anyone back. Implementations emit
// changed() so that the router evaluates its redirect again.
class RouterGates : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~RouterGates() override = default;

    // App lock.
    virtual bool sleepMode() const { return false; }
    virtual bool appLockGateActive() const { return false; }
    virtual bool appLockNeedsSetup() const { return false; }
    virtual bool pinSetupOpen() const { return false; }
    virtual std::optional<QString> takeAfterUnlockRoute() { return std::nullopt; }
    // A lock code is set; the lock is closed now; the lock screen may show
    // figures; biometric unlock is on; a lock policy holds the lock closed.
    virtual bool appLockHasCode() const { return false; }
    virtual bool appLockLocked() const { return false; }
    virtual bool appLockQuickPreview() const { return false; }
    virtual bool biometricUnlock() const { return false; }
    virtual bool lockPolicyActive() const { return false; }
    virtual void unlockAppLock() {}
    // Employee-only access.
    virtual bool employeeOnly() const { return false; }
    // The onboarding gate has a step to show.
    virtual bool onboardingDue() const { return false; }
    // The assistant-login request remembered while signed out.
    virtual void rememberAuthorizeRequest(std::optional<QString>) {}
    virtual std::optional<QString> takeAuthorizeRequest() { return std::nullopt; }

signals:
    void changed();
};

} // namespace pv
