#include "app/panel/glance_bridge.h"

#include "core/api/api_client.h"
#include "core/api/offline_gateway.h"
#include "core/api/api_exception.h"
#include "core/async/detach.h"
#include "core/async/exception_text.h"
#include "core/clock.h"
#include "core/links/glance_links.h"
#include "core/presence/app_presence.h"
#include "core/session/app_session.h"
#include "platform/channels/method_channel.h"
#include "platform/panel/panel_host.h"

#include <QDebug>
#include <QRegularExpression>
#include <QUrlQuery>
#include "core/process/process_state.h"

#include <qcoro/qcorosignal.h>

namespace pv {

namespace {

bool g_panelProtection = false;
// The started bridge; setPanelProtection sends nothing before there is one.
QPointer<GlanceBridge> g_activeBridge;
const ProcessReset panelProtectionReset("GlanceBridge::panelProtection", [] {
    g_panelProtection = false;
    g_activeBridge = nullptr;
});

// Completes at the next changed() of `source`, or after `limit` of the clock.
QCoro::Task<void> changeOrTimeout(QObject *source, std::chrono::milliseconds limit)
{
    std::unique_ptr<Timer> timer = Clock::instance().createTimer();
    timer->setSingleShot(true);
    QObject::connect(source, SIGNAL(changed()), timer.get(), SIGNAL(timeout()));
    auto fired = qCoro(timer.get(), &Timer::timeout);
    timer->start(limit);
    co_await std::move(fired);
}

QString textOf(const Json &map, const char *key)
{
    if (!map.is_object() || !map.contains(key) || map[key].is_null())
        return {};
    const Json &value = map[key];
    return value.is_string() ? QString::fromStdString(value.get<std::string>()) : QString::fromStdString(value.dump());
}

qint64 nowMs()
{
    return Clock::instance().nowMs();
}

} // namespace

Json GlanceShop::toJson() const
{
    Json map = Json::object();
    map["id"] = id;
    map["name"] = name.toStdString();
    if (icon && !icon->isEmpty())
        map["icon"] = icon->toStdString();
    if (legalForm && !legalForm->isEmpty())
        map["legalForm"] = legalForm->toStdString();
    return map;
}

GlanceBridge::GlanceBridge(AppSession &session, Inputs inputs, QObject *parent)
    : QObject(parent)
    , _session(session)
    , _in(std::move(inputs))
{
}

GlanceBridge::~GlanceBridge()
{
    if (_started)
        MethodChannel(panelChannelName(), ChannelSide::Library).setMethodCallHandler(nullptr);
}

bool GlanceBridge::panelProtection()
{
    return g_panelProtection;
}

QCoro::Task<bool> GlanceBridge::setPanelProtection(bool enabled)
{
    if (!g_activeBridge)
        co_return g_panelProtection;
    Json arguments = Json::object();
    arguments["enabled"] = enabled;
    Json answer;
    try {
        auto asking = MethodChannel(panelChannelName(), ChannelSide::Library)
                          .invokeMethod(QStringLiteral("setPanelProtection"), std::move(arguments));
        answer = co_await std::move(asking);
    } catch (...) {
        co_return g_panelProtection;
    }
    if (answer.is_boolean()) {
        g_panelProtection = answer.get<bool>();
        if (g_activeBridge)
            emit g_activeBridge->panelProtectionChanged(g_panelProtection);
    }
    co_return g_panelProtection;
}

void GlanceBridge::start()
{
    if (_started)
        return;
    _started = true;
    g_activeBridge = this;
    QPointer<GlanceBridge> self(this);
    MethodChannel(panelChannelName(), ChannelSide::Library)
        .setMethodCallHandler(
            [self](MethodCall call) -> QCoro::Task<Json> {
                if (!self)
                    throw MissingPluginException(panelChannelName(), call.method);
                return self->_answer(call.method, call.arguments);
            },
            this);
    connect(&_session, &AppSession::changed, this, &GlanceBridge::_onChange);
    if (_in.shell)
        connect(_in.shell, SIGNAL(changed()), this, SLOT(_onChangeSlot()));
    if (_in.appLock)
        connect(_in.appLock, SIGNAL(changed()), this, SLOT(_protectionSlot()));
    _onChange();
    detach(_publishProtectionDefault(), QStringLiteral("panel protection"));
    detach(_takePendingLink(), QStringLiteral("panel pending link"));
}

QCoro::Task<void> GlanceBridge::_invoke(QString method, Json arguments)
{
    try {
        co_await MethodChannel(panelChannelName(), ChannelSide::Library).invokeMethod(method, std::move(arguments));
    } catch (...) {
        // The host may lack a handler; the library works the same without it.
    }
}

// ---- Publication ---------------------------------------------------------------

Json GlanceBridge::_sessionRecord() const
{
    const Json &user = _session.user();
    Json record = Json::object();
    record["token"] = _session.api().token().value_or(QString()).toStdString();
    const auto shop = _in.currentShopId ? _in.currentShopId() : std::nullopt;
    record["activeShopId"] = shop ? Json(*shop) : Json(nullptr);
    bool ok = false;
    const qint64 userId = textOf(user, "id").toLongLong(&ok);
    record["userId"] = ok ? Json(userId) : Json(nullptr);
    Json shops = Json::array();
    for (const GlanceShop &item : _in.shops ? _in.shops() : QList<GlanceShop>())
        shops.push_back(item.toJson());
    record["shops"] = shops;
    record["language"] = (_in.languageCode ? _in.languageCode() : QString()).toStdString();
    QString first = textOf(user, "first_name").trimmed();
    if (first.isEmpty())
        first = textOf(user, "name").trimmed().split(QRegularExpression(QStringLiteral("\\s+"))).value(0);
    record["firstName"] = first.toStdString();
    return record;
}

void GlanceBridge::_onChange()
{
    switch (_session.state()) {
    case SessionState::booting:
    case SessionState::locked:
        return;
    case SessionState::signedOut:
        if (_published || _signature.isEmpty()) {
            _published = false;
            _publishedShopId.reset();
            _signature = QStringLiteral("out");
            ++_generation;
            _refreshTimer.reset();
            detach(_invoke(QStringLiteral("clear")), QStringLiteral("panel clear"));
        }
        return;
    case SessionState::signedIn:
        break;
    }
    const auto token = _session.api().token();
    if (!token || token->isEmpty())
        return;
    const auto shop = _in.currentShopId ? _in.currentShopId() : std::nullopt;
    if (_pendingShopId) {
        if (shop != _pendingShopId)
            return;
        _pendingShopId.reset();
        _publishedShopId = shop;
    }
    QStringList shopParts;
    for (const GlanceShop &item : _in.shops ? _in.shops() : QList<GlanceShop>())
        shopParts << QStringLiteral("%1:%2:%3").arg(item.id).arg(item.name, item.icon.value_or(QString()));
    const QString signature = QStringList{*token, shop ? QString::number(*shop) : QString(), shopParts.join(QLatin1Char(',')),
                                          _in.languageCode ? _in.languageCode() : QString()}
                                  .join(QLatin1Char('|'));
    if (_published && signature == _signature)
        return;
    const bool companyChanged = _published && _publishedShopId && _publishedShopId != shop;
    _published = true;
    _signature = signature;
    if (companyChanged)
        ++_generation;
    _publishedShopId = shop;
    detach(_publishSession(companyChanged), QStringLiteral("panel session"));
    _refreshTimer = Clock::instance().createTimer();
    connect(_refreshTimer.get(), &Timer::timeout, this,
            [this] { detach(_periodicRefresh(), QStringLiteral("panel figures")); });
    _refreshTimer->start(kRefreshInterval);
}

QCoro::Task<void> GlanceBridge::_publishSession(bool companyChanged)
{
    QPointer<GlanceBridge> self(this);
    if (companyChanged)
        co_await _invoke(QStringLiteral("clearData"));
    if (!self)
        co_return;
    co_await _invoke(QStringLiteral("setSession"), _sessionRecord());
    if (self)
        co_await self->refresh();
}

QCoro::Task<void> GlanceBridge::refresh()
{
    if (!_published)
        co_return;
    QPointer<GlanceBridge> self(this);
    QPointer<AppSession> session(&_session);
    const quint64 generation = _generation;
    const std::optional<qint64> shop = _publishedShopId;
    _lastRefreshMs = nowMs();
    ApiClient &api = _session.api();
    Json glance;
    bool expired = false;
    try {
        Json query = Json::object();
        query["period"] = "year";
        glance = co_await api.get(QStringLiteral("/glance"), ApiGetOptions().withQuery(std::move(query)));
    } catch (const ApiException &e) {
        expired = e.statusCode() == 401;
        glance = nullptr;
    } catch (...) {
        glance = nullptr;
    }
    if (expired && session)
        co_await session->expire();
    if (glance.is_null() || !self)
        co_return;
    Json tasks = nullptr;
    if (!glance.is_object() || !glance.contains("reminders") || glance["reminders"].is_null()) {
        try {
            Json query = Json::object();
            query["filter"] = "pending";
            tasks = Json((co_await api.get(QStringLiteral("/todo-tasks"), ApiGetOptions().withQuery(std::move(query)))).dump());
        } catch (...) {
            tasks = nullptr;
        }
    }
    if (!self)
        co_return;
    Json year = nullptr;
    const Json revenue = glance.is_object() && glance.contains("revenue") ? glance["revenue"] : Json();
    const Json period = revenue.is_object() && revenue.contains("period") ? revenue["period"] : Json();
    if (!(period.is_object() && textOf(period, "key") == QLatin1String("year"))) {
        try {
            Json query = Json::object();
            query["topic"] = "revenue";
            query["period"] = "year";
            year = Json((co_await api.get(QStringLiteral("/siri/summary"), ApiGetOptions().withQuery(std::move(query)))).dump());
        } catch (...) {
            year = nullptr;
        }
    }
    // Figures of a company or a session that is no longer the published one
    // are dropped.
    if (!self || self->_generation != generation || !self->_published || !session
        || session->state() != SessionState::signedIn)
        co_return;
    Json snapshot = Json::object();
    snapshot["glance"] = glance.dump();
    snapshot["tasks"] = tasks;
    snapshot["year"] = year;
    snapshot["shopId"] = shop ? Json(*shop) : Json(nullptr);
    co_await _invoke(QStringLiteral("saveGlance"), std::move(snapshot));
}

QCoro::Task<void> GlanceBridge::_periodicRefresh()
{
    if (AppPresence::systemAsleep())
        co_return;
    if (OfflineGateway *gateway = _session.api().gateway(); gateway && (gateway->isOffline() || !gateway->hasInterface()))
        co_return;
    if (_lastRefreshMs && nowMs() - *_lastRefreshMs < qint64(kRefreshMinAge.count()) * 1000)
        co_return;
    co_await refresh();
}

void GlanceBridge::resumed()
{
    if (!_published)
        return;
    if (_lastRefreshMs && nowMs() - *_lastRefreshMs <= qint64(kResumeMinAge.count()) * 1000)
        return;
    detach(refresh(), QStringLiteral("panel figures"));
}

void GlanceBridge::_republishSession()
{
    const qint64 now = nowMs();
    if (_lastRepublishMs && now - *_lastRepublishMs < qint64(kRepublishQuiet.count()) * 1000)
        return;
    _lastRepublishMs = now;
    if (_session.state() != SessionState::signedIn)
        return;
    _signature.clear();
    _published = false;
    _onChange();
}

// ---- Calls from the host ---------------------------------------------------------

QCoro::Task<Json> GlanceBridge::_answer(QString method, Json arguments)
{
    QPointer<GlanceBridge> self(this);
    if (method == QLatin1String("openLink")) {
        if (arguments.is_string())
            co_await handleLinkSafely(QString::fromStdString(arguments.get<std::string>()));
    } else if (method == QLatin1String("refresh")) {
        co_await refresh();
    } else if (method == QLatin1String("presenceChanged")) {
        if (arguments.is_object()) {
            if (arguments.contains("background") && arguments["background"].is_boolean())
                AppPresence::setBackground(arguments["background"].get<bool>());
            if (arguments.contains("asleep") && arguments["asleep"].is_boolean())
                AppPresence::setSystemAsleep(arguments["asleep"].get<bool>());
        }
    } else if (method == QLatin1String("figuresRefreshed")) {
        _lastRefreshMs = nowMs();
    } else if (method == QLatin1String("panelShopSwitched")) {
        if (arguments.is_number_integer())
            co_await _followPanelSwitch(arguments.get<qint64>());
    } else if (method == QLatin1String("panelOpenNotification")) {
        if (arguments.is_object() && _in.openNotification) {
            co_await AppPresence::wakeTree();
            if (self)
                co_await self->_in.openNotification(arguments);
        }
    } else if (method == QLatin1String("panelNeedsSession")) {
        _republishSession();
    } else if (method == QLatin1String("panelProtectionChanged")) {
        if (arguments.is_boolean()) {
            g_panelProtection = arguments.get<bool>();
            emit panelProtectionChanged(g_panelProtection);
        }
    } else if (method == QLatin1String("desktopMenuAction")) {
        if (arguments.is_string() && _in.desktopMenuAction)
            co_await _in.desktopMenuAction(QString::fromStdString(arguments.get<std::string>()));
    } else {
        throw MissingPluginException(panelChannelName(), QStringLiteral("GlanceBridge: ") + method);
    }
    co_return Json(nullptr);
}

QCoro::Task<void> GlanceBridge::_publishProtectionDefault()
{
    QPointer<GlanceBridge> self(this);
    const bool lockActive = _in.appLockActive && _in.appLockActive();
    Json answer;
    try {
        if (lockActive) {
            Json arguments = Json::object();
            arguments["appLockActive"] = true;
            answer = co_await MethodChannel(panelChannelName(), ChannelSide::Library)
                         .invokeMethod(QStringLiteral("setPanelProtection"), std::move(arguments));
        } else {
            answer = co_await MethodChannel(panelChannelName(), ChannelSide::Library)
                         .invokeMethod(QStringLiteral("getPanelProtection"));
        }
    } catch (...) {
        co_return;
    }
    if (self && answer.is_boolean()) {
        g_panelProtection = answer.get<bool>();
        emit self->panelProtectionChanged(g_panelProtection);
    }
}

void GlanceBridge::_protectionSlot()
{
    detach(_publishProtectionDefault(), QStringLiteral("panel protection"));
}

QCoro::Task<void> GlanceBridge::_takePendingLink()
{
    QPointer<GlanceBridge> self(this);
    Json answer;
    try {
        answer = co_await MethodChannel(panelChannelName(), ChannelSide::Library)
                     .invokeMethod(QStringLiteral("takePendingLink"));
    } catch (...) {
        co_return;
    }
    if (self && answer.is_string())
        co_await self->handleLinkSafely(QString::fromStdString(answer.get<std::string>()));
}

// ---- Links -----------------------------------------------------------------------

QCoro::Task<void> GlanceBridge::handleLinkSafely(QString link)
{
    QPointer<GlanceBridge> self(this);
    bool failed = false;
    try {
        co_await handleLink(link);
    } catch (...) {
        qDebug().noquote() << QStringLiteral("PV lien en échec : ") + exceptionText(std::current_exception());
        failed = true;
    }
    if (failed && self) {
        if (_in.go)
            _in.go(QStringLiteral("/dashboard"));
        if (_in.showLinkError)
            _in.showLinkError();
    }
}

QCoro::Task<void> GlanceBridge::_awaitSession()
{
    QPointer<GlanceBridge> self(this);
    const qint64 until = nowMs() + qint64(kSessionWait.count()) * 1000;
    while (self && _session.state() == SessionState::booting && nowMs() < until)
        co_await changeOrTimeout(&_session, std::chrono::milliseconds(until - nowMs()));
}

QCoro::Task<bool> GlanceBridge::_openLinkShop(qint64 shopId)
{
    QPointer<GlanceBridge> self(this);
    co_await _awaitSession();
    if (!self || _session.state() != SessionState::signedIn)
        co_return false;
    if (_in.currentShopId() == shopId)
        co_return true;
    const qint64 until = nowMs() + qint64(kShopListWait.count()) * 1000;
    while (self && _in.shops().isEmpty() && _in.shell && nowMs() < until)
        co_await changeOrTimeout(_in.shell, std::chrono::milliseconds(until - nowMs()));
    if (!self)
        co_return false;
    const QList<GlanceShop> shops = _in.shops();
    const bool known = std::any_of(shops.begin(), shops.end(), [shopId](const GlanceShop &s) { return s.id == shopId; });
    // A link never switches to a company the user does not belong to.
    if (!known)
        co_return false;
    co_await _followPanelSwitch(shopId);
    co_return self && _in.currentShopId() == shopId;
}

QCoro::Task<void> GlanceBridge::_followPanelSwitch(qint64 shopId)
{
    if (_in.currentShopId() == shopId)
        co_return;
    QPointer<GlanceBridge> self(this);
    _pendingShopId = shopId;
    ++_generation;
    std::exception_ptr failure;
    try {
        co_await AppPresence::wakeTree();
        if (self && _in.switchShop)
            co_await self->_in.switchShop(shopId);
    } catch (...) {
        failure = std::current_exception();
    }
    if (self && _pendingShopId) {
        _pendingShopId.reset();
        _onChange();
    }
    if (failure)
        std::rethrow_exception(failure);
}

QCoro::Task<void> GlanceBridge::_reportLinkOpened()
{
    QPointer<GlanceBridge> self(this);
    co_await Clock::instance().sleep(std::chrono::seconds(2));
    if (!self || !_in.currentLocation)
        co_return;
    QUrl location(_in.currentLocation());
    if (!location.isValid())
        co_return;
    QUrlQuery query(location);
    query.removeAllQueryItems(QStringLiteral("account"));
    query.removeAllQueryItems(QStringLiteral("token"));
    location.setQuery(query.isEmpty() ? QString() : query.toString(QUrl::FullyEncoded));
    Json arguments = Json::object();
    arguments["location"] = location.toString(QUrl::FullyEncoded).toStdString();
    const auto shop = _in.currentShopId();
    arguments["shop"] = shop ? Json(*shop) : Json(nullptr);
    co_await _invoke(QStringLiteral("linkOpened"), std::move(arguments));
}

QCoro::Task<void> GlanceBridge::handleLink(QString link)
{
    QPointer<GlanceBridge> self(this);
    co_await AppPresence::wakeTree();
    if (!self)
        co_return;
    const QUrl url(link, QUrl::StrictMode);
    if (!url.isValid() || url.scheme().isEmpty())
        co_return;
    const bool ours = url.scheme() == QLatin1String("pelvaro");
    if (ours && url.host() == QLatin1String("sync")) {
        _in.go(QStringLiteral("/sync"));
        co_return;
    }
    const std::optional<qint64> linkShop = GlanceLinks::linkShopId(url);
    if (linkShop) {
        const bool opened = co_await _openLinkShop(*linkShop);
        if (!self)
            co_return;
        if (!opened) {
            qDebug().noquote() << QStringLiteral("PV lien refusé : boutique %1, active %2, %3 boutique(s) connue(s)")
                                      .arg(*linkShop)
                                      .arg(_in.currentShopId().value_or(0))
                                      .arg(_in.shops().size());
            _in.go(QStringLiteral("/dashboard"));
            if (_session.state() == SessionState::signedIn && _in.showLinkError)
                _in.showLinkError();
            co_return;
        }
    }
    const std::optional<GlanceLinkTarget> target = GlanceLinks::parse(link);
    if (ours && url.host() == QLatin1String("shop"))
        detach(_reportLinkOpened(), QStringLiteral("panel link report"));
    if (!target)
        co_return;
    const bool signedIn = _session.state() == SessionState::signedIn;
    if (const auto *route = std::get_if<GlanceRouteTarget>(&*target)) {
        _in.go(route->location);
    } else if (const auto *alert = std::get_if<GlanceShopAlertTarget>(&*target)) {
        co_await _awaitSession();
        if (!self)
            co_return;
        if (_session.state() == SessionState::signedIn && _in.openAlert)
            co_await _in.openAlert(alert->kind);
        else
            _in.go(QStringLiteral("/dashboard"));
    } else if (const auto *line = std::get_if<GlanceBankTxTarget>(&*target)) {
        QUrl page(QStringLiteral("/integrations/bank-sync"));
        if (line->account) {
            QUrlQuery query;
            query.addQueryItem(QStringLiteral("account"), *line->account);
            page.setQuery(query);
        }
        _in.go(page.toString(QUrl::FullyEncoded));
        if (signedIn && _in.openBankTransaction) {
            co_await Clock::instance().sleep(std::chrono::milliseconds(500));
            try {
                if (self)
                    co_await self->_in.openBankTransaction(line->id);
            } catch (...) {
            }
        }
    } else if (std::holds_alternative<GlanceRefreshTarget>(*target)) {
        co_await refresh();
    } else if (std::holds_alternative<GlanceScanTarget>(*target)) {
        if (signedIn && _in.openScan)
            co_await _in.openScan();
        else
            _in.go(QStringLiteral("/dashboard"));
    } else if (std::holds_alternative<GlanceIntelligenceTarget>(*target)) {
        if (signedIn && _in.openAssistant)
            _in.openAssistant();
        else
            _in.go(QStringLiteral("/dashboard"));
    } else if (std::holds_alternative<GlanceVoiceTarget>(*target)) {
        co_await _openVoice();
    }
}

QCoro::Task<void> GlanceBridge::_openVoice()
{
    QPointer<GlanceBridge> self(this);
    co_await _awaitSession();
    if (!self || _session.state() != SessionState::signedIn)
        co_return;
    // The panel closes first; the window takes the microphone afterwards.
    co_await Clock::instance().sleep(kVoiceDelay);
    if (!self || _session.state() != SessionState::signedIn || !_in.openVoice)
        co_return;
    try {
        co_await _in.openVoice();
    } catch (...) {
        // The assistant reports its own failures.
    }
}

} // namespace pv
