#include "core/presence/app_presence.h"
#include "support/fake_clock.h"
#include "support/run_task.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace pv::test {
namespace {

class AppPresenceTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        processEvents();
    }

    FakeClock clock;
};

TEST_F(AppPresenceTest, BackgroundPollsAreThrottledPerKind)
{
    EXPECT_TRUE(AppPresence::allowBackgroundPoll("badges"));
    EXPECT_TRUE(AppPresence::allowBackgroundPoll("badges")) << "the foreground is never throttled";

    AppPresence::setBackground(true);
    EXPECT_TRUE(AppPresence::allowBackgroundPoll("badges"));
    clock.advance(10s);
    EXPECT_FALSE(AppPresence::allowBackgroundPoll("badges"));
    EXPECT_TRUE(AppPresence::allowBackgroundPoll("counts")) << "each kind has its own time";
    EXPECT_TRUE(AppPresence::allowBackgroundPoll("badges", 5s));
    clock.advance(899s);
    EXPECT_FALSE(AppPresence::allowBackgroundPoll("badges"));
    clock.advance(1s);
    EXPECT_TRUE(AppPresence::allowBackgroundPoll("badges"));

    // Back to the foreground and out again: the first poll of each kind runs at once.
    AppPresence::setBackground(false);
    AppPresence::setBackground(true);
    EXPECT_TRUE(AppPresence::allowBackgroundPoll("badges"));

    AppPresence::setSystemAsleep(true);
    EXPECT_FALSE(AppPresence::allowBackgroundPoll("status"));
    AppPresence::setBackground(false);
    EXPECT_FALSE(AppPresence::allowBackgroundPoll("status")) << "a sleeping system refuses in the foreground too";
}

TEST_F(AppPresenceTest, TheTreeIsReleasedAfterTwoMinutesUnlessAFormIsOpen)
{
    bool formOpen = true;
    int released = 0;
    AppPresence::canReleaseTree = [&] { return !formOpen; };
    AppPresence::onTreeRelease = [&] { ++released; };

    AppPresence::setBackground(true);
    AppPresence::setBackground(true);
    EXPECT_EQ(clock.activeTimers(), 1) << "one release timer";
    clock.advance(120s);
    EXPECT_FALSE(AppPresence::treeReleased());
    clock.advance(60s);
    formOpen = false;
    clock.advance(59s);
    EXPECT_FALSE(AppPresence::treeReleased()) << "the veto is asked again only every 120 s";
    clock.advance(1s);
    EXPECT_TRUE(AppPresence::treeReleased());
    EXPECT_EQ(released, 1);

    runTask(AppPresence::wakeTree());
    EXPECT_FALSE(AppPresence::treeReleased());
    EXPECT_TRUE(AppPresence::background()) << "waking the tree leaves the background as it is";
    clock.advance(300s);
    EXPECT_FALSE(AppPresence::treeReleased()) << "waking cancels the pending release";
}

TEST_F(AppPresenceTest, ComingBackCancelsTheRelease)
{
    AppPresence::setBackground(true);
    clock.advance(100s);
    AppPresence::setBackground(false);
    clock.advance(100s);
    EXPECT_FALSE(AppPresence::treeReleased());
    EXPECT_EQ(clock.activeTimers(), 0);
}

TEST_F(AppPresenceTest, HeadersTellTheServerWhereTheAppIs)
{
    auto headers = AppPresence::headers();
    ASSERT_EQ(headers.size(), 3);
    EXPECT_EQ(headers[0], qMakePair(QByteArray("X-PV-Client"), QByteArray("desktop-macos")));
    EXPECT_EQ(headers[1], qMakePair(QByteArray("X-PV-Presence"), QByteArray("foreground")));
    EXPECT_EQ(headers[2].first, QByteArray("X-PV-Device"));
    EXPECT_TRUE(headers[2].second.startsWith("macOS"));
    AppPresence::setBackground(true);
    EXPECT_EQ(AppPresence::headers()[1].second, QByteArray("background"));
}

TEST(DeviceDescription, PrintableAsciiAtMost120Characters)
{
    EXPECT_EQ(AppPresence::describeDevice("14.2", ""), QStringLiteral("macOS 14.2"));
    EXPECT_EQ(AppPresence::describeDevice("", ""), QStringLiteral("macOS"));
    EXPECT_EQ(AppPresence::describeDevice("unknown", "b7k2q"), QStringLiteral("macOS / b7k2q"));
    EXPECT_EQ(AppPresence::describeDevice("14.2 “Sonoma” é\n", ""), QStringLiteral("macOS 14.2 Sonoma"));
    const QString longText = AppPresence::describeDevice(QString(200, QLatin1Char('x')), "b7k2q");
    EXPECT_EQ(longText.size(), 120);
    EXPECT_FALSE(longText.contains(QLatin1String(" / ")));
}

TEST(KeyboardPresence, APhysicalKeyboardIsAssumed) { EXPECT_TRUE(PvKeyboardPresence::value()); }

} // namespace
} // namespace pv::test
