#include "core/process/process_state.h"
#include "features/common/party/form/enterprise_verdict_badges.h"
#include "features/common/party/form/enterprise_verify_queue.h"
#include "support/fake_clock.h"

#include <QCoreApplication>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <memory>

using namespace pv;
using namespace pv::party;

namespace enterprise_verdict_badges_test {

struct Server
{
    int started = 0;
    int inFlight = 0;
    int maxInFlight = 0;
};

QCoro::Task<std::optional<EnterpriseStatus>> answerLater(Server *server)
{
    ++server->started;
    ++server->inFlight;
    server->maxInFlight = std::max(server->maxInFlight, server->inFlight);
    co_await Clock::instance().sleep(std::chrono::milliseconds(100));
    --server->inFlight;
    EnterpriseStatus s;
    s.activityStatus = QStringLiteral("active");
    s.fresh = true;
    co_return s;
}

void runFor(pv::test::FakeClock &clock, int ms)
{
    for (int i = 0; i < ms / 10; ++i) {
        clock.advance(std::chrono::milliseconds(10));
        pv::test::FakeClock::settle();
        QCoreApplication::processEvents();
    }
}

TEST(EnterpriseVerdictBadges, StaleRowsVerifyThemselvesTwoAtATime)
{
    pv::test::FakeClock clock;
    Server server;
    QWidget page;
    auto *col = new QVBoxLayout(&page);
    std::vector<EnterpriseVerdictBadges *> rows;
    EnterpriseStatus stale;
    stale.activityStatus = QStringLiteral("unknown");
    stale.fresh = true; // unknown activity is stale even when fresh
    EnterpriseStatus fresh;
    fresh.activityStatus = QStringLiteral("active");
    fresh.fresh = true;
    for (int i = 0; i < 10; ++i) {
        auto *row = new EnterpriseVerdictBadges(i == 9 ? std::optional<EnterpriseStatus>(fresh)
                                                       : (i % 2 ? std::optional<EnterpriseStatus>(stale) : std::nullopt),
                                                [&server] { return answerLater(&server); });
        rows.push_back(row);
        col->addWidget(row);
    }
    page.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(server.started, 2);
    EXPECT_TRUE(rows[0]->verifying());
    EXPECT_FALSE(rows[9]->verifying()); // a fresh status is never verified again
    delete rows[8]; // removed while queued: its answer is dropped, its slot freed
    runFor(clock, 600);
    EXPECT_EQ(server.started, 9);
    EXPECT_EQ(server.maxInFlight, 2);
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(rows[i]->verifying());
        ASSERT_TRUE(rows[i]->shown());
        EXPECT_TRUE(rows[i]->shown()->isActive());
    }
    EXPECT_EQ(EnterpriseVerifyQueue::running(), 0);
    // A second showing does not verify again.
    rows[0]->hide();
    rows[0]->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(server.started, 9);
    EXPECT_EQ(rows[0]->tips().first(), QStringLiteral("Entreprise active au registre"));
}

} // namespace enterprise_verdict_badges_test
