#include "platform/channels/method_channel.h"
#include "core/process/process_state.h"

#include <QHash>
#include <QPointer>
#include <QTimer>
#include <qcoro/qcorotimer.h>

namespace pv {

namespace {

struct Binding
{
    MethodChannel::Handler handler;
    QPointer<QObject> context;
    bool hasContext = false;
};

using Key = QPair<QString, int>;

QHash<Key, Binding> &bindings()
{
    static QHash<Key, Binding> table;
    return table;
}

ChannelSide other(ChannelSide side)
{
    return side == ChannelSide::Library ? ChannelSide::Host : ChannelSide::Library;
}

// One turn of the event loop: answers never arrive synchronously.
QCoro::Task<void> nextTurn()
{
    QTimer timer;
    timer.setSingleShot(true);
    timer.start(0);
    co_await timer;
}

std::string describe(const QString &code, const QString &message)
{
    return (code + QStringLiteral(": ") + message).toStdString();
}

} // namespace

PlatformException::PlatformException(QString code, QString message, Json details)
    : std::runtime_error(describe(code, message))
    , _code(std::move(code))
    , _message(std::move(message))
    , _details(std::move(details))
{}

MissingPluginException::MissingPluginException(const QString &channel, const QString &method)
    : std::runtime_error(
        QStringLiteral("No implementation found for method %1 on channel %2").arg(method, channel).toStdString())
{}

MethodChannel::MethodChannel(QString name, ChannelSide side)
    : _name(std::move(name))
    , _side(side)
{}

QCoro::Task<Json> MethodChannel::invokeMethod(QString method, Json arguments) const
{
    const QString channel = _name;
    const Key target{channel, int(other(_side))};
    co_await nextTurn();
    const auto found = bindings().constFind(target);
    if (found == bindings().constEnd() || !found->handler || (found->hasContext && !found->context))
        throw MissingPluginException(channel, method);
    // Copy: the handler may rebind the channel while it runs.
    const Handler handler = found->handler;
    // Named locals: g++ 12 may destroy temporaries of a co_await expression twice.
    MethodCall call{std::move(method), std::move(arguments)};
    QCoro::Task<Json> pending = handler(std::move(call));
    Json answer = co_await std::move(pending);
    co_return answer;
}

void MethodChannel::setMethodCallHandler(Handler handler, QObject *context)
{
    const Key key{_name, int(_side)};
    if (!handler) {
        bindings().remove(key);
        return;
    }
    bindings().insert(key, Binding{std::move(handler), context, context != nullptr});
}

void resetMethodChannels() { bindings().clear(); }

namespace {
const ProcessReset channelsReset("method channels", [] { resetMethodChannels(); });
} // namespace

} // namespace pv
