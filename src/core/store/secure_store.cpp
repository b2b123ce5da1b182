#include "core/store/secure_store.h"
#include "core/process/process_state.h"
#include "core/async/copied.h"

#include "core/store/keychain_secret_backend.h"

#include <QHash>
#include <QSettings>
#include <QStringList>

namespace pv {

namespace {

struct StoreState
{
    std::shared_ptr<SecretBackend> backend;
    QSettings *preferences = nullptr;
    std::unique_ptr<QSettings> ownPreferences;
    // The run's copy: a value, or none for a key deleted in this run.
    QHash<QString, std::optional<QString>> memoryFallback;
};

StoreState &storeState()
{
    static StoreState s;
    return s;
}

QSettings &storePreferences()
{
    StoreState &s = storeState();
    if (s.preferences)
        return *s.preferences;
    if (!s.ownPreferences)
        s.ownPreferences = std::make_unique<QSettings>();
    return *s.ownPreferences;
}

} // namespace

void SecureStore::setBackend(std::shared_ptr<SecretBackend> backend) { storeState().backend = std::move(backend); }

void SecureStore::setPreferenceStore(QSettings *store) { storeState().preferences = store; }

void SecureStore::resetRun() { storeState().memoryFallback.clear(); }

std::shared_ptr<SecretBackend> SecureStore::_backend()
{
    StoreState &s = storeState();
    if (!s.backend)
        s.backend = std::make_shared<KeychainSecretBackend>(KeychainSecretBackend::defaultService());
    return s.backend;
}

bool SecureStore::_isStale(const QString &key)
{
    return storePreferences().value(QLatin1String(kStaleKeysPreference)).toStringList().contains(key);
}

void SecureStore::_setStale(const QString &key, bool stale)
{
    QSettings &prefs = storePreferences();
    QStringList keys = prefs.value(QLatin1String(kStaleKeysPreference)).toStringList();
    if (keys.contains(key) == stale)
        return;
    if (stale)
        keys.append(key);
    else
        keys.removeAll(key);
    if (keys.isEmpty())
        prefs.remove(QLatin1String(kStaleKeysPreference));
    else
        prefs.setValue(QLatin1String(kStaleKeysPreference), keys);
    prefs.sync();
}

QCoro::Task<std::optional<QString>> SecureStore::read(QString key)
{
    if (auto it = storeState().memoryFallback.constFind(key); it != storeState().memoryFallback.constEnd())
        co_return copied(*it);
    const std::shared_ptr<SecretBackend> backend = _backend();
    if (_isStale(key)) {
        // Deleted or replaced in an earlier run while the keychain refused:
        // try the deletion again, never give the old value back.
        if (co_await backend->remove(key))
            _setStale(key, false);
        co_return std::nullopt;
    }
    const SecretBackend::ReadResult result = co_await backend->read(key);
    if (result.status == SecretBackend::ReadStatus::Found)
        co_return copied(result.value);
    co_return std::nullopt;
}

QCoro::Task<void> SecureStore::write(QString key, QString value)
{
    storeState().memoryFallback.insert(key, value);
    const std::shared_ptr<SecretBackend> backend = _backend();
    if (co_await backend->write(key, value)) {
        _setStale(key, false);
        co_return;
    }
    // The keychain may still hold an older value: remove it, or mark it stale
    // so that the next start does not take it for the current one.
    if (!co_await backend->remove(key))
        _setStale(key, true);
}

QCoro::Task<void> SecureStore::remove(QString key)
{
    storeState().memoryFallback.insert(key, std::nullopt);
    const std::shared_ptr<SecretBackend> backend = _backend();
    _setStale(key, !co_await backend->remove(key));
}

namespace {
const ProcessReset secureStoreReset("SecureStore", [] {
    SecureStore::setBackend(nullptr);
    SecureStore::setPreferenceStore(nullptr);
    SecureStore::resetRun();
});
} // namespace

} // namespace pv
