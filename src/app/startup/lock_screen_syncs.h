#pragma once

#include <QObject>
#include <QString>
#include <chrono>
#include <optional>
#include <qcoro/qcorotask.h>

namespace pv {

class AppSession;
class RouterGates;
class ShellController;

// The lock screen's own copies: the last company (id, logo, name) and the
// quick glance (picture, name, company, figures). The access unit provides
// them; these defaults keep nothing.
class LockScreenCaches
{
public:
    virtual ~LockScreenCaches() = default;
    virtual QCoro::Task<void> saveLastShop(qint64 shopId, QString logoUrl, QString name);
    virtual QCoro::Task<void> refreshQuickGlance(QString avatarUrl, QString displayName, QString shopName,
                                                 bool figures);
};

// Keeps the lock screen's copies in step with the session, the shell and the
// app lock: the last company whenever its id, name or logo changes, the quick
// glance when what it shows changes or at most every 600 s otherwise. Never
// for the demonstration account.
class LockScreenSyncs : public QObject
{
    Q_OBJECT
public:
    static constexpr std::chrono::seconds kQuickGlanceQuiet{600};

    LockScreenSyncs(AppSession &session, ShellController &shell, RouterGates &appLock, LockScreenCaches &caches,
                    QString demoEmail, QObject *parent = nullptr);

    void syncLastShop();
    void syncQuickGlance();

private:
    bool _demoUser() const;

    AppSession &_session;
    ShellController &_shell;
    RouterGates &_appLock;
    LockScreenCaches &_caches;
    QString _demoEmail;
    std::optional<QString> _lastShopSignature;
    std::optional<QString> _glanceSignature;
    std::optional<qint64> _glanceAtMs;
};

} // namespace pv
