#pragma once

#include "features/auth/auth_deps.h"

#include <QObject>
#include <QString>
#include <qcoro/qcorotask.h>

namespace pv::auth {

// The second step of a password sign-in: the six digits of an authenticator
// or one recovery code, sent again with the e-mail and password that the
// first step handed over (kept in memory only, for as long as the screen).
class AuthTwoFactorController : public QObject
{
    Q_OBJECT
public:
    static constexpr int kCodeLength = 6;

    AuthTwoFactorController(AuthDeps deps, QString email, QString password, QObject *parent = nullptr);

    bool recoveryMode() const { return _recovery; }
    const QString &code() const { return _code; }
    const QString &recoveryText() const { return _recoveryText; }
    bool busy() const { return _busy; }
    const QString &error() const { return _error; }
    // The main button: six digits in code mode, any recovery text otherwise.
    bool canSubmit() const;

    // The digits typed; the sixth one sends by itself.
    void setCode(const QString &digits);
    void setRecoveryText(const QString &text);
    // Switching clears the error and the code, so that digits typed before
    // never enable the button over empty boxes.
    void setRecoveryMode(bool recovery);

    QCoro::Task<void> submit();

signals:
    void changed();
    void loggedIn();
    // The digit boxes are emptied and the first one takes the focus.
    void clearDigits();

private:
    AuthDeps _deps;
    QString _email;
    QString _password;
    bool _recovery = false;
    QString _code;
    QString _recoveryText;
    bool _busy = false;
    QString _error;
};

} // namespace pv::auth
