#include "offline_fixture.h"

#include <QSettings>
#include <openssl/evp.h>

namespace pv::test {
namespace {

class OfflineCryptoTest : public OfflineFixture
{
protected:
    QByteArray key() { return runTask(OfflineCrypto::key()); }
};

// The blob is nonce | ciphertext | tag under AES-256-GCM with no associated
// data: an independent OpenSSL decryption must read it.
QByteArray openWithOpenSsl(const QByteArray &key, const QByteArray &blob)
{
    const int n = int(blob.size()) - 28;
    QByteArray plain(n, '\0');
    EVP_CIPHER_CTX *ctx = EVP_CIPHER_CTX_new();
    int len = 0;
    int tail = 0;
    const auto *in = reinterpret_cast<const unsigned char *>(blob.constData());
    bool ok = EVP_DecryptInit_ex(ctx, EVP_aes_256_gcm(), nullptr,
                                 reinterpret_cast<const unsigned char *>(key.constData()), in) == 1;
    ok = ok && EVP_DecryptUpdate(ctx, reinterpret_cast<unsigned char *>(plain.data()), &len, in + 12, n) == 1;
    ok = ok && EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_TAG, 16, const_cast<unsigned char *>(in + 12 + n)) == 1;
    ok = ok && EVP_DecryptFinal_ex(ctx, reinterpret_cast<unsigned char *>(plain.data()) + len, &tail) == 1;
    EVP_CIPHER_CTX_free(ctx);
    return ok ? plain : QByteArray("<refused>");
}

TEST_F(OfflineCryptoTest, BlobIsNonceCiphertextTagAndEachBlobHasItsOwnNonce)
{
    const QByteArray k = key();
    ASSERT_EQ(k.size(), 32);
    const Json value = {{"name", "Atelier Dubois"}, {"total", 121.5}};
    const QByteArray a = runTask(OfflineCrypto::encryptJson(value));
    const QByteArray b = runTask(OfflineCrypto::encryptJson(value));
    const QByteArray text = QByteArray::fromStdString(value.dump());
    EXPECT_EQ(a.size(), 12 + text.size() + 16);
    EXPECT_NE(a.left(12), b.left(12));
    EXPECT_NE(a, b);
    EXPECT_EQ(openWithOpenSsl(k, a), text);
    EXPECT_EQ(runTask(OfflineCrypto::decryptJson(a)), value);
    EXPECT_EQ(runTask(OfflineCrypto::decryptJson(b)), value);
}

TEST_F(OfflineCryptoTest, ShortBlobsAndEmptyPlainText)
{
    const QByteArray k = key();
    try {
        OfflineCrypto::_dec(k, QByteArray(27, 'x'));
        FAIL() << "a 27-byte blob was opened";
    } catch (const OfflineCryptoError &error) {
        EXPECT_EQ(error.kind(), OfflineCryptoError::Kind::Format);
        EXPECT_STREQ(error.what(), "blob trop court");
    }
    const QByteArray empty = OfflineCrypto::_enc(k, QByteArray());
    ASSERT_EQ(empty.size(), 28);
    EXPECT_TRUE(OfflineCrypto::_dec(k, empty).isEmpty());
}

// Any single flipped byte, in the nonce, the ciphertext or the tag, is refused
// whole: nothing of the plain text comes back.
TEST_F(OfflineCryptoTest, AFlippedByteAnywhereFailsAuthentication)
{
    const QByteArray k = key();
    const QByteArray plain = "confidential: IBAN BE68 5390 0754 7034";
    const QByteArray blob = OfflineCrypto::_enc(k, plain);
    const int n = int(plain.size());
    for (const int at : {0, 5, 11, 12, 12 + n / 2, 12 + n - 1, 12 + n, 12 + n + 15}) {
        for (const char mask : {char(0x01), char(0x80)}) {
            SCOPED_TRACE(::testing::Message() << "byte " << at << " mask " << int(quint8(mask)));
            QByteArray damaged = blob;
            damaged[at] = char(damaged[at] ^ mask);
            try {
                const QByteArray opened = OfflineCrypto::_dec(k, damaged);
                ADD_FAILURE() << "flipped byte accepted: " << opened.toStdString();
            } catch (const OfflineCryptoError &error) {
                EXPECT_EQ(error.kind(), OfflineCryptoError::Kind::Authentication);
                EXPECT_EQ(std::string(error.what()).find("IBAN"), std::string::npos);
            }
        }
    }
    QByteArray otherKey = k;
    otherKey[0] = char(otherKey[0] ^ 1);
    EXPECT_THROW(OfflineCrypto::_dec(otherKey, blob), OfflineCryptoError);
}

TEST_F(OfflineCryptoTest, BatchDecryptionGivesNoneOnlyWhereABlobFails)
{
    std::vector<Json> values;
    for (int i = 0; i < 5; ++i)
        values.push_back(Json{{"id", i}});
    QList<QByteArray> blobs = runTask(OfflineCrypto::encryptJsonBatch(values));
    ASSERT_EQ(blobs.size(), 5);
    blobs[2][20] = char(blobs[2][20] ^ 0x10);
    blobs[4] = OfflineCrypto::_enc(key(), "not json {");
    const std::vector<std::optional<Json>> opened = runTask(OfflineCrypto::decryptJsonBatch(blobs));
    ASSERT_EQ(opened.size(), 5u);
    EXPECT_EQ(opened[0], Json({{"id", 0}}));
    EXPECT_EQ(opened[1], Json({{"id", 1}}));
    EXPECT_FALSE(opened[2].has_value());
    EXPECT_EQ(opened[3], Json({{"id", 3}}));
    EXPECT_FALSE(opened[4].has_value());
    EXPECT_TRUE(runTask(OfflineCrypto::encryptJsonBatch({})).isEmpty());
}

// Small single values stay on the event loop; values of 64 KiB and more and
// batches of four or more go to one worker each, and keep their order.
TEST_F(OfflineCryptoTest, WorkerThresholds)
{
    key();
    const auto jobsFor = [](auto &&run) {
        const int before = OfflineCrypto::workerJobs();
        run();
        return OfflineCrypto::workerJobs() - before;
    };
    // A JSON text of exactly n bytes: a string of n - 2 characters plus its quotes.
    const auto jsonOfSize = [](int n) { return Json(std::string(size_t(n - 2), 'a')); };
    EXPECT_EQ(jobsFor([&] { runTask(OfflineCrypto::encryptJson(jsonOfSize(65535))); }), 0);
    EXPECT_EQ(jobsFor([&] { runTask(OfflineCrypto::encryptJson(jsonOfSize(65536))); }), 1);

    std::vector<Json> three{Json(1), Json("two"), Json{{"three", 3}}};
    std::vector<Json> four = three;
    four.push_back(Json::array({4}));
    QList<QByteArray> small;
    QList<QByteArray> big;
    EXPECT_EQ(jobsFor([&] { small = runTask(OfflineCrypto::encryptJsonBatch(three)); }), 0);
    EXPECT_EQ(jobsFor([&] { big = runTask(OfflineCrypto::encryptJsonBatch(four)); }), 1);
    std::vector<std::optional<Json>> back;
    EXPECT_EQ(jobsFor([&] { back = runTask(OfflineCrypto::decryptJsonBatch(big)); }), 1);
    ASSERT_EQ(back.size(), 4u);
    for (size_t i = 0; i < four.size(); ++i)
        EXPECT_EQ(back[i], four[i]);
    EXPECT_EQ(jobsFor([&] { back = runTask(OfflineCrypto::decryptJsonBatch(small)); }), 0);
    EXPECT_EQ(back[2], three[2]);
}

// The key lives in the keychain only: a second process reads back what the
// first wrote, and the preferences never see it.
TEST_F(OfflineCryptoTest, KeyIsCreatedOnceKeptInTheKeychainAndReadByTheNextProcess)
{
    // Concurrent first calls share one load, so only one key is ever made.
    auto first = OfflineCrypto::key();
    auto second = OfflineCrypto::key();
    const QByteArray a = runTask(std::move(first));
    const QByteArray b = runTask(std::move(second));
    EXPECT_EQ(a, b);
    EXPECT_EQ(OfflineCrypto::keyState(), OfflineCrypto::KeyState::Kept);
    const QString stored = keychain->items().value(QString::fromLatin1(OfflineCrypto::kKeyName));
    EXPECT_EQ(stored.size(), 44);
    EXPECT_EQ(QByteArray::fromBase64(stored.toLatin1()), a);
    EXPECT_FALSE(QSettings().contains(QString::fromLatin1(OfflineCrypto::kKeyName)));

    const QByteArray blob = runTask(OfflineCrypto::encryptJson(Json{{"kept", true}}));
    OfflineCrypto::resetForTests();
    EXPECT_EQ(OfflineCrypto::keyState(), OfflineCrypto::KeyState::NotLoaded);
    EXPECT_EQ(runTask(OfflineCrypto::decryptJson(blob)), Json({{"kept", true}}));
}

TEST_F(OfflineCryptoTest, AKeychainThatCannotKeepTheKeyIsAVisibleStateAndRefusesPersistence)
{
    keychain->refuseWrites = true;
    const QByteArray k = key();
    EXPECT_EQ(k.size(), 32);
    EXPECT_EQ(OfflineCrypto::keyState(), OfflineCrypto::KeyState::NotKept);
    EXPECT_FALSE(OfflineCrypto::canPersist());
    EXPECT_THROW(runTask(OfflineCrypto::requirePersistentKey()), OfflineCryptoError);
    EXPECT_TRUE(OfflineStore::problem().has_value());
    // The run can still read what it holds in memory.
    EXPECT_EQ(runTask(OfflineCrypto::decryptJson(runTask(OfflineCrypto::encryptJson(Json(5))))), Json(5));
}

TEST_F(OfflineCryptoTest, AStoredKeyThatIsNotThirtyTwoBytesFailsEveryOperation)
{
    for (const QString &text : {QStringLiteral("not base64 !!"), QString::fromLatin1(QByteArray(16, 'k').toBase64())}) {
        SCOPED_TRACE(text.toStdString());
        OfflineCrypto::setBackend(keychain);
        keychain->setItem(QString::fromLatin1(OfflineCrypto::kKeyName), text);
        EXPECT_THROW(runTask(OfflineCrypto::encryptJson(Json(1))), OfflineCryptoError);
        EXPECT_EQ(OfflineCrypto::keyState(), OfflineCrypto::KeyState::Invalid);
        EXPECT_THROW(runTask(OfflineCrypto::decryptBytes(QByteArray(40, 'x'))), OfflineCryptoError);
        // The bad key is not replaced behind the user's back.
        EXPECT_EQ(keychain->items().value(QString::fromLatin1(OfflineCrypto::kKeyName)), text);
    }
}

} // namespace
} // namespace pv::test
