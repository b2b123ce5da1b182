#pragma once

#include "core/async/shared_task.h"
#include "data/repositories/base_repository.h"
#include "data/repositories/legal_records.h"

#include <QString>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>

class QSettings;

namespace pv {

// The product's own legal texts and the user's acceptance of the terms. The
// texts come from the public legal resource (no token), are kept for the run
// and fall back on built-in copies; the acceptance is stored on the device
// first, so that one given offline is not lost.
class LegalRepository : public BaseRepository
{
public:
    explicit LegalRepository(ApiClient &api);
    ~LegalRepository() override;

    static constexpr std::chrono::milliseconds kBestTimeout{6000};

    // The API root without a final "/mobile".
    QString publicApiRoot() const;

    // Raises ApiException 404 "Document introuvable." for a blank text.
    QCoro::Task<LegalDocument> fetch(QString kind, QString locale);
    std::optional<LegalDocument> cached(const QString &kind, const QString &locale) const;
    QCoro::Task<std::optional<LegalDocument>> snapshot(QString kind, QString locale);
    // The cached text, else the server's within 6 s, else the built-in copy.
    QCoro::Task<std::optional<LegalDocument>> best(QString kind, QString locale);
    // None on any failure.
    QCoro::Task<std::optional<Json>> remoteStatus();
    static LegalTermsVersion versionOf(const QList<LegalDocument> &documents);

    QCoro::Task<std::optional<LegalAcceptance>> localAcceptance(qint64 userId);
    QCoro::Task<void> markSynced(LegalAcceptance acceptance);
    QCoro::Task<void> dropPending(qint64 userId);
    // Stores the acceptance under its user's key (the send itself is not done here).
    QCoro::Task<void> store(LegalAcceptance acceptance);

    static QString key(qint64 userId);

    // ---- Sending the acceptance -----------------------------------------------
    // Stores the acceptance as pending, sends it once and stores the answer.
    // A failure that can be retried (or a 401) gives the acceptance back still
    // pending; any other failure removes the stored record and is raised.
    QCoro::Task<LegalAcceptance> accept(LegalAcceptance acceptance);
    // The background resend for the user, or the one already running.
    QCoro::Task<LegalSyncResult> syncPending(qint64 userId, bool firstWait = false);
    // The resend loop itself, driven by `wait` (syncPending passes the clock's sleep).
    using Wait = std::function<QCoro::Task<void>(std::chrono::milliseconds)>;
    QCoro::Task<LegalSyncResult> syncLoop(qint64 userId, bool firstWait, Wait wait);
    // One POST "/legal/accept"; the result is no longer pending.
    QCoro::Task<LegalAcceptance> send(LegalAcceptance acceptance, bool queued);
    bool isSyncing(qint64 userId) const { return _syncs.count(userId) > 0; }
    // Expires when the repository goes: work on its way checks it after each wait.
    std::weak_ptr<int> liveness() const { return _alive; }

    static bool isRetriable(const std::exception_ptr &error);
    static std::chrono::milliseconds retryDelay(int attempt, const std::exception_ptr &error);
    static constexpr int kMaxAttemptIndex = 5;
    static constexpr std::chrono::seconds kMaxServerDelay{600};

    // The application's QSettings unless set; the caller keeps ownership.
    void setPreferenceStore(QSettings *store) { _prefs = store; }
    // Reads a built-in copy by its asset path ("assets/legal/<kind>.<locale>.html");
    // none when it is missing. Reads the application's resources unless replaced.
    using AssetReader = std::function<std::optional<QString>(const QString &path)>;
    static AssetReader assetReader;

private:
    QSettings &_preferences();
    QCoro::Task<void> _forget(qint64 userId);
    ApiClient &_publicClient();

    QCoro::Task<LegalSyncResult> _runSync(qint64 userId, bool firstWait);

    std::map<QString, LegalDocument> _documentCache;
    std::map<qint64, SharedTask<LegalSyncResult>> _syncs;
    std::unique_ptr<ApiClient> _public;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
    QSettings *_prefs = nullptr;
    std::unique_ptr<QSettings> _ownPrefs;
};

} // namespace pv
