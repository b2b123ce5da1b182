#include "features/auth/activation_qr_scan.h"

#include "platform/channels/method_channel.h"

namespace pv::auth {

ActivationQrException::ActivationQrException(QString code)
    : std::runtime_error(("ActivationQrException(" + code + ")").toStdString())
    , _code(std::move(code))
{
}

QCoro::Task<std::optional<QString>> scanActivationQr(QString hint, QString cancel)
{
    const MethodChannel channel(QStringLiteral("pelvaro/qr_scanner"), ChannelSide::Library);
    Json arguments = Json::object();
    arguments["hint"] = hint.toStdString();
    arguments["cancel"] = cancel.toStdString();
    Json answer;
    QString failure;
    try {
        answer = co_await channel.invokeMethod(QStringLiteral("scan"), arguments);
    } catch (const MissingPluginException &) {
        failure = QStringLiteral("unsupported");
    } catch (const PlatformException &error) {
        // A scan already running ("busy") and any other refusal read as unsupported.
        failure = error.code() == QLatin1String("denied") ? QStringLiteral("denied") : QStringLiteral("unsupported");
    }
    if (!failure.isEmpty())
        throw ActivationQrException(failure);
    if (answer.is_string())
        co_return QString::fromStdString(answer.get<std::string>());
    co_return std::nullopt;
}

} // namespace pv::auth
