#include "support/fake_clock.h"
#include "support/run_task.h"

#include <gtest/gtest.h>
#include <qcoro/qcorosignal.h>
#include <stdexcept>

using namespace std::chrono_literals;

namespace {

QCoro::Task<int> sleepThenAnswer(std::chrono::milliseconds d)
{
    co_await pv::Clock::instance().sleep(d);
    co_return 42;
}

QCoro::Task<int> throwBeforeSuspending()
{
    throw std::runtime_error("early");
    co_return 0;
}

QCoro::Task<int> throwAfterSuspending()
{
    co_await pv::Clock::instance().sleep(1ms);
    throw std::runtime_error("late");
}

QCoro::Task<void> neverEnds()
{
    auto timer = pv::Clock::instance().createTimer();
    timer->setSingleShot(true);
    co_await qCoro(timer.get(), &pv::Timer::timeout);
}

} // namespace

TEST(RunTask, ReturnsValueAndRethrowsBeforeOrAfterSuspension)
{
    EXPECT_EQ(pv::test::runTask(sleepThenAnswer(1ms)), 42);
    EXPECT_THROW(pv::test::runTask(throwBeforeSuspending()), std::runtime_error);
    EXPECT_THROW(pv::test::runTask(throwAfterSuspending()), std::runtime_error);
}

TEST(RunTask, FailsInsteadOfHangingOnAStuckTask)
{
    EXPECT_THROW(pv::test::runTask(neverEnds(), 50ms), pv::test::TaskTimeout);
}

TEST(FakeClock, FiresTimersInDueOrderWithoutRealWaiting)
{
    pv::test::FakeClock clock;
    const auto start = clock.now();
    std::vector<std::pair<QString, qint64>> fired;

    auto every10 = clock.createTimer();
    auto once25 = clock.createTimer();
    once25->setSingleShot(true);
    QObject::connect(every10.get(), &pv::Timer::timeout, [&] {
        fired.emplace_back("repeat", start.msecsTo(clock.now()));
    });
    QObject::connect(once25.get(), &pv::Timer::timeout, [&] {
        fired.emplace_back("once", start.msecsTo(clock.now()));
    });
    every10->start(10ms);
    once25->start(25ms);

    clock.advance(35ms);
    const std::vector<std::pair<QString, qint64>> expected{
        {"repeat", 10}, {"repeat", 20}, {"once", 25}, {"repeat", 30}};
    EXPECT_EQ(fired, expected);
    EXPECT_EQ(start.msecsTo(clock.now()), 35);
    EXPECT_FALSE(once25->isActive());
    EXPECT_EQ(clock.activeTimers(), 1);
}

TEST(FakeClock, ResumesASleepingTaskOnlyWhenItsTimeComes)
{
    pv::test::FakeClock clock;
    bool done = false;
    auto task = [](bool *flag) -> QCoro::Task<void> {
        co_await pv::Clock::instance().sleep(std::chrono::minutes(5));
        *flag = true;
    }(&done);
    clock.advance(std::chrono::minutes(4));
    EXPECT_FALSE(done);
    clock.advance(std::chrono::minutes(1));
    EXPECT_TRUE(done);
}
