#include "services/notifications/notifications_service.h"
#include "core/process/process_state.h"

#include "core/api/api_client.h"
#include "core/api/api_exception.h"
#include "core/async/detach.h"
#include "core/clock.h"
#include "core/i18n/pv_i18n.h"
#include "core/async_failure_log.h"
#include "core/presence/app_presence.h"
#include "core/session/app_session.h"
#include "core/json/json_helpers.h"
#include "data/models/notifications/app_notification.h"
#include "core/text/ecma_regex.h"
#include "services/notifications/notification_route.h"
#include "services/push/push_service.h"

#include <QPointer>
#include <QRegularExpression>
#include <QSettings>
#include <algorithm>
#include <vector>

namespace pv {

std::function<std::optional<QString>(const AppNotification &)> NotificationsService::notificationRoute =
    pv::notificationRoute;
static const ProcessReset notificationRouteReset("NotificationsService::notificationRoute",
                                                 [] { NotificationsService::notificationRoute = pv::notificationRoute; });

namespace {

QString firstText(const Json &item, std::initializer_list<std::string_view> keys)
{
    const Json &value = firstOf(item, keys);
    return value.is_null() ? QString() : asText(value);
}

QString joinNonEmpty(const QStringList &parts, const QString &separator)
{
    QStringList kept;
    for (const QString &part : parts) {
        if (!part.isEmpty())
            kept.append(part);
    }
    return kept.join(separator);
}

} // namespace

NotificationsService::NotificationsService(AppSession &session, QObject *parent)
    : QObject(parent)
    , _session(session)
{
}

NotificationsService::~NotificationsService()
{
    dispose();
}

QSettings &NotificationsService::_preferences()
{
    if (_prefs)
        return *_prefs;
    if (!_ownPrefs)
        _ownPrefs = std::make_unique<QSettings>();
    return *_ownPrefs;
}

bool NotificationsService::_signedIn() const
{
    return _session.state() == SessionState::signedIn;
}

QString NotificationsService::plain(const QString &text)
{
    static const QRegularExpression tag = ecmaRegex(QStringLiteral("<[^>]*>"));
    // ECMAScript's white space: the Unicode spaces too (a no-break space from markup).
    static const QRegularExpression space = ecmaRegex(QStringLiteral("\\s+"));
    QString out = text;
    out.replace(tag, QStringLiteral(" "));
    out.replace(space, QStringLiteral(" "));
    return out.trimmed();
}

QCoro::Task<void> NotificationsService::start()
{
    QSettings &prefs = _preferences();
    const QVariant enabled = prefs.value(QString::fromLatin1(kEnabledKey));
    _enabled = enabled.isValid() ? enabled.toBool() : true;
    _lastNotifiedId = prefs.value(QString::fromLatin1(kLastIdKey), 0).toLongLong();
    _lastLoginAlert = prefs.value(QString::fromLatin1(kLastLoginAlertKey)).toString();
    // The host's notifier needs no preparation on this desktop.
    _ready = true;
    _sessionLink = connect(&_session, &AppSession::changed, this, &NotificationsService::_onSessionChanged);
    _pushLink = connect(&PushService::instance(), &PushService::changed, this, &NotificationsService::changed);
    _onSessionChanged();
    emit changed();
    co_return;
}

void NotificationsService::dispose()
{
    _timer.reset();
    disconnect(_sessionLink);
    disconnect(_pushLink);
}

QCoro::Task<void> NotificationsService::setEnabled(bool enabled)
{
    _enabled = enabled;
    _preferences().setValue(QString::fromLatin1(kEnabledKey), enabled);
    emit changed();
    co_return;
}

QCoro::Task<void> NotificationsService::pollNow()
{
    auto polling = _poll(true);
    co_await std::move(polling);
}

QCoro::Task<void> NotificationsService::showTest()
{
    const QString id = QStringLiteral("pv-test-") + QString::number(Clock::instance().nowMs());
    Json data = Json::object();
    data["type"] = "test";
    data["route"] = "/notifications";
    auto showing = PushService::showLocal(QStringLiteral("Les notifications de cet ordinateur fonctionnent."),
                                          std::move(data), id, QStringLiteral("Pelvaro"));
    co_await std::move(showing);
}

void NotificationsService::_onSessionChanged()
{
    if (!_signedIn()) {
        _timer.reset();
        _etag.reset();
        _signedInAt.reset();
        return;
    }
    if (!_signedInAt)
        _signedInAt = Clock::instance().now();
    if (_timer)
        return;
    _timer = Clock::instance().createTimer();
    connect(_timer.get(), &Timer::timeout, this, [this] {
        // With push delivery active the server announces by itself: the
        // background rate falls back to the presence throttle's default.
        const std::chrono::milliseconds every =
            PushService::registeredToken() ? std::chrono::milliseconds(kBackgroundDefault)
                                           : std::chrono::milliseconds(kPollInterval);
        if (AppPresence::allowBackgroundPoll(QStringLiteral("notifications"), every))
            detach(_poll(true), QStringLiteral("notifications poll"));
    });
    _timer->start(kPollInterval);
    detach(_poll(_lastNotifiedId > 0), QStringLiteral("notifications poll"));
}

QCoro::Task<void> NotificationsService::_poll(bool notify)
{
    if (!_signedIn() || _polling)
        co_return;
    _polling = true;
    QPointer<NotificationsService> self(this);
    try {
        auto center = _pollCenter(notify);
        co_await std::move(center);
        if (self) {
            auto alerts = _pollLoginAlerts(notify);
            co_await std::move(alerts);
        }
    } catch (...) {
        if (self)
            self->_polling = false;
        throw;
    }
    if (!self)
        co_return;
    _lastPollAt = Clock::instance().now();
    emit changed();
    _polling = false;
}

QCoro::Task<void> NotificationsService::_pollCenter(bool notify)
{
    QPointer<NotificationsService> self(this);
    const std::optional<QString> token = _session.api().token();
    try {
        auto fetching = _session.api().getConditional(QStringLiteral("/notifications"),
                                                      ApiConditionalOptions().withEtag(_etag));
        const ApiConditional answer = co_await std::move(fetching);
        // Another account's answer is never announced nor remembered.
        if (!self || answer.notModified || _session.api().token() != token)
            co_return;
        _etag = answer.etag;
        const Json &json = answer.json;
        const Json &data = field(json, "data");
        const Json &list = !data.is_null() ? data : (!field(json, "notifications").is_null() ? field(json, "notifications") : json);
        const Json items = asMapList(list);
        if (items.empty())
            co_return;
        qint64 highest = _lastNotifiedId;
        std::vector<std::pair<qint64, Json>> fresh;
        for (const Json &item : items) {
            const qint64 id = asInt(field(item, "id"));
            highest = std::max(highest, id);
            if (id > _lastNotifiedId)
                fresh.emplace_back(id, item);
        }
        if (notify && _enabled && _ready && _lastNotifiedId > 0 && !PushService::registeredToken()) {
            std::stable_sort(fresh.begin(), fresh.end(),
                             [](const auto &a, const auto &b) { return a.first < b.first; });
            const size_t skip = fresh.size() > size_t(kMaxAnnounced) ? fresh.size() - kMaxAnnounced : 0;
            for (size_t i = skip; i < fresh.size(); ++i) {
                auto announcing = _announce(fresh[i].second);
                co_await std::move(announcing);
                if (!self)
                    co_return;
            }
        }
        if (highest != _lastNotifiedId) {
            _lastNotifiedId = highest;
            _preferences().setValue(QString::fromLatin1(kLastIdKey), highest);
        }
    } catch (const ApiException &e) {
        if (self && e.statusCode() == 401) {
            self->_etag.reset();
            // A 401 never signs out by itself: the session checks "/me" again.
            detach(self->_session.expire(), QStringLiteral("session expire"));
        }
    } catch (...) {
        pv::log::asyncFailure(QStringLiteral("notifications_service: NotificationsService::_pollCenter"));
    }
}

QCoro::Task<void> NotificationsService::_announce(Json item)
{
    const AppNotification notification = AppNotification::fromJson(item);
    QString title = notification.title;
    if (title.isEmpty()) {
        const Json &subject = field(item, "subject");
        if (!subject.is_null())
            title = asText(subject);
        else if (notification.type && !notification.type->name.isEmpty())
            title = notification.type->name;
        else
            title = QStringLiteral("Pelvaro");
    }
    QString text = notification.text;
    if (text.isEmpty())
        text = firstText(item, {"message", "body", "content"});
    Json data = Json::object();
    data["notification_id"] = notification.id;
    if (notification.type && !notification.type->slug.isEmpty())
        data["type"] = notification.type->slug.toStdString();
    if (notification.shopId)
        data["shop_id"] = *notification.shopId;
    if (notificationRoute) {
        if (const auto route = notificationRoute(notification))
            data["route"] = route->toStdString();
    }
    if (notification.actionUrl && notification.actionUrl->startsWith(QLatin1String("http")))
        data["url"] = notification.actionUrl->toStdString();
    const QString id = QStringLiteral("pv-notif-") + QString::number(notification.id);
    auto showing = PushService::showLocal(plain(text), std::move(data), id, title);
    co_await std::move(showing);
}

QCoro::Task<void> NotificationsService::_pollLoginAlerts(bool notify)
{
    QPointer<NotificationsService> self(this);
    const std::optional<QString> token = _session.api().token();
    try {
        auto fetching = _session.api().get(QStringLiteral("/security/login-alerts"));
        const Json answer = co_await std::move(fetching);
        if (!self || _session.api().token() != token)
            co_return;
        const Json alerts = asMapList(field(answer, "data"));
        if (alerts.empty())
            co_return;
        const QString marker = _lastLoginAlert;
        QString newest = marker;
        std::vector<Json> fresh;
        for (const Json &alert : alerts) {
            const Json &created = field(alert, "created_at");
            const QString at = created.is_null() ? QString() : asText(created);
            if (at > newest)
                newest = at;
            if (!marker.isEmpty() && at > marker)
                fresh.push_back(alert);
        }
        const QDateTime now = Clock::instance().now();
        const bool graceOver =
            !_signedInAt || _signedInAt->secsTo(now) >= qint64(kLoginAlertGrace.count());
        if (notify && _enabled && _ready && !PushService::registeredToken() && graceOver) {
            for (size_t i = 0; i < fresh.size() && i < size_t(kMaxLoginAlerts); ++i) {
                const Json &alert = fresh[i];
                const QString status = asText(field(alert, "status"));
                if (!status.isEmpty() && status != QLatin1String("pending"))
                    continue;
                const QString alertToken = asText(field(alert, "token"));
                if (alertToken.isEmpty())
                    continue;
                const QString place = joinNonEmpty(
                    {asText(field(alert, "city")), asText(field(alert, "country"))}, QStringLiteral(", "));
                const QString device = joinNonEmpty({asText(field(alert, "device")), asText(field(alert, "browser")),
                                                     asText(field(alert, "os"))},
                                                    QStringLiteral(" · "));
                Json data = Json::object();
                data["type"] = "new-login";
                data["alert_token"] = alertToken.toStdString();
                auto showing = PushService::showLocal(joinNonEmpty({device, place}, QStringLiteral(" · ")),
                                                      std::move(data), QStringLiteral("pv-login-") + alertToken,
                                                      pv::tr(QStringLiteral("Nouvelle connexion à votre compte")));
                co_await std::move(showing);
                if (!self)
                    co_return;
            }
        }
        if (newest != _lastLoginAlert) {
            _lastLoginAlert = newest;
            _preferences().setValue(QString::fromLatin1(kLastLoginAlertKey), newest);
        }
    } catch (const ApiException &e) {
        if (self && e.statusCode() == 401)
            detach(self->_session.expire(), QStringLiteral("session expire"));
    } catch (...) {
        pv::log::asyncFailure(QStringLiteral("notifications_service: NotificationsService::_pollLoginAlerts"));
    }
}

} // namespace pv
