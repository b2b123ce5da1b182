#include "platform/channels/method_channel.h"
#include "platform/updater/host_updater_channel.h"
#include "support/fake_clock.h"
#include "support/run_task.h"

#include <gtest/gtest.h>
#include <vector>

using namespace pv;
using namespace pv::test;

namespace {

class HostUpdaterChannelTest : public ::testing::Test
{
protected:

    MethodChannel host{QString::fromLatin1(HostUpdaterChannel::kChannel), ChannelSide::Host};
    HostUpdaterChannel updater;
    std::vector<std::optional<double>> progress;
    HostUpdater::Progress record = [this](std::optional<double> value) { progress.push_back(value); };
};

// The host reports progress on the same channel, then answers.
QCoro::Task<Json> installingHost(MethodCall call)
{
    if (call.method != QLatin1String("install"))
        throw MissingPluginException(QString::fromLatin1(HostUpdaterChannel::kChannel), call.method);
    MethodChannel back(QString::fromLatin1(HostUpdaterChannel::kChannel), ChannelSide::Host);
    auto unknown = back.invokeMethod(QStringLiteral("progress"), nullptr);
    co_await std::move(unknown);
    auto half = back.invokeMethod(QStringLiteral("progress"), 0.5);
    co_await std::move(half);
    co_return Json(true);
}

QCoro::Task<Json> busyHost(MethodCall)
{
    throw PlatformException(QStringLiteral("busy"), QStringLiteral("an installation is running"));
    co_return Json(nullptr);
}

} // namespace

TEST_F(HostUpdaterChannelTest, ForwardsProgressAndTheHostsAnswer)
{
    host.setMethodCallHandler(installingHost);
    EXPECT_TRUE(runTask(updater.install(record)));
    ASSERT_EQ(progress.size(), 2u);
    EXPECT_EQ(progress[0], std::nullopt);
    EXPECT_EQ(progress[1], 0.5);
}

TEST_F(HostUpdaterChannelTest, NoHostOrABusyHostMeansNotInstalled)
{
    EXPECT_FALSE(runTask(updater.install(record)));
    host.setMethodCallHandler(busyHost);
    EXPECT_FALSE(runTask(updater.install(record)));
}

TEST_F(HostUpdaterChannelTest, GivesUpAfter900s)
{
    FakeClock clock;
    host.setMethodCallHandler([](MethodCall) -> QCoro::Task<Json> {
        auto waiting = Clock::instance().sleep(std::chrono::hours(1));
        co_await std::move(waiting);
        co_return Json(true);
    });
    auto installing = updater.install(record);
    processEvents();
    clock.advance(std::chrono::seconds(899));
    EXPECT_FALSE(installing.isReady());
    clock.advance(std::chrono::seconds(1));
    EXPECT_FALSE(runTask(std::move(installing)));
}
