#pragma once

#include <QString>
#include <exception>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>
#include <string>

namespace pv::auth {

// What the system's Sign in with Apple service gives back.
struct AppleCredential
{
    QString identityToken;
    std::optional<QString> givenName;
    std::optional<QString> familyName;
    std::optional<QString> email;
};

// A failure of the Apple service; `canceled` is the user closing its sheet.
struct AppleSignInError : std::exception
{
    enum class Code { canceled, invalidResponse, failed, notSupported };
    Code code;
    QString message;
    std::string text;

    AppleSignInError(Code c, QString m) : code(c), message(std::move(m)), text(message.toStdString()) {}
    const char *what() const noexcept override { return text.c_str(); }
};

// The platform's Sign in with Apple service. This desktop has none: the
// default answers "not supported", which sends the user to the web sign-in.
class IAppleSignIn
{
public:
    virtual ~IAppleSignIn() = default;
    // Asks for a credential with the e-mail and full-name scopes and the
    // SHA-256 of the nonce (64 lower-case hexadecimal digits).
    virtual QCoro::Task<AppleCredential> request(QString hashedNonce) = 0;

    // The service in use; tests install a fake (none restores the default).
    static IAppleSignIn &current();
    static void install(IAppleSignIn *service);
};

// 32 characters drawn with the secure random generator from the 64 of
// "0-9", "A-Z" without "W", "a-z", "-", "." and "_".
QString appleNonce();
// SHA-256 of the UTF-8 bytes, as 64 lower-case hexadecimal digits.
QString sha256Hex(const QString &text);

} // namespace pv::auth
