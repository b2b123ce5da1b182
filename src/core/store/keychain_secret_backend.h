#pragma once

#include "core/store/secret_backend.h"

namespace pv {

// The platform keychain through QtKeychain, one item per key in the
// application's own service. The plaintext fallback stays off: a secret is
// never written to a file in the clear.
class KeychainSecretBackend final : public SecretBackend
{
public:
    explicit KeychainSecretBackend(QString service);

    QCoro::Task<ReadResult> read(QString key) override;
    QCoro::Task<bool> write(QString key, QString value) override;
    QCoro::Task<bool> remove(QString key) override;

    // The service identifier of this build (PV_KEYCHAIN_SERVICE).
    static QString defaultService();

private:
    QString _service;
};

} // namespace pv
