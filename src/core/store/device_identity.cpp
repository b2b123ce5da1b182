#include "core/store/device_identity.h"
#include "core/process/process_state.h"
#include "core/async/copied.h"

#include "core/async/shared_task.h"
#include "core/store/secure_store.h"

#include <openssl/rand.h>
#include <array>
#include <stdexcept>

namespace pv {

namespace {

struct IdentityState
{
    QString cached;
    SharedTask<QString> pending;
};

IdentityState &identityState()
{
    static IdentityState s;
    return s;
}

} // namespace

QString DeviceIdentity::generate()
{
    std::array<unsigned char, 33> random{};
    if (RAND_bytes(random.data(), int(random.size())) != 1)
        throw std::runtime_error("no secure random source");
    static const char hex[] = "0123456789abcdef";
    QString digits;
    digits.reserve(32);
    for (int i = 0; i < 32; ++i)
        digits.append(QLatin1Char(hex[random[i] & 0x0F]));
    digits[12] = QLatin1Char('4');
    digits[16] = QLatin1Char("89ab"[random[32] & 0x03]);
    return digits.mid(0, 8) + QLatin1Char('-') + digits.mid(8, 4) + QLatin1Char('-') + digits.mid(12, 4)
           + QLatin1Char('-') + digits.mid(16, 4) + QLatin1Char('-') + digits.mid(20, 12);
}

QCoro::Task<QString> DeviceIdentity::id()
{
    IdentityState &s = identityState();
    if (!s.cached.isEmpty())
        co_return copied(s.cached);
    if (!s.pending.isPending())
        s.pending = SharedTask<QString>(_load());
    const SharedTask<QString> pending = s.pending;
    co_return co_await pending.wait();
}

QCoro::Task<QString> DeviceIdentity::_load()
{
    const QString key = QLatin1String(kStoreKey);
    std::optional<QString> stored = co_await SecureStore::read(key);
    QString identifier = stored.value_or(QString());
    if (identifier.isEmpty()) {
        identifier = generate();
        co_await SecureStore::write(key, identifier);
    }
    identityState().cached = identifier;
    co_return identifier;
}

void DeviceIdentity::resetRun()
{
    identityState().cached.clear();
    identityState().pending = SharedTask<QString>();
}

namespace {
const ProcessReset deviceIdentityReset("DeviceIdentity", [] {
    DeviceIdentity::resetRun();
});
} // namespace

} // namespace pv
