#include "demo_fixture.h"

#include "core/i18n/pv_i18n.h"

#include "core/async/detach.h"

namespace pv::test {
namespace {

using demo::DemoCreated;
using demo::DemoCreatedKind;
using demo::DemoStep;
using demo::DemoStepContext;
using demo::DemoTour;

DemoStep plainStep(const QString &title)
{
    DemoStep step;
    step.title = title;
    step.text = title;
    step.delay = std::chrono::milliseconds(0);
    return step;
}

DemoTour tourOf(const QString &id, int steps)
{
    DemoTour tour;
    tour.id = id;
    tour.title = id;
    for (int i = 0; i < steps; ++i)
        tour.steps.append(plainStep(QStringLiteral("%1-%2").arg(id).arg(i)));
    return tour;
}

class DemoControllerTest : public DemoFixture
{
};

TEST_F(DemoControllerTest, ToursRunOnlyOnTheDemonstrationAccount)
{
    runTask(demo->startTour(tourOf(QStringLiteral("a"), 2)));
    EXPECT_FALSE(demo->tour().has_value());
    signIn(); // an ordinary account
    EXPECT_FALSE(demo->isDemoAccount());
    runTask(demo->startTour(tourOf(QStringLiteral("a"), 2)));
    EXPECT_FALSE(demo->tour().has_value());
    signInDemo();
    EXPECT_TRUE(demo->isDemoAccount()); // the setting's capitals do not matter

    struct Row
    {
        int startAt;
        int steps;
        int index;
    };
    const Row rows[] = {{0, 5, 0}, {99, 5, 4}, {-3, 5, 0}, {2, 0, 0}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.startAt);
        runTask(demo->startTour(tourOf(QStringLiteral("t"), row.steps), row.startAt));
        ASSERT_TRUE(demo->tour().has_value());
        EXPECT_EQ(demo->index(), row.index);
        EXPECT_EQ(demo->step() != nullptr, row.steps > 0);
        EXPECT_FALSE(demo->busy());
    }
}

TEST_F(DemoControllerTest, AStartDuringAPendingEntryRunsOnlyTheNewTour)
{
    signInDemo();
    QStringList entered;
    DemoTour first = tourOf(QStringLiteral("first"), 1);
    first.steps[0].route = QStringLiteral("/customers");
    first.steps[0].onEnter = [&entered](DemoStepContext) -> QCoro::Task<void> {
        entered.append(QStringLiteral("first"));
        co_return;
    };
    DemoTour second = tourOf(QStringLiteral("second"), 1);
    second.steps[0].onEnter = [&entered](DemoStepContext) -> QCoro::Task<void> {
        entered.append(QStringLiteral("second"));
        co_return;
    };
    detach(demo->startTour(first), QStringLiteral("first tour"));
    // The first entry navigated and is letting the page settle.
    EXPECT_EQ(navigations, QStringList{QStringLiteral("/customers")});
    EXPECT_TRUE(demo->busy());
    EXPECT_EQ(demo->busyLabel(), pv::tr(QStringLiteral("Navigation…")));
    runTask(demo->startTour(second));
    elapse(std::chrono::seconds(1));
    EXPECT_EQ(entered, QStringList{QStringLiteral("second")});
    ASSERT_TRUE(demo->tour().has_value());
    EXPECT_EQ(demo->tour()->id, QStringLiteral("second"));
    EXPECT_FALSE(demo->busy());
}

TEST_F(DemoControllerTest, NextPreviousAndTheStepActions)
{
    signInDemo();
    int enters = 0;
    int actions = 0;
    bool done = false;
    bool fail = false;
    DemoTour tour = tourOf(QStringLiteral("walk"), 3);
    tour.steps[1].onEnter = [&enters](DemoStepContext) -> QCoro::Task<void> {
        ++enters;
        co_return;
    };
    tour.steps[1].onNext = [&actions, &fail](DemoStepContext) -> QCoro::Task<void> {
        ++actions;
        if (fail)
            throw std::runtime_error("refusé");
        co_return;
    };
    tour.steps[1].isDone = [&done](DemoStepContext) { return done; };
    runTask(demo->startTour(tour));
    runTask(demo->previous());
    EXPECT_EQ(demo->index(), 0);
    runTask(demo->next());
    runTask(demo->previous());
    runTask(demo->next());
    EXPECT_EQ(demo->index(), 1);
    EXPECT_EQ(enters, 1); // entered twice, its action ran once

    fail = true;
    runTask(demo->next());
    EXPECT_EQ(demo->index(), 1);
    EXPECT_FALSE(demo->busy());
    EXPECT_EQ(actions, 1);

    done = true;
    runTask(demo->next());
    EXPECT_EQ(demo->index(), 2);
    EXPECT_EQ(actions, 1);
    EXPECT_TRUE(demo->isLastStep());

    runTask(demo->next());
    EXPECT_FALSE(demo->tour().has_value());
    EXPECT_TRUE(demo->isSeen(QStringLiteral("walk")));
    EXPECT_EQ(navigations.last(), QStringLiteral("/demo"));

    runTask(demo->startTour(tour));
    runTask(demo->next());
    EXPECT_EQ(enters, 2); // a new run enters again
}

TEST_F(DemoControllerTest, CleanUpDropsGoneRecordsAndKeepsFailedOnes)
{
    StandinCollection &customers = server.collection(QStringLiteral("customers"));
    customers.insert(Json{{"id", 1}, {"company", "Atelier (démo)"}});
    customers.insert(Json{{"id", 2}, {"company", "Garage (démo)"}});
    server.addFault("DELETE", QStringLiteral("/customers/2"), StandinFault::answer(500));
    demo->trackCreated(DemoCreated{DemoCreatedKind::customer, 1, QStringLiteral("Atelier")});
    EXPECT_TRUE(demo->created().isEmpty()); // not on the demonstration account
    signInDemo();
    for (const qint64 id : {1, 2, 3})
        demo->trackCreated(DemoCreated{DemoCreatedKind::customer, id, QStringLiteral("x")});
    EXPECT_EQ(runTask(demo->cleanupCreated()), 1);
    ASSERT_EQ(demo->created().size(), 1);
    EXPECT_EQ(demo->created().first().id, 2);
    EXPECT_EQ(prefs->value(QStringLiteral("pv_demo_created")).toStringList(),
              QStringList{QStringLiteral(R"({"kind":"customer","id":2,"label":"x"})")});
}

TEST_F(DemoControllerTest, ResetSparesTheCapitalisedMark)
{
    StandinCollection &customers = server.collection(QStringLiteral("customers"));
    customers.insert(Json{{"id", 11}, {"company", "Atelier (démo)"}, {"display_name", "Atelier (démo)"}});
    customers.insert(Json{{"id", 12}, {"company", "Maison (Démo)"}, {"display_name", "Maison (Démo)"}});
    customers.insert(Json{{"id", 13}, {"last_name", "Lambert (démo)"}, {"display_name", "Léa"}});
    signInDemo();
    EXPECT_EQ(runTask(demo->resetDemoData()), 2);
    EXPECT_FALSE((customers.find(11) != nullptr));
    EXPECT_TRUE((customers.find(12) != nullptr));
    EXPECT_FALSE((customers.find(13) != nullptr));
}

TEST_F(DemoControllerTest, EnteringNeedsTheRuntimeSetting)
{
    struct Row
    {
        const char *name;
        QString email;
        QString password;
        bool entered;
    };
    const Row rows[] = {
        {"both given", QStringLiteral("demo@pelvaro.be"), demoPassword, true},
        {"no password", QStringLiteral("demo@pelvaro.be"), QString(), false},
        {"no e-mail", QString(), demoPassword, false},
        {"wrong password", QStringLiteral("demo@pelvaro.be"), demoPassword + QLatin1Char('x'), false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        runTask(session->logout());
        server.clearJournal();
        demo::DemoController controller(*repos, *session, demo::DemoCredentials{row.email, row.password}, prefs.get());
        EXPECT_EQ(runTask(controller.enterDemo()), row.entered);
        EXPECT_EQ(controller.isDemoAccount(), row.entered);
        EXPECT_EQ(controller.active(), row.entered);
        EXPECT_EQ(controller.entryError().has_value(), !row.entered);
        EXPECT_EQ(requests("POST", "/login"), row.password.isEmpty() || row.email.isEmpty() ? 0u : 1u);
    }
}

} // namespace
} // namespace pv::test
