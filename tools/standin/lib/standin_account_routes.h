#pragma once

#include <QHash>
#include <QString>
#include <optional>

namespace pv {

class StandinServer;

// What the account routes keep: how "/register" answers, and the mail and
// text messages the stand-in "sends" (read by tests instead of an inbox).
struct StandinAccountState
{
    // "/register" answers with a token (default) or with success only.
    bool registerGivesToken = true;
    // E-mail (lower case) → the last reset token mailed to it.
    QHash<QString, QString> resetTokens;
    // Phone → the last activation code sent to it.
    QHash<QString, QString> smsCodes;
    // The user the web sign-in pages sign in (0: the first account).
    qint64 webSignInUser = 0;
};

// "/register", "/countries/app", "/forgot-password", "/reset-password",
// "/apple-login", "/activation/sms" and "/activation/verify".
void installAccountRoutes(StandinServer &server);

} // namespace pv
