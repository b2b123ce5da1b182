#include "offline_fixture.h"

#include "core/api/api_client.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <SQLiteCpp/SQLiteCpp.h>

namespace pv::test {
namespace {

class OfflineStoreTest : public OfflineFixture
{
protected:
    void SetUp() override
    {
        OfflineFixture::SetUp();
        openStore();
    }

    int put(const QString &entity, qint64 shop, std::vector<Json> records)
    {
        return runTask(store->putEntities(entity, shop, std::move(records)));
    }
    std::vector<Json> all(const QString &entity, qint64 shop)
    {
        OfflineRecords records = runTask(store->allEntities(entity, shop));
        return *records;
    }
    std::vector<qint64> idsOf(const std::vector<Json> &records)
    {
        std::vector<qint64> ids;
        for (const Json &record : records)
            ids.push_back(record["id"].get<qint64>());
        return ids;
    }
    // A second connection on the file, to see what is stored in the clear.
    // A second connection, as a reader would open one: it waits out the
    // store's background checkpoint like the store's own connections do.
    SQLite::Database peek() const
    {
        SQLite::Database db(SqliteOfflineStore::databasePath(7).toStdString(), SQLite::OPEN_READWRITE, 5000);
        return db;
    }
};

TEST_F(OfflineStoreTest, OpensOneWalDatabasePerUserAndTheSameStoreForTheSameUser)
{
    EXPECT_EQ(runTask(OfflineStore::open(7)).get(), store.get());
    EXPECT_TRUE(QFileInfo(SqliteOfflineStore::databasePath(7)).isFile());
    EXPECT_TRUE(QFileInfo(store->filesFolder()).isDir());
    EXPECT_EQ(store->filesFolder(), SqliteOfflineStore::userFolder(7) + "/files");
    SQLite::Database db = peek();
    EXPECT_EQ(db.execAndGet("PRAGMA journal_mode").getString(), "wal");
    EXPECT_EQ(db.execAndGet("PRAGMA user_version").getInt(), 1);
    for (const char *index : {"ix_entities_type", "ix_entities_sort", "ix_files_entity"}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(db.execAndGet(std::string("SELECT COUNT(*) FROM sqlite_master WHERE name = '") + index + "'").getInt(), 1);
    }

    // Concurrent openings for one user share one opening.
    runTask(OfflineStore::closeCurrent());
    auto a = OfflineStore::open(8);
    auto b = OfflineStore::open(8);
    EXPECT_EQ(runTask(std::move(a)).get(), runTask(std::move(b)).get());
    EXPECT_EQ(OfflineStore::current()->userId(), 8);
}

TEST_F(OfflineStoreTest, PutEntitiesKeepsRecordsWithUsableIdsAndDerivesClearKeys)
{
    EXPECT_EQ(put("documents", 1, {}), 0);
    const int written = put("documents", 1, {
        Json{{"id", "42"}, {"date", "2024-01-01"}, {"sync_meta", {{"date_iso", "2024-03-05"}, {"updated_at", "2024-03-06T10:00:00Z"}}},
             {"document_type_id", 2}},
        Json{{"id", 7.9}, {"date", "2024-02-01"}, {"type_id", "5"}, {"updated_at", 12}},
        Json{{"id", nullptr}}, Json{{"id", "x12"}}, Json{{"id", Json::object()}}, Json{{"name", "no id"}},
        Json{{"id", 3}, {"date", "2023-12-31"}},
    });
    EXPECT_EQ(written, 3);
    SQLite::Database db = peek();
    SQLite::Statement rows(db, "SELECT id, updated_at, sort_key, type_key FROM entities ORDER BY id");
    std::vector<std::tuple<qint64, std::string, std::string, std::optional<std::string>>> seen;
    while (rows.executeStep())
        seen.emplace_back(rows.getColumn(0).getInt64(), rows.getColumn(1).getString(), rows.getColumn(2).getString(),
                          rows.getColumn(3).isNull() ? std::nullopt : std::optional(rows.getColumn(3).getString()));
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0], std::make_tuple(qint64(3), std::string(), std::string("2023-12-31"), std::optional<std::string>("")));
    EXPECT_EQ(seen[1], std::make_tuple(qint64(7), std::string("12"), std::string("2024-02-01"), std::optional<std::string>("5")));
    EXPECT_EQ(seen[2], std::make_tuple(qint64(42), std::string("2024-03-06T10:00:00Z"), std::string("2024-03-05"),
                                       std::optional<std::string>("2")));
}

TEST_F(OfflineStoreTest, ClearKeysOfEachKind)
{
    struct Case
    {
        const char *entity;
        Json record;
        std::optional<QString> typeKey;
        QString sortKey;
    };
    const std::vector<Case> cases{
        {"bank_transactions", {{"account_id", 4}, {"value_date", "2024-05-01"}, {"created_at", "x"}}, "4", "2024-05-01"},
        {"products", {{"product_category_id", 9}, {"company", "Ignored"}, {"name", "Chêne MASSIF"}}, "9", "chêne massif"},
        {"payments", {{"booking_date", nullptr}, {"created_at", "2024-01-02"}}, std::nullopt, "2024-01-02"},
        {"supporting_documents", {{"date", "2024-02-03"}}, std::nullopt, "2024-02-03"},
        {"customers", {{"last_name", "Peeters"}, {"label", "x"}}, std::nullopt, "peeters"},
        {"suppliers", {}, std::nullopt, ""},
        {"documents", {{"sync_meta", "not an object"}, {"date", "05-03-2024"}}, "", "05-03-2024"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.entity);
        const QString entity = QString::fromLatin1(c.entity);
        EXPECT_EQ(OfflineStore::typeKeyOf(entity, c.record), c.typeKey);
        EXPECT_EQ(OfflineStore::sortKeyOf(entity, c.record), c.sortKey);
    }
}

TEST_F(OfflineStoreTest, AllEntitiesIsInStoreOrderAndKeptInMemoryUpToTheLimit)
{
    put("customers", 1, {Json{{"id", 1}, {"name", "b"}}, Json{{"id", 2}, {"name", "a"}}, Json{{"id", 3}, {"name", "b"}}});
    put("customers", 2, {Json{{"id", 9}, {"name", "z"}}});
    EXPECT_EQ(idsOf(all("customers", 1)), (std::vector<qint64>{3, 1, 2}));
    EXPECT_TRUE(store->isCached("customers", 1));

    // Served from memory: a row changed behind the store's back is not seen.
    peek().exec("DELETE FROM entities WHERE entity = 'customers' AND shop_id = 1 AND id = 3");
    EXPECT_EQ(all("customers", 1).size(), 3u);
    // An absent id of a cached kind answers none without the database.
    EXPECT_TRUE(runTask(store->getEntity("customers", 1, 3)).has_value());
    EXPECT_FALSE(runTask(store->getEntity("customers", 1, 99)).has_value());

    // A write of a kind drops only that kind's entry.
    all("customers", 2);
    put("customers", 1, {Json{{"id", 4}, {"name", "c"}}});
    EXPECT_FALSE(store->isCached("customers", 1));
    EXPECT_TRUE(store->isCached("customers", 2));
    EXPECT_EQ(idsOf(all("customers", 1)), (std::vector<qint64>{4, 1, 2}));
    runTask(store->deleteEntities("customers", 1, {4}));
    EXPECT_FALSE(store->isCached("customers", 1));
    EXPECT_EQ(idsOf(all("customers", 1)), (std::vector<qint64>{1, 2}));

    std::vector<Json> many;
    for (int i = 1; i <= 1501; ++i)
        many.push_back(Json{{"id", i}, {"name", "n"}});
    put("products", 1, std::vector<Json>(many.begin(), many.end() - 1));
    EXPECT_EQ(all("products", 1).size(), 1500u);
    EXPECT_TRUE(store->isCached("products", 1));
    put("products", 1, many);
    EXPECT_EQ(all("products", 1).size(), 1501u);
    EXPECT_FALSE(store->isCached("products", 1));
    store->trimMemory();
    EXPECT_FALSE(store->isCached("customers", 2));
}

TEST_F(OfflineStoreTest, DamagedValuesAreSkippedInListsAndRaiseOnDirectReads)
{
    put("customers", 1, {Json{{"id", 1}, {"name", "a"}}, Json{{"id", 2}, {"name", "b"}}});
    {
        // One bit of the stored blob changes, as a bad sector would do.
        SQLite::Database db = peek();
        SQLite::Statement read(db, "SELECT blob FROM entities WHERE id = 2");
        ASSERT_TRUE(read.executeStep());
        QByteArray blob(static_cast<const char *>(read.getColumn(0).getBlob()), read.getColumn(0).getBytes());
        read.reset();
        blob[40] = char(blob[40] ^ 0x04);
        SQLite::Statement write(db, "UPDATE entities SET blob = ? WHERE id = 2");
        write.bind(1, blob.constData(), int(blob.size()));
        write.exec();
    }
    EXPECT_EQ(idsOf(all("customers", 1)), (std::vector<qint64>{1}));
    store->trimMemory();
    EXPECT_THROW(runTask(store->getEntity("customers", 1, 2)), OfflineCryptoError);
    EXPECT_EQ(runTask(store->getEntity("customers", 1, 1)), Json({{"id", 1}, {"name", "a"}}));

    runTask(store->putKv(1, "/dashboard", Json{{"a", 1}}));
    peek().exec("UPDATE kv SET blob = x'0102' WHERE key = '/dashboard'");
    EXPECT_FALSE(runTask(store->getKv(1, "/dashboard")).has_value());
}

TEST_F(OfflineStoreTest, DeletesInChunksCountAndIds)
{
    std::vector<Json> records;
    for (int i = 1; i <= 1203; ++i)
        records.push_back(Json{{"id", i}});
    put("payments", 3, records);
    EXPECT_EQ(runTask(store->countEntities("payments", 3)), 1203);
    QList<qint64> gone;
    for (int i = 1; i <= 1100; ++i)
        gone.append(i);
    runTask(store->deleteEntities("payments", 3, gone));
    runTask(store->deleteEntities("payments", 3, {}));
    EXPECT_EQ(runTask(store->countEntities("payments", 3)), 103);
    const QSet<qint64> ids = runTask(store->entityIds("payments", 3));
    EXPECT_EQ(ids.size(), 103);
    EXPECT_TRUE(ids.contains(1101));
    EXPECT_EQ(runTask(store->countEntities("payments", 4)), 0);
}

TEST_F(OfflineStoreTest, SyncStateMergesWithTheStoredRow)
{
    EXPECT_FALSE(runTask(store->syncState(1, "customers")).has_value());
    runTask(store->saveSyncState(1, "customers", Json{{"cursor", 200}, {"done", 0}, {"total", 900}}));
    runTask(store->saveSyncState(1, "customers", Json{{"cursor", nullptr}, {"done", 1}, {"server_time", "2026-01-15T09:00:00Z"}}));
    const Json row = *runTask(store->syncState(1, "customers"));
    EXPECT_TRUE(row["cursor"].is_null());
    EXPECT_EQ(row["done"], 1);
    EXPECT_EQ(row["total"], 900);
    EXPECT_EQ(row["fetched"], 0);
    EXPECT_EQ(row["server_time"], "2026-01-15T09:00:00Z");
    EXPECT_EQ(row["shop_id"], 1);
    EXPECT_EQ(row["entity"], "customers");
    // Column names never come from data.
    EXPECT_THROW(runTask(store->saveSyncState(1, "customers", Json{{"cursor = 0; --", 1}})), OfflineStoreError);
}

TEST_F(OfflineStoreTest, FilesAreEncryptedOnDiskWrittenBeforeTheirRowAndAliased)
{
    const QByteArray pdf = "%PDF-1.7 facture 2024-0042";
    runTask(store->putFile(1, "/documents/42/pdf", pdf, "pdf",
                           OfflineFileMeta().withEntity("document").withEntityId(42).withSha1("abc").withUpdatedAt("t1")));
    const QString path = store->filePathFor(1, "/documents/42/pdf");
    const QString hash = QString::fromLatin1(QCryptographicHash::hash("/documents/42/pdf", QCryptographicHash::Sha1).toHex());
    EXPECT_EQ(path, store->filesFolder() + "/1/" + hash.left(2) + "/" + hash + ".bin");
    const QByteArray onDisk = readFile(path);
    EXPECT_EQ(onDisk.size(), pdf.size() + 28);
    EXPECT_FALSE(onDisk.contains("facture"));
    // Only the finished file is left: no temporary beside it.
    EXPECT_EQ(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files).size(), 1);

    const Json meta = *runTask(store->fileMeta(1, "/documents/42/pdf"));
    EXPECT_EQ(meta["size"], pdf.size());
    EXPECT_EQ(meta["sha1"], "abc");
    EXPECT_EQ(meta["entity"], "document");
    EXPECT_EQ(meta["entity_id"], 42);
    EXPECT_EQ(meta["updated_at"], "t1");
    EXPECT_EQ(meta["path"], path.toStdString());
    EXPECT_EQ(runTask(store->getFile(1, "/documents/42/pdf")), pdf);

    EXPECT_FALSE(runTask(store->aliasFile(1, "/alias", "/nothing")));
    EXPECT_FALSE(runTask(store->fileMeta(1, "/alias")).has_value());
    EXPECT_TRUE(runTask(store->aliasFile(1, "/sync/files/3", "/documents/42/pdf")));
    EXPECT_EQ(runTask(store->getFile(1, "/sync/files/3")), pdf);
    EXPECT_EQ(runTask(store->filesCount(1)), 2);
    EXPECT_EQ(runTask(store->filesBytes(1)), pdf.size());
    EXPECT_EQ(runTask(store->filesOf(1, "document", 42)).size(), 2u);

    // A damaged or missing file behind a row reads as none.
    QByteArray flipped = onDisk;
    flipped[20] = char(flipped[20] ^ 0x01);
    QFile damage(path);
    ASSERT_TRUE(damage.open(QIODevice::WriteOnly | QIODevice::Truncate));
    damage.write(flipped);
    damage.close();
    EXPECT_FALSE(runTask(store->getFile(1, "/documents/42/pdf")).has_value());
    QFile::remove(path);
    EXPECT_FALSE(runTask(store->getFile(1, "/sync/files/3")).has_value());

    runTask(store->putFile(2, "/logo", "png", "logo"));
    runTask(store->wipeFiles(1));
    EXPECT_EQ(runTask(store->filesCount(1)), 0);
    EXPECT_FALSE(QFileInfo::exists(store->filesFolder() + "/1"));
    EXPECT_EQ(runTask(store->getFile(2, "/logo")), QByteArray("png"));
}

TEST_F(OfflineStoreTest, OperationsQueueAcrossCompanies)
{
    EXPECT_EQ(runTask(store->nextOpSeq()), 1);
    const auto row = [](const char *uuid, qint64 shop, qint64 seq, const char *status) {
        return Json{{"client_uuid", uuid}, {"shop_id", shop}, {"seq", seq}, {"entity", "documents"}, {"kind", "create"},
                    {"status", status}, {"created_at", "2026-01-15T10:00:00"}};
    };
    runTask(store->insertOp(row("u-2", 1, 2, "pending"), Json{{"n", 2}}));
    runTask(store->insertOp(row("u-1", 1, 1, "done"), Json{{"n", 1}}));
    runTask(store->insertOp(row("u-5", 2, 5, "conflict"), Json{{"n", 5}}));
    EXPECT_EQ(runTask(store->nextOpSeq()), 6);
    EXPECT_EQ(runTask(store->opsCount(1)), 1);
    runTask(store->updateOp("u-2", Json{{"status", "error"}, {"attempts", 3}, {"message", "Refusé"}}, Json{{"status", "error"}}));
    const std::vector<Json> ops = runTask(store->ops(1));
    ASSERT_EQ(ops.size(), 2u);
    EXPECT_EQ(ops[0]["client_uuid"], "u-1");
    EXPECT_TRUE(ops[0]["result"].is_null());
    EXPECT_EQ(ops[1]["payload"], Json({{"n", 2}}));
    EXPECT_EQ(ops[1]["result"], Json({{"status", "error"}}));
    EXPECT_EQ(ops[1]["attempts"], 3);
    EXPECT_THROW(runTask(store->updateOp("u-2", Json{{"payload", "x"}})), OfflineStoreError);
    runTask(store->deleteOp("u-5"));
    EXPECT_TRUE(runTask(store->ops(2)).empty());
}

TEST_F(OfflineStoreTest, LogKeepsTheNewestTwoThousandEntries)
{
    for (int i = 1; i <= 2001; ++i)
        runTask(store->log(i % 2, i == 2001 ? "error" : "info", QStringLiteral("entrée %1").arg(i),
                           i % 3 == 0 ? std::optional<QString>("queue") : std::optional<QString>("sync"),
                           i == 2001 ? std::optional<Json>(Json{{"items", 3}}) : std::nullopt));
    SQLite::Database db = peek();
    EXPECT_EQ(db.execAndGet("SELECT COUNT(*) FROM sync_log").getInt(), 2000);
    EXPECT_EQ(db.execAndGet("SELECT MIN(id) FROM sync_log").getInt(), 2);
    const std::vector<Json> newest = runTask(store->logs(1, 2));
    ASSERT_EQ(newest.size(), 2u);
    EXPECT_EQ(newest[0]["message"], "entrée 2001");
    EXPECT_EQ(newest[0]["data"], "{\"items\":3}");
    EXPECT_EQ(newest[1]["message"], "entrée 1999");
    const std::vector<Json> queue = runTask(store->logs(0, 1, QStringLiteral("queue")));
    ASSERT_EQ(queue.size(), 1u);
    EXPECT_EQ(queue[0]["message"], "entrée 1998");
}

TEST_F(OfflineStoreTest, WipeShopKeepsQueueLogAndOtherCompanies)
{
    put("customers", 1, {Json{{"id", 1}}});
    put("customers", 2, {Json{{"id", 1}}});
    runTask(store->putKv(1, "/me", Json{{"a", 1}}));
    runTask(store->putFile(1, "/f", "bytes", "pdf"));
    runTask(store->saveSyncState(1, "customers", Json{{"done", 1}}));
    runTask(store->insertOp(Json{{"client_uuid", "u"}, {"shop_id", 1}, {"seq", 1}, {"entity", "customers"},
                                 {"kind", "create"}, {"status", "pending"}, {"created_at", "now"}},
                            Json::object()));
    runTask(store->log(1, "info", "x"));
    all("customers", 2);
    runTask(store->wipeShop(1));
    EXPECT_EQ(runTask(store->countEntities("customers", 1)), 0);
    EXPECT_FALSE(runTask(store->getKv(1, "/me")).has_value());
    EXPECT_EQ(runTask(store->filesCount(1)), 0);
    EXPECT_FALSE(QFileInfo::exists(store->filesFolder() + "/1"));
    EXPECT_FALSE(runTask(store->syncState(1, "customers")).has_value());
    EXPECT_EQ(runTask(store->opsCount(1)), 1);
    EXPECT_EQ(runTask(store->logs(1, 10)).size(), 1u);
    EXPECT_EQ(runTask(store->countEntities("customers", 2)), 1);
    EXPECT_FALSE(store->isCached("customers", 2));
    EXPECT_GT(runTask(store->dbBytes()), 0);
}

} // namespace
} // namespace pv::test
