#pragma once

#include "core/json.h"
#include "data/models/reference/country.h"
#include "features/auth/auth_deps.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QObject>
#include <qcoro/qcorotask.h>

namespace pv::auth {

struct RegisterForm
{
    QString firstName;
    QString lastName;
    QString phone;
    QString email;
    QString password;
    QString confirmation;
    bool accepted = false;
};

// The one-page sign-up: local checks, the body of "/register", then the
// sign-in with the answer's token, or with the chosen e-mail and password
// when the server only confirms the creation.
class AuthRegisterController : public QObject
{
    Q_OBJECT
public:
    static constexpr qint64 kBelgiumId = 22;
    static constexpr int kTimezoneId = 319;
    // The anti-bot answer the server expects, the same in every request.
    static constexpr const char *kHumanCheck = "pv";

    explicit AuthRegisterController(AuthDeps deps, QObject *parent = nullptr);

    RegisterForm &form() { return _form; }
    const QList<Country> &countries() const { return _countries; }
    const Country &selected() const { return _selected; }
    void select(qint64 countryId);
    void setAccepted(bool accepted);
    bool busy() const { return _busy; }
    const QString &error() const { return _error; }
    bool termsError() const { return _termsError; }
    // Field key ("firstname", "email", ...) → French message.
    const QMap<QString, QString> &fieldErrors() const { return _fieldErrors; }
    // For tests: the moment the form was opened.
    void setStartedAt(const QDateTime &at) { _startedAt = at; }

    QCoro::Task<void> loadCountries();
    bool validate();
    Json body() const;
    QCoro::Task<void> submit();

    static Country belgium();
    // "en" 1, "de" 3, "nl" 4, anything else (French) 2.
    static int languageId(const QString &language);

signals:
    void changed();
    void registered();

private:
    AuthDeps _deps;
    RegisterForm _form;
    QList<Country> _countries;
    Country _selected;
    bool _busy = false;
    bool _termsError = false;
    QString _error;
    QMap<QString, QString> _fieldErrors;
    QDateTime _startedAt;
};

} // namespace pv::auth
