#include "offline/store/sqlite_step_fault.h"
#include "queue_fixture.h"

namespace pv::test {
namespace {

class FaultSweep : public QueueFixture
{
protected:
    void TearDown() override
    {
        SqliteStepFault::clear();
        QueueFixture::TearDown();
    }

    // A run that fails on the armed step ends however it ends; what matters
    // is what the next runs make of the state it left.
    void syncQuietly()
    {
        try {
            sync();
        } catch (const std::exception &) {
        }
    }
    void commitQuietly()
    {
        try {
            commit();
        } catch (const std::exception &) {
        }
    }
};

// The hook fails the step it names, on the store's connection and on the
// queue's own, leaves the data as it was, and does nothing once cleared.
TEST_F(FaultSweep, TheHookFailsTheStepItNames)
{
    runTask(store->putKv(shop, QStringLiteral("k"), Json{{"a", 1}}));
    struct Case
    {
        const char *name;
        qint64 step;
        bool fails;
    };
    const Case cases[] = {
        {"the statement itself", 0, true},
        {"a later statement", 1, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SqliteStepFault::failAt(c.step);
        bool failed = false;
        try {
            runTask(store->putKv(shop, QStringLiteral("k"), Json{{"a", 2}}));
        } catch (const OfflineStoreError &) {
            failed = true;
        }
        EXPECT_EQ(SqliteStepFault::reached(), c.fails);
        SqliteStepFault::clear();
        EXPECT_EQ(failed, c.fails);
        EXPECT_EQ(runTask(store->getKv(shop, QStringLiteral("k"))), (Json{{"a", c.fails ? 1 : 2}}));
        runTask(store->putKv(shop, QStringLiteral("k"), Json{{"a", 1}}));
    }

    // The queue's writes: some step of a queuing fails it, and the failed
    // queuing leaves nothing behind.
    bool enqueueFailed = false;
    for (qint64 step = 0; step < 20 && !enqueueFailed; ++step) {
        SCOPED_TRACE(step);
        const qint64 before = queue->pendingCount();
        SqliteStepFault::failAt(step);
        try {
            enqueue("customer", "create", Json{{"name", "Essai " + std::to_string(step)}});
        } catch (const std::exception &) {
            enqueueFailed = true;
        }
        SqliteStepFault::clear();
        runTask(queue->reload());
        EXPECT_EQ(queue->pendingCount(), before + (enqueueFailed ? 0 : 1));
    }
    EXPECT_TRUE(enqueueFailed);
}

// Fails the store's and the queue's SQLite steps one after the other: for
// n = 0, 1, 2, ... each pass syncs and commits with step n failing, then again
// without the fault. Afterwards the device holds what the server holds and
// every write the user made reached the server exactly once.
TEST_F(FaultSweep, EveryFailedStepIsRecoveredByTheNextRun)
{
    seed(QStringLiteral("customers"), 5);
    seed(QStringLiteral("products"), 3);
    int writes = 0;
    bool reached = true;
    for (qint64 n = 0; reached; ++n) {
        SCOPED_TRACE(n);
        ASSERT_LT(n, 2000) << "the fault is always reached";
        // Something new on both sides for this pass to carry: a change on
        // the server and a write queued on the device.
        routes().touch(QStringLiteral("products"), 1 + n % 3);
        enqueue("customer", "create", Json{{"name", "Pass " + std::to_string(n)}});
        ++writes;

        SqliteStepFault::failAt(n);
        syncQuietly();
        commitQuietly();
        reached = SqliteStepFault::reached();
        SqliteStepFault::clear();

        commitQuietly();
        syncQuietly();

        EXPECT_EQ(queue->pendingCount(), 0);
        EXPECT_EQ(commits().appliedCount(), writes);
        for (int pass = 0; pass <= int(n); ++pass) {
            const std::string name = "Pass " + std::to_string(pass);
            int copies = 0;
            for (const Json &record : kind(QStringLiteral("customers")).records())
                copies += record.value("name", std::string()) == name ? 1 : 0;
            EXPECT_EQ(copies, 1) << name;
        }
        expectConverged();
        if (HasFailure())
            break;
    }
}

} // namespace
} // namespace pv::test
