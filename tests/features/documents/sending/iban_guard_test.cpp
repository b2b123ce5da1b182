#include "core/process/process_state.h"
#include "features/documents/actions/document_action_target.h"
#include "features/documents/document_type_meta.h"
#include "features/documents/sending/document_peppol_ui.h"
#include "features/documents/sending/iban_guard.h"
#include "support/run_task.h"
#include "support/signed_in_session.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace pv::documents {
namespace {

class IbanGuardTest : public pv::test::SignedInFixture
{
protected:
    void SetUp() override
    {
        SignedInFixture::SetUp();
        signIn();
        server.addRoute("GET", QStringLiteral("/shop/bank-accounts"),
                        [this](const StandinRequest &) { return StandinResponse::json(status, answer); });
    }
    void TearDown() override
    {
        IbanGuard::instance().reset();
        SignedInFixture::TearDown();
    }
    Json answer = Json::object();
    int status = 200;
};

TEST_F(IbanGuardTest, RefreshTakesOnlyABooleanFlag)
{
    struct Row
    {
        const char *name;
        bool before;
        const char *answer;
        int status;
        bool after;
        int notifications;
    };
    const Row rows[] = {
        {"blocked", false, R"({"data": [], "sales_send_blocked": true})", 200, true, 1},
        {"cleared", true, R"({"sales_send_blocked": false})", 200, false, 1},
        {"same value, no notice", true, R"({"sales_send_blocked": true})", 200, true, 0},
        {"flag absent", true, R"({"data": []})", 200, true, 0},
        {"flag as text", false, R"({"sales_send_blocked": "true"})", 200, false, 0},
        {"server error", true, R"({"message": "Erreur"})", 500, true, 0},
        {"not a map", false, R"([true])", 200, false, 0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        IbanGuard &guard = IbanGuard::instance();
        guard.setBlocked(row.before);
        answer = Json::parse(row.answer);
        status = row.status;
        QSignalSpy changes(&guard, &IbanGuard::changed);
        pv::test::runTask(guard.refresh(*client));
        EXPECT_EQ(guard.blocked(), row.after);
        EXPECT_EQ(changes.count(), row.notifications);
    }
}

TEST_F(IbanGuardTest, AnAnswerArrivingAfterTheSessionEndedIsDropped)
{
    answer = Json::parse(R"({"sales_send_blocked": true})");
    server.addFault("GET", QStringLiteral("/shop/bank-accounts"),
                    StandinFault::delayed(std::chrono::milliseconds(200)));
    IbanGuard &guard = IbanGuard::instance();
    auto refreshing = guard.refresh(*client);
    // Sign-out (or a company switch) clears the session state while the request is out.
    ProcessState::resetSession();
    pv::test::runTask(std::move(refreshing));
    EXPECT_FALSE(guard.blocked());

    // The next refresh of the new session is taken.
    server.clearFaults();
    pv::test::runTask(guard.refresh(*client));
    EXPECT_TRUE(guard.blocked());
}

TEST_F(IbanGuardTest, OnlyInvoicesAndCreditNotesAreBlocked)
{
    IbanGuard &guard = IbanGuard::instance();
    guard.setBlocked(true);
    for (const DocumentTypeMeta *type : DocumentTypeMeta::all()) {
        SCOPED_TRACE(type->slug().toStdString());
        DocumentActionTarget t;
        t.type = type;
        t.hasParty = true;
        t.peppolCanSend = true;
        const bool blockedType = type->id() == 2 || type->id() == 5;
        EXPECT_EQ(guard.blocks(t), blockedType);
        // Peppol follows the guard for the types it carries.
        const DocumentPeppolKind kind = DocumentPeppolUi::of(t).kind;
        if (blockedType) {
            EXPECT_EQ(kind, DocumentPeppolKind::ibanBlocked);
        } else {
            EXPECT_NE(kind, DocumentPeppolKind::ibanBlocked);
        }
    }
    guard.setBlocked(false);
    DocumentActionTarget credit;
    credit.type = &DocumentTypeMeta::creditNotes();
    credit.hasParty = true;
    credit.peppolCanSend = true;
    EXPECT_EQ(DocumentPeppolUi::of(credit).kind, DocumentPeppolKind::sendable);
}

} // namespace
} // namespace pv::documents
