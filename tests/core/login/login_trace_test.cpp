#include "core/login/login_trace.h"
#include "support/fake_clock.h"

#include <gtest/gtest.h>

namespace {

QStringList g_lines;

void captureTrace(QtMsgType, const QMessageLogContext &, const QString &message)
{
    g_lines << message;
}

class LoginTraceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_lines.clear();
        _previous = qInstallMessageHandler(captureTrace);
    }
    void TearDown() override
    {
        pv::LoginTrace::cancel("fin du test");
        qInstallMessageHandler(_previous);
    }

    pv::test::FakeClock clock;
    QtMessageHandler _previous = nullptr;
};

} // namespace

TEST_F(LoginTraceTest, LogsEachStepOnceWithElapsedTime)
{
    pv::LoginTrace::start("password");
    clock.advance(std::chrono::milliseconds(120));
    pv::LoginTrace::mark("POST /login");
    pv::LoginTrace::mark("POST /login");
    clock.advance(std::chrono::milliseconds(30));
    pv::LoginTrace::mark("session ouverte");
    clock.advance(std::chrono::milliseconds(50));
    pv::LoginTrace::dashboardShown("réseau");
    pv::LoginTrace::cancel("écran fermé"); // the trace has ended
    pv::LoginTrace::mark("POST /login");

    pv::LoginTrace::start("pin");
    pv::LoginTrace::mark("POST /login"); // a new trace logs it again
    clock.advance(std::chrono::milliseconds(7));
    pv::LoginTrace::cancel("code incorrect");

    EXPECT_EQ(g_lines, (QStringList{
                           "[login-speed] start password",
                           "[login-speed] password POST /login +120 ms",
                           "[login-speed] password session ouverte +150 ms",
                           "[login-speed] password DASHBOARD (réseau) TOTAL 200 ms",
                           "[login-speed] start pin",
                           "[login-speed] pin POST /login +0 ms",
                           "[login-speed] pin annulé (code incorrect) +7 ms",
                       }));
}

TEST_F(LoginTraceTest, NothingWithoutATrace)
{
    pv::LoginTrace::mark("POST /login");
    pv::LoginTrace::dashboardShown("cache local");
    pv::LoginTrace::cancel("refus");
    EXPECT_TRUE(g_lines.isEmpty());
}
