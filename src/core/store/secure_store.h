#pragma once

#include "core/store/secret_backend.h"

#include <QString>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

class QSettings;

namespace pv {

// Small secrets by key (the bearer token, the installation identifier, the app
// lock's state) in the platform keychain, with a memory copy for the run.
// Storage failures never raise:
// - the value written or deleted in this run wins for the rest of the run,
//   whatever the keychain did;
// - a value that the keychain kept although it was deleted or replaced in
//   this run is marked stale (the key's name only, in the preferences) and is
//   not given back at a later start.
class SecureStore
{
public:
    static QCoro::Task<std::optional<QString>> read(QString key);
    static QCoro::Task<void> write(QString key, QString value);
    static QCoro::Task<void> remove(QString key);

    // The keychain of this build unless set (tests set a MemorySecretBackend).
    static void setBackend(std::shared_ptr<SecretBackend> backend);
    // Where stale keys are noted: the application's QSettings unless set. The
    // caller keeps ownership.
    static void setPreferenceStore(QSettings *store);
    // Forgets the memory copy, as a new start of the application would.
    static void resetRun();

    // Preference key listing the stale keys.
    static constexpr const char *kStaleKeysPreference = "pv_secure_store_stale";

private:
    static std::shared_ptr<SecretBackend> _backend();
    static bool _isStale(const QString &key);
    static void _setStale(const QString &key, bool stale);
};

} // namespace pv
