#include "offline/crypto/biometric_gate.h"
#include "support/run_task.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace pv::test {
namespace {

// The platform's local authentication, scripted.
class ScriptedAuth final : public LocalAuthBackend
{
public:
    QCoro::Task<bool> available() override
    {
        if (failAvailable)
            throw std::runtime_error("platform error");
        co_return isAvailable;
    }
    QCoro::Task<LocalAuthOutcome> authenticate(QString reason) override
    {
        reasons.append(reason);
        if (fail)
            throw std::runtime_error("channel closed");
        co_return outcome;
    }

    bool isAvailable = true;
    bool failAvailable = false;
    bool fail = false;
    LocalAuthOutcome outcome;
    QStringList reasons;
};

class BiometricGateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        BiometricGate::promptBegins = [this] { ++begins; };
        BiometricGate::promptEnds = [this] { ++ends; };
    }

    int begins = 0;
    int ends = 0;
};

const QString kNothingConfigured = QStringLiteral(
    "Aucune biométrie ni code configuré sur cet appareil : le mode hors ligne nécessite Face ID, Touch ID, une "
    "empreinte ou un code.");

// This machine has no local authentication: the gate never says yes.
TEST_F(BiometricGateTest, WithoutARealCheckTheGateIsUnavailableAndNeverAuthenticates)
{
    EXPECT_FALSE(runTask(BiometricGate::available()));
    const std::optional<QString> answer = runTask(BiometricGate::authenticate());
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(*answer, kNothingConfigured);
    EXPECT_EQ(begins, 1);
    EXPECT_EQ(ends, 1);
}

TEST_F(BiometricGateTest, OutcomesBecomeMessagesAndThePromptEndsOnEveryPath)
{
    auto auth = std::make_shared<ScriptedAuth>();
    BiometricGate::setBackend(auth);
    using Kind = LocalAuthOutcome::Kind;
    struct Case
    {
        Kind kind;
        QString code;
        QString message;
        std::optional<QString> expected;
    };
    const std::vector<Case> cases{
        {Kind::Authenticated, {}, {}, std::nullopt},
        {Kind::NotAuthenticated, {}, {}, QStringLiteral("Authentification refusée.")},
        {Kind::PlatformError, "NotAvailable", {}, kNothingConfigured},
        {Kind::PlatformError, "NotEnrolled", {}, kNothingConfigured},
        {Kind::PlatformError, "PasscodeNotSet", {}, kNothingConfigured},
        {Kind::PlatformError, "LockedOut", {}, QStringLiteral("Biométrie verrouillée : déverrouillez d'abord votre appareil.")},
        {Kind::PlatformError, "PermanentlyLockedOut", {}, QStringLiteral("Biométrie verrouillée : déverrouillez d'abord votre appareil.")},
        {Kind::PlatformError, "Other", "Capteur occupé", QStringLiteral("Capteur occupé")},
        {Kind::PlatformError, "Other", {}, QStringLiteral("Authentification impossible.")},
    };
    int calls = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code.toStdString());
        auth->outcome = LocalAuthOutcome{c.kind, c.code, c.message};
        EXPECT_EQ(runTask(BiometricGate::authenticate()), c.expected);
        ++calls;
        EXPECT_EQ(begins, calls);
        EXPECT_EQ(ends, calls);
    }
    auth->fail = true;
    EXPECT_EQ(runTask(BiometricGate::authenticate(BiometricGate::deleteAccountReason())),
              QStringLiteral("Authentification impossible."));
    EXPECT_EQ(ends, calls + 1);
    EXPECT_EQ(auth->reasons.first(), BiometricGate::defaultReason());
    EXPECT_EQ(auth->reasons.last(), QStringLiteral("Confirmez votre identité pour supprimer votre compte Pelvaro."));
}

TEST_F(BiometricGateTest, AvailabilityIsFalseOnAnyError)
{
    auto auth = std::make_shared<ScriptedAuth>();
    BiometricGate::setBackend(auth);
    EXPECT_TRUE(runTask(BiometricGate::available()));
    auth->isAvailable = false;
    EXPECT_FALSE(runTask(BiometricGate::available()));
    auth->isAvailable = true;
    auth->failAvailable = true;
    EXPECT_FALSE(runTask(BiometricGate::available()));
}

} // namespace
} // namespace pv::test
