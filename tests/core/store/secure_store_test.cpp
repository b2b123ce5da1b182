#include "core/clock.h"
#include "core/store/device_identity.h"
#include "core/store/memory_secret_backend.h"
#include "core/store/secure_store.h"
#include "support/fake_clock.h"
#include "support/run_task.h"

#include <QFile>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace pv::test {
namespace {

// The keychain answering late, as a locked keychain asking for a password does.
class SlowSecretBackend final : public SecretBackend
{
public:
    MemorySecretBackend items;
    int writes = 0;

    QCoro::Task<ReadResult> read(QString key) override
    {
        co_await Clock::instance().sleep(100ms);
        co_return co_await items.read(key);
    }
    QCoro::Task<bool> write(QString key, QString value) override
    {
        ++writes;
        co_await Clock::instance().sleep(100ms);
        co_return co_await items.write(key, value);
    }
    QCoro::Task<bool> remove(QString key) override { co_return co_await items.remove(key); }
};

class SecureStoreTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        prefs = std::make_unique<QSettings>(dir.filePath("prefs.ini"), QSettings::IniFormat);
        SecureStore::setPreferenceStore(prefs.get());
        SecureStore::setBackend(backend);
        newRun();
    }
    void TearDown() override
    {
        newRun();
    }
    // What the next start of the application would see.
    static void newRun()
    {
        SecureStore::resetRun();
        DeviceIdentity::resetRun();
    }
    std::optional<QString> read(const char *key) { return runTask(SecureStore::read(QString::fromLatin1(key))); }

    QTemporaryDir dir;
    std::unique_ptr<QSettings> prefs;
    std::shared_ptr<MemorySecretBackend> backend = std::make_shared<MemorySecretBackend>();
};

TEST_F(SecureStoreTest, WritesReadsAndDeletes)
{
    runTask(SecureStore::write("pelvaro_token", "t-1"));
    EXPECT_EQ(read("pelvaro_token"), QStringLiteral("t-1"));
    EXPECT_EQ(backend->items().value("pelvaro_token"), QStringLiteral("t-1"));
    newRun();
    EXPECT_EQ(read("pelvaro_token"), QStringLiteral("t-1"));

    runTask(SecureStore::remove("pelvaro_token"));
    EXPECT_EQ(read("pelvaro_token"), std::nullopt);
    EXPECT_FALSE(backend->items().contains("pelvaro_token"));
    EXPECT_EQ(read("never_written"), std::nullopt);
}

TEST_F(SecureStoreTest, AValueWrittenWhileTheKeychainRefusesWinsForTheRun)
{
    backend->setItem("pelvaro_token", "old");
    backend->refuseWrites = true;
    runTask(SecureStore::write("pelvaro_token", "new"));
    EXPECT_EQ(read("pelvaro_token"), QStringLiteral("new"));

    backend->failReads = true;
    EXPECT_EQ(read("pelvaro_token"), QStringLiteral("new"));

    // The older value was removed so that the next start does not take it for the current one.
    newRun();
    backend->failReads = false;
    EXPECT_EQ(read("pelvaro_token"), std::nullopt);
}

TEST_F(SecureStoreTest, ADeletedTokenNeverComesBackWhenTheKeychainRefusesToDelete)
{
    runTask(SecureStore::write("pelvaro_token", "secret-bearer"));
    backend->refuseDeletes = true;
    runTask(SecureStore::remove("pelvaro_token"));
    EXPECT_EQ(read("pelvaro_token"), std::nullopt) << "this run";
    EXPECT_EQ(backend->items().value("pelvaro_token"), QStringLiteral("secret-bearer"));

    newRun();
    EXPECT_EQ(read("pelvaro_token"), std::nullopt) << "next start, keychain still refusing";

    backend->refuseDeletes = false;
    newRun();
    EXPECT_EQ(read("pelvaro_token"), std::nullopt);
    EXPECT_FALSE(backend->items().contains("pelvaro_token")) << "the deletion is retried";

    // Only the key's name was noted, never the secret.
    prefs->sync();
    QFile file(dir.filePath("prefs.ini"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_FALSE(file.readAll().contains("secret-bearer"));

    runTask(SecureStore::write("pelvaro_token", "fresh"));
    newRun();
    EXPECT_EQ(read("pelvaro_token"), QStringLiteral("fresh"));
}

TEST_F(SecureStoreTest, TheDeviceIdentifierIsOneVersion4UuidPerInstallation)
{
    const QString id = runTask(DeviceIdentity::id());
    static const QRegularExpression uuid(
        QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$"));
    EXPECT_TRUE(uuid.match(id).hasMatch()) << id.toStdString();
    EXPECT_EQ(runTask(DeviceIdentity::id()), id);
    EXPECT_EQ(backend->items().value("pelvaro_device_id"), id);

    newRun();
    EXPECT_EQ(runTask(DeviceIdentity::id()), id);

    // Generated identifiers vary, and their variant digit takes each of its values.
    QSet<QChar> variants;
    for (int i = 0; i < 200; ++i) {
        const QString other = DeviceIdentity::generate();
        EXPECT_TRUE(uuid.match(other).hasMatch());
        variants.insert(other.at(19));
    }
    EXPECT_EQ(variants.size(), 4);
}

TEST_F(SecureStoreTest, AnIdentifierTheKeychainCannotKeepHoldsForTheRun)
{
    backend->refuseWrites = true;
    const QString id = runTask(DeviceIdentity::id());
    EXPECT_EQ(runTask(DeviceIdentity::id()), id);
    newRun();
    EXPECT_NE(runTask(DeviceIdentity::id()), id);
}

QCoro::Task<void> fetchId(QString *out) { *out = co_await DeviceIdentity::id(); }

TEST_F(SecureStoreTest, OverlappingIdentityCallsShareOneResult)
{
    FakeClock clock;
    auto slow = std::make_shared<SlowSecretBackend>();
    SecureStore::setBackend(slow);
    QString a, b, c;
    auto first = fetchId(&a);
    auto second = fetchId(&b);
    clock.advance(100ms);
    auto third = fetchId(&c);
    clock.advance(100ms);
    runTask(std::move(first));
    runTask(std::move(second));
    runTask(std::move(third));
    EXPECT_FALSE(a.isEmpty());
    EXPECT_EQ(a, b);
    EXPECT_EQ(a, c);
    EXPECT_EQ(slow->writes, 1);
}

} // namespace
} // namespace pv::test
