#include "offline/crypto/offline_crypto.h"
#include "core/process/process_state.h"

#include "core/async/shared_task.h"
#include "core/json/json_bounds.h"
#include "core/store/keychain_secret_backend.h"
#include "core/store/secret_backend.h"

#include <QFuture>
#include <QtConcurrent/QtConcurrentRun>
#include <atomic>
#include <memory>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <qcoro/qcorofuture.h>

namespace pv {

namespace {

struct CryptoState
{
    std::shared_ptr<SecretBackend> backend;
    std::optional<QByteArray> key;
    OfflineCrypto::KeyState state = OfflineCrypto::KeyState::NotLoaded;
    SharedTask<QByteArray> loading;
    quint64 generation = 0;
};

CryptoState &crypto()
{
    static CryptoState state;
    return state;
}

std::atomic<int> g_workerJobs{0};

// Fetched once and shared by every thread: EVP_CIPHER objects are read-only after fetch.
const EVP_CIPHER *aesGcm()
{
    static EVP_CIPHER *cipher = EVP_CIPHER_fetch(nullptr, "AES-256-GCM", nullptr);
    return cipher;
}

struct CtxDeleter
{
    void operator()(EVP_CIPHER_CTX *ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using CtxPtr = std::unique_ptr<EVP_CIPHER_CTX, CtxDeleter>;

// Throws MalformedJsonError for a value nested too deep to write safely.
QByteArray jsonBytes(const Json &value)
{
    return QByteArray::fromStdString(boundedJsonText(value));
}

// Throws MalformedJsonError on bytes that are not valid UTF-8 JSON or nest too deep.
Json parseJson(const QByteArray &bytes)
{
    return parseOutsideJsonOrThrow(std::string_view(bytes.constData(), size_t(bytes.size())));
}

// What a worker hands back: its values, or the refusal it met (an exception
// thrown on a worker would reach the awaiting side under another type).
template<typename T>
struct WorkerResult
{
    T value{};
    std::optional<std::string> refused;
    std::optional<OfflineCryptoError::Kind> cryptoKind;
};

std::optional<Json> openJson(const QByteArray &key, const QByteArray &blob)
{
    try {
        return parseJson(OfflineCrypto::_dec(key, blob));
    } catch (...) {
        return std::nullopt;
    }
}

template<typename Fn>
auto onWorker(Fn &&fn)
{
    ++g_workerJobs;
    return QtConcurrent::run(std::forward<Fn>(fn));
}

} // namespace

QByteArray OfflineCrypto::_enc(const QByteArray &key, const QByteArray &plain)
{
    if (key.size() != 32 || !aesGcm())
        throw OfflineCryptoError(OfflineCryptoError::Kind::Key, "clé hors ligne indisponible");
    QByteArray blob(kNonceBytes + plain.size() + kTagBytes, Qt::Uninitialized);
    auto *out = reinterpret_cast<unsigned char *>(blob.data());
    if (RAND_bytes(out, kNonceBytes) != 1)
        throw OfflineCryptoError(OfflineCryptoError::Kind::Key, "source aléatoire indisponible");
    CtxPtr ctx(EVP_CIPHER_CTX_new());
    int length = 0;
    const auto *keyBytes = reinterpret_cast<const unsigned char *>(key.constData());
    bool ok = ctx && EVP_EncryptInit_ex2(ctx.get(), aesGcm(), keyBytes, out, nullptr) == 1;
    if (ok && !plain.isEmpty())
        ok = EVP_EncryptUpdate(ctx.get(), out + kNonceBytes, &length,
                               reinterpret_cast<const unsigned char *>(plain.constData()), int(plain.size())) == 1;
    int tail = 0;
    ok = ok && EVP_EncryptFinal_ex(ctx.get(), out + kNonceBytes + length, &tail) == 1;
    ok = ok && EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kTagBytes,
                                   out + kNonceBytes + plain.size()) == 1;
    if (!ok)
        throw OfflineCryptoError(OfflineCryptoError::Kind::Key, "chiffrement impossible");
    return blob;
}

QByteArray OfflineCrypto::_dec(const QByteArray &key, const QByteArray &blob)
{
    if (blob.size() < kMinBlobBytes)
        throw OfflineCryptoError(OfflineCryptoError::Kind::Format, "blob trop court");
    if (key.size() != 32 || !aesGcm())
        throw OfflineCryptoError(OfflineCryptoError::Kind::Key, "clé hors ligne indisponible");
    const auto *in = reinterpret_cast<const unsigned char *>(blob.constData());
    const int cipherBytes = int(blob.size()) - kMinBlobBytes;
    QByteArray plain(cipherBytes, Qt::Uninitialized);
    auto *out = reinterpret_cast<unsigned char *>(plain.data());
    CtxPtr ctx(EVP_CIPHER_CTX_new());
    int length = 0;
    bool ok = ctx && EVP_DecryptInit_ex2(ctx.get(), aesGcm(),
                                         reinterpret_cast<const unsigned char *>(key.constData()), in, nullptr) == 1;
    if (ok && cipherBytes > 0)
        ok = EVP_DecryptUpdate(ctx.get(), out, &length, in + kNonceBytes, cipherBytes) == 1;
    // The tag buffer is not modified by OpenSSL despite the non-const parameter.
    ok = ok && EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kTagBytes,
                                   const_cast<unsigned char *>(in + kNonceBytes + cipherBytes)) == 1;
    int tail = 0;
    if (!ok || EVP_DecryptFinal_ex(ctx.get(), out + length, &tail) != 1) {
        // Never hand back what was decrypted before the tag failed.
        plain.fill('\0');
        throw OfflineCryptoError(OfflineCryptoError::Kind::Authentication, "authentification du blob échouée");
    }
    return plain;
}

// ---- The key ---------------------------------------------------------------------

void OfflineCrypto::setBackend(std::shared_ptr<SecretBackend> backend)
{
    resetForTests();
    crypto().backend = std::move(backend);
}

// The loaded key belongs to the running application.
static const ProcessReset loadedKeyReset("OfflineCrypto key", [] { OfflineCrypto::resetForTests(); });

void OfflineCrypto::resetForTests()
{
    CryptoState &state = crypto();
    if (state.key)
        state.key->fill('\0');
    state.key.reset();
    state.state = KeyState::NotLoaded;
    state.loading = {};
    ++state.generation;
}

int OfflineCrypto::workerJobs()
{
    return g_workerJobs.load();
}

OfflineCrypto::KeyState OfflineCrypto::keyState()
{
    return crypto().state;
}

QCoro::Task<QByteArray> OfflineCrypto::key()
{
    CryptoState &state = crypto();
    // A copy: QCoro's return_value moves from a non-const lvalue.
    if (state.key) {
        QByteArray copy = *state.key;
        co_return copy;
    }
    if (state.state == KeyState::Invalid)
        throw OfflineCryptoError(OfflineCryptoError::Kind::Key, "clé hors ligne illisible");
    if (!state.loading.isValid())
        state.loading = SharedTask<QByteArray>(_load());
    SharedTask<QByteArray> loading = state.loading;
    auto waiting = loading.wait();
    co_return co_await std::move(waiting);
}

QCoro::Task<QByteArray> OfflineCrypto::_load()
{
    CryptoState &state = crypto();
    const quint64 generation = state.generation;
    if (!state.backend)
        state.backend = std::make_shared<KeychainSecretBackend>(KeychainSecretBackend::defaultService());
    std::shared_ptr<SecretBackend> backend = state.backend;
    const QString name = QString::fromLatin1(kKeyName);

    // The key is read from and written to the keychain only: a copy in the
    // preference files would sit next to the data it protects.
    SecretBackend::ReadResult found;
    {
        auto reading = backend->read(name);
        found = co_await std::move(reading);
    }
    QString text;
    KeyState kept = KeyState::Kept;
    if (found.status == SecretBackend::ReadStatus::Found && !found.value.isEmpty()) {
        text = found.value;
    } else {
        QByteArray raw(32, Qt::Uninitialized);
        if (RAND_bytes(reinterpret_cast<unsigned char *>(raw.data()), 32) != 1)
            throw OfflineCryptoError(OfflineCryptoError::Kind::Key, "source aléatoire indisponible");
        text = QString::fromLatin1(raw.toBase64());
        raw.fill('\0');
        bool written = false;
        {
            auto writing = backend->write(name, text);
            written = co_await std::move(writing);
        }
        SecretBackend::ReadResult back;
        if (written) {
            auto reading = backend->read(name);
            back = co_await std::move(reading);
        }
        if (!written || back.status != SecretBackend::ReadStatus::Found || back.value != text)
            kept = KeyState::NotKept;
    }
    const QByteArray bytes = QByteArray::fromBase64(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (generation != state.generation)
        throw OfflineCryptoError(OfflineCryptoError::Kind::Key, "clé hors ligne remplacée");
    if (bytes.size() != 32) {
        state.state = KeyState::Invalid;
        state.loading = {};
        throw OfflineCryptoError(OfflineCryptoError::Kind::Key, "clé hors ligne illisible");
    }
    state.key = bytes;
    state.state = kept;
    co_return bytes;
}

QCoro::Task<void> OfflineCrypto::requirePersistentKey()
{
    auto keying = key();
    co_await std::move(keying);
    if (!canPersist())
        throw OfflineCryptoError(OfflineCryptoError::Kind::Key,
                                 "la clé hors ligne n'a pas pu être conservée dans le trousseau");
}

// ---- Values ---------------------------------------------------------------------

QCoro::Task<QByteArray> OfflineCrypto::encryptBytes(QByteArray bytes)
{
    auto keying = key();
    const QByteArray k = co_await std::move(keying);
    if (bytes.size() < kWorkerBytes)
        co_return _enc(k, bytes);
    QFuture<QByteArray> job = onWorker([k, bytes] { return _enc(k, bytes); });
    co_return co_await job;
}

QCoro::Task<QByteArray> OfflineCrypto::decryptBytes(QByteArray blob)
{
    auto keying = key();
    const QByteArray k = co_await std::move(keying);
    if (blob.size() < kWorkerBytes)
        co_return _dec(k, blob);
    QFuture<QByteArray> job = onWorker([k, blob] { return _dec(k, blob); });
    co_return co_await job;
}

QCoro::Task<QByteArray> OfflineCrypto::encryptJson(Json value)
{
    QByteArray text = jsonBytes(value);
    auto encrypting = encryptBytes(std::move(text));
    co_return co_await std::move(encrypting);
}

QCoro::Task<Json> OfflineCrypto::decryptJson(QByteArray blob)
{
    auto keying = key();
    const QByteArray k = co_await std::move(keying);
    if (blob.size() < kWorkerBytes)
        co_return parseJson(_dec(k, blob));
    QFuture<WorkerResult<Json>> job = onWorker([k, blob] {
        WorkerResult<Json> out;
        try {
            out.value = parseJson(_dec(k, blob));
        } catch (const OfflineCryptoError &error) {
            out.cryptoKind = error.kind();
        } catch (const MalformedJsonError &) {
            out.refused = "malformed";
        }
        return out;
    });
    WorkerResult<Json> done = co_await job;
    if (done.cryptoKind)
        throw OfflineCryptoError(*done.cryptoKind, "blob hors ligne illisible");
    if (done.refused)
        throw MalformedJsonError("stored value not JSON or nested too deep");
    co_return std::move(done.value);
}

QCoro::Task<QList<QByteArray>> OfflineCrypto::encryptJsonBatch(std::vector<Json> values)
{
    QList<QByteArray> blobs;
    if (values.empty())
        co_return blobs;
    if (values.size() < size_t(kWorkerBatch)) {
        for (const Json &value : values) {
            auto encrypting = encryptJson(value);
            blobs.append(co_await std::move(encrypting));
        }
        co_return blobs;
    }
    auto keying = key();
    const QByteArray k = co_await std::move(keying);
    QFuture<WorkerResult<QList<QByteArray>>> job = onWorker([k, values = std::move(values)] {
        WorkerResult<QList<QByteArray>> out;
        out.value.reserve(qsizetype(values.size()));
        try {
            for (const Json &value : values)
                out.value.append(_enc(k, jsonBytes(value)));
        } catch (const OfflineCryptoError &error) {
            out.cryptoKind = error.kind();
        } catch (const MalformedJsonError &) {
            out.refused = "malformed";
        }
        return out;
    });
    WorkerResult<QList<QByteArray>> done = co_await job;
    if (done.cryptoKind)
        throw OfflineCryptoError(*done.cryptoKind, "chiffrement impossible");
    if (done.refused)
        throw MalformedJsonError("value nested too deep to store");
    co_return std::move(done.value);
}

QCoro::Task<std::vector<std::optional<Json>>> OfflineCrypto::decryptJsonBatch(QList<QByteArray> blobs)
{
    std::vector<std::optional<Json>> values;
    if (blobs.isEmpty())
        co_return values;
    auto keying = key();
    const QByteArray k = co_await std::move(keying);
    if (blobs.size() < kWorkerBatch) {
        for (const QByteArray &blob : blobs) {
            if (blob.size() < kWorkerBytes) {
                values.push_back(openJson(k, blob));
            } else {
                QFuture<std::optional<Json>> job = onWorker([k, blob] { return openJson(k, blob); });
                values.push_back(co_await job);
            }
        }
        co_return values;
    }
    QFuture<std::vector<std::optional<Json>>> job = onWorker([k, blobs = std::move(blobs)] {
        std::vector<std::optional<Json>> out;
        out.reserve(size_t(blobs.size()));
        for (const QByteArray &blob : blobs)
            out.push_back(openJson(k, blob));
        return out;
    });
    co_return co_await job;
}

namespace {
const ProcessReset cryptoBackendReset("OfflineCrypto backend", [] {
    OfflineCrypto::setBackend(nullptr);
});
} // namespace

} // namespace pv
