#include "core/update/app_update_service.h"

#include "core/api/api_client.h"
#include "core/api/api_exception.h"
#include "core/api/api_transport_error.h"
#include "core/async/detach.h"
#include "core/clock.h"
#include "core/formats/build_label.h"
#include "core/i18n/pv_i18n.h"
#include "core/async_failure_log.h"
#include "core/presence/app_presence.h"
#include "core/json/json_helpers.h"

#include <QSettings>
#include <QtDebug>

namespace pv {

namespace {

QString withoutExceptionPrefix(QString text)
{
    const qsizetype at = text.indexOf(QLatin1String("Exception: "));
    if (at >= 0)
        text.remove(at, 11);
    return text;
}

QString describe(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const ApiException &e) {
        return e.message();
    } catch (const UpdateFailure &e) {
        return e.text();
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown failure");
    }
}

void debugLine(const QString &line) { qDebug().noquote() << line; }

} // namespace

AppUpdateService &AppUpdateService::instance()
{
    static AppUpdateService *service = new AppUpdateService();
    return *service;
}

AppUpdateService::AppUpdateService(QObject *parent)
    : QObject(parent)
{
}

AppUpdateService::~AppUpdateService() { dispose(); }

QSettings &AppUpdateService::_preferences()
{
    if (_prefs)
        return *_prefs;
    if (!_ownPrefs)
        _ownPrefs = std::make_unique<QSettings>();
    return *_ownPrefs;
}

void AppUpdateService::setInstalled(const QString &version, qint64 build)
{
    _installedVersion = version;
    _installedBuild = build;
}

void AppUpdateService::start(ApiClient &client, const QString &defaultFeed)
{
    _client = &client;
    if (_started)
        return;
    _started = true;
    try {
        const AppPackageInfo package = AppPackageInfo::current();
        bool ok = false;
        const qint64 build = package.buildNumber.toLongLong(&ok);
        setInstalled(package.version, ok ? build : 0);
    } catch (const std::exception &e) {
        debugLine(QStringLiteral("app update: package info ") + QString::fromUtf8(e.what()));
    }
    _presence = connect(&AppPresence::instance(), &AppPresence::backgroundChanged, this, [this](bool background) {
        if (!background)
            onResumed();
    });
    _configureFeed(defaultFeed);
    _periodicTimer = Clock::instance().createTimer();
    connect(_periodicTimer.get(), &Timer::timeout, this,
            [this] { detach(maybeCheck(), QStringLiteral("app update periodic check")); });
    _periodicTimer->start(kPeriodicInterval);
    _firstTimer = Clock::instance().createTimer();
    _firstTimer->setSingleShot(true);
    connect(_firstTimer.get(), &Timer::timeout, this,
            [this] { detach(check(), QStringLiteral("app update first check")); });
    _firstTimer->start(kFirstCheckDelay);
}

void AppUpdateService::dispose()
{
    if (_periodicTimer)
        _periodicTimer->stop();
    if (_firstTimer)
        _firstTimer->stop();
    if (_feedbackTimer)
        _feedbackTimer->stop();
    disconnect(_presence);
}

std::optional<qint64> AppUpdateService::_storedLastCheckMs()
{
    try {
        const QVariant value = _preferences().value(QString::fromLatin1(kLastCheckKey));
        bool ok = false;
        const qint64 ms = value.toLongLong(&ok);
        return ok ? std::optional<qint64>(ms) : std::nullopt;
    } catch (...) {
        return std::nullopt;
    }
}

QCoro::Task<void> AppUpdateService::maybeCheck()
{
    std::optional<qint64> lastMs;
    if (_lastCheckAt)
        lastMs = _lastCheckAt->toMSecsSinceEpoch();
    else
        lastMs = _storedLastCheckMs();
    if (lastMs && Clock::instance().nowMs() - *lastMs < qint64(kMinimumAge.count()) * 1000)
        co_return;
    auto checking = check();
    co_await std::move(checking);
}

void AppUpdateService::onResumed() { detach(maybeCheck(), QStringLiteral("app update resume check")); }

QCoro::Task<bool> AppUpdateService::check(bool manual)
{
    if (manual) {
        if (_feedbackTimer)
            _feedbackTimer->stop();
        _feedbackVisible = true;
        _checkState = AppUpdateCheckState::checking;
        _checkMessage.reset();
        emit changed();
    }
    if (!_pendingCheck.isPending()) {
        _pendingCheck = SharedTask<void>(_checkServer(manual));
        const SharedTask<void> running = _pendingCheck;
        auto waiting = running.wait();
        co_await std::move(waiting);
    } else {
        const SharedTask<void> running = _pendingCheck;
        auto waiting = running.wait();
        co_await std::move(waiting);
        if (manual && _info)
            _dismissed = false;
    }
    if (manual)
        _endFeedback();
    co_return _info.has_value();
}

QCoro::Task<void> AppUpdateService::_checkServer(bool manual)
{
    if (!_client) {
        _checkState = AppUpdateCheckState::failed;
        _checkMessage =
            pv::tr(QStringLiteral("Le service de mise à jour n'est pas encore prêt. Réessayez dans un instant."));
        co_return;
    }
    _serverChecking = true;
    if (manual)
        emit changed();

    Json query = Json::object();
    query["platform"] = "macos";
    query["build"] = _installedBuild;
    query["version"] = _installedVersion.toStdString();

    std::optional<AppUpdateInfo> offered;
    bool releaseMandatory = false;
    std::exception_ptr failure;
    bool fallBack = false;
    try {
        auto pending = _client->getConditional(
            QStringLiteral("/app-version"), ApiConditionalOptions().withQuery(query).withTimeout(kRequestLimit));
        const ApiConditional answer = co_await std::move(pending);
        const Json &manifest = answer.json;
        if (!asText(field(manifest, "latest_version")).isEmpty()) {
            AppUpdateInfo release = AppUpdateInfo::fromManifest(manifest);
            const Json &available = field(manifest, "update_available");
            const bool onOffer = available.is_boolean() ? available.get<bool>()
                                                        : _installedBuild < release.build.value_or(0);
            if (onOffer) {
                releaseMandatory = asBool(field(manifest, "mandatory"));
                offered = std::move(release);
            }
        }
    } catch (...) {
        debugLine(QStringLiteral("app-version: ") + describe(std::current_exception())
                  + QStringLiteral(" — repli /app-update"));
        fallBack = true;
    }
    if (fallBack) {
        try {
            if (!_client)
                throw std::runtime_error("the REST client is gone");
            auto pending = _client->getConditional(
                QStringLiteral("/app-update"), ApiConditionalOptions().withQuery(query).withTimeout(kRequestLimit));
            const ApiConditional answer = co_await std::move(pending);
            const Json &latest = field(answer.json, "latest");
            if (asBool(field(answer.json, "update_available")) && latest.is_object()) {
                offered = AppUpdateInfo::fromJson(latest);
                releaseMandatory = asBool(field(answer.json, "force_update"));
            }
        } catch (...) {
            failure = std::current_exception();
        }
    }

    if (!failure) {
        try {
            _lastCheckAt = Clock::instance().now();
            _preferences().setValue(QString::fromLatin1(kLastCheckKey), _lastCheckAt->toMSecsSinceEpoch());
        } catch (...) {
            // The next tick simply checks again.
        }
        if (!offered) {
            _info.reset();
            _mandatory = false;
            _dismissed = false;
            _checkState = AppUpdateCheckState::upToDate;
            _checkMessage.reset();
        } else {
            _mandatory = releaseMandatory;
            const bool isNew = !_info || _info->build != offered->build || _info->version != offered->version;
            _info = std::move(offered);
            if (isNew || manual)
                _installError.reset();
            bool dismissedBuild = false;
            if (!manual && !_mandatory) {
                bool ok = false;
                const qint64 stored =
                    _preferences().value(QString::fromLatin1(kDismissedBuildKey)).toLongLong(&ok);
                dismissedBuild = ok && stored == _info->build.value_or(-1);
            }
            _dismissed = dismissedBuild;
            if (_info->appcastUrl && !_info->appcastUrl->isEmpty())
                _configureFeed(*_info->appcastUrl);
            _checkState = AppUpdateCheckState::available;
            _checkMessage.reset();
        }
    } else {
        debugLine(QStringLiteral("app update check: ") + describe(failure));
        _checkState = _info ? AppUpdateCheckState::available : AppUpdateCheckState::failed;
        _checkMessage = readableError(failure);
        if (manual && _info)
            _dismissed = false;
    }
    _serverChecking = false;
    emit changed();
}

void AppUpdateService::_endFeedback()
{
    if (_feedbackTimer)
        _feedbackTimer->stop();
    if (_checkState == AppUpdateCheckState::available) {
        _feedbackVisible = false;
    } else {
        if (!_feedbackTimer) {
            _feedbackTimer = Clock::instance().createTimer();
            _feedbackTimer->setSingleShot(true);
            connect(_feedbackTimer.get(), &Timer::timeout, this, [this] { hideFeedback(); });
        }
        _feedbackTimer->start(_checkState == AppUpdateCheckState::upToDate ? kUpToDateFeedback : kOtherFeedback);
    }
    emit changed();
}

void AppUpdateService::hideFeedback()
{
    if (_feedbackTimer)
        _feedbackTimer->stop();
    if (_feedbackVisible) {
        _feedbackVisible = false;
        emit changed();
    }
}

void AppUpdateService::dismiss()
{
    if (_info && _mandatory)
        return;
    _dismissed = true;
    emit changed();
    if (_info && _info->build) {
        try {
            _preferences().setValue(QString::fromLatin1(kDismissedBuildKey), *_info->build);
        } catch (...) {
            pv::log::asyncFailure(QStringLiteral("app_update_service: AppUpdateService::dismiss"));
        }
    }
}

void AppUpdateService::_configureFeed(const QString &url)
{
    if (url.isEmpty() || url == _feedUrl)
        return;
    try {
        if (_installer.host)
            _installer.host->configureFeed(url, kMinimumAge);
        _feedUrl = url;
    } catch (const std::exception &e) {
        debugLine(QStringLiteral("app update: feed ") + QString::fromUtf8(e.what()));
    }
}

QString AppUpdateService::readableError(std::exception_ptr error)
{
    QString text;
    try {
        std::rethrow_exception(error);
    } catch (const ApiException &e) {
        if (e.statusCode() != 0)
            return pv::tr(
                QStringLiteral("Le serveur de mises à jour a répondu par une erreur ({code}). Réessayez plus tard."),
                {{QStringLiteral("code"), e.statusCode()}});
        return pv::tr(QStringLiteral("Pas de connexion à Internet. Vérifiez votre réseau puis réessayez."));
    } catch (const ApiTransportError &e) {
        if (e.kind() == ApiTransportError::Kind::Timeout)
            return pv::tr(
                QStringLiteral("Le serveur de mises à jour ne répond pas. Réessayez dans quelques minutes."));
        if (e.kind() == ApiTransportError::Kind::Socket || e.kind() == ApiTransportError::Kind::Client)
            return pv::tr(QStringLiteral("Pas de connexion à Internet. Vérifiez votre réseau puis réessayez."));
        text = QString::fromUtf8(e.what());
    } catch (const std::exception &e) {
        text = QString::fromUtf8(e.what());
    } catch (...) {
        text = QStringLiteral("erreur inconnue");
    }
    for (const char *sign : {"SocketException", "ClientException", "Failed host lookup", "Network is unreachable",
                             "Connection refused"}) {
        if (text.contains(QLatin1String(sign)))
            return pv::tr(QStringLiteral("Pas de connexion à Internet. Vérifiez votre réseau puis réessayez."));
    }
    return pv::tr(QStringLiteral("Vérification impossible : {error}"),
                  {{QStringLiteral("error"), withoutExceptionPrefix(text)}});
}

// ---- Installation ---------------------------------------------------------------

QCoro::Task<void> AppUpdateService::update()
{
    if (!_info || _installing)
        co_return;
    _installing = true;
    _installError.reset();
    _progress.reset();
    _packagePath.reset();
    if (_feedbackTimer)
        _feedbackTimer->stop();
    _feedbackVisible = false;
    emit changed();
    const AppUpdateInfo release = *_info;
    QPointer<AppUpdateService> self(this);
    HostUpdater::Progress onProgress = [self](std::optional<double> value) {
        if (!self)
            return;
        self->_progress = value;
        emit self->changed();
    };
    try {
        auto installing = _installer.installUpdate(release, std::move(onProgress));
        _packagePath = co_await std::move(installing);
    } catch (...) {
        QString message = describe(std::current_exception());
        message = withoutExceptionPrefix(message);
        if (message.trimmed().isEmpty())
            message = pv::tr(QStringLiteral("L'installation de la mise à jour a échoué. Réessayez."));
        _installError = message;
    }
    _installing = false;
    _progress.reset();
    emit changed();
}

QCoro::Task<void> AppUpdateService::reopenPackage()
{
    if (!_packagePath)
        co_return;
    try {
        auto opening = _installer.openPackage(*_packagePath);
        co_await std::move(opening);
    } catch (...) {
        _packagePath.reset();
        _installError = withoutExceptionPrefix(describe(std::current_exception()));
        emit changed();
    }
}

} // namespace pv
