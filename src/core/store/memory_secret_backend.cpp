#include "core/store/memory_secret_backend.h"

namespace pv {

QCoro::Task<SecretBackend::ReadResult> MemorySecretBackend::read(QString key)
{
    if (failReads)
        co_return ReadResult{ReadStatus::Failed, {}};
    auto it = _items.constFind(key);
    if (it == _items.constEnd())
        co_return ReadResult{ReadStatus::Missing, {}};
    co_return ReadResult{ReadStatus::Found, *it};
}

QCoro::Task<bool> MemorySecretBackend::write(QString key, QString value)
{
    if (refuseWrites)
        co_return false;
    _items.insert(key, value);
    co_return true;
}

QCoro::Task<bool> MemorySecretBackend::remove(QString key)
{
    if (refuseDeletes)
        co_return false;
    _items.remove(key);
    co_return true;
}

} // namespace pv
