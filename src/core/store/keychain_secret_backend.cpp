#include "core/store/keychain_secret_backend.h"

#include "core/async/deferred_delete.h"

#include <memory>
#include <qcoro/qcorosignal.h>
#include <qt6keychain/keychain.h>

#ifndef PV_KEYCHAIN_SERVICE
#define PV_KEYCHAIN_SERVICE "be.pelvaro.desktop"
#endif

namespace pv {

namespace {

// Runs a prepared job and waits for its end. The job is ours to delete: an
// auto-deleted job could vanish before the queued resumption reaches it.
template<typename JobType>
QCoro::Task<void> runJob(JobType *job)
{
    job->setAutoDelete(false);
    job->setInsecureFallback(false);
    job->start();
    co_await qCoro(static_cast<QKeychain::Job *>(job), &QKeychain::Job::finished);
}

} // namespace

KeychainSecretBackend::KeychainSecretBackend(QString service)
    : _service(std::move(service))
{
}

QString KeychainSecretBackend::defaultService() { return QStringLiteral(PV_KEYCHAIN_SERVICE); }

QCoro::Task<SecretBackend::ReadResult> KeychainSecretBackend::read(QString key)
{
    std::unique_ptr<QKeychain::ReadPasswordJob, DeferredDelete> job(new QKeychain::ReadPasswordJob(_service));
    job->setKey(key);
    co_await runJob(job.get());
    if (job->error() == QKeychain::NoError)
        co_return ReadResult{ReadStatus::Found, job->textData()};
    if (job->error() == QKeychain::EntryNotFound)
        co_return ReadResult{ReadStatus::Missing, {}};
    co_return ReadResult{ReadStatus::Failed, {}};
}

QCoro::Task<bool> KeychainSecretBackend::write(QString key, QString value)
{
    std::unique_ptr<QKeychain::WritePasswordJob, DeferredDelete> job(new QKeychain::WritePasswordJob(_service));
    job->setKey(key);
    job->setTextData(value);
    co_await runJob(job.get());
    co_return job->error() == QKeychain::NoError;
}

QCoro::Task<bool> KeychainSecretBackend::remove(QString key)
{
    std::unique_ptr<QKeychain::DeletePasswordJob, DeferredDelete> job(new QKeychain::DeletePasswordJob(_service));
    job->setKey(key);
    co_await runJob(job.get());
    co_return job->error() == QKeychain::NoError || job->error() == QKeychain::EntryNotFound;
}

} // namespace pv
