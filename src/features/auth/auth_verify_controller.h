#pragma once

#include "features/auth/auth_deps.h"

#include <QObject>
#include <QString>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

namespace pv {
class Timer;
}

namespace pv::auth {

// Verification of a new account by a code sent in a text message: the send,
// the 60-second wait before another, and the check.
class AuthVerifyController : public QObject
{
    Q_OBJECT
public:
    static constexpr int kResendSeconds = 60;

    explicit AuthVerifyController(AuthDeps deps, QObject *parent = nullptr);
    ~AuthVerifyController() override;

    QString phone;
    void setCode(const QString &digits);

    bool sending() const { return _sending; }
    bool smsSent() const { return _smsSent; }
    bool verifying() const { return _verifying; }
    bool codeError() const { return _codeError; }
    bool codeSuccess() const { return _codeSuccess; }
    const QString &code() const { return _code; }
    const QString &error() const { return _error; }
    const QString &info() const { return _info; }
    int countdown() const { return _countdown; }
    // The number sent: the field in E.164 form for Belgium; none when empty.
    std::optional<QString> phoneToUse() const;

    QCoro::Task<void> sendSms();
    QCoro::Task<void> verify();

signals:
    void changed();
    void verified();
    void clearDigits();

private:
    void _startCountdown();
    QCoro::Task<void> _fail(QString message);

    AuthDeps _deps;
    bool _sending = false;
    bool _smsSent = false;
    bool _verifying = false;
    bool _codeError = false;
    bool _codeSuccess = false;
    QString _code;
    QString _error;
    QString _info;
    int _countdown = kResendSeconds;
    std::unique_ptr<Timer> _timer;
};

} // namespace pv::auth
