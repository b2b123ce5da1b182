// Reading of the finance answers, their algorithms and their failures.

#include "data/repositories/finance/loopback_repo_fixture.h"

#include "core/tutorial/tutorial_signals.h"
#include "data/repositories/accounting_repository.h"
#include "data/repositories/bank_repository.h"
#include "data/repositories/card_statements_repository.h"
#include "data/repositories/dashboard_repository.h"
#include "data/repositories/fixed_charges_repository.h"
#include "data/repositories/hero_alerts_repository.h"
#include "data/repositories/integrations_repository.h"
#include "data/repositories/payment_plans_repository.h"
#include "data/repositories/payments_repository.h"
#include "data/repositories/peppol_repository.h"
#include "data/repositories/supporting_documents_repository.h"
#include "data/repositories/transactions_repository.h"
#include "data/repositories/vat_declarations_repository.h"

#include <QCoreApplication>

namespace pv::test::business {
namespace {

class FinanceRepositories : public LoopbackRepoFixture
{
};

// ---- Bank -------------------------------------------------------------------

TEST_F(FinanceRepositories, DuplicatesSendsDistinctIdsAndKeepsOnlyIntegerKeysWithMaps)
{
    BankRepository bank(*client);
    EXPECT_TRUE(run(bank.duplicates({})).isEmpty());
    EXPECT_TRUE(server.journal().empty());

    serve("GET", "/bank-transactions/duplicates",
          Json{{"duplicates", Json{{"12", Json{{"id", 99}}}, {"x", Json{{"id", 1}}}, {"13", 4}}}});
    const BankDuplicates found = run(bank.duplicates({5, 3, 5}));
    EXPECT_EQ(queryOf(last()), QStringLiteral("ids=5,3"));
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found[0].first, 12);
    EXPECT_EQ(found[0].second, (Json{{"id", 99}}));

    // The server's order is kept, not the order of the ids.
    serve("GET", "/bank-transactions/duplicates",
          Json{{"duplicates", Json{{"30", Json{{"id", 1}}}, {"4", Json{{"id", 2}}}}}});
    const BankDuplicates ordered = run(bank.duplicates({4, 30}));
    ASSERT_EQ(ordered.size(), 2);
    EXPECT_EQ(ordered[0].first, 30);
    EXPECT_EQ(ordered[1].first, 4);
}

TEST_F(FinanceRepositories, ConnectStatusAnnouncesTheLinkOnEveryCallThatFindsItDone)
{
    QObject context;
    int announced = 0;
    TutorialSignals::listen(&context, [&announced](TutorialSignal signal) {
        if (signal == TutorialSignal::bankConnected)
            ++announced;
    });
    BankRepository bank(*client);
    serve("GET", "/bank-sync/connect-status/{token}", Json{{"status", "pending"}});
    EXPECT_FALSE(run(bank.connectStatus(QStringLiteral("t 1"))).isLinked());
    EXPECT_EQ(last().path, QByteArray("/bank-sync/connect-status/t%201"));
    QCoreApplication::processEvents();
    EXPECT_EQ(announced, 0);

    serve("GET", "/bank-sync/connect-status/{token}", Json{{"status", "linked"}});
    run(bank.connectStatus(QStringLiteral("t1")));
    run(bank.connectStatus(QStringLiteral("t1")));
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(announced, 2);
}

TEST_F(FinanceRepositories, MarkAllReadPostsAllAndARefusalIsAFailure)
{
    BankRepository bank(*client);
    serve("POST", "/bank-sync/mark-read", Json{{"success", true}});
    EXPECT_TRUE(run(bank.markAllRead()).success);
    EXPECT_EQ(bodyOf(last()), R"({"all":1})");

    serve("POST", "/bank-sync/mark-read", Json{{"success", false}, {"message", "Pas de lignes"}});
    const ApiException error = failure(bank.markAllRead());
    EXPECT_EQ(error.statusCode(), 422);
    EXPECT_EQ(error.message(), QStringLiteral("Pas de lignes"));
}

TEST_F(FinanceRepositories, BankLinesArePagedFromTransactionsElseData)
{
    BankRepository bank(*client);
    serve("GET", "/bank-sync/transactions",
          Json{{"data", Json::array({Json{{"id", 1}}, Json{{"id", 2}}})}, {"transactions", "none"}});
    const Paginated<BankTransaction> page = run(bank.transactions(std::nullopt, 8));
    EXPECT_EQ(page.items.size(), 2);
    serve("GET", "/bank-transactions/{id}/duplicates", Json{{"duplicates", "none"}});
    EXPECT_TRUE(run(bank.duplicatesFor(3)).empty());
}

// ---- Card statements, ledger, providers -------------------------------------

TEST_F(FinanceRepositories, CardStatementsReadTheDataMapOrTheWholeAnswer)
{
    CardStatementsRepository cards(*client);
    const Json statements = Json::array({Json{{"id", 1}}, Json{{"id", 2}}});
    serve("GET", "/bank-cards/{id}/statements", Json{{"data", Json{{"statements", statements}}}});
    EXPECT_EQ(run(cards.list(4)).statements.size(), 2);
    serve("GET", "/bank-cards/{id}/statements", Json{{"data", Json::array()}, {"statements", statements}});
    EXPECT_EQ(run(cards.list(4)).statements.size(), 2);
}

TEST_F(FinanceRepositories, LedgerMetaReadsOnlyMetaAndProvidersFallBackToPayments)
{
    serve("GET", "/mollie/transactions",
          Json{{"transactions", Json{{"x", 1}}}, {"payments", Json::array({Json{{"id", "tr_1"}}})}});
    PaymentsRepository payments(*client);
    EXPECT_EQ(run(payments.mollieTransactions(QDate(2025, 1, 1), QDate(2025, 1, 31))).size(), 1);

    serve("GET", "/payment-plans", Json{{"plans", Json::array({Json{{"id", 3}}})}, {"stats", "n/a"}});
    const PaymentPlansFeed plans = run(PaymentPlansRepository(*client).feed());
    EXPECT_EQ(plans.plans.size(), 1);
    EXPECT_EQ(plans.stats.active, 0);
    EXPECT_EQ(queryOf(last()), QString());
}

// ---- Peppol -----------------------------------------------------------------

TEST_F(FinanceRepositories, PeppolItemIsReadFromTheFirstWrapperThatHoldsAMap)
{
    PeppolRepository peppol(*client);
    const struct
    {
        const char *label;
        Json answer;
    } cases[] = {
        {"document", Json{{"document", Json{{"id", 1}}}, {"data", Json{{"id", 2}}}}},
        {"data", Json{{"document", "x"}, {"data", Json{{"id", 1}}}, {"peppolDocument", Json{{"id", 3}}}}},
        {"peppolDocument", Json{{"data", Json::array()}, {"peppolDocument", Json{{"id", 1}}}}},
        {"whole", Json{{"id", 1}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        serve("GET", "/peppol/inbox/{id}", c.answer);
        EXPECT_EQ(run(peppol.inboxItem(9)).id, 1);
    }
}

TEST_F(FinanceRepositories, PeppolMarkAsSendsTheStateTwice)
{
    serve("POST", "/peppol/documents/{id}/mark-as", Json{{"success", true}});
    run(PeppolRepository(*client).markAs(6, QStringLiteral("refused")));
    EXPECT_EQ(last().path, QByteArray("/peppol/documents/6/mark-as"));
    EXPECT_EQ(bodyOf(last()), R"({"state":"refused","status":"refused"})");
}

TEST_F(FinanceRepositories, PeppolRetryTurnsARefusalIntoAResultButRaisesOn401)
{
    PeppolRepository peppol(*client);
    serve("POST", "/peppol/documents/{id}/retry", Json{{"message", "Destinataire inconnu"}}, 422);
    const PeppolRetryResult refused = run(peppol.retryDocument(3));
    EXPECT_FALSE(refused.success);
    EXPECT_EQ(refused.httpStatus, 422);
    EXPECT_EQ(refused.message.value_or(QString()), QStringLiteral("Destinataire inconnu"));
    EXPECT_EQ(bodyOf(last()), "{}");

    serve("POST", "/peppol/documents/{id}/retry", Json{{"message", "Session expirée"}}, 401);
    EXPECT_EQ(failure(peppol.retryDocument(3)).statusCode(), 401);

    serve("POST", "/peppol/documents/{id}/retry", Json{{"success", true}});
    EXPECT_TRUE(run(peppol.retryDocument(3)).success);
}

TEST_F(FinanceRepositories, PeppolPdfComesAsBytes)
{
    const QByteArray pdf("%PDF-1.4 test");
    serveWith("GET", "/peppol/inbox/{id}/pdf",
              [pdf](const StandinRequest &) { return StandinResponse::bytes(200, "application/pdf", pdf); });
    EXPECT_EQ(run(PeppolRepository(*client).inboxPdf(8)), pdf);
}

// ---- Supporting documents ---------------------------------------------------

Json bankLine(qint64 id, const char *justification, Json date, Json amount)
{
    return Json{{"id", id}, {"justification", justification}, {"date", date}, {"amount", amount},
                {"bank_name", ""}, {"counterpart", ""}, {"communication", "Loyer"}};
}

TEST_F(FinanceRepositories, CurrentAccountScanFiltersSortsAndStopsAtFivePages)
{
    int pages = 0;
    serveWith("GET", "/bank-sync/transactions", [&pages](const StandinRequest &request) {
        ++pages;
        const qint64 page = request.queryValue(QStringLiteral("page")).toLongLong();
        Json rows = Json::array();
        if (page == 1) {
            rows.push_back(bankLine(1, "Compte Courant associé", "2025-01-02T10:00:00Z", " 12,50 "));
            rows.push_back(bankLine(2, "compte-courant", "2025-01-03T10:00:00Z", 1));
            rows.push_back(bankLine(3, "COMPTE COURANT", nullptr, true));
            rows.push_back(Json{{"id", 4}});
        } else if (page == 2) {
            rows.push_back(bankLine(5, "virement compte courant gérant", "2025-02-01T10:00:00Z", -3));
        }
        return StandinResponse::json(200, Json{{"transactions", rows}, {"last", 12}});
    });
    const QList<PendingAssignment> lines = run(SupportingDocumentsRepository(*client).currentAccountLinesFromBankSync());
    EXPECT_EQ(pages, 5);
    EXPECT_EQ(queryOf(server.journal().front()), QStringLiteral("per_page=100&page=1"));
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0].id, 5);
    EXPECT_EQ(lines[1].id, 1);
    EXPECT_DOUBLE_EQ(lines[1].amount, 12.5);
    EXPECT_FALSE(lines[1].bankName.has_value());
    EXPECT_EQ(lines[1].reason.value_or(QString()), QStringLiteral("Loyer"));
    EXPECT_EQ(lines[2].id, 3);
    EXPECT_DOUBLE_EQ(lines[2].amount, 0);
}

TEST_F(FinanceRepositories, CurrentAccountScanKeepsTheFiftyNewestAndReadsOnePageWithoutLast)
{
    serveWith("GET", "/bank-sync/transactions", [](const StandinRequest &) {
        Json rows = Json::array();
        for (int i = 1; i <= 60; ++i) {
            const QString date = QDate(2025, 1, 1).addDays(i).toString(Qt::ISODate) + QStringLiteral("T08:00:00Z");
            rows.push_back(bankLine(i, "compte courant", date.toStdString(), i));
        }
        return StandinResponse::json(200, Json{{"data", rows}});
    });
    const QList<PendingAssignment> lines = run(SupportingDocumentsRepository(*client).currentAccountLinesFromBankSync());
    EXPECT_EQ(server.journal().size(), 1u);
    ASSERT_EQ(lines.size(), 50);
    EXPECT_EQ(lines.front().id, 60);
    EXPECT_EQ(lines.back().id, 11);
}

TEST_F(FinanceRepositories, PurchaseCategoriesSortIgnoringCaseAndAssignPostsItsBody)
{
    serve("GET", "/purchase-categories/dropdown",
          Json{{"data", Json::array({Json{{"name", "Loyer"}}, Json{{"name", "assurances"}},
                                     Json{{"name", "x"}, {"translated_name", "Banque"}}})}});
    const QList<SupportingPurchaseCategory> categories = run(SupportingDocumentsRepository(*client).purchaseCategories());
    ASSERT_EQ(categories.size(), 3);
    EXPECT_EQ(categories[0].name, QStringLiteral("assurances"));
    EXPECT_EQ(categories[1].name, QStringLiteral("Banque"));
    EXPECT_EQ(categories[2].name, QStringLiteral("Loyer"));

    serve("POST", "/supporting-documents/assign", Json{{"success", true}});
    run(SupportingDocumentsRepository(*client).assign(4, 77));
    EXPECT_EQ(bodyOf(last()), R"({"transaction_id":77,"current_account_id":4})");
}

// ---- Fixed charges ----------------------------------------------------------

TEST_F(FinanceRepositories, FixedChargeStatsComeFromTheServerElseFromThePage)
{
    FixedChargesRepository charges(*client);
    const Json rows = Json::array({Json{{"id", 1}, {"status", "active"}, {"amount", 100}, {"frequency", "monthly"}},
                                   Json{{"id", 2}, {"status", "paused"}, {"amount", 50}}});
    serve("GET", "/fixed-charges", Json{{"fixed_charges", rows}});
    FixedChargesFeed feed = run(charges.feed(20));
    EXPECT_EQ(feed.charges.size(), 2);
    EXPECT_EQ(feed.stats.activeCount, 1);
    EXPECT_DOUBLE_EQ(feed.stats.monthlyTotal, 100);
    EXPECT_EQ(feed.total, 2);

    serve("GET", "/fixed-charges",
          Json{{"data", rows}, {"stats", Json{{"active_count", 9}}}, {"meta", Json{{"total", 41}}}});
    feed = run(charges.feed(20));
    EXPECT_EQ(feed.stats.activeCount, 9);
    EXPECT_EQ(feed.total, 41);

    serve("GET", "/fixed-charges/detect", Json{{"data", Json::array({Json{{"name", "Proximus"}}})}});
    EXPECT_EQ(run(charges.detect()).size(), 1);
}

// ---- Dashboard --------------------------------------------------------------

TEST_F(FinanceRepositories, DashboardLayoutReadsOnlyTrueAsCustomAndSaveNeedsConfirmation)
{
    DashboardRepository dashboard(*client);
    serve("GET", "/dashboard/layout", Json{{"custom", 1}});
    DashboardLayoutRecord record = run(dashboard.layout(QStringLiteral("desktop")));
    EXPECT_EQ(queryOf(last()), QStringLiteral("display_class=desktop"));
    EXPECT_FALSE(record.custom);
    EXPECT_FALSE(record.layout.has_value());

    serve("GET", "/dashboard/layout", Json{{"custom", true}, {"layout", Json{{"cards", Json::array()}}},
                                           {"updated_at", "2025-01-01T00:00:00Z"}});
    record = run(dashboard.layout(QStringLiteral("mobile")));
    EXPECT_TRUE(record.custom);
    ASSERT_TRUE(record.layout.has_value());
    EXPECT_TRUE(record.layout->contains("cards"));

    serve("PUT", "/dashboard/layout", Json{{"success", true}});
    EXPECT_EQ(run(dashboard.saveLayout(QStringLiteral("desktop"), Json{{"a", 1}})), QString());
    EXPECT_EQ(bodyOf(last()), R"({"display_class":"desktop","layout":{"a":1}})");

    serve("PUT", "/dashboard/layout", Json{{"success", false}});
    const ApiException error = failure(dashboard.saveLayout(QStringLiteral("desktop"), Json::object()));
    EXPECT_EQ(error.statusCode(), 0);
    EXPECT_EQ(error.message(), QStringLiteral("layout"));

    serve("DELETE", "/dashboard/layout", Json{{"layout", Json{{"b", 2}}}});
    EXPECT_EQ(run(dashboard.resetLayout(QStringLiteral("tablet_portrait"))).value_or(Json()), (Json{{"b", 2}}));
    EXPECT_EQ(bodyOf(last()), R"({"display_class":"tablet_portrait"})");
}

TEST(HeroAlertLang, MapsLanguageCodesToTheThreeAlertLanguages)
{
    EXPECT_EQ(heroAlertLang(QStringLiteral("FR-be")), QStringLiteral("fr"));
    EXPECT_EQ(heroAlertLang(QStringLiteral("nl_NL")), QStringLiteral("nl"));
    EXPECT_EQ(heroAlertLang(QStringLiteral("de")), QStringLiteral("en"));
    EXPECT_EQ(heroAlertLang(QString()), QStringLiteral("en"));
}

// ---- Accounting and integrations --------------------------------------------

TEST_F(FinanceRepositories, AccountingMarksTheAnswersDefaultConnector)
{
    serve("GET", "/accounting-integrations",
          Json{{"default_id", "7"}, {"integrations", Json::array({Json{{"id", 7}}, Json{{"id", 8}}})}});
    const QList<AccountingIntegration> connectors = run(AccountingRepository(*client).integrations());
    ASSERT_EQ(connectors.size(), 2);
    EXPECT_TRUE(connectors[0].isDefault);
    EXPECT_FALSE(connectors[1].isDefault);
}

TEST_F(FinanceRepositories, IntegrationsCatalogIsAskedOneLevelAboveTheApiRoot)
{
    serveWith("GET", "/integrations", [](const StandinRequest &) { return StandinResponse::json(200, Json::object()); });
    bool outside = false;
    QObject::connect(&server, &StandinServer::requestRecorded, &server, [&outside](const StandinJournalEntry &entry) {
        outside = !entry.underBasePath || entry.path.contains("..");
    });
    try {
        run(IntegrationsRepository(*client).catalog(QStringLiteral("fr")));
    } catch (const ApiException &) {
        // The stand-in serves only the mobile root: what matters is where the request went.
    }
    ASSERT_FALSE(server.journal().empty());
    EXPECT_TRUE(outside);
    EXPECT_EQ(queryOf(last()), QStringLiteral("locale=fr"));
    EXPECT_TRUE(last().target.startsWith("/api/integrations") || last().target.startsWith("/api/mobile/../integrations"))
        << last().target.toStdString();
}

TEST_F(FinanceRepositories, VatDeclarationReadsTheWrappedOrTheWholeRecord)
{
    VatDeclarationsRepository vat(*client);
    serve("GET", "/vat-declarations/{token}", Json{{"declaration", Json{{"token", "abc"}}}});
    EXPECT_EQ(run(vat.show(QStringLiteral("abc"))).token, QStringLiteral("abc"));
    serve("GET", "/vat-declarations/{token}", Json{{"token", "abc"}});
    EXPECT_EQ(run(vat.show(QStringLiteral("abc"))).token, QStringLiteral("abc"));
}

} // namespace
} // namespace pv::test::business
