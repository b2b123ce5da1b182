#include "core/process/process_state.h"
#include "features/common/party/form/enterprise_verify_queue.h"
#include "support/fake_clock.h"

#include <QCoreApplication>
#include <gtest/gtest.h>
#include <stdexcept>
#include <vector>

using namespace pv;
using namespace pv::party;

namespace enterprise_verify_queue_test {

struct Log
{
    std::vector<int> started;
    std::vector<int> finished;
    int maxRunning = 0;
};

QCoro::Task<void> verification(int n, int ms, bool fails, Log *log)
{
    log->started.push_back(n);
    log->maxRunning = std::max(log->maxRunning, EnterpriseVerifyQueue::running());
    co_await Clock::instance().sleep(std::chrono::milliseconds(ms));
    log->finished.push_back(n);
    if (fails)
        throw std::runtime_error("register unavailable");
}

void settleFor(pv::test::FakeClock &clock, int ms)
{
    for (int i = 0; i < ms / 10; ++i) {
        clock.advance(std::chrono::milliseconds(10));
        pv::test::FakeClock::settle();
        QCoreApplication::processEvents();
    }
}

TEST(EnterpriseVerifyQueue, RunsAtMostTwoInOrderAndFailuresFreeTheirSlot)
{
    pv::test::FakeClock clock;
    Log log;
    // Durations make later ones finish first where they can.
    const struct
    {
        int ms;
        bool fails;
    } tasks[] = {{300, true}, {100, false}, {100, false}, {50, true}, {50, false}};
    for (int i = 0; i < 5; ++i)
        EnterpriseVerifyQueue::add([i, t = tasks[i], &log] { return verification(i, t.ms, t.fails, &log); });
    EXPECT_EQ(EnterpriseVerifyQueue::running(), 2);
    EXPECT_EQ(EnterpriseVerifyQueue::pending(), 3);
    EXPECT_EQ(log.started, (std::vector<int>{0, 1}));
    settleFor(clock, 600);
    EXPECT_EQ(log.started, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(log.maxRunning, 2);
    EXPECT_EQ(log.finished.size(), 5u);
    EXPECT_EQ(EnterpriseVerifyQueue::running(), 0);
    EXPECT_EQ(EnterpriseVerifyQueue::pending(), 0);
}

TEST(EnterpriseVerifyQueue, PendingVerificationsAreDroppedWhenTheCompanyChanges)
{
    pv::test::FakeClock clock;
    Log log;
    for (int i = 0; i < 4; ++i)
        EnterpriseVerifyQueue::add([i, &log] { return verification(i, 100, false, &log); });
    ProcessState::resetSession(); // what a company switch or a sign-out runs
    EXPECT_EQ(EnterpriseVerifyQueue::pending(), 0);
    settleFor(clock, 300);
    EXPECT_EQ(log.started, (std::vector<int>{0, 1})); // the two in flight finish, the others never start
    EXPECT_EQ(log.finished, (std::vector<int>{0, 1}));
    EXPECT_EQ(EnterpriseVerifyQueue::running(), 0);
}

} // namespace enterprise_verify_queue_test
