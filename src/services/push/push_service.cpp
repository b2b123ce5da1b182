#include "services/push/push_service.h"
#include "core/process/process_state.h"

#include "core/api/api_client.h"
#include "core/async/detach.h"
#include "core/async/exception_text.h"
#include "core/async_failure_log.h"
#include "core/presence/app_presence.h"
#include "core/json/json_helpers.h"
#include "platform/channels/method_channel.h"

#include <QPointer>
#include <QtDebug>

namespace pv {

std::function<void(const Json &)> PushService::tapHandler;
static const ProcessReset tapHandlerReset("PushService::tapHandler", [] { PushService::tapHandler = nullptr; });

namespace {

MethodChannel channel()
{
    return MethodChannel(QString::fromLatin1(PushService::kChannel), ChannelSide::Library);
}

QPointer<ApiClient> &clientRef()
{
    static QPointer<ApiClient> client;
    return client;
}

// The text-keyed copy of a map value.
Json textKeyed(const Json &value)
{
    return value.is_object() ? value : Json::object();
}

} // namespace

PushService &PushService::instance()
{
    static PushService service;
    return service;
}

void PushService::reset()
{
    PushService &self = instance();
    self._deviceToken.reset();
    self._environment.reset();
    self._registeredToken.reset();
    self._lastError.reset();
    self._changes = 0;
    self._localClicks.clear();
    self._listening = false;
    self._resumeHookInstalled = false;
    QObject::disconnect(self._resumeHook);
    clientRef() = nullptr;
    tapHandler = nullptr;
    channel().setMethodCallHandler(nullptr);
}

void PushService::_bump()
{
    PushService &self = instance();
    ++self._changes;
    emit self.changed(self._changes);
}

void PushService::_listen()
{
    PushService &self = instance();
    if (self._listening)
        return;
    self._listening = true;
    channel().setMethodCallHandler(
        [](MethodCall call) -> QCoro::Task<Json> {
            auto handling = _onHostCall(std::move(call.method), std::move(call.arguments));
            co_return co_await std::move(handling);
        },
        &self);
}

QCoro::Task<Json> PushService::_onHostCall(QString method, Json arguments)
{
    if (method == QLatin1String("token")) {
        instance()._lastError.reset();
        auto sending = _send(textKeyed(arguments));
        co_await std::move(sending);
    } else if (method == QLatin1String("tap")) {
        auto consuming = consumeTap();
        co_await std::move(consuming);
    } else if (method == QLatin1String("error")) {
        std::optional<QString> text;
        if (!arguments.is_null())
            text = arguments.is_string() ? QString::fromStdString(arguments.get<std::string>())
                                         : QString::fromStdString(arguments.dump());
        instance()._lastError = text;
        qDebug().noquote() << QStringLiteral("push (apns): ") + text.value_or(QString());
        _bump();
    }
    co_return Json(nullptr);
}

QCoro::Task<void> PushService::warmUp()
{
    _listen();
    try {
        auto asking = channel().invokeMethod(QStringLiteral("token"));
        const Json answer = co_await std::move(asking);
        if (answer.is_object()) {
            PushService &self = instance();
            const Json &token = field(answer, "token");
            self._deviceToken = token.is_string() ? std::optional<QString>(asText(token)) : std::nullopt;
            const Json &env = field(answer, "environment");
            if (env.is_string())
                self._environment = asText(env);
        }
    } catch (...) {
        pv::log::asyncFailure(QStringLiteral("push_service: PushService::warmUp"));
    }
}

QCoro::Task<void> PushService::_send(Json report)
{
    PushService &self = instance();
    const Json &tokenValue = field(report, "token");
    if (!tokenValue.is_null() && !tokenValue.is_string())
        throw std::runtime_error("push token is not text");
    if (!tokenValue.is_string())
        co_return;
    const QString token = asText(tokenValue);
    const Json &env = field(report, "environment");
    self._deviceToken = token;
    if (env.is_string())
        self._environment = asText(env);
    ApiClient *client = clientRef().data();
    if (token == self._registeredToken || !client)
        co_return;
    Json body = Json::object();
    body["device_token"] = token.toStdString();
    body["platform"] = "macos";
    body["environment"] = env.is_string() ? env.get<std::string>() : std::string("production");
    body["distribution"] = "dmg";
    try {
        auto posting = client->post(QStringLiteral("/push/register"), std::move(body));
        co_await std::move(posting);
        self._registeredToken = token;
        _bump();
    } catch (...) {
        qDebug().noquote() << QStringLiteral("push send: ") + exceptionText(std::current_exception());
    }
}

QCoro::Task<void> PushService::registerPush(ApiClient &client)
{
    PushService &self = instance();
    clientRef() = &client;
    _listen();
    try {
        auto registering = channel().invokeMethod(QStringLiteral("register"));
        co_await std::move(registering);
        auto asking = channel().invokeMethod(QStringLiteral("token"));
        const Json answer = co_await std::move(asking);
        if (!answer.is_null()) {
            auto sending = _send(textKeyed(answer));
            co_await std::move(sending);
        }
        auto consuming = consumeTap();
        co_await std::move(consuming);
        if (!self._resumeHookInstalled) {
            self._resumeHookInstalled = true;
            self._resumeHook = QObject::connect(&AppPresence::instance(), &AppPresence::backgroundChanged, &self,
                                                [](bool background) {
                                                    if (!background)
                                                        detach(consumeTap(), QStringLiteral("push tap"));
                                                });
        }
    } catch (...) {
        qDebug().noquote() << QStringLiteral("push register: ") + exceptionText(std::current_exception());
    }
    _bump();
}

QCoro::Task<void> PushService::requestPermission()
{
    if (ApiClient *client = clientRef().data()) {
        auto registering = registerPush(*client);
        co_await std::move(registering);
        co_return;
    }
    try {
        auto asking = channel().invokeMethod(QStringLiteral("register"));
        co_await std::move(asking);
    } catch (...) {
        pv::log::asyncFailure(QStringLiteral("push_service: PushService::requestPermission"));
    }
    _bump();
}

QCoro::Task<std::optional<QString>> PushService::status()
{
    try {
        auto asking = channel().invokeMethod(QStringLiteral("status"));
        const Json answer = co_await std::move(asking);
        if (answer.is_string())
            co_return asText(answer);
    } catch (...) {
        pv::log::asyncFailure(QStringLiteral("push_service: PushService::status"));
    }
    co_return std::nullopt;
}

QCoro::Task<void> PushService::openSystemSettings()
{
    try {
        auto asking = channel().invokeMethod(QStringLiteral("openSettings"));
        co_await std::move(asking);
    } catch (...) {
        pv::log::asyncFailure(QStringLiteral("push_service: PushService::openSystemSettings"));
    }
}

QCoro::Task<bool> PushService::showLocal(std::optional<QString> body, Json data, QString id, QString title)
{
    Json arguments = Json::object();
    arguments["id"] = id.toStdString();
    arguments["title"] = title.toStdString();
    arguments["body"] = body.value_or(QString()).toStdString();
    arguments["data"] = std::move(data);
    try {
        auto asking = channel().invokeMethod(QStringLiteral("show"), std::move(arguments));
        const Json answer = co_await std::move(asking);
        co_return answer.is_boolean() && answer.get<bool>();
    } catch (...) {
        co_return false;
    }
}

QCoro::Task<bool> PushService::notifyLocal(std::optional<QString> body, QString id, QString title,
                                           std::function<void()> onClick)
{
    _listen();
    auto &clicks = instance()._localClicks;
    if (onClick) {
        if (int(clicks.size()) > kMaxLocalClicks)
            clicks.pop_front();
        clicks.remove_if([&](const auto &entry) { return entry.first == id; });
        clicks.emplace_back(id, std::move(onClick));
    }
    Json data = Json::object();
    data["pv_local_click"] = id.toStdString();
    auto showing = showLocal(std::move(body), std::move(data), id, std::move(title));
    const bool shown = co_await std::move(showing);
    if (!shown)
        instance()._localClicks.remove_if([&](const auto &entry) { return entry.first == id; });
    co_return shown;
}

QCoro::Task<void> PushService::consumeTap()
{
    if (!tapHandler)
        co_return;
    try {
        auto asking = channel().invokeMethod(QStringLiteral("initialTap"));
        const Json answer = co_await std::move(asking);
        if (answer.is_object())
            _tap(answer);
    } catch (...) {
        pv::log::asyncFailure(QStringLiteral("push_service: PushService::consumeTap"));
    }
}

void PushService::_tap(const Json &payload)
{
    if (!payload.is_object())
        return;
    const Json &local = field(payload, "pv_local_click");
    if (!local.is_null()) {
        const QString id = local.is_string() ? asText(local) : QString::fromStdString(local.dump());
        auto &clicks = instance()._localClicks;
        for (auto it = clicks.begin(); it != clicks.end(); ++it) {
            if (it->first == id) {
                std::function<void()> action = std::move(it->second);
                clicks.erase(it);
                if (action)
                    action();
                return;
            }
        }
        return;
    }
    if (tapHandler)
        tapHandler(payload);
}

namespace {
const ProcessReset pushStateReset("PushService", [] {
    PushService::reset();
});
} // namespace

} // namespace pv
