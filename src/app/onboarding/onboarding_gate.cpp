#include "app/onboarding/onboarding_gate.h"

#include "app/shell/shell_controller.h"
#include "core/async/detach.h"
#include "core/json/json_helpers.h"
#include "core/session/app_session.h"

#include <QDebug>
#include <QMetaMethod>
#include <QPointer>
#include <QSettings>

namespace pv {

namespace {

// Administrators, support and accountants never go through onboarding.
bool exemptRole(qint64 roleId)
{
    return roleId == 1 || roleId == 2 || roleId == 3 || roleId == 7 || roleId == 8;
}

QString trimmedText(const Json &map, std::string_view key)
{
    const Json &value = field(map, key);
    return value.is_null() ? QString() : asText(value).trimmed();
}

} // namespace

OnboardingGate::OnboardingGate(AppSession &session, ShellController &shell, Config config, QObject *parent)
    : QObject(parent)
    , _session(session)
    , _shell(shell)
    , _config(std::move(config))
    , _lastState(session.state())
{
    connect(&_session, &AppSession::changed, this, &OnboardingGate::_onSession);
    connect(&_shell, &ShellController::changed, this, &OnboardingGate::_recompute);
    _readPreferences();
}

bool OnboardingGate::isGatePath(const QString &path)
{
    return path == QLatin1String("/onboarding") || path.startsWith(QLatin1String("/onboarding/"));
}

bool OnboardingGate::isRelayEmail(const QString &email) const
{
    const QString domain = _config.relayDomain.trimmed().toLower();
    if (domain.isEmpty())
        return false;
    return email.trimmed().toLower().endsWith(QLatin1Char('@') + domain);
}

Json OnboardingGate::_user() const
{
    if (_shell.profile() && _shell.profile()->user.raw.is_object() && !_shell.profile()->user.raw.empty())
        return _shell.profile()->user.raw.get();
    return _session.user();
}

QString OnboardingGate::_userKey() const
{
    if (_shell.profile() && _shell.profile()->user.id != 0)
        return QString::number(_shell.profile()->user.id);
    if (const std::optional<qint64> id = asIntOrNull(field(_session.user(), "id")))
        return QString::number(*id);
    return {};
}

bool OnboardingGate::_eligible() const
{
    if (_session.state() != SessionState::signedIn)
        return false;
    QString email = trimmedText(_session.user(), "email");
    if (email.isEmpty())
        email = trimmedText(_user(), "email");
    if (!_config.demoEmail.isEmpty() && email.toLower() == _config.demoEmail.trimmed().toLower())
        return false;
    std::optional<qint64> roleId;
    if (_shell.profile())
        roleId = _shell.profile()->user.roleId;
    if (!roleId)
        roleId = asIntOrNull(field(_session.user(), "role_id"));
    return !roleId || !exemptRole(*roleId);
}

bool OnboardingGate::_loginCompany() const
{
    return field(_session.user(), "default_shop_id").is_number_integer();
}

bool OnboardingGate::hasCompany() const
{
    if (_shell.profile())
        return !_shell.profile()->shops.isEmpty();
    return _loginCompany();
}

bool OnboardingGate::contactMissing() const
{
    const Json user = _user();
    if (!_shell.profile() && !(user.is_object() && user.contains("phone")))
        return false;
    const QString phone = trimmedText(user, "phone");
    const QString email = trimmedText(user, "email");
    if (phone.isEmpty() || email.isEmpty())
        return true;
    return isRelayEmail(email);
}

OnboardingStep OnboardingGate::_compute() const
{
    if (!_eligible())
        return OnboardingStep::none;
    const bool company = hasCompany();
    if (!_shell.profileSettled() && !_shell.profile() && !_loginCompany())
        return OnboardingStep::pending;
    if (!_prefsLoaded && !company)
        return OnboardingStep::pending;
    if (company && _welcomePending)
        return OnboardingStep::welcome;
    if (_prefsLoaded && (_freshLogin || !company)) {
        const QString key = _userKey();
        if (contactMissing() && !_contactOffered.contains(key) && !key.isEmpty())
            return OnboardingStep::contact;
    }
    if (!company)
        return OnboardingStep::company;
    return OnboardingStep::none;
}

void OnboardingGate::_recompute()
{
    const OnboardingStep next = _compute();
    if (next == _step)
        return;
    _step = next;
    emit changed();
}

void OnboardingGate::_onSession()
{
    const SessionState now = _session.state();
    // Only a sign-in during the run is fresh; a session restored while the
    // application boots is not.
    if (now == SessionState::signedIn && _lastState == SessionState::signedOut)
        _freshLogin = true;
    if (now == SessionState::signedOut) {
        _freshLogin = false;
        _welcomePending = false;
        _welcomeShopName.reset();
        _pendingWebReturn.reset();
    }
    _lastState = now;
    _recompute();
}

void OnboardingGate::_readPreferences()
{
    if (_config.preferences) {
        const QVariant stored = _config.preferences->value(QString::fromLatin1(kContactOfferedKey));
        if (stored.isValid() && !stored.canConvert<QStringList>())
            qDebug().noquote() << QStringLiteral("onboarding-gate prefs: not a list");
        else
            for (const QString &key : stored.toStringList())
                _contactOffered.insert(key);
        if (_config.preferences->status() != QSettings::NoError)
            qDebug().noquote() << QStringLiteral("onboarding-gate prefs: unreadable store");
    }
    _prefsLoaded = true;
    _recompute();
}

QCoro::Task<bool> OnboardingGate::enterWithWelcome(std::optional<QString> shopName)
{
    QPointer<OnboardingGate> self(this);
    _welcomePending = true;
    if (shopName && !shopName->trimmed().isEmpty())
        _welcomeShopName = shopName->trimmed();
    const bool company = co_await _shell.recheckCompany();
    if (!self)
        co_return company;
    if (!company)
        _welcomePending = false;
    _recompute();
    co_return company;
}

void OnboardingGate::finishWelcome()
{
    if (!_welcomePending)
        return;
    _welcomePending = false;
    _welcomeShopName.reset();
    if (onWelcomeFinished)
        onWelcomeFinished();
    if (onWelcomeFinishedLater)
        onWelcomeFinishedLater();
    _recompute();
}

void OnboardingGate::handleWebReturn(const QUrl &link)
{
    if (_session.state() != SessionState::signedIn)
        return;
    if (isSignalConnected(QMetaMethod::fromSignal(&OnboardingGate::webReturn))) {
        emit webReturn(link);
        return;
    }
    _pendingWebReturn = link;
    // A company created on the web is found by reading the profile again.
    if (_step == OnboardingStep::pending)
        detach(_shell.recheckCompany(), QStringLiteral("onboarding web return"));
}

std::optional<QUrl> OnboardingGate::takePendingWebReturn()
{
    return std::exchange(_pendingWebReturn, std::nullopt);
}

void OnboardingGate::markContactOffered()
{
    const QString key = _userKey();
    if (key.isEmpty())
        return;
    _contactOffered.insert(key);
    _recompute();
    if (!_config.preferences)
        return;
    QStringList keys(_contactOffered.begin(), _contactOffered.end());
    keys.sort();
    _config.preferences->setValue(QString::fromLatin1(kContactOfferedKey), keys);
}

} // namespace pv
