#include "features/documents/actions/document_actions_fixture.h"

namespace pv::documents {
namespace {

using DocumentActionsJournalTest = DocumentActionsFixture;

TEST_F(DocumentActionsJournalTest, AccountantTransmissionFallsBackToTheOlderRoute)
{
    struct Row
    {
        const char *name;
        int routeStatus;
        bool alreadySent;
        bool answer;
        QString toast;
        size_t newRoute, oldRoute;
    };
    const Row rows[] = {
        {"current server", 0, false, true, QStringLiteral("Document transmis au comptable"), 1, 0},
        {"older server 404", 404, false, true, QStringLiteral("Transmis au comptable."), 1, 1},
        {"older server 405", 405, false, true, QStringLiteral("Transmis au comptable."), 1, 1},
        {"already transmitted", 0, true, true, QStringLiteral("Document déjà transmis au comptable."), 1, 0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        server.clearJournal();
        PvToast::discardAll();
        actions->accountantRouteStatus = row.routeStatus;
        const DocumentActionTarget t = seeded(Meta::invoices());
        if (row.alreadySent)
            actions->submitted.insert(t.id);
        EXPECT_EQ(pv::test::runTask(DocumentActions::toggleSubmitted(window.get(), t)), row.answer);
        EXPECT_EQ(requests("POST", QStringLiteral("/document-actions/{id}/submit-accountant")), row.newRoute);
        EXPECT_EQ(requests("POST", QStringLiteral("/documents/{id}/toggle-submitted")), row.oldRoute);
        EXPECT_EQ(toasts(), QStringList{row.toast});
    }
}

TEST_F(DocumentActionsJournalTest, DismissedConfirmationSendsNothing)
{
    accept = false;
    const DocumentActionTarget t = seeded(Meta::invoices());
    EXPECT_FALSE(pv::test::runTask(DocumentActions::toggleSubmitted(window.get(), t)));
    EXPECT_FALSE(pv::test::runTask(DocumentActions::remove(window.get(), t)));
    EXPECT_FALSE(pv::test::runTask(DocumentActions::listAction(window.get(), t, QStringLiteral("cancel"))));
    EXPECT_EQ(confirmations, 3);
    for (const auto &entry : server.journal())
        EXPECT_NE(entry.method, QByteArray("POST")) << entry.path.toStdString();
    EXPECT_EQ(requests("DELETE", QStringLiteral("/documents/{id}")), 0u);
}

TEST_F(DocumentActionsJournalTest, PeppolSendIsGuardedBeforeAnyPost)
{
    struct Row
    {
        const char *name;
        bool localAuth;
        bool bankBlocked;
        bool answer;
        size_t posts;
        QString toast;
    };
    const Row rows[] = {
        {"sent", true, false, true, 1, QStringLiteral("Document envoyé via Peppol avec succès")},
        {"refused device confirmation", false, false, false, 0,
         QStringLiteral("Authentification requise : action annulée.")},
        {"bank account missing", true, true, false, 0, QString()},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        server.clearJournal();
        PvToast::discardAll();
        const bool allow = row.localAuth;
        SensitiveAuth::confirm = [allow](QString) -> QCoro::Task<bool> { co_return allow; };
        IbanGuard::instance().setBlocked(row.bankBlocked);
        int addFlows = 0;
        IbanGuard::manualForm = [&addFlows](QWidget *) -> QCoro::Task<bool> {
            ++addFlows;
            co_return false;
        };
        const DocumentActionTarget t = seeded(Meta::invoices());
        EXPECT_EQ(pv::test::runTask(DocumentActions::sendPeppol(window.get(), t)), row.answer);
        EXPECT_EQ(requests("POST", QStringLiteral("/documents/{id}/peppol/send")), row.posts);
        EXPECT_EQ(addFlows, row.bankBlocked ? 1 : 0);
        if (!row.toast.isEmpty()) {
            EXPECT_TRUE(toasts().contains(row.toast)) << toasts().join(QLatin1Char('|')).toStdString();
        }
        IbanGuard::manualForm = nullptr;
    }
}

TEST_F(DocumentActionsJournalTest, MarkPaidReportsTheSettledBalanceOrOpensThePaymentDialog)
{
    std::optional<QString> preselected;
    DocumentActionHooks::paymentDialog = [&preselected](QWidget *, const DocumentActionTarget &,
                                                        std::optional<QString> slug) -> QCoro::Task<bool> {
        preselected = slug;
        co_return true;
    };
    const DocumentActionTarget t = seeded(Meta::invoices(), 45.5);
    EXPECT_TRUE(pv::test::runTask(DocumentActions::markAsPaid(window.get(), t)));
    EXPECT_EQ(toasts(),
              QStringList{QStringLiteral("Marqué comme payé : régularisation de 45,50 € datée du 10-01-2026.")});
    EXPECT_FALSE(preselected.has_value());

    // A server without the route: the payment dialog opens on the manual method.
    PvToast::discardAll();
    server.addFault("POST", QStringLiteral("/document-actions/{id}/mark-paid"), StandinFault::answer(404));
    const DocumentActionTarget other = seeded(Meta::invoices());
    EXPECT_TRUE(pv::test::runTask(DocumentActions::markAsPaid(window.get(), other)));
    EXPECT_EQ(preselected, std::optional<QString>(QStringLiteral("manual")));
    DocumentActionHooks::paymentDialog = nullptr;
}

TEST_F(DocumentActionsJournalTest, ConvertSendsTheTargetTypeAndShowsWarnings)
{
    server.addRoute("POST", QStringLiteral("/document-actions/{id}/convert"), [](const StandinRequest &) {
        return StandinResponse::json(200, Json::parse(R"({"success": true, "message": "Converti.",
            "warnings": ["Stock bas", {"message": "Prix modifié"}, "  "]})"));
    });
    DocumentActionTarget t = seeded(Meta::estimates());
    EXPECT_TRUE(pv::test::runTask(DocumentActions::convert(window.get(), t, t.conversions().at(1))));
    const auto sent = server.journalFor("POST", QStringLiteral("/document-actions/{id}/convert"));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(Json::parse(sent.front().body.toStdString()).dump(), R"({"target":"orders","target_type_id":4})");
    EXPECT_EQ(toasts(), (QStringList{QStringLiteral("Converti."), QStringLiteral("Stock bas · Prix modifié")}));
}

} // namespace
} // namespace pv::documents
