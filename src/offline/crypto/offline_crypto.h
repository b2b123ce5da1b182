#pragma once

#include "core/json.h"

#include <QByteArray>
#include <QList>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>
#include <stdexcept>
#include <vector>

namespace pv {

class SecretBackend;

// A blob that cannot be opened: too short, or its tag does not verify (wrong
// key, damaged bytes). Never carries any part of the plain text.
class OfflineCryptoError : public std::runtime_error
{
public:
    enum class Kind { Format, Authentication, Key };
    OfflineCryptoError(Kind kind, const char *message)
        : std::runtime_error(message), _kind(kind)
    {
    }
    Kind kind() const { return _kind; }

private:
    Kind _kind;
};

// Encryption of everything the offline store keeps. One AES-256 key per
// installation, kept only in the keychain. A blob is nonce (12) | ciphertext |
// tag (16), with no header and no associated data.
class OfflineCrypto
{
public:
    static constexpr const char *kKeyName = "pelvaro_offline_key_v1";
    static constexpr int kNonceBytes = 12;
    static constexpr int kTagBytes = 16;
    static constexpr int kMinBlobBytes = kNonceBytes + kTagBytes;
    static constexpr qsizetype kWorkerBytes = 65536;
    static constexpr qsizetype kWorkerBatch = 4;

    enum class KeyState {
        NotLoaded,
        Kept,      // the keychain holds the key
        NotKept,   // the keychain refused it: the key lives for this run only
        Invalid,   // the stored key text is not 32 bytes of base64
    };

    // The device key (32 bytes). Concurrent first calls share one load.
    static QCoro::Task<QByteArray> key();
    static KeyState keyState();
    // Whether data written now can be read back after a restart.
    static bool canPersist() { return keyState() == KeyState::Kept; }
    // Loads the key and fails when it would not survive a restart: a write
    // under such a key could never be read back.
    static QCoro::Task<void> requirePersistentKey();

    static QCoro::Task<QByteArray> encryptJson(Json value);
    static QCoro::Task<Json> decryptJson(QByteArray blob);
    static QCoro::Task<QByteArray> encryptBytes(QByteArray bytes);
    static QCoro::Task<QByteArray> decryptBytes(QByteArray blob);
    static QCoro::Task<QList<QByteArray>> encryptJsonBatch(std::vector<Json> values);
    // One value per blob; none where a blob does not open or decode.
    static QCoro::Task<std::vector<std::optional<Json>>> decryptJsonBatch(QList<QByteArray> blobs);

    // The core steps; the key is the raw 32 bytes.
    static QByteArray _enc(const QByteArray &key, const QByteArray &plain);
    static QByteArray _dec(const QByteArray &key, const QByteArray &blob);
    static QCoro::Task<QByteArray> _keyBytes() { return key(); }

    // Where the key is kept: the platform keychain unless set (tests set a
    // memory backend). Resets the loaded key, as a new process would.
    static void setBackend(std::shared_ptr<SecretBackend> backend);
    // Forgets the loaded key (a new process); for tests.
    static void resetForTests();
    // Number of worker jobs started so far; lets tests see where work ran.
    static int workerJobs();

private:
    static QCoro::Task<QByteArray> _load();
};

} // namespace pv
