#pragma once

#include "features/auth/auth_deps.h"

#include <QObject>
#include <QString>
#include <qcoro/qcorotask.h>

namespace pv::auth {

// The state of the sign-in form: e-mail, password, the remember flag, one
// busy flag against a second submission and one error text. The password
// lives in memory only; the trimmed e-mail is remembered when asked.
class AuthLoginController : public QObject
{
    Q_OBJECT
public:
    static constexpr const char *kRememberedEmailKey = "rememberedEmail";

    explicit AuthLoginController(AuthDeps deps, QObject *parent = nullptr);

    const QString &email() const { return _email; }
    const QString &password() const { return _password; }
    bool remember() const { return _remember; }
    bool busy() const { return _busy; }
    // Shown as it stands (already translated, or the server's own words).
    const QString &error() const { return _error; }

    void setEmail(const QString &email) { _email = email; }
    void setPassword(const QString &password) { _password = password; }
    void setRemember(bool remember);
    // Shows a failure reported by another way in (social sign-in).
    void setError(const QString &error);

    // The remembered e-mail, when one is stored and nothing was typed yet.
    void restoreRememberedEmail();
    // One password attempt; a second one while busy is ignored.
    QCoro::Task<void> submit();

signals:
    void changed();
    void loggedIn();
    void twoFactorRequired(const QString &email, const QString &password);

private:
    void _rememberEmail(const QString &email);

    AuthDeps _deps;
    QString _email;
    QString _password;
    bool _remember = true;
    bool _busy = false;
    QString _error;
};

} // namespace pv::auth
