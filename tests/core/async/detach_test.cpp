#include "core/async/detach.h"
#include "core/clock.h"
#include "support/fake_clock.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

QStringList *capturedLines = nullptr;

void captureMessages(QtMsgType, const QMessageLogContext &, const QString &message)
{
    if (capturedLines)
        capturedLines->append(message);
}

class LogCapture
{
public:
    LogCapture()
    {
        capturedLines = &lines;
        _previous = qInstallMessageHandler(captureMessages);
    }
    ~LogCapture()
    {
        qInstallMessageHandler(_previous);
        capturedLines = nullptr;
    }
    QStringList lines;

private:
    QtMessageHandler _previous;
};

QCoro::Task<int> failAfter(std::chrono::milliseconds delay)
{
    co_await pv::Clock::instance().sleep(delay);
    throw std::runtime_error("disk full");
}

QCoro::Task<void> setAfter(std::chrono::milliseconds delay, bool *flag)
{
    co_await pv::Clock::instance().sleep(delay);
    *flag = true;
}

} // namespace

TEST(Detach, LogsAFailureThatHappensAfterSuspension)
{
    pv::test::FakeClock clock;
    LogCapture log;
    pv::detach(failAfter(std::chrono::seconds(1)), QStringLiteral("refresh badges"));
    EXPECT_TRUE(log.lines.isEmpty());
    clock.advance(std::chrono::seconds(1));
    ASSERT_EQ(log.lines.size(), 1);
    EXPECT_EQ(log.lines.front(), QStringLiteral("PVERR-ASYNC refresh badges: disk full"));
}

TEST(Detach, RunsWorkToTheEndAndLogsNothingOnSuccess)
{
    pv::test::FakeClock clock;
    LogCapture log;
    bool done = false;
    pv::detach(setAfter(std::chrono::milliseconds(500), &done), QStringLiteral("poll"));
    EXPECT_FALSE(done);
    clock.advance(std::chrono::milliseconds(500));
    EXPECT_TRUE(done);
    EXPECT_TRUE(log.lines.isEmpty());
}
