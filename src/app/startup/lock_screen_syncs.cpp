#include "app/startup/lock_screen_syncs.h"

#include "app/routing/router_gates.h"
#include "app/shell/shell_controller.h"
#include "core/async/detach.h"
#include "core/async/exception_text.h"
#include "core/clock.h"
#include "core/json/json_helpers.h"
#include "core/session/app_session.h"

#include <QDebug>

namespace pv {

QCoro::Task<void> LockScreenCaches::saveLastShop(qint64, QString, QString) { co_return; }

QCoro::Task<void> LockScreenCaches::refreshQuickGlance(QString, QString, QString, bool) { co_return; }

namespace {

// Runs one cache write; its failure is only written down.
QCoro::Task<void> logFailure(QCoro::Task<void> write, QString prefix)
{
    try {
        co_await std::move(write);
    } catch (...) {
        qDebug().noquote() << prefix + exceptionText(std::current_exception());
    }
}

} // namespace

LockScreenSyncs::LockScreenSyncs(AppSession &session, ShellController &shell, RouterGates &appLock,
                                 LockScreenCaches &caches, QString demoEmail, QObject *parent)
    : QObject(parent)
    , _session(session)
    , _shell(shell)
    , _appLock(appLock)
    , _caches(caches)
    , _demoEmail(std::move(demoEmail))
{
    connect(&_session, &AppSession::changed, this, &LockScreenSyncs::syncLastShop);
    connect(&_shell, &ShellController::changed, this, &LockScreenSyncs::syncLastShop);
    connect(&_session, &AppSession::changed, this, &LockScreenSyncs::syncQuickGlance);
    connect(&_shell, &ShellController::changed, this, &LockScreenSyncs::syncQuickGlance);
    connect(&_appLock, &RouterGates::changed, this, &LockScreenSyncs::syncQuickGlance);
}

bool LockScreenSyncs::_demoUser() const
{
    const QString email = asText(field(_session.user(), "email")).toLower();
    return !_demoEmail.isEmpty() && email == _demoEmail.toLower();
}

void LockScreenSyncs::syncLastShop()
{
    if (_session.state() != SessionState::signedIn || _shell.switching() || _demoUser())
        return;
    const std::optional<Shop> shop = _shell.currentShop();
    if (!shop)
        return;
    const QString logo = shop->iconUrl ? *shop->iconUrl : shop->logoUrl.value_or(QString());
    const QString signature = QStringList{QString::number(shop->id), shop->name, logo}.join(QLatin1Char('|'));
    if (_lastShopSignature == signature)
        return;
    _lastShopSignature = signature;
    detach(logFailure(_caches.saveLastShop(shop->id, logo, shop->name), QStringLiteral("PVERR last shop: ")),
           QStringLiteral("last shop"));
}

void LockScreenSyncs::syncQuickGlance()
{
    if (!_appLock.appLockHasCode() || _appLock.appLockLocked())
        return;
    if (_session.state() != SessionState::signedIn || _session.offlineUnlocked() || _demoUser())
        return;
    const QString avatar = _shell.avatarUrl().value_or(QString());
    const bool figures = _appLock.appLockQuickPreview();
    const QString signature = QStringList{_session.displayName(), avatar, _shell.shopName(),
                                          figures ? QStringLiteral("1") : QStringLiteral("0")}
                                  .join(QLatin1Char('|'));
    const qint64 now = Clock::instance().nowMs();
    const qint64 quietMs = std::chrono::duration_cast<std::chrono::milliseconds>(kQuickGlanceQuiet).count();
    if (_glanceSignature == signature && _glanceAtMs && now - *_glanceAtMs < quietMs)
        return;
    _glanceSignature = signature;
    _glanceAtMs = now;
    detach(logFailure(_caches.refreshQuickGlance(avatar, _session.displayName(), _shell.shopName(), figures),
                      QStringLiteral("PVERR quick glance: ")),
           QStringLiteral("quick glance"));
}

} // namespace pv
