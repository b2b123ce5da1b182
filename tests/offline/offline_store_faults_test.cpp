#include "offline_fixture.h"

#include <QFileInfo>
#include <SQLiteCpp/SQLiteCpp.h>
#include <functional>
#include <thread>

namespace pv::test {
namespace {

using OfflineStoreFaultsTest = OfflineFixture;

// The plain text of stored values never reaches the disk: not in the database,
// not in its write-ahead log (before and after a checkpoint), not in files.
// Names, dates and ids are the clear keys by design, so the marker goes into
// the values only.
TEST_F(OfflineStoreFaultsTest, APlantedMarkerNeverAppearsInTheDatabaseWalOrFiles)
{
    const std::string marker = "MARKER-7f3a9c-Zeebrugge";
    openStore();
    std::vector<Json> customers;
    for (int i = 1; i <= 30; ++i)
        customers.push_back(Json{{"id", i}, {"name", "Client " + std::to_string(i)}, {"email", marker + "@example.be"},
                                 {"notes", "IBAN " + marker}});
    EXPECT_EQ(runTask(store->putEntities("customers", 1, customers)), 30);
    runTask(store->putEntities("documents", 1, {Json{{"id", 1}, {"lines", {{{"label", marker}}}}}}));
    runTask(store->putKv(1, "/dashboard", Json{{"hero", marker}}));
    runTask(store->putFile(1, "/documents/1/pdf", QByteArray::fromStdString("%PDF " + marker), "pdf"));
    runTask(store->putFile(1, "/exports/big.csv", QByteArray::fromStdString(std::string(70000, 'x') + marker), "export"));
    runTask(store->insertOp(Json{{"client_uuid", "u1"}, {"shop_id", 1}, {"seq", 1}, {"entity", "documents"},
                                 {"kind", "create"}, {"status", "pending"}, {"created_at", "now"}},
                            Json{{"customer_note", marker}}));
    runTask(store->updateOp("u1", Json::object(), Json{{"echo", marker}}));
    // Reading everything back proves the marker was really stored.
    EXPECT_EQ((*runTask(store->allEntities("customers", 1)))[0]["notes"], "IBAN " + marker);
    EXPECT_EQ(runTask(store->getKv(1, "/dashboard")), Json({{"hero", marker}}));

    const auto scan = [&](const char *when) {
        const QStringList paths = filesOf();
        EXPECT_TRUE(std::any_of(paths.begin(), paths.end(), [](const QString &p) { return p.endsWith("-wal"); }))
            << when;
        EXPECT_GE(paths.size(), 4) << when;
        for (const QString &path : paths) {
            SCOPED_TRACE(path.toStdString());
            EXPECT_FALSE(readFile(path).contains(QByteArray::fromStdString(marker))) << when << ": ";
        }
    };
    scan("before checkpoint");
    SQLite::Database(SqliteOfflineStore::databasePath(7).toStdString(), SQLite::OPEN_READWRITE)
        .exec("PRAGMA wal_checkpoint(FULL)");
    scan("after checkpoint");
}

// A file that is not our database, or is damaged: the store says so, the
// caller can wipe it and start again; nothing crashes.
TEST_F(OfflineStoreFaultsTest, ADamagedOrForeignFileIsReportedAndCanBeWiped)
{
    openStore();
    std::vector<Json> many;
    for (int i = 1; i <= 400; ++i)
        many.push_back(Json{{"id", i}, {"name", std::string(200, 'n')}});
    runTask(store->putEntities("customers", 1, many));
    runTask(OfflineStore::closeCurrent());
    store.reset();
    const QString db = SqliteOfflineStore::databasePath(7);
    const QByteArray good = readFile(db);
    ASSERT_GT(good.size(), 40000);

    const auto write = [&](const QByteArray &bytes) {
        QFile::remove(db + "-wal");
        QFile::remove(db + "-shm");
        QFile file(db);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    };
    const auto foreignDatabase = [&] {
        QFile::remove(db);
        SQLite::Database other(db.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        other.exec("CREATE TABLE notes (body TEXT)");
    };
    QByteArray garbage(8192, '\0');
    for (int i = 0; i < garbage.size(); ++i)
        garbage[i] = char((i * 131 + 7) & 0xff);
    QByteArray torn = good;
    torn.replace(good.size() / 2, 4096, QByteArray(4096, '\xA5'));

    const std::vector<std::pair<const char *, std::function<void()>>> cases{
        {"truncated", [&] { write(good.left(good.size() / 3)); }},
        {"garbage", [&] { write(garbage); }},
        {"torn page", [&] { write(torn); }},
        {"another program's database", foreignDatabase},
    };
    for (const auto &[name, damage] : cases) {
        SCOPED_TRACE(name);
        damage();
        EXPECT_THROW(runTask(OfflineStore::open(7)), OfflineStoreError);
        EXPECT_TRUE(OfflineStore::openFailed());
        EXPECT_TRUE(OfflineStore::problem().has_value());
        EXPECT_EQ(OfflineStore::current(), nullptr);

        runTask(OfflineStore::wipeUser(7));
        EXPECT_FALSE(QFileInfo::exists(db));
        EXPECT_FALSE(OfflineStore::problem().has_value());
        openStore();
        EXPECT_EQ(store->health(), OfflineStoreHealth::ok);
        EXPECT_EQ(runTask(store->putEntities("customers", 1, {Json{{"id", 1}}})), 1);
        runTask(OfflineStore::closeCurrent());
        store.reset();
        write(good);
    }
}

// Values written under another device key (a lost or replaced keychain item)
// cannot be read: the store opens, says so, refuses to mix in new values, and
// is wiped to serve again. Nothing of the old values is ever returned.
TEST_F(OfflineStoreFaultsTest, AStoreWrittenUnderAnotherKeyReportsItAndCanBeWiped)
{
    openStore();
    runTask(store->putEntities("customers", 1, {Json{{"id", 1}, {"name", "a"}}, Json{{"id", 2}, {"name", "b"}}}));
    runTask(store->putKv(1, "/me", Json{{"id", 7}}));
    restart();
    keychain->setItem(QString::fromLatin1(OfflineCrypto::kKeyName), QString::fromLatin1(QByteArray(32, '\x42').toBase64()));

    openStore();
    EXPECT_EQ(store->health(), OfflineStoreHealth::foreignKey);
    EXPECT_TRUE(OfflineStore::problem().has_value());
    EXPECT_THROW(runTask(store->getEntity("customers", 1, 1)), OfflineCryptoError);
    EXPECT_TRUE(runTask(store->allEntities("customers", 1))->empty());
    EXPECT_FALSE(runTask(store->getKv(1, "/me")).has_value());
    EXPECT_THROW(runTask(store->putEntities("customers", 1, {Json{{"id", 3}}})), OfflineStoreError);

    runTask(OfflineStore::wipeUser(7));
    openStore();
    EXPECT_EQ(store->health(), OfflineStoreHealth::ok);
    EXPECT_FALSE(OfflineStore::problem().has_value());
    EXPECT_EQ(runTask(store->putEntities("customers", 1, {Json{{"id", 3}}})), 1);
}

// When the keychain cannot keep the key, every write is refused: a value
// written now could not be read after a restart.
TEST_F(OfflineStoreFaultsTest, NoWriteIsAcceptedWhenTheKeychainCannotKeepTheKey)
{
    keychain->refuseWrites = true;
    openStore();
    EXPECT_TRUE(OfflineStore::problem().has_value());
    EXPECT_THROW(runTask(store->putEntities("customers", 1, {Json{{"id", 1}}})), OfflineCryptoError);
    EXPECT_THROW(runTask(store->putKv(1, "/me", Json::object())), OfflineCryptoError);
    EXPECT_THROW(runTask(store->putFile(1, "/f", "x", "pdf")), OfflineCryptoError);
    EXPECT_THROW(runTask(store->insertOp(Json{{"client_uuid", "u"}, {"shop_id", 1}, {"seq", 1}, {"entity", "documents"},
                                              {"kind", "create"}, {"status", "pending"}, {"created_at", "now"}},
                                         Json::object())),
                 OfflineCryptoError);
    EXPECT_EQ(runTask(store->countEntities("customers", 1)), 0);
    EXPECT_EQ(runTask(store->filesCount(1)), 0);
    EXPECT_TRUE(keychain->items().isEmpty());
}

TEST_F(OfflineStoreFaultsTest, TheConnectionServesOnlyItsOwnThread)
{
    openStore();
    std::shared_ptr<SqliteOfflineStore> shared = store;
    bool refused = false;
    std::thread other([&] {
        try {
            runTask(shared->countEntities("customers", 1));
        } catch (const OfflineStoreError &) {
            refused = true;
        } catch (...) {
        }
    });
    other.join();
    EXPECT_TRUE(refused);
}

} // namespace
} // namespace pv::test
