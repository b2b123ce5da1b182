#include "core/counts/unread_counts.h"

#include "core/api/api_client.h"
#include "core/api/api_exception.h"
#include "core/async/detach.h"
#include "core/clock.h"
#include "core/counts/app_icon_badge.h"
#include "core/async_failure_log.h"
#include "core/presence/app_presence.h"
#include "core/session/app_session.h"
#include "core/json/json_helpers.h"

#include <QtDebug>
#include <algorithm>

namespace pv {

QPointer<UnreadCounts> UnreadCounts::_current;

namespace {

bool has(const Json &map, const char *key)
{
    return map.is_object() && map.contains(key);
}

} // namespace

UnreadCounts::UnreadCounts(AppSession &session, QObject *parent)
    : QObject(parent)
    , _session(session)
{
}

UnreadCounts::~UnreadCounts()
{
    dispose();
}

UnreadCounts *UnreadCounts::current()
{
    return _current.data();
}

bool UnreadCounts::_signedIn() const
{
    return _session.state() == SessionState::signedIn;
}

void UnreadCounts::start()
{
    if (_started)
        return;
    _started = true;
    _current = this;
    _presenceLink = connect(&AppPresence::instance(), &AppPresence::backgroundChanged, this,
                            &UnreadCounts::_onBackgroundChanged);
    _sessionLink = connect(&_session, &AppSession::changed, this, &UnreadCounts::_onSession);
    _foreground = !AppPresence::background();
    _onSession();
}

void UnreadCounts::dispose()
{
    _disarm();
    _badgeTimer.reset();
    disconnect(_sessionLink);
    disconnect(_presenceLink);
    if (_current == this)
        _current = nullptr;
}

void UnreadCounts::_onSession()
{
    if (_signedIn()) {
        _arm();
        return;
    }
    _disarm();
    _pollSince.reset();
    _apply(0, 0, std::map<qint64, UnreadShop>{}, 0, true);
}

void UnreadCounts::_arm()
{
    _disarm();
    _pollTimer = Clock::instance().createTimer();
    connect(_pollTimer.get(), &Timer::timeout, this, [this] {
        if (AppPresence::allowBackgroundPoll(QStringLiteral("unread.poll")))
            detach(poll(), QStringLiteral("unread poll"));
    });
    _pollTimer->start(kPollInterval);
    _countsTimer = Clock::instance().createTimer();
    connect(_countsTimer.get(), &Timer::timeout, this, [this] {
        if (AppPresence::allowBackgroundPoll(QStringLiteral("unread.counts")))
            detach(refresh(), QStringLiteral("unread counts"));
    });
    _countsTimer->start(kCountsInterval);
    detach(refresh(), QStringLiteral("unread counts"));
    detach(poll(), QStringLiteral("unread poll"));
}

void UnreadCounts::_disarm()
{
    _pollTimer.reset();
    _countsTimer.reset();
}

void UnreadCounts::_onBackgroundChanged(bool background)
{
    const bool wasForeground = _foreground;
    _foreground = !background;
    if (_foreground && !wasForeground && _signedIn()) {
        detach(poll(), QStringLiteral("unread poll"));
        detach(refresh(), QStringLiteral("unread counts"));
    }
}

QCoro::Task<void> UnreadCounts::refresh()
{
    if (!_signedIn() || _refreshing)
        co_return;
    _refreshing = true;
    QPointer<UnreadCounts> self(this);
    // An answer given for another account than the one now signed in is dropped.
    const std::optional<QString> token = _session.api().token();
    try {
        auto pending = _session.api().get(QStringLiteral("/notifications/counts"),
                                          ApiGetOptions().withTimeout(kRequestLimit));
        const Json answer = co_await std::move(pending);
        if (self && self->_signedIn() && self->_session.api().token() == token)
            self->applyCounts(answer);
    } catch (const ApiException &e) {
        if (self)
            self->_onFailure(e);
    } catch (...) {
        pv::log::asyncFailure(QStringLiteral("unread_counts: UnreadCounts::refresh"));
    }
    if (self)
        self->_refreshing = false;
}

QCoro::Task<void> UnreadCounts::poll()
{
    if (!_signedIn() || !_foreground || _polling)
        co_return;
    _polling = true;
    QPointer<UnreadCounts> self(this);
    const std::optional<QString> token = _session.api().token();
    ApiGetOptions options;
    options.withTimeout(kRequestLimit);
    if (_pollSince) {
        Json query = Json::object();
        query["since"] = _pollSince->toUTC().toString(Qt::ISODateWithMs).toStdString();
        options.withQuery(std::move(query));
    }
    try {
        auto pending = _session.api().get(QStringLiteral("/messenger/poll"), std::move(options));
        const Json answer = co_await std::move(pending);
        if (self && self->_signedIn() && self->_session.api().token() == token)
            self->applyPoll(answer);
    } catch (const ApiException &e) {
        if (self)
            self->_onFailure(e);
    } catch (...) {
        pv::log::asyncFailure(QStringLiteral("unread_counts: UnreadCounts::poll"));
    }
    if (self)
        self->_polling = false;
}

void UnreadCounts::_onFailure(const ApiException &error)
{
    // A 401 never signs out by itself: the session checks "/me" again.
    if (error.statusCode() == 401)
        detach(_session.expire(), QStringLiteral("session expire"));
}

void UnreadCounts::applyCounts(const Json &answer)
{
    if (!has(answer, "notifications_unread") && !has(answer, "by_shop"))
        return;
    std::map<qint64, UnreadShop> shops;
    for (const Json &item : asMapList(field(answer, "by_shop"))) {
        UnreadShop shop = UnreadShop::fromJson(item);
        shops[shop.id] = std::move(shop);
    }
    if (const auto defaultShop = asIntOrNull(field(answer, "default_shop_id")))
        _defaultShopId = defaultShop;
    _apply(asIntOrNull(field(answer, "notifications_unread")), asIntOrNull(field(answer, "messages_unread")),
           std::move(shops), asIntOrNull(field(answer, "no_shop_unread")), false);
}

void UnreadCounts::applyPoll(const Json &answer)
{
    if (const auto stamp = asDateTime(field(answer, "timestamp")))
        _pollSince = stamp;
    const auto messages = asIntOrNull(firstOf(answer, {"unread_total", "unread_count"}));
    const auto notifications = asIntOrNull(field(answer, "notifications_unread"));
    const qint64 before = _notifications;
    _apply(notifications, messages, std::nullopt, std::nullopt, false);
    if (notifications && *notifications != before)
        detach(refresh(), QStringLiteral("unread counts"));
}

void UnreadCounts::bumpNotifications(qint64 delta, std::optional<qint64> shopId)
{
    const qint64 total = std::max<qint64>(0, _notifications + delta);
    std::optional<std::map<qint64, UnreadShop>> shops;
    if (shopId) {
        auto it = _byShop.find(*shopId);
        if (it != _byShop.end()) {
            shops = _byShop;
            UnreadShop &shop = shops->at(*shopId);
            shop.unread = std::max<qint64>(0, shop.unread + delta);
        }
    }
    _apply(total, std::nullopt, std::move(shops), std::nullopt, true);
}

void UnreadCounts::_apply(std::optional<qint64> notifications, std::optional<qint64> messages,
                          std::optional<std::map<qint64, UnreadShop>> byShop, std::optional<qint64> noShop,
                          bool silentPulse)
{
    bool changedAny = false;
    if (messages && *messages != _messages) {
        _messages = *messages;
        changedAny = true;
    }
    if (notifications && *notifications != _notifications) {
        if (*notifications > _notifications && !silentPulse)
            ++_pulse;
        _notifications = *notifications;
        changedAny = true;
    }
    if (byShop) {
        changedAny = changedAny || *byShop != _byShop;
        _byShop = std::move(*byShop);
    }
    if (noShop && *noShop != _noShop) {
        _noShop = *noShop;
        changedAny = true;
    }
    if (!changedAny)
        return;
    emit changed();
    _scheduleBadge();
}

void UnreadCounts::_scheduleBadge()
{
    if (!_badgeTimer) {
        _badgeTimer = Clock::instance().createTimer();
        _badgeTimer->setSingleShot(true);
        connect(_badgeTimer.get(), &Timer::timeout, this, &UnreadCounts::_updateBadge);
    }
    _badgeTimer->stop();
    _badgeTimer->start(kBadgeDelay);
}

void UnreadCounts::_updateBadge()
{
    const qint64 number = _signedIn() ? _messages + _notifications : 0;
    if (_badgeShown == number)
        return;
    try {
        if (!_badgeSupported)
            _badgeSupported = _iconBadge && _iconBadge->supported();
        if (*_badgeSupported) {
            _iconBadge->setCount(int(std::min<qint64>(number, INT_MAX)));
            _badgeShown = number;
        }
    } catch (const std::exception &e) {
        qDebug().noquote() << QStringLiteral("app badge: ") + QString::fromUtf8(e.what());
    }
}

} // namespace pv
