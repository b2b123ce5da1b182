#pragma once

#include "core/json.h"
#include "core/session/session_state.h"

#include <QObject>
#include <QSet>
#include <QString>
#include <QUrl>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

class QSettings;

namespace pv {

class AppSession;
class ShellController;

enum class OnboardingStep { none, pending, welcome, contact, company };

// Decides which onboarding step is due after a sign-in (a welcome after a
// company was created, contact details, a company to create or join) from the
// session, the shell's profile and the set of users already offered the
// contact step. Relays the links by which the web onboarding returns.
class OnboardingGate : public QObject
{
    Q_OBJECT
public:
    static constexpr const char *kContactOfferedKey = "pv_onboarding_contact_offered";
    static constexpr const char *kRelayDomainKey = "pv_relay_email_domain";
    static constexpr const char *kDefaultRelayDomain = "privaterelay.appleid.com";

    struct Config
    {
        QSettings *preferences = nullptr;
        // The demonstration account's address (empty: none).
        QString demoEmail;
        // The private relay domain whose addresses are no contact details.
        QString relayDomain = QString::fromLatin1(kDefaultRelayDomain);
    };

    OnboardingGate(AppSession &session, ShellController &shell, Config config, QObject *parent = nullptr);

    OnboardingStep step() const { return _step; }
    bool prefsLoaded() const { return _prefsLoaded; }
    bool freshLogin() const { return _freshLogin; }
    const std::optional<QString> &welcomeShopName() const { return _welcomeShopName; }
    bool hasCompany() const;
    bool contactMissing() const;

    static bool isGatePath(const QString &path);
    bool isRelayEmail(const QString &email) const;

    // Starts the welcome step; answers whether the user has a company.
    QCoro::Task<bool> enterWithWelcome(std::optional<QString> shopName = std::nullopt);
    void finishWelcome();
    // Called once the welcome ends, in this order (each may stay empty).
    std::function<void()> onWelcomeFinished;
    std::function<void()> onWelcomeFinishedLater;

    // A return link of the web onboarding: emitted as webReturn() when a
    // screen listens, else kept for takePendingWebReturn().
    void handleWebReturn(const QUrl &link);
    std::optional<QUrl> takePendingWebReturn();

    void markContactOffered();

signals:
    void changed();
    void webReturn(const QUrl &link);

private:
    OnboardingStep _compute() const;
    void _recompute();
    void _onSession();
    void _readPreferences();
    QString _userKey() const;
    Json _user() const;
    bool _eligible() const;
    bool _loginCompany() const;

    AppSession &_session;
    ShellController &_shell;
    Config _config;
    QSet<QString> _contactOffered;
    bool _prefsLoaded = false;
    SessionState _lastState;
    bool _freshLogin = false;
    bool _welcomePending = false;
    std::optional<QString> _welcomeShopName;
    std::optional<QUrl> _pendingWebReturn;
    OnboardingStep _step = OnboardingStep::none;
};

} // namespace pv
