#include "core/api/api_exception.h"
#include "core/auth/sensitive_auth.h"
#include "support/run_task.h"

#include <gtest/gtest.h>

namespace {

QString g_askedReason;

QCoro::Task<bool> answer(bool confirmed, QString reason)
{
    g_askedReason = reason;
    co_return confirmed;
}

} // namespace

TEST(SensitiveAuth, GoesOnWithoutConfirmationOrWhenConfirmed)
{
    pv::SensitiveAuth::confirm = nullptr;
    EXPECT_NO_THROW(pv::test::runTask(pv::SensitiveAuth::require("Confirmez l’envoi Peppol.")));

    pv::SensitiveAuth::confirm = [](QString reason) { return answer(true, reason); };
    EXPECT_NO_THROW(pv::test::runTask(pv::SensitiveAuth::require("Confirmez le retrait du mandat.")));
    EXPECT_EQ(g_askedReason, "Confirmez le retrait du mandat.");
}

TEST(SensitiveAuth, RefusalFailsTheAction)
{
    pv::SensitiveAuth::confirm = [](QString reason) { return answer(false, reason); };
    try {
        pv::test::runTask(pv::SensitiveAuth::require("Confirmez l’envoi Peppol."));
        ADD_FAILURE() << "a refusal must fail the action";
    } catch (const pv::ApiException &error) {
        EXPECT_EQ(error.statusCode(), 403);
        EXPECT_EQ(error.code(), QString("LOCAL_AUTH_REQUIRED"));
        EXPECT_EQ(error.message(), "Authentification requise : action annulée.");
    }
}
