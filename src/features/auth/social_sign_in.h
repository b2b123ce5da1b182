#pragma once

#include "features/auth/auth_deps.h"

#include <QObject>
#include <QString>
#include <qcoro/qcorotask.h>

namespace pv::auth {

// Sign-in with Apple (the system's service, else the web) and with Google
// (always the web). One Apple attempt at a time: a second tap while one runs
// is ignored.
class SocialSignIn : public QObject
{
    Q_OBJECT
public:
    explicit SocialSignIn(AuthDeps deps, QObject *parent = nullptr);

    bool busy() const { return _busy; }
    bool appleLoading() const { return _appleLoading; }

    QCoro::Task<void> apple();
    // Opens the web sign-in of `provider` in the browser, with a fresh
    // single-use state that the returning link must carry.
    static QCoro::Task<bool> openWebSignIn(QString provider);

signals:
    void changed();
    void loggedIn();
    void failed(const QString &message);
    // The web sign-in was opened instead (the toast "Disponible sur le web").
    void handedToWeb();

private:
    void _fail(const QString &message);

    AuthDeps _deps;
    bool _busy = false;
    bool _appleLoading = false;
};

} // namespace pv::auth
