#include "core/async/shared_task.h"
#include "core/clock.h"
#include "support/fake_clock.h"
#include "support/run_task.h"

#include <QString>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

QCoro::Task<QString> produce(int *runs, bool fail)
{
    ++*runs;
    co_await pv::Clock::instance().sleep(std::chrono::seconds(1));
    if (fail)
        throw std::runtime_error("no identifier");
    co_return QStringLiteral("abc");
}

QCoro::Task<void> collect(pv::SharedTask<QString> shared, QString *out, QString *error)
{
    try {
        QString value = co_await shared.wait();
        value.append(QLatin1Char('!')); // each waiter owns its copy
        *out = value;
    } catch (const std::exception &e) {
        *error = QString::fromUtf8(e.what());
    }
}

} // namespace

TEST(SharedTask, EveryWaiterGetsItsOwnCopyOfOneRun)
{
    pv::test::FakeClock clock;
    int runs = 0;
    pv::SharedTask<QString> shared(produce(&runs, false));
    QString a, b, errA, errB;
    auto first = collect(shared, &a, &errA);
    auto second = collect(shared, &b, &errB);
    EXPECT_TRUE(shared.isPending());
    clock.advance(std::chrono::seconds(1));
    pv::test::runTask(std::move(first));
    pv::test::runTask(std::move(second));
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(a, QStringLiteral("abc!"));
    EXPECT_EQ(b, QStringLiteral("abc!"));
    // A waiter that comes after completion gets the value at once.
    EXPECT_TRUE(shared.isDone());
    EXPECT_EQ(pv::test::runTask(shared.wait()), QStringLiteral("abc"));
}

TEST(SharedTask, EveryWaiterSeesTheFailure)
{
    pv::test::FakeClock clock;
    int runs = 0;
    pv::SharedTask<QString> shared(produce(&runs, true));
    QString a, b, errA, errB;
    auto first = collect(shared, &a, &errA);
    auto second = collect(shared, &b, &errB);
    clock.advance(std::chrono::seconds(1));
    pv::test::runTask(std::move(first));
    pv::test::runTask(std::move(second));
    EXPECT_EQ(errA, QStringLiteral("no identifier"));
    EXPECT_EQ(errB, QStringLiteral("no identifier"));
    EXPECT_THROW(pv::test::runTask(shared.wait()), std::runtime_error);
}
