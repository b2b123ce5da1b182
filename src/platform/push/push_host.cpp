#include "platform/push/push_host.h"

#include "core/async/detach.h"
#include "core/json/json_helpers.h"
#include "platform/channels/method_channel.h"
#include "platform/notifications/desktop_notifier.h"

namespace pv {

namespace {

MethodChannel hostChannel()
{
    return MethodChannel(QString::fromLatin1(PushHost::kChannel), ChannelSide::Host);
}

QCoro::Task<void> tellLibraryOfTap()
{
    MethodChannel channel(QString::fromLatin1(PushHost::kChannel), ChannelSide::Host);
    try {
        auto pending = channel.invokeMethod(QStringLiteral("tap"));
        co_await std::move(pending);
    } catch (...) {
        // No library handler yet: the payload waits for "initialTap".
    }
}

} // namespace

PushHost::PushHost(DesktopNotifier &notifier, std::function<void()> bringToFront, QObject *parent)
    : QObject(parent)
    , _notifier(&notifier)
    , _bringToFront(std::move(bringToFront))
{
    connect(&notifier, &DesktopNotifier::clicked, this, &PushHost::_onClicked);
}

PushHost::~PushHost()
{
    hostChannel().setMethodCallHandler(nullptr);
}

void PushHost::bind()
{
    QPointer<PushHost> self(this);
    hostChannel().setMethodCallHandler(
        [self](MethodCall call) -> QCoro::Task<Json> {
            if (!self)
                throw MissingPluginException(QString::fromLatin1(kChannel), call.method);
            const QString &method = call.method;
            if (method == QLatin1String("register") || method == QLatin1String("openSettings"))
                co_return Json(nullptr);
            if (method == QLatin1String("token"))
                co_return Json(nullptr);
            if (method == QLatin1String("initialTap")) {
                std::optional<Json> payload = std::move(self->_pendingTap);
                self->_pendingTap.reset();
                co_return payload ? *payload : Json(nullptr);
            }
            if (method == QLatin1String("status")) {
                const bool can = self->_notifier && self->_notifier->available();
                co_return Json(can ? "authorized" : "denied");
            }
            if (method == QLatin1String("show")) {
                if (!self->_notifier)
                    co_return Json(false);
                const QString id = asText(field(call.arguments, "id"));
                const QString title = asText(field(call.arguments, "title"));
                const QString body = asText(field(call.arguments, "body"));
                const Json data = asMap(field(call.arguments, "data"));
                auto showing = self->_notifier->show(id, title, body);
                const bool shown = co_await std::move(showing);
                if (shown && self) {
                    if (!self->_payloads.contains(id))
                        self->_order.append(id);
                    self->_payloads.insert(id, data);
                    while (self->_order.size() > kRememberedPayloads)
                        self->_payloads.remove(self->_order.takeFirst());
                }
                co_return Json(shown);
            }
            throw MissingPluginException(QString::fromLatin1(kChannel), method);
        },
        this);
}

void PushHost::_onClicked(const QString &id)
{
    auto it = _payloads.constFind(id);
    if (it == _payloads.constEnd())
        return;
    _pendingTap = *it;
    if (_bringToFront)
        _bringToFront();
    detach(tellLibraryOfTap(), QStringLiteral("push tap"));
}

} // namespace pv
