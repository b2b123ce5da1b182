#pragma once

// What a crash test and the child process it kills share: the parent hands
// its store folder, offline key, stand-in and token over in the environment;
// the child opens the same store with them.

#include "core/store/memory_secret_backend.h"
#include "offline/crypto/offline_crypto.h"
#include "offline/store/offline_store.h"
#include "offline/store/sqlite_offline_store.h"
#include "support/run_task.h"

#include <QProcessEnvironment>
#include <memory>

namespace pv::test {

// The parent's side; `flag` makes the child's test run.
inline QProcessEnvironment crashChildEnvironment(const char *flag, const MemorySecretBackend &keychain,
                                                 const QString &storeFolder, const QString &serverUrl,
                                                 const QString &token)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(flag, "1");
    env.insert("PV_OFFLINE_KEY", keychain.items().value(QString::fromLatin1(OfflineCrypto::kKeyName)));
    env.insert("PV_OFFLINE_BASE", storeFolder);
    env.insert("PV_OFFLINE_URL", serverUrl);
    env.insert("PV_OFFLINE_TOKEN", token);
    env.insert("QT_QPA_PLATFORM", "offscreen");
    return env;
}

// The child's side: user 7's store in the parent's folder, with the parent's key.
inline std::shared_ptr<SqliteOfflineStore> openParentsStore()
{
    auto keychain = std::make_shared<MemorySecretBackend>();
    keychain->setItem(QString::fromLatin1(OfflineCrypto::kKeyName), qEnvironmentVariable("PV_OFFLINE_KEY"));
    OfflineCrypto::setBackend(keychain);
    SqliteOfflineStore::setBaseFolder(qEnvironmentVariable("PV_OFFLINE_BASE"));
    return runTask(OfflineStore::open(7));
}

} // namespace pv::test
