#include "core/presence/app_presence.h"
#include "offline/network/network_status.h"
#include "support/fake_clock.h"
#include "support/run_task.h"

#include <QSignalSpy>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace std::chrono_literals;

namespace pv::test {
namespace {

// The system's interfaces, as the test says.
class FakeConnectivity final : public ConnectivityMonitor
{
public:
    QStringList interfaces() override
    {
        if (unreadable)
            throw std::runtime_error("no backend");
        return kinds;
    }
    void report(const QStringList &now)
    {
        kinds = now;
        emit changed(now);
    }
    QStringList kinds{QStringLiteral("wifi")};
    bool unreadable = false;
};

class NetworkStatusTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        status.probe = [this]() -> QCoro::Task<bool> {
            ++probes;
            if (probeThrows)
                throw std::runtime_error("probe failed");
            co_return serverAnswers;
        };
        status.dnsLookup = [this]() -> QCoro::Task<bool> {
            ++lookups;
            co_return nameResolves;
        };
        status.setMonitor(&monitor);
        runTask(status.start());
    }

    void advance(std::chrono::milliseconds by)
    {
        clock.advance(by);
        processEvents();
    }

    FakeClock clock;
    FakeConnectivity monitor;
    NetworkStatus status;
    QSignalSpy changes{&status, &NetworkStatus::changed};
    int probes = 0;
    int lookups = 0;
    bool serverAnswers = false;
    bool nameResolves = false;
    bool probeThrows = false;
};

TEST_F(NetworkStatusTest, AFailureReportIsConfirmedTwoSecondsLaterByBothChecks)
{
    // Three reports start one confirmation.
    status.markOffline();
    status.markOffline();
    status.markOffline();
    advance(1999ms);
    EXPECT_EQ(probes, 0);
    EXPECT_TRUE(status.online());
    advance(1ms);
    EXPECT_EQ(probes, 1);
    EXPECT_EQ(lookups, 1);
    EXPECT_FALSE(status.online());
    EXPECT_TRUE(status.isOffline());
    EXPECT_EQ(changes.count(), 1);
    ASSERT_TRUE(status.offlineSince().has_value());
    EXPECT_EQ(status.offlineSince()->toUTC(), clock.now());
    EXPECT_TRUE(status.retryTimerRunning());
}

TEST_F(NetworkStatusTest, AServerThatDoesNotAnswerWhileTheNameResolvesStaysOnline)
{
    nameResolves = true;
    status.markOffline();
    advance(2s);
    EXPECT_TRUE(status.online());
    EXPECT_EQ(changes.count(), 0);
    // A later report starts a new confirmation.
    serverAnswers = true;
    status.markOffline();
    advance(2s);
    EXPECT_EQ(probes, 2);
    EXPECT_EQ(lookups, 1);
    EXPECT_TRUE(status.online());
}

TEST_F(NetworkStatusTest, WithoutAProbeTheNameLookupIsAskedTwice)
{
    status.probe = nullptr;
    status.markOffline();
    advance(2s);
    EXPECT_EQ(lookups, 2);
    EXPECT_FALSE(status.online());
}

TEST_F(NetworkStatusTest, LosingEveryInterfaceGoesOfflineAtOnceAndItsReturnProbes)
{
    monitor.report({QStringLiteral("none")});
    EXPECT_FALSE(status.online());
    EXPECT_FALSE(status.hasInterface());
    EXPECT_EQ(probes, 0);
    EXPECT_EQ(changes.count(), 1);
    EXPECT_TRUE(status.offlineSince().has_value());

    serverAnswers = true;
    monitor.report({QStringLiteral("ethernet")});
    processEvents();
    EXPECT_EQ(probes, 1);
    EXPECT_TRUE(status.online());
    EXPECT_TRUE(status.hasInterface());
    EXPECT_FALSE(status.offlineSince().has_value());
    EXPECT_FALSE(status.retryTimerRunning());
    EXPECT_EQ(changes.count(), 2);

    // While online an interface change shows nothing.
    monitor.report({QStringLiteral("wifi"), QStringLiteral("none")});
    processEvents();
    EXPECT_EQ(probes, 1);
    EXPECT_EQ(changes.count(), 2);
}

TEST_F(NetworkStatusTest, TheRetryTimerTriesEveryEightSecondsUntilTheServerAnswers)
{
    monitor.report({QStringLiteral("none")});
    monitor.report({QStringLiteral("wifi")});
    processEvents();
    EXPECT_EQ(probes, 1);
    advance(8s);
    advance(8s);
    EXPECT_EQ(probes, 3);
    EXPECT_EQ(lookups, 0) << "no name lookup when the probe is installed";
    serverAnswers = true;
    advance(8s);
    EXPECT_TRUE(status.online());
    EXPECT_FALSE(status.retryTimerRunning());
    advance(30s);
    EXPECT_EQ(probes, 4);
}

TEST_F(NetworkStatusTest, BackgroundAttemptsAreThrottledAndNoneRunWhileAsleep)
{
    monitor.report({QStringLiteral("none")});
    AppPresence::setBackground(true);
    advance(8s);
    EXPECT_EQ(probes, 1);
    for (int i = 0; i < 14; ++i)
        advance(8s);
    EXPECT_EQ(probes, 1) << "at most one attempt per 120 s in the background";
    advance(8s);
    EXPECT_EQ(probes, 2);
    AppPresence::setSystemAsleep(true);
    for (int i = 0; i < 40; ++i)
        advance(8s);
    EXPECT_EQ(probes, 2);
}

TEST_F(NetworkStatusTest, RetryNowRecheckAndReportsOfSuccess)
{
    EXPECT_TRUE(runTask(status.retryNow()));
    EXPECT_EQ(probes, 0);
    status.markOnline();
    EXPECT_EQ(changes.count(), 0);

    monitor.report({QStringLiteral("none")});
    monitor.kinds = {QStringLiteral("wifi")};
    EXPECT_FALSE(runTask(status.retryNow()));
    probeThrows = true;
    status.recheck();
    processEvents();
    EXPECT_FALSE(status.online());
    probeThrows = false;
    serverAnswers = true;
    // A successful request reported by the client switches back and notifies once.
    status.markOnline();
    EXPECT_TRUE(status.online());
    EXPECT_FALSE(status.retryTimerRunning());
    EXPECT_EQ(changes.count(), 2);
    EXPECT_EQ(probes, 2);
}

TEST_F(NetworkStatusTest, AnUnreadableMonitorIsSwallowed)
{
    FakeConnectivity broken;
    broken.unreadable = true;
    NetworkStatus other;
    other.setMonitor(&broken);
    runTask(other.start());
    EXPECT_TRUE(other.online());
    EXPECT_TRUE(other.hasInterface());
}

// Pages reload when the network comes back, never once they are gone.
class ReloadingPage : public QObject, public ReconnectRefreshMixin
{
public:
    ReloadingPage() { initReconnectRefresh(this); }
    ~ReloadingPage() override { disposeReconnectRefresh(); }
    int reloads = 0;

protected:
    QCoro::Task<void> onReconnect() override
    {
        ++reloads;
        co_return;
    }
};

TEST(ReconnectRefresh, OpenPagesReloadOnTheTickAndDisposedOnesDoNot)
{
    auto open = std::make_unique<ReloadingPage>();
    auto closed = std::make_unique<ReloadingPage>();
    const int start = ReconnectTick::instance().value();
    closed.reset();
    ReconnectTick::instance().raise();
    processEvents();
    EXPECT_EQ(ReconnectTick::instance().value(), start + 1);
    EXPECT_EQ(open->reloads, 1);
    ReconnectTick::instance().raise();
    processEvents();
    EXPECT_EQ(open->reloads, 2);
}

} // namespace
} // namespace pv::test
