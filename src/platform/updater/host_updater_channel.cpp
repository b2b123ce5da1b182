#include "platform/updater/host_updater_channel.h"

#include "core/async/detach.h"
#include "core/clock.h"
#include "core/async_failure_log.h"
#include "platform/channels/method_channel.h"

#include <QtDebug>
#include <memory>
#include <qcoro/qcorosignal.h>

namespace pv {

namespace {

// Whichever comes first: the host's answer or the time limit.
class InstallOutcome : public QObject
{
    Q_OBJECT
public:
    bool done = false;
    bool installed = false;

    void finish(bool value)
    {
        if (done)
            return;
        done = true;
        installed = value;
        emit finished();
    }

signals:
    void finished();
};

// The library answers the host's notifications with nothing.
QCoro::Task<Json> noAnswer() { co_return Json(nullptr); }

QCoro::Task<void> askHost(std::shared_ptr<InstallOutcome> outcome)
{
    bool installed = false;
    try {
        MethodChannel channel(QString::fromLatin1(HostUpdaterChannel::kChannel), ChannelSide::Library);
        auto pending = channel.invokeMethod(QStringLiteral("install"));
        const Json answer = co_await std::move(pending);
        installed = answer.is_boolean() && answer.get<bool>();
    } catch (const std::exception &e) {
        qDebug().noquote() << QStringLiteral("app update: host install failed: ") + QString::fromUtf8(e.what());
    }
    outcome->finish(installed);
}

} // namespace

QCoro::Task<bool> HostUpdaterChannel::install(Progress onProgress)
{
    MethodChannel channel(QString::fromLatin1(kChannel), ChannelSide::Library);
    // Not a coroutine: the progress is handed on before the handler returns.
    channel.setMethodCallHandler([onProgress](MethodCall call) {
        if (call.method == QLatin1String("progress") && onProgress) {
            std::optional<double> value;
            if (call.arguments.is_number())
                value = call.arguments.get<double>();
            try {
                onProgress(value);
            } catch (...) {
                pv::log::asyncFailure(QStringLiteral("host_updater_channel: HostUpdaterChannel::install"));
            }
        }
        return noAnswer();
    });

    auto outcome = std::make_shared<InstallOutcome>();
    std::unique_ptr<Timer> limit = Clock::instance().createTimer();
    limit->setSingleShot(true);
    QObject::connect(limit.get(), &Timer::timeout, outcome.get(), [outcome] {
        qDebug().noquote() << QStringLiteral("app update: host install timed out");
        outcome->finish(false);
    });
    limit->start(kInstallLimit);
    detach(askHost(outcome), QStringLiteral("host update install"));
    if (!outcome->done)
        co_await qCoro(outcome.get(), &InstallOutcome::finished);
    limit->stop();
    channel.setMethodCallHandler(nullptr);
    co_return outcome->installed;
}

void HostUpdaterChannel::configureFeed(const QString &feedUrl, std::chrono::seconds interval)
{
    // The host's framework reads its feed from its own settings on this
    // platform; the address is kept for the host to ask for.
    Q_UNUSED(interval);
    _feedUrl = feedUrl;
}

} // namespace pv

#include "host_updater_channel.moc"
