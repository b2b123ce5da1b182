#pragma once

#include "core/json.h"
#include "features/auth/auth_deps.h"

#include <QObject>
#include <QString>
#include <qcoro/qcorotask.h>

namespace pv::auth {

// Asks the server to mail a reset link to an address.
class AuthForgotPasswordController : public QObject
{
    Q_OBJECT
public:
    explicit AuthForgotPasswordController(AuthDeps deps, QObject *parent = nullptr);

    QString email;
    bool busy() const { return _busy; }
    const QString &error() const { return _error; }
    const QString &success() const { return _success; }

    QCoro::Task<void> submit();

signals:
    void changed();

private:
    AuthDeps _deps;
    bool _busy = false;
    QString _error;
    QString _success;
};

// Sets a new password with the token of a reset link. The token is kept in
// memory for the screen only.
class AuthResetPasswordController : public QObject
{
    Q_OBJECT
public:
    AuthResetPasswordController(AuthDeps deps, QString token, QString email, QObject *parent = nullptr);

    QString email;
    QString password;
    QString confirmation;
    bool busy() const { return _busy; }
    const QString &error() const { return _error; }
    const QString &emailError() const { return _emailError; }
    const QString &passwordError() const { return _passwordError; }
    const QString &confirmationError() const { return _confirmationError; }

    Json body() const;
    QCoro::Task<void> submit();

signals:
    void changed();
    void passwordReset();
    // A refusal raised by the server, for the error toast.
    void failedLoudly(const QString &message);

private:
    AuthDeps _deps;
    QString _token;
    bool _busy = false;
    QString _error;
    QString _emailError;
    QString _passwordError;
    QString _confirmationError;
};

} // namespace pv::auth
