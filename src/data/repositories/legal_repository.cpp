#include "data/repositories/legal_repository.h"
#include "core/process/process_state.h"
#include "core/async/copied.h"
#include "core/json/json_bounds.h"
#include "core/async_failure_log.h"

#include "core/async/detach.h"
#include "core/clock.h"
#include "core/i18n/pv_i18n.h"
#include "data/repositories/repositories.h"

#include <QFile>
#include <QPointer>
#include <QSettings>
#include <qcoro/qcorosignal.h>

namespace pv {

namespace {

std::optional<QString> readResource(const QString &path)
{
    QFile file(QStringLiteral(":/") + path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return QString::fromUtf8(file.readAll());
}

// The state that a timed read of a legal text shares with the read itself,
// which keeps running (and fills the cache) after the time-out.
struct TimedFetch
{
    bool done = false;
    std::optional<LegalDocument> document;
    QPointer<Timer> wake;
};

QCoro::Task<void> runTimedFetch(QCoro::Task<LegalDocument> fetch, std::shared_ptr<TimedFetch> state)
{
    try {
        state->document = co_await std::move(fetch);
    } catch (...) {
        // The built-in copy answers instead.
    }
    state->done = true;
    if (state->wake)
        emit state->wake->timeout();
}

} // namespace

LegalRepository::AssetReader LegalRepository::assetReader = readResource;
static const ProcessReset assetReaderReset("LegalRepository::assetReader",
                                           [] { LegalRepository::assetReader = readResource; });

LegalRepository::LegalRepository(ApiClient &api)
    : BaseRepository(api)
{
}

LegalRepository::~LegalRepository() = default;

QString LegalRepository::publicApiRoot() const
{
    const QString base = api().baseUrl();
    return base.endsWith(QLatin1String("/mobile")) ? base.chopped(7) : base;
}

ApiClient &LegalRepository::_publicClient()
{
    // No token and no offline gateway: the legal texts are public.
    if (!_public)
        _public = std::make_unique<ApiClient>(publicApiRoot());
    return *_public;
}

QString LegalRepository::key(qint64 userId)
{
    return QStringLiteral("pv_legal_acceptance_u") + QString::number(userId);
}

QSettings &LegalRepository::_preferences()
{
    if (_prefs)
        return *_prefs;
    if (!_ownPrefs)
        _ownPrefs = std::make_unique<QSettings>();
    return *_ownPrefs;
}

QCoro::Task<LegalDocument> LegalRepository::fetch(QString kind, QString locale)
{
    Json query = Json::object();
    query["locale"] = locale.toStdString();
    // A late answer may arrive after the repository is gone (see best).
    std::weak_ptr<int> alive = _alive;
    auto pending = _publicClient().get(QStringLiteral("/legal/") + seg(kind), ApiGetOptions().withQuery(query));
    const Json answer = co_await std::move(pending);
    if (alive.expired())
        throw ApiException(0, pv::tr("Document introuvable."));
    LegalDocument doc = LegalDocument::fromJson(asMap(field(answer, "legal")), locale);
    if (doc.content.trimmed().isEmpty())
        throw ApiException(404, pv::tr("Document introuvable."));
    _documentCache[kind + QLatin1Char('.') + locale] = doc;
    co_return doc;
}

std::optional<LegalDocument> LegalRepository::cached(const QString &kind, const QString &locale) const
{
    const auto found = _documentCache.find(kind + QLatin1Char('.') + locale);
    if (found == _documentCache.end())
        return std::nullopt;
    return found->second;
}

QCoro::Task<std::optional<LegalDocument>> LegalRepository::snapshot(QString kind, QString locale)
{
    QStringList locales{locale};
    if (locale != QLatin1String("fr"))
        locales.append(QStringLiteral("fr"));
    for (const QString &candidate : locales) {
        const QString path = QStringLiteral("assets/legal/") + kind + QLatin1Char('.') + candidate
                             + QStringLiteral(".html");
        std::optional<QString> text;
        try {
            text = assetReader ? assetReader(path) : std::nullopt;
        } catch (...) {
            text.reset();
        }
        if (text)
            co_return LegalDocument::fromSnapshot(kind, candidate, *text);
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<LegalDocument>> LegalRepository::best(QString kind, QString locale)
{
    if (std::optional<LegalDocument> known = cached(kind, locale))
        co_return known;
    const std::weak_ptr<int> alive = _alive;
    auto state = std::make_shared<TimedFetch>();
    std::unique_ptr<Timer> timer = Clock::instance().createTimer();
    timer->setSingleShot(true);
    state->wake = timer.get();
    detach(runTimedFetch(fetch(kind, locale), state), QStringLiteral("legal text"));
    if (!state->done) {
        timer->start(kBestTimeout);
        co_await qCoro(timer.get(), &Timer::timeout);
        // A fetch that answers after the time ran out must not wake a timer gone with this call.
        state->wake = nullptr;
        if (alive.expired())
            co_return std::nullopt;
    }
    if (state->done && state->document)
        co_return copied(state->document);
    auto copy = snapshot(kind, locale);
    co_return co_await std::move(copy);
}

QCoro::Task<std::optional<Json>> LegalRepository::remoteStatus()
{
    try {
        auto pending = api().get(QStringLiteral("/legal/status"));
        Json answer = co_await std::move(pending);
        co_return answer;
    } catch (...) {
        co_return std::nullopt;
    }
}

LegalTermsVersion LegalRepository::versionOf(const QList<LegalDocument> &documents)
{
    std::optional<QDateTime> newest;
    for (const LegalDocument &doc : documents) {
        if (doc.updatedAt && (!newest || *doc.updatedAt > *newest))
            newest = doc.updatedAt;
    }
    return LegalTermsVersion::of(newest);
}

QCoro::Task<std::optional<LegalAcceptance>> LegalRepository::localAcceptance(qint64 userId)
{
    try {
        const QString text = _preferences().value(key(userId)).toString();
        if (text.isEmpty())
            co_return std::nullopt;
        const Json map = parseOutsideJson(text.toStdString()).value_or(Json());
        if (!map.is_object())
            co_return std::nullopt;
        co_return LegalAcceptance::fromJson(map);
    } catch (...) {
        co_return std::nullopt;
    }
}

QCoro::Task<void> LegalRepository::store(LegalAcceptance acceptance)
{
    _preferences().setValue(key(acceptance.userId), QString::fromStdString(acceptance.toJson().dump()));
    co_return;
}

QCoro::Task<void> LegalRepository::_forget(qint64 userId)
{
    _preferences().remove(key(userId));
    co_return;
}

QCoro::Task<void> LegalRepository::markSynced(LegalAcceptance acceptance)
{
    try {
        auto pending = store(acceptance.copyWith(false));
        co_await std::move(pending);
    } catch (...) {
        // Marking is best effort: the next status read tries again.
    }
}

QCoro::Task<void> LegalRepository::dropPending(qint64 userId)
{
    try {
        auto pending = _forget(userId);
        co_await std::move(pending);
    } catch (...) {
        // Best effort, like marking.
    }
}

// ---- The terms status --------------------------------------------------------

QCoro::Task<LegalTermsStatus> LegalTermsStatus::load(Repositories &registry, QString locale, qint64 userId,
                                                     bool lazyDocuments)
{
    return load(registry.legal.get(), std::move(locale), userId, lazyDocuments);
}

QCoro::Task<LegalTermsStatus> LegalTermsStatus::load(LegalRepository *legal, QString locale, qint64 userId,
                                                     bool lazyDocuments)
{
    LegalTermsStatus status;
    // The repository may go (sign-out, a closed page's registry) while a read
    // is on its way: nothing of it is touched afterwards.
    const std::weak_ptr<int> alive = legal->liveness();
    std::optional<Json> remote;
    bool remoteRead = false;
    bool skipDocuments = false;
    if (lazyDocuments && userId > 0) {
        auto pending = legal->remoteStatus();
        remote = co_await std::move(pending);
        if (alive.expired())
            co_return status;
        remoteRead = true;
        skipDocuments = remote && field(*remote, "accepted") == Json(true);
    }
    if (!skipDocuments) {
        // Both texts are read at the same time.
        auto service = legal->best(QStringLiteral("terms_of_service"), locale);
        auto sale = legal->best(QStringLiteral("terms_of_sale"), locale);
        const std::optional<LegalDocument> first = co_await std::move(service);
        const std::optional<LegalDocument> second = co_await std::move(sale);
        if (alive.expired())
            co_return status;
        for (const std::optional<LegalDocument> &doc : {first, second}) {
            if (doc && !doc->content.trimmed().isEmpty())
                status.documents.append(*doc);
        }
    }
    std::optional<LegalAcceptance> stored;
    if (userId > 0) {
        auto pending = legal->localAcceptance(userId);
        stored = co_await std::move(pending);
        if (alive.expired())
            co_return status;
    }
    status.version = LegalRepository::versionOf(status.documents);
    if (!remoteRead && userId > 0) {
        auto pending = legal->remoteStatus();
        remote = co_await std::move(pending);
        if (alive.expired())
            co_return status;
    }
    const Json acceptedValue = remote ? field(*remote, "accepted") : Json();
    if (!remote || !acceptedValue.is_boolean()) {
        status.accepted = std::nullopt;
        status.awaitingSync = false;
        status.acceptance = stored;
        co_return status;
    }
    const bool accepted = acceptedValue.get<bool>();
    status.accepted = accepted;
    const std::optional<QDateTime> current = asDateTime(Json(asText(field(*remote, "current_date")).toStdString()));
    if (current && current->isValid())
        status.version = LegalTermsVersion::of(current);

    std::optional<LegalAcceptance> fromServer;
    if (!field(*remote, "accepted_at").is_null()) {
        LegalAcceptance a;
        a.userId = userId;
        a.shopId = std::nullopt;
        a.version = status.version.value;
        const std::optional<QDateTime> versionDate = asDateTime(field(*remote, "accepted_version_date"));
        a.versionDate = versionDate ? versionDate : current;
        a.acceptedAt = asDateTime(field(*remote, "accepted_at")).value_or(Clock::instance().now());
        a.fullName = asText(field(*remote, "full_name"));
        a.signaturePngBase64 = std::nullopt;
        a.locale = QStringLiteral("fr");
        a.userAgent = std::nullopt;
        a.pendingSync = false;
        a.signedCopyUrl = asTextOrNull(field(*remote, "signed_pdf_url"));
        fromServer = a;
    }

    if (!stored || !stored->pendingSync) {
        status.awaitingSync = false;
        status.acceptance = fromServer;
    } else if (accepted) {
        auto marking = legal->markSynced(*stored);
        co_await std::move(marking);
        status.awaitingSync = false;
        status.acceptance = fromServer;
    } else if (isAwaiting(*stored, status.version)) {
        status.awaitingSync = true;
        status.acceptance = stored;
    } else {
        auto dropping = legal->dropPending(userId);
        co_await std::move(dropping);
        status.awaitingSync = false;
        status.acceptance = fromServer;
    }
    co_return status;
}

} // namespace pv

// ---- Sending the acceptance ----------------------------------------------------

#include <algorithm>
#include <array>

namespace pv {

namespace {

constexpr std::array<std::chrono::seconds, 5> kRetryDelays{std::chrono::seconds(5), std::chrono::seconds(15),
                                                           std::chrono::seconds(45), std::chrono::seconds(120),
                                                           std::chrono::seconds(300)};

int statusOf(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const ApiException &e) {
        return e.statusCode();
    } catch (...) {
        return -1;
    }
}

} // namespace

bool LegalRepository::isRetriable(const std::exception_ptr &error)
{
    if (!error)
        return false;
    try {
        std::rethrow_exception(error);
    } catch (const ApiException &e) {
        const int status = e.statusCode();
        return status == 0 || status == 408 || status == 429 || status >= 500;
    } catch (...) {
        // Time-outs and transport failures of the exchange.
        return ApiClient::isNetworkFailure(error);
    }
}

std::chrono::milliseconds LegalRepository::retryDelay(int attempt, const std::exception_ptr &error)
{
    const std::chrono::milliseconds base = kRetryDelays[std::size_t(std::clamp(attempt, 0, 4))];
    std::optional<std::chrono::seconds> asked;
    if (error) {
        try {
            std::rethrow_exception(error);
        } catch (const ApiException &e) {
            asked = e.retryAfter();
        } catch (...) {
            // Only the server's own refusals carry a time to wait; any other failure waits the default.
        }
    }
    if (asked && *asked > base)
        return std::min<std::chrono::milliseconds>(*asked, kMaxServerDelay);
    return base;
}

QCoro::Task<LegalAcceptance> LegalRepository::send(LegalAcceptance acceptance, bool queued)
{
    Json body = Json::object();
    body["version"] = acceptance.version.toStdString();
    const QString name = acceptance.fullName.trimmed();
    if (!name.isEmpty())
        body["full_name"] = name.toStdString();
    if (acceptance.signaturePngBase64)
        body["signature_png_base64"] = acceptance.signaturePngBase64->toStdString();
    body["signature_type"] = acceptance.signaturePngBase64 ? "draw" : "click";
    body["locale"] = acceptance.locale.toStdString();
    if (queued)
        body["queued"] = true;
    auto pending = api().post(QStringLiteral("/legal/accept"), std::move(body));
    const Json answer = co_await std::move(pending);
    // An answer that says "success" false is a refusal, not an acceptance.
    ackOf(answer);
    co_return acceptance.copyWith(false, asTextOrNull(field(answer, "signed_pdf_url")));
}

QCoro::Task<LegalAcceptance> LegalRepository::accept(LegalAcceptance acceptance)
{
    std::weak_ptr<int> alive = _alive;
    const LegalAcceptance pendingCopy = acceptance.copyWith(true);
    try {
        auto storing = store(pendingCopy);
        co_await std::move(storing);
    } catch (...) {
        // The send goes on: the stored copy only serves a later resend.
    }
    std::exception_ptr failure;
    LegalAcceptance sent;
    try {
        auto pending = send(pendingCopy, false);
        sent = co_await std::move(pending);
    } catch (...) {
        failure = std::current_exception();
    }
    if (alive.expired()) {
        if (failure)
            std::rethrow_exception(failure);
        co_return sent;
    }
    if (!failure) {
        try {
            auto storing = store(sent);
            co_await std::move(storing);
        } catch (...) {
            pv::log::asyncFailure(QStringLiteral("legal_repository: LegalRepository::accept"));
        }
        co_return sent;
    }
    if (isRetriable(failure) || statusOf(failure) == 401)
        co_return pendingCopy;
    try {
        auto forgetting = _forget(acceptance.userId);
        co_await std::move(forgetting);
    } catch (...) {
        pv::log::asyncFailure(QStringLiteral("legal_repository: LegalRepository::accept"));
    }
    std::rethrow_exception(failure);
}

QCoro::Task<LegalSyncResult> LegalRepository::syncPending(qint64 userId, bool firstWait)
{
    const auto running = _syncs.find(userId);
    if (running != _syncs.end()) {
        SharedTask<LegalSyncResult> shared = running->second;
        auto waiting = shared.wait();
        co_return co_await std::move(waiting);
    }
    SharedTask<LegalSyncResult> shared(_runSync(userId, firstWait));
    // A resend that ended at once (nothing stored) leaves no entry behind.
    if (shared.isPending())
        _syncs[userId] = shared;
    auto waiting = shared.wait();
    co_return co_await std::move(waiting);
}

QCoro::Task<LegalSyncResult> LegalRepository::_runSync(qint64 userId, bool firstWait)
{
    std::weak_ptr<int> alive = _alive;
    Wait wait = [](std::chrono::milliseconds duration) { return Clock::instance().sleep(duration); };
    std::exception_ptr failure;
    LegalSyncResult result = LegalSyncResult::nothing;
    try {
        auto loop = syncLoop(userId, firstWait, std::move(wait));
        result = co_await std::move(loop);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!alive.expired())
        _syncs.erase(userId);
    if (failure)
        std::rethrow_exception(failure);
    co_return result;
}

QCoro::Task<LegalSyncResult> LegalRepository::syncLoop(qint64 userId, bool firstWait, Wait wait)
{
    std::weak_ptr<int> alive = _alive;
    ApiClient *client = &api();
    const std::optional<QString> token = client->token();
    int attempt = 0;
    if (firstWait) {
        auto sleeping = wait(kRetryDelays[0]);
        co_await std::move(sleeping);
        attempt = 1;
    }
    for (;;) {
        if (alive.expired())
            co_return LegalSyncResult::waiting;
        auto reading = localAcceptance(userId);
        const std::optional<LegalAcceptance> stored = co_await std::move(reading);
        if (!stored || !stored->pendingSync)
            co_return LegalSyncResult::nothing;
        // Another session must never send this user's acceptance.
        if (client->token() != token)
            co_return LegalSyncResult::waiting;

        std::exception_ptr failure;
        LegalAcceptance sent;
        try {
            auto pending = send(*stored, true);
            sent = co_await std::move(pending);
        } catch (...) {
            failure = std::current_exception();
        }
        if (alive.expired())
            co_return failure ? LegalSyncResult::waiting : LegalSyncResult::synced;
        if (!failure) {
            auto storing = store(sent);
            co_await std::move(storing);
            co_return LegalSyncResult::synced;
        }
        if (statusOf(failure) == 401)
            co_return LegalSyncResult::waiting;
        if (!isRetriable(failure)) {
            // A failure of the removal reaches the caller.
            auto forgetting = _forget(userId);
            co_await std::move(forgetting);
            co_return LegalSyncResult::rejected;
        }
        if (attempt >= kMaxAttemptIndex)
            co_return LegalSyncResult::failed;
        auto sleeping = wait(retryDelay(attempt, failure));
        co_await std::move(sleeping);
        ++attempt;
    }
}

} // namespace pv
