// Method, path and query order of the finance reads and writes, as the
// stand-in's journal saw them.

#include "data/repositories/finance/loopback_repo_fixture.h"

#include "data/repositories/bank_repository.h"
#include "data/repositories/card_statements_repository.h"
#include "data/repositories/credits_repository.h"
#include "data/repositories/dashboard_repository.h"
#include "data/repositories/depreciations_repository.h"
#include "data/repositories/fixed_charges_repository.h"
#include "data/repositories/hero_alerts_repository.h"
#include "data/repositories/income_statement_repository.h"
#include "data/repositories/integrations_repository.h"
#include "data/repositories/payment_plans_repository.h"
#include "data/repositories/payments_repository.h"
#include "data/repositories/peppol_repository.h"
#include "data/repositories/social_contributions_repository.h"
#include "data/repositories/supporting_documents_repository.h"
#include "data/repositories/transactions_repository.h"
#include "data/repositories/vat_declarations_repository.h"

namespace pv::test::business {
namespace {

using Case = RequestCase;

template<typename T>
void wait(QCoro::Task<T> task)
{
    pv::test::runTask(std::move(task));
}

const QDate kJan1(2025, 1, 1);
const QDate kMar31(2025, 3, 31);

std::vector<Case> financeCases()
{
    std::vector<Case> cases;
    // ---- Bank ---------------------------------------------------------------
    cases.push_back({"bank page defaults", "GET", "/bank-sync/transactions",
                     [](ApiClient &c) { wait(BankRepository(c).transactionsPage()); },
                     "/bank-sync/transactions", "page=1&per_page=100"});
    cases.push_back({"bank page with blank search and unread", "GET", "/bank-sync/transactions",
                     [](ApiClient &c) {
                         BankRepository::TransactionsPageArgs args;
                         args.accountToken = QStringLiteral("acc-1");
                         args.from = QStringLiteral("2025-01-01");
                         args.q = QStringLiteral("   ");
                         args.unreadOnly = true;
                         args.perPage = 1;
                         wait(BankRepository(c).transactionsPage(args));
                     },
                     "/bank-sync/transactions", "account=acc-1&from=2025-01-01&unread=1&page=1&per_page=1"});
    cases.push_back({"bank lines with a filter map", "GET", "/bank-sync/transactions",
                     [](ApiClient &c) {
                         Json filters{{"unread", 1}, {"account", "tok"}, {"from", "2025-01-01"}};
                         wait(BankRepository(c).transactions(filters, 100, 2, QStringLiteral(" x ")));
                     },
                     "/bank-sync/transactions", "account=tok&page=2&per_page=100&unread=1&q= x &from=2025-01-01"});
    cases.push_back({"bank lines without filter, empty search", "GET", "/bank-sync/transactions",
                     [](ApiClient &c) { wait(BankRepository(c).transactions(std::nullopt, 8, std::nullopt, QString())); },
                     "/bank-sync/transactions", "per_page=8"});
    cases.push_back({"sync banks without country", "GET", "/bank-sync/banks",
                     [](ApiClient &c) { wait(BankRepository(c).syncBanks(std::nullopt)); }, "/bank-sync/banks", ""});
    cases.push_back({"link options without search and type 0", "GET", "/bank-sync/link-options",
                     [](ApiClient &c) { wait(BankRepository(c).linkOptions(QString(), 9, 0)); },
                     "/bank-sync/link-options", "tx=9"});
    cases.push_back({"link options with search and type", "GET", "/bank-sync/link-options",
                     [](ApiClient &c) { wait(BankRepository(c).linkOptions(QStringLiteral("acme"), 9, 2)); },
                     "/bank-sync/link-options", "tx=9&q=acme&dt=2"});
    cases.push_back({"document bank suggestions", "GET", "/documents/{id}/bank-suggestions",
                     [](ApiClient &c) { wait(BankRepository(c).documentBankSuggestions(44)); },
                     "/documents/44/bank-suggestions", ""});
    // ---- Card statements, ledger, providers, plans -------------------------
    cases.push_back({"card statement lines: card first", "GET", "/bank-cards/{c}/statements/{s}/lines",
                     [](ApiClient &c) { wait(CardStatementsRepository(c).lines(3, 17)); },
                     "/bank-cards/3/statements/17/lines", ""});
    cases.push_back({"card line options trimmed", "GET", "/bank-cards/{c}/lines/{l}/options",
                     [](ApiClient &c) { wait(CardStatementsRepository(c).lineOptions(3, 8, QStringLiteral("  fuel "))); },
                     "/bank-cards/3/lines/8/options", "q=fuel"});
    cases.push_back({"card line options blank", "GET", "/bank-cards/{c}/lines/{l}/options",
                     [](ApiClient &c) { wait(CardStatementsRepository(c).lineOptions(3, 8, QStringLiteral("   "))); },
                     "/bank-cards/3/lines/8/options", ""});
    cases.push_back({"ledger without arguments", "GET", "/transactions",
                     [](ApiClient &c) { wait(TransactionsRepository(c).list()); }, "/transactions", ""});
    cases.push_back({"ledger with extra per_page in its place", "GET", "/transactions",
                     [](ApiClient &c) {
                         TransactionsRepository::ListArgs args;
                         args.page = 2;
                         args.from = kJan1;
                         args.to = kMar31;
                         args.search = QString();
                         args.extra = Json{{"status", "open"}, {"per_page", 500}};
                         wait(TransactionsRepository(c).list(args));
                     },
                     "/transactions", "page=2&per_page=500&from=2025-01-01&to=2025-03-31&status=open"});
    cases.push_back({"ledger meta", "GET", "/transactions",
                     [](ApiClient &c) { wait(TransactionsRepository(c).meta()); }, "/transactions", "per_page=1"});
    cases.push_back({"ledger delete", "DELETE", "/transactions/{id}",
                     [](ApiClient &c) { wait(TransactionsRepository(c).remove(12)); }, "/transactions/12", ""});
    cases.push_back({"mollie range", "GET", "/mollie/transactions",
                     [](ApiClient &c) { wait(PaymentsRepository(c).mollieTransactions(kJan1, kMar31)); },
                     "/mollie/transactions", "date_from=2025-01-01&date_to=2025-03-31"});
    cases.push_back({"second provider summary", "GET", "/vudivu-rarudor/summary",
                     [](ApiClient &c) { wait(PaymentsRepository(c).cleverSummary(kJan1, kMar31)); },
                     "/vudivu-rarudor/summary", "date_from=2025-01-01&date_to=2025-03-31"});
    cases.push_back({"plans: empty type dropped", "GET", "/payment-plans",
                     [](ApiClient &c) { wait(PaymentPlansRepository(c).feed(QString(), QStringLiteral("active"))); },
                     "/payment-plans", "status=active"});
    // ---- Peppol -------------------------------------------------------------
    cases.push_back({"peppol inbox empty filter", "GET", "/peppol/inbox",
                     [](ApiClient &c) { wait(PeppolRepository(c).inbox(Json::object())); }, "/peppol/inbox",
                     "per_page=500"});
    cases.push_back({"peppol inbox keeps the fixed places", "GET", "/peppol/inbox",
                     [](ApiClient &c) {
                         wait(PeppolRepository(c).inbox(Json{{"filter", "all"}, {"page", 2}, {"search", "acme"}}));
                     },
                     "/peppol/inbox", "per_page=500&page=2&filter=all&search=acme"});
    cases.push_back({"peppol outbox with its own page size", "GET", "/peppol/outbox",
                     [](ApiClient &c) { wait(PeppolRepository(c).outbox(Json{{"per_page", 50}})); },
                     "/peppol/outbox", "per_page=50"});
    cases.push_back({"peppol events", "GET", "/peppol/documents/{id}/events",
                     [](ApiClient &c) { wait(PeppolRepository(c).events(5)); }, "/peppol/documents/5/events", ""});
    // ---- Supporting documents, fixed charges, finance resources -------------
    cases.push_back({"supporting feed: blanks, empty and 0 dropped", "GET", "/supporting-documents",
                     [](ApiClient &c) {
                         SupportingDocumentsRepository::FeedArgs args;
                         args.q = QStringLiteral("  ");
                         args.category = QString();
                         args.accountId = 0;
                         args.status = QStringLiteral("linked");
                         wait(SupportingDocumentsRepository(c).feed(25, args));
                     },
                     "/supporting-documents", "page=1&per_page=25&status=linked"});
    cases.push_back({"fixed charges defaults", "GET", "/fixed-charges",
                     [](ApiClient &c) {
                         FixedChargesRepository::FeedArgs args;
                         args.search = QStringLiteral("   ");
                         wait(FixedChargesRepository(c).feed(20, args));
                     },
                     "/fixed-charges", "sort=created_at&sortOrder=desc&page=1&per_page=20"});
    cases.push_back({"fixed charges filters", "GET", "/fixed-charges",
                     [](ApiClient &c) {
                         FixedChargesRepository::FeedArgs args;
                         args.search = QStringLiteral(" rent ");
                         args.status = QStringLiteral("active");
                         args.supplierId = 4;
                         args.frequency = QStringLiteral("monthly");
                         args.sort = QStringLiteral("amount");
                         args.ascending = true;
                         args.page = 3;
                         wait(FixedChargesRepository(c).feed(100, args));
                     },
                     "/fixed-charges",
                     "search=rent&status=active&supplier_id=4&frequency=monthly&sort=amount&sortOrder=asc&page=3&per_page=100"});
    cases.push_back({"fixed charges detect", "GET", "/fixed-charges/detect",
                     [](ApiClient &c) { wait(FixedChargesRepository(c).detect()); }, "/fixed-charges/detect", ""});
    cases.push_back({"depreciations filters", "GET", "/depreciations",
                     [](ApiClient &c) {
                         wait(DepreciationsRepository(c).list(QString(), QStringLiteral("  laptop "), QStringLiteral("active")));
                     },
                     "/depreciations", "status=active&search=laptop"});
    cases.push_back({"depreciation 42", "GET", "/depreciations/{id}",
                     [](ApiClient &c) { wait(DepreciationsRepository(c).show(42)); }, "/depreciations/42", ""});
    cases.push_back({"income statement quarter", "GET", "/reports/income-statement",
                     [](ApiClient &c) { wait(IncomeStatementRepository(c).load(kJan1, kMar31)); },
                     "/reports/income-statement", "from=2025-01-01&to=2025-03-31"});
    cases.push_back({"income statement account keeps empty texts", "GET", "/reports/income-statement/account",
                     [](ApiClient &c) {
                         wait(IncomeStatementRepository(c).account(QStringLiteral("expense"), kJan1, QString(), kMar31));
                     },
                     "/reports/income-statement/account", "from=2025-01-01&to=2025-03-31&gl=&direction=expense"});
    cases.push_back({"social transactions blank search", "GET", "/social-contributions/transactions/search",
                     [](ApiClient &c) { wait(SocialContributionsRepository(c).searchTransactions(QStringLiteral("  "))); },
                     "/social-contributions/transactions/search", ""});
    cases.push_back({"vat declaration token is one segment", "GET", "/vat-declarations/{token}",
                     [](ApiClient &c) { wait(VatDeclarationsRepository(c).show(QStringLiteral("a/b c"))); },
                     "/vat-declarations/a%2Fb%20c", ""});
    // ---- Dashboard and alerts -----------------------------------------------
    cases.push_back({"dashboard default", "GET", "/dashboard",
                     [](ApiClient &c) { wait(DashboardRepository(c).summary()); }, "/dashboard", "period=month"});
    cases.push_back({"dashboard custom range: dates twice", "GET", "/dashboard",
                     [](ApiClient &c) { wait(DashboardRepository(c).summary(QStringLiteral("custom"), kJan1, kMar31)); },
                     "/dashboard",
                     "period=custom&start_date=2025-01-01&end_date=2025-03-31&start=2025-01-01&end=2025-03-31"});
    cases.push_back({"dashboard ext without shop", "GET", "/dashboard-ext/summary",
                     [](ApiClient &c) { wait(DashboardRepository(c).extSummary(std::nullopt)); },
                     "/dashboard-ext/summary", "months=12&vat=0"});
    cases.push_back({"dashboard financials", "GET", "/dashboard/financials",
                     [](ApiClient &c) { wait(DashboardRepository(c).financials(kJan1, kMar31, QStringLiteral("month"))); },
                     "/dashboard/financials",
                     "start_date=2025-01-01&end_date=2025-03-31&start=2025-01-01&end=2025-03-31&group_by=month"});
    cases.push_back({"hero alerts without shop", "GET", "/hero-alerts",
                     [](ApiClient &c) { wait(HeroAlertsRepository(c).list(QStringLiteral("de-DE"), std::nullopt)); },
                     "/hero-alerts", "lang=en"});
    cases.push_back({"hero alerts with shop", "GET", "/hero-alerts",
                     [](ApiClient &c) { wait(HeroAlertsRepository(c).list(QStringLiteral("NL_be"), 7)); },
                     "/hero-alerts", "lang=nl&shop_id=7"});
    // ---- Credits and integrations -------------------------------------------
    cases.push_back({"credits active", "GET", "/credits",
                     [](ApiClient &c) { wait(CreditsRepository(c).feed(QStringLiteral("active"))); }, "/credits",
                     "status=active"});
    cases.push_back({"credits granted", "GET", "/credits-ext",
                     [](ApiClient &c) {
                         wait(CreditsRepository(c).feed(QString(), QString(), QStringLiteral("granted")));
                     },
                     "/credits-ext", "direction=granted"});
    cases.push_back({"integration config without locale", "GET", "/integrations/{slug}/config",
                     [](ApiClient &c) { wait(IntegrationsRepository(c).setupConfig(QStringLiteral("shopify"))); },
                     "/integrations/shopify/config", ""});
    cases.push_back({"integration logs: 30 as text", "GET", "/integrations/{slug}/logs",
                     [](ApiClient &c) { wait(IntegrationsRepository(c).setupLogs(QStringLiteral("shopify"))); },
                     "/integrations/shopify/logs", "limit=30"});
    cases.push_back({"oauth status: slug and token encoded", "GET", "/integrations/{slug}/oauth/status/{token}",
                     [](ApiClient &c) {
                         wait(IntegrationsRepository(c).oauthStatus(QStringLiteral("../x"), QStringLiteral("t?1")));
                     },
                     "/integrations/..%2Fx/oauth/status/t%3F1", ""});
    return cases;
}

class FinanceRequestShapes : public LoopbackRepoFixture
{
};

TEST_F(FinanceRequestShapes, EachOperationSendsItsMethodPathAndQueryInOrder)
{
    for (const Case &c : financeCases()) {
        SCOPED_TRACE(c.label);
        server.clearJournal();
        serve(c.method, c.pattern, c.answer);
        c.call(*client);
        ASSERT_EQ(server.journal().size(), 1u);
        EXPECT_EQ(last().method, c.method);
        EXPECT_EQ(last().path, c.path);
        EXPECT_EQ(queryOf(last()), c.query);
        EXPECT_TRUE(last().rawQuery.isEmpty() == c.query.isEmpty());
    }
}

} // namespace
} // namespace pv::test::business
