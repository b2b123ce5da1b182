#include "core/async/detach.h"
#include "features/auth/auth_fixture.h"
#include "features/auth/auth_verify_controller.h"
#include "support/fake_clock.h"

using namespace std::chrono_literals;

namespace pv::test {
namespace {

using auth::AuthVerifyController;

class AuthVerify : public AuthFixture
{
protected:
    FakeClock clock;
};

// A code by text message: the send, the 60 seconds before another, a wrong
// code that empties the boxes after 1.5 s, and the right one.
TEST_F(AuthVerify, SmsCodeCountdownAndCheck)
{
    signIn();
    AuthVerifyController controller(deps());
    runTask(controller.sendSms());
    EXPECT_EQ(controller.error(), QStringLiteral("Numéro de mobile invalide."));
    EXPECT_EQ(requests("POST", "/activation/sms"), 0u);

    controller.phone = QStringLiteral(" 0470 12 34 56 ");
    runTask(controller.sendSms());
    ASSERT_TRUE(controller.smsSent());
    const auto sent = Json::parse(server.journalFor("POST", "/activation/sms").back().body.toStdString());
    EXPECT_EQ(sent.value("phone", ""), "+32470123456");

    struct Step
    {
        std::chrono::milliseconds advance;
        int left;
    };
    const Step steps[] = {{0ms, 60}, {1s, 59}, {58s, 1}, {1s, 0}, {5s, 0}};
    for (const Step &step : steps) {
        SCOPED_TRACE(step.advance.count());
        clock.advance(step.advance);
        processEvents();
        EXPECT_EQ(controller.countdown(), step.left);
    }
    runTask(controller.sendSms());
    EXPECT_EQ(controller.countdown(), 60) << "a new send waits again";
    EXPECT_EQ(clock.activeTimers(), 1) << "one countdown at a time";

    const QString code = server.accounts().smsCodes.value(QStringLiteral("+32470123456"));
    ASSERT_EQ(code.size(), 6);
    bool verified = false;
    int cleared = 0;
    QObject::connect(&controller, &AuthVerifyController::verified, [&] { verified = true; });
    QObject::connect(&controller, &AuthVerifyController::clearDigits, [&] { ++cleared; });

    controller.setCode(code == QStringLiteral("000000") ? QStringLiteral("111111") : QStringLiteral("000000"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !controller.verifying(); }, 5000));
    EXPECT_TRUE(controller.codeError());
    EXPECT_EQ(controller.error(), QStringLiteral("Code invalide."));
    clock.advance(1500ms);
    processEvents();
    EXPECT_FALSE(controller.codeError());
    EXPECT_TRUE(controller.code().isEmpty());
    EXPECT_EQ(cleared, 1);

    controller.setCode(code);
    ASSERT_TRUE(QTest::qWaitFor([&] { return controller.codeSuccess(); }, 5000));
    EXPECT_FALSE(verified) << "the screen stays one second";
    clock.advance(1s);
    processEvents();
    EXPECT_TRUE(verified);
    EXPECT_EQ(session->state(), SessionState::signedIn);
}

} // namespace
} // namespace pv::test
