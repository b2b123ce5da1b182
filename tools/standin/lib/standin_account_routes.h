#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <optional>

namespace pv {

class StandinServer;

// What the sign-up checks answer: the VIES register, the companies that
// already use a VAT number, and scripted misbehaviour per input.
struct StandinSignupState
{
    // VAT number or IBAN → delay before its answer, in milliseconds.
    QHash<QString, int> delayMs;
    // VAT number → name of the company of the service that already holds it.
    QHash<QString, QString> registered;
    // The next POST "/shops" that fail with 500.
    int shopFailures = 0;
};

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
    StandinSignupState signup;
};

// "/register", "/countries/app", "/forgot-password", "/reset-password",
// "/apple-login", "/activation/sms" and "/activation/verify".
void installAccountRoutes(StandinServer &server);
// The sign-up questionnaire's reference lists and checks: legal forms, shop
// categories, enterprise counters, the VIES and duplicate checks, the bank
// of an IBAN, the accounting-firm search, "/shops" and the accountant link
// and invitation.
void installSignupRoutes(StandinServer &server);

} // namespace pv
