#include "core/status/app_status_service.h"

#include "core/api/api_raw_response.h"
#include "core/async/detach.h"
#include "core/clock.h"
#include "core/formats/build_label.h"
#include "core/json/json_bounds.h"
#include "core/presence/app_presence.h"
#include "core/status/plain_get.h"
#include "core/json/json_helpers.h"

#include <QtDebug>
#include <qcoro/qcorosignal.h>

namespace pv {

namespace {

QString describe(const std::exception &e) { return QString::fromUtf8(e.what()); }

} // namespace

AppStatusService &AppStatusService::instance()
{
    static AppStatusService *service = new AppStatusService();
    return *service;
}

AppStatusService::AppStatusService(QObject *parent)
    : QObject(parent)
{
    _network.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
}

AppStatusService::~AppStatusService() { dispose(); }

bool AppStatusService::maintenanceBlocking() const
{
    return _status == QLatin1String("maintenance") && _blockLogin;
}

bool AppStatusService::disruption() const
{
    return _status == QLatin1String("disruption") || (_status == QLatin1String("maintenance") && !_blockLogin);
}

QString AppStatusService::disruptionSignature() const
{
    const QString null = QStringLiteral("null");
    return QStringList{_status, _title.value_or(null), _message.value_or(null),
                       _endsAt ? _endsAt->toString(Qt::ISODate) : null}
        .join(QLatin1Char('|'));
}

bool AppStatusService::disruptionVisible() const
{
    return disruption() && _dismissedSignature != disruptionSignature();
}

void AppStatusService::start(const QString &apiRoot)
{
    if (_started)
        return;
    _started = true;
    _apiRoot = apiRoot;
    _startedMs = Clock::instance().nowMs();
    _presence = connect(&AppPresence::instance(), &AppPresence::backgroundChanged, this, [this](bool background) {
        if (!background)
            onResumed();
    });
    _firstCheckTimer = Clock::instance().createTimer();
    _firstCheckTimer->setSingleShot(true);
    connect(_firstCheckTimer.get(), &Timer::timeout, this, [this] { _finishFirstCheck(); });
    _firstCheckTimer->start(kFirstCheckLimit);
    detach(_boot(), QStringLiteral("app status boot"));
}

QCoro::Task<void> AppStatusService::_boot()
{
    try {
        _installedVersion = AppPackageInfo::current().version;
    } catch (const std::exception &e) {
        qDebug().noquote() << QStringLiteral("app status: package info ") + describe(e);
    }
    auto checking = check();
    co_await std::move(checking);
    qDebug().noquote() << QStringLiteral("[login-speed] app-status %1 ms %2")
                              .arg(Clock::instance().nowMs() - _startedMs)
                              .arg(_status);
    _finishFirstCheck();
}

void AppStatusService::_finishFirstCheck()
{
    if (_firstCheckDone)
        return;
    _firstCheckDone = true;
    if (_firstCheckTimer)
        _firstCheckTimer->stop();
    emit firstCheckDone();
}

QCoro::Task<void> AppStatusService::firstCheck()
{
    if (!_started || _firstCheckDone)
        co_return;
    co_await qCoro(this, &AppStatusService::firstCheckDone);
}

QCoro::Task<bool> AppStatusService::check()
{
    if (_checking)
        co_return maintenanceBlocking() || updateRequired();
    _checking = true;
    emit changed();
    try {
        const QString url = apiRootUrl(_apiRoot, QStringLiteral("/app-status"));
        auto pending = plainJsonGet(_network, url, kRequestLimit);
        const ApiRawResponse response = co_await std::move(pending);
        _lastCheckedAt = Clock::instance().now().toLocalTime();
        if (response.statusCode == 404) {
            _reset();
        } else {
            Json answer = parseOutsideJsonOrThrow(response.body.toStdString());
            if (answer.is_object() && field(answer, "data").is_object())
                answer = Json(field(answer, "data"));
            if (!field(answer, "status").is_null())
                _apply(answer);
            else if (response.statusCode >= 200 && response.statusCode <= 299)
                _reset();
        }
    } catch (const std::exception &e) {
        qDebug().noquote() << QStringLiteral("app status check: ") + describe(e);
    } catch (...) {
        qDebug().noquote() << QStringLiteral("app status check: unknown failure");
    }
    _checking = false;
    _schedule();
    emit changed();
    co_return maintenanceBlocking() || updateRequired();
}

void AppStatusService::_apply(const Json &answer)
{
    const QString status = asText(field(answer, "status")).toLower();
    const bool known = status == QLatin1String("ok") || status == QLatin1String("maintenance")
        || status == QLatin1String("disruption");
    _status = known ? status : QStringLiteral("ok");
    _blockLogin = asBool(field(answer, "block_login"));
    _title = asTextOrNull(field(answer, "title"));
    _message = asTextOrNull(field(answer, "message"));
    const QDateTime ends = QDateTime::fromString(asText(field(answer, "ends_at")), Qt::ISODateWithMs);
    _endsAt = ends.isValid() ? std::optional<QDateTime>(ends.toLocalTime()) : std::nullopt;
    _urlInfo = asTextOrNull(field(answer, "url_info"));
    _minVersionIos = asTextOrNull(field(answer, "min_version_ios"));
    _minVersionAndroid = asTextOrNull(field(answer, "min_version_android"));
    _forceUpdate = asBool(field(answer, "force_update"));
    _storeUrl = asTextOrNull(field(answer, "store_url"));
}

void AppStatusService::_reset()
{
    // The last announcement's texts and links stay for the screens that fade out.
    _status = QStringLiteral("ok");
    _blockLogin = false;
    _forceUpdate = false;
    _minVersionIos.reset();
    _minVersionAndroid.reset();
}

void AppStatusService::_schedule()
{
    if (!_timer) {
        _timer = Clock::instance().createTimer();
        _timer->setSingleShot(true);
        connect(_timer.get(), &Timer::timeout, this,
                [this] { detach(check(), QStringLiteral("app status check")); });
    }
    _timer->stop();
    _timer->start(maintenanceBlocking() ? std::chrono::milliseconds(kBlockingInterval)
                                        : std::chrono::milliseconds(kNormalInterval));
}

void AppStatusService::dismissDisruption()
{
    _dismissedSignature = disruptionSignature();
    emit changed();
}

void AppStatusService::onResumed()
{
    if (_lastCheckedAt
        && _lastCheckedAt->msecsTo(Clock::instance().now()) < qint64(kResumeQuietPeriod.count()) * 1000)
        return;
    detach(check(), QStringLiteral("app status check"));
}

void AppStatusService::dispose()
{
    if (_timer)
        _timer->stop();
    if (_firstCheckTimer)
        _firstCheckTimer->stop();
    disconnect(_presence);
}

} // namespace pv
