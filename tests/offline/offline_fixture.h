#pragma once

#include "core/store/memory_secret_backend.h"
#include "offline/crypto/offline_crypto.h"
#include "offline/store/offline_store.h"
#include "offline/store/sqlite_offline_store.h"
#include "support/run_task.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace pv::test {

// Offline data in a temporary folder, the device key in a memory keychain
// (a fresh process as far as the key is concerned), no current store.
class OfflineFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        SqliteOfflineStore::setBaseFolder(dir.path());
        OfflineCrypto::setBackend(keychain);
    }
    void TearDown() override
    {
        runTask(OfflineStore::closeCurrent());
        store.reset();
        processEvents();
    }

    std::shared_ptr<SqliteOfflineStore> openStore(qint64 userId = 7)
    {
        store = runTask(OfflineStore::open(userId));
        return store;
    }

    // A new process: the loaded key and the current store are forgotten.
    void restart()
    {
        runTask(OfflineStore::closeCurrent());
        store.reset();
        OfflineCrypto::resetForTests();
    }

    // Every file under the user's folder (database, journal, files).
    QStringList filesOf(qint64 userId = 7) const
    {
        QStringList paths;
        QDirIterator it(SqliteOfflineStore::userFolder(userId), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            paths << it.next();
        return paths;
    }

    static QByteArray readFile(const QString &path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return file.readAll();
    }

    QTemporaryDir dir;
    std::shared_ptr<MemorySecretBackend> keychain = std::make_shared<MemorySecretBackend>();
    std::shared_ptr<SqliteOfflineStore> store;
};

} // namespace pv::test
