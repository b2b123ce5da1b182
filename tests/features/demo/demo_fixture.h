#pragma once

#include "core/clock.h"
#include "data/repositories/repositories.h"
#include "features/common/demo/demo_tour_registry.h"
#include "features/demo/demo_controller.h"
#include "support/fake_clock.h"
#include "support/signed_in_session.h"

#include <QRandomGenerator>
#include <QTest>
#include <functional>
#include <memory>

namespace pv::test {

// The stand-in with a demonstration account whose password is chosen per
// run (or given by PV_DEMO_PASSWORD), a session, the registry and a demo
// controller on a fake clock.
class DemoFixture : public SignedInFixture
{
protected:
    void SetUp() override
    {
        SignedInFixture::SetUp();
        demoPassword = qEnvironmentVariable("PV_DEMO_PASSWORD");
        if (demoPassword.isEmpty())
            demoPassword = QString::number(QRandomGenerator::system()->generate64(), 16);
        Json user = Json::object();
        user["email"] = "demo@pelvaro.be";
        user["first_name"] = "Démo";
        demoUserId = server.addUser(user, demoPassword);
        repos = std::make_unique<Repositories>(*client);
        AppSession::provideAtRoot(session.get());
        Repositories::provideAtRoot(repos.get());
        runTask(session->restore());
        demo = std::make_unique<demo::DemoController>(
            *repos, *session, demo::DemoCredentials{QStringLiteral("Demo@Pelvaro.be"), demoPassword}, prefs.get());
        demo->go = [this](const QString &location) {
            navigations.append(location);
            here = location;
        };
        demo->currentLocation = [this] { return here; };
    }
    void TearDown() override
    {
        demo.reset();
        AppSession::provideAtRoot(nullptr);
        Repositories::provideAtRoot(nullptr);
        repos.reset();
        SignedInFixture::TearDown();
    }
    void signInDemo() { ASSERT_TRUE(runTask(session->login(QStringLiteral("demo@pelvaro.be"), demoPassword))); }
    static bool waitFor(const std::function<bool()> &done) { return QTest::qWaitFor(done, 5000); }
    void elapse(std::chrono::milliseconds by)
    {
        clock.advance(by);
        FakeClock::settle();
        processEvents();
    }

    FakeClock clock;
    QString demoPassword;
    qint64 demoUserId = 0;
    std::unique_ptr<Repositories> repos;
    std::unique_ptr<demo::DemoController> demo;
    QStringList navigations;
    QString here = QStringLiteral("/dashboard");
};

} // namespace pv::test
