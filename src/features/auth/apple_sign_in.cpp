#include "features/auth/apple_sign_in.h"

#include <QCryptographicHash>
#include <openssl/rand.h>
#include <stdexcept>

namespace pv::auth {

namespace apple_detail {

class UnsupportedAppleSignIn final : public IAppleSignIn
{
public:
    QCoro::Task<AppleCredential> request(QString) override
    {
        throw AppleSignInError(AppleSignInError::Code::notSupported, QStringLiteral("not supported"));
        co_return AppleCredential{};
    }
};

IAppleSignIn *&installed()
{
    static IAppleSignIn *service = nullptr;
    return service;
}

} // namespace apple_detail

IAppleSignIn &IAppleSignIn::current()
{
    static apple_detail::UnsupportedAppleSignIn unsupported;
    return apple_detail::installed() ? *apple_detail::installed() : unsupported;
}

void IAppleSignIn::install(IAppleSignIn *service) { apple_detail::installed() = service; }

QString appleNonce()
{
    static const char charset[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVXYZabcdefghijklmnopqrstuvwxyz-._";
    static_assert(sizeof(charset) - 1 == 64);
    unsigned char random[32];
    if (RAND_bytes(random, int(sizeof random)) != 1)
        throw std::runtime_error("no secure random bytes");
    QString nonce;
    for (unsigned char byte : random)
        nonce += QLatin1Char(charset[byte % 64]); // 256 is a multiple of 64: uniform
    return nonce;
}

QString sha256Hex(const QString &text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toHex());
}

} // namespace pv::auth
