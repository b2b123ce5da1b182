// Method, path, query and body (keys in their order) of the finance, HR and
// collaboration writes, as the stand-in's journal saw them.

#include "data/repositories/finance/loopback_repo_fixture.h"

#include "data/repositories/accounting_repository.h"
#include "data/repositories/activity_log_repository.h"
#include "data/repositories/agenda_calendars_repository.h"
#include "data/repositories/agenda_repository.h"
#include "data/repositories/api_keys_repository.h"
#include "data/repositories/bank_repository.h"
#include "data/repositories/card_statements_repository.h"
#include "data/repositories/credits_repository.h"
#include "data/repositories/depreciations_repository.h"
#include "data/repositories/fixed_charges_repository.h"
#include "data/repositories/hero_alerts_repository.h"
#include "data/repositories/hr_repository.h"
#include "data/repositories/integrations_repository.h"
#include "data/repositories/messenger_repository.h"
#include "data/repositories/notifications_repository.h"
#include "data/repositories/payment_plans_repository.h"
#include "data/repositories/peppol_repository.h"
#include "data/repositories/social_contributions_repository.h"
#include "data/repositories/supporting_documents_repository.h"
#include "data/repositories/tax_estimations_repository.h"
#include "data/repositories/to_remind_repository.h"
#include "data/repositories/transactions_repository.h"
#include "data/repositories/vat_declarations_repository.h"

namespace pv::test::business {
namespace {

template<typename T>
void waitWrite(QCoro::Task<T> task)
{
    pv::test::runTask(std::move(task));
}

const QDate kWriteJan1(2025, 1, 1);
const QDate kJan31(2025, 1, 31);

// One write: the route answers `answer`; the journal must show this request.
struct WriteCase
{
    const char *label;
    QByteArray method;
    QString pattern;
    std::function<void(ApiClient &)> call;
    QByteArray path;
    QString query;    // "k=v&k=v"
    std::string body; // compact JSON as sent ("" for no body)
    Json answer = Json{{"success", true}};
};

std::vector<WriteCase> bankAndLedgerCases()
{
    std::vector<WriteCase> cases;
    cases.push_back({"justify vat: small penalty left out, amounts as texts", "POST", "/bank-sync/justify-vat",
                     [](ApiClient &c) { waitWrite(BankRepository(c).justifyVat(std::nullopt, "solde", 0.004, 7, 100)); },
                     "/bank-sync/justify-vat", "", R"({"tx_id":7,"mode":"solde","montant":"100.00"})"});
    cases.push_back({"justify vat with declaration and penalty", "POST", "/bank-sync/justify-vat",
                     [](ApiClient &c) { waitWrite(BankRepository(c).justifyVat(3, "declaration", 12.5, 7, 99.999)); },
                     "/bank-sync/justify-vat", "",
                     R"({"tx_id":7,"mode":"declaration","montant":"100.00","declaration_id":3,"amende_interets":"12.50"})"});
    cases.push_back({"manual movement: absolute amount, padded year, blanks left out", "POST", "/bank-transactions/manual",
                     [](ApiClient &c) {
                         waitWrite(BankRepository(c).createManual(4, "  ", " \t", QDate(987, 3, 9), std::nullopt, -42.1, false));
                     },
                     "/bank-transactions/manual", "",
                     R"({"amount":"42.10","type":"exit","date":"0987-03-09","bank_account_id":4})"});
    cases.push_back({"manual entry with texts and document", "POST", "/bank-transactions/manual",
                     [](ApiClient &c) {
                         waitWrite(BankRepository(c).createManual(4, " loyer ", " Immo ", kWriteJan1, 12, 950, true));
                     },
                     "/bank-transactions/manual", "",
                     R"({"amount":"950.00","type":"entry","date":"2025-01-01","bank_account_id":4,"counterpart":"Immo","communication":"loyer","document_id":12})"});
    cases.push_back({"sync now with an empty account sends the empty object", "POST", "/bank-sync/sync",
                     [](ApiClient &c) { waitWrite(BankRepository(c).syncNow(QString())); }, "/bank-sync/sync", "", "{}"});
    cases.push_back({"connect with origin", "POST", "/bank-sync/connect",
                     [](ApiClient &c) { waitWrite(BankRepository(c).connect("KBC", "BE", "business", QStringLiteral("desktop"))); },
                     "/bank-sync/connect", "",
                     R"({"aspsp":"KBC","country":"BE","psu_type":"business","origin":"desktop"})"});
    cases.push_back({"document bank link without amount", "POST", "/documents/{id}/bank-link",
                     [](ApiClient &c) { waitWrite(BankRepository(c).linkDocumentTransaction(5, 9)); },
                     "/documents/5/bank-link", "", R"({"tx_id":9})"});
    cases.push_back({"document card-line link with amount as a number", "POST", "/documents/{id}/bank-link",
                     [](ApiClient &c) { waitWrite(BankRepository(c).linkDocumentCardLine(5, 3, 12.5)); },
                     "/documents/5/bank-link", "", R"({"card_line_id":3,"amount":12.5})"});
    cases.push_back({"merge duplicate", "POST", "/bank-transactions/{id}/merge-duplicate",
                     [](ApiClient &c) { waitWrite(BankRepository(c).mergeDuplicate(8, 9)); },
                     "/bank-transactions/9/merge-duplicate", "", R"({"other_id":8})"});
    cases.push_back({"review link amount as text", "POST", "/bank-sync/review/link",
                     [](ApiClient &c) { waitWrite(BankRepository(c).reviewLinkDocument(2, 9, 10)); },
                     "/bank-sync/review/link", "", R"({"tx_id":9,"document_id":2,"amount":"10.00"})"});
    cases.push_back({"unlink bank link", "DELETE", "/bank-links/{id}",
                     [](ApiClient &c) { waitWrite(BankRepository(c).unlinkBankLink(31)); }, "/bank-links/31", "", ""});
    cases.push_back({"card statement: link bank", "POST", "/bank-cards/{c}/statements/{s}/link-bank",
                     [](ApiClient &c) { waitWrite(CardStatementsRepository(c).linkBank(2, 5, 77)); },
                     "/bank-cards/2/statements/5/link-bank", "", R"({"tx_id":77})"});
    cases.push_back({"card line link", "POST", "/bank-cards/{c}/lines/{l}/link",
                     [](ApiClient &c) { waitWrite(CardStatementsRepository(c).linkLine(2, 6, 40, "document")); },
                     "/bank-cards/2/lines/6/link", "", R"({"target_type":"document","target_id":40})"});
    cases.push_back({"card line unlink", "DELETE", "/bank-cards/{c}/lines/{l}/link",
                     [](ApiClient &c) { waitWrite(CardStatementsRepository(c).unlinkLine(2, 6)); },
                     "/bank-cards/2/lines/6/link", "", ""});
    cases.push_back({"ledger create: extra entries after the fixed keys, empty reason left out", "POST", "/transactions",
                     [](ApiClient &c) {
                         waitWrite(TransactionsRepository(c).create("out", kJan31, Json{{"bank_account_id", 2}, {"bank_card_id", nullptr}},
                                                               3, QString(), 19.9));
                     },
                     "/transactions", "",
                     R"({"amount_paid":19.9,"date":"2025-01-31","payment_type_id":3,"cash_direction":"out","bank_account_id":2})"});
    cases.push_back({"ledger export by e-mail", "POST", "/transactions/export-pdf-email",
                     [](ApiClient &c) {
                         waitWrite(TransactionsRepository(c).exportPdfByEmail(kWriteJan1, std::nullopt, "  ", std::nullopt));
                     },
                     "/transactions/export-pdf-email", "", R"({"start_date":"2025-01-01"})"});
    return cases;
}

std::vector<WriteCase> financeRecordCases()
{
    std::vector<WriteCase> cases;
    cases.push_back({"to-remind close: only ids and mode", "POST", "/to-remind/close",
                     [](ApiClient &c) { waitWrite(ToRemindRepository(c).close({3, 4}, kWriteJan1, "close", 2)); },
                     "/to-remind/close", "", R"({"ids":[3,4],"mode":"close"})"});
    cases.push_back({"to-remind paid without payment type", "POST", "/to-remind/close",
                     [](ApiClient &c) { waitWrite(ToRemindRepository(c).close({3}, kWriteJan1, "paid", std::nullopt)); },
                     "/to-remind/close", "", R"({"ids":[3],"mode":"paid","date":"2025-01-01"})"});
    cases.push_back({"to-remind ignore", "POST", "/to-remind/ignore",
                     [](ApiClient &c) { waitWrite(ToRemindRepository(c).ignore({5}, false)); }, "/to-remind/ignore", "",
                     R"({"ids":[5],"ignore":false})"});
    cases.push_back({"contributions feed: blanks left out, descending", "GET", "/social-contributions",
                     [](ApiClient &c) {
                         SocialContributionsRepository::FeedArgs args;
                         args.search = QStringLiteral(" ");
                         args.status = QStringLiteral("   ");
                         waitWrite(SocialContributionsRepository(c).feed(args));
                     },
                     "/social-contributions", "sort=created_at&sortOrder=desc&page=1&per_page=25", ""});
    cases.push_back({"contribution mark paid: nulls removed", "POST", "/social-contributions/installments/{id}/mark-paid",
                     [](ApiClient &c) {
                         waitWrite(SocialContributionsRepository(c).markPaid(11, Json{{"amount", 10}, {"date", nullptr}}));
                     },
                     "/social-contributions/installments/11/mark-paid", "", R"({"amount":10})"});
    cases.push_back({"contribution unlink transaction", "DELETE", "/social-contributions/installments/{id}/unlink-transaction",
                     [](ApiClient &c) { waitWrite(SocialContributionsRepository(c).unlinkTransaction(11)); },
                     "/social-contributions/installments/11/unlink-transaction", "", ""});
    cases.push_back({"estimation with blank notes sends only the year", "POST", "/tax-estimations",
                     [](ApiClient &c) { waitWrite(TaxEstimationsRepository(c).create("   ", 2025)); }, "/tax-estimations", "",
                     R"({"year":2025})"});
    cases.push_back({"slip update never sends month or year", "PUT", "/tax-estimations/salary-slips/{id}",
                     [](ApiClient &c) {
                         IncomeSlip slip;
                         slip.kind = QStringLiteral("salary");
                         slip.month = 3;
                         slip.year = 2025;
                         slip.gross = 3000;
                         slip.net = 2100;
                         waitWrite(TaxEstimationsRepository(c).updateSalarySlip(4, slip));
                     },
                     "/tax-estimations/salary-slips/4", "", "", Json{{"success", true}}});
    cases.push_back({"income category update sends nulls", "PUT", "/income-categories/{id}",
                     [](ApiClient &c) { waitWrite(TaxEstimationsRepository(c).updateIncomeCategory(2, std::nullopt, std::nullopt, "Loyers")); },
                     "/income-categories/2", "", R"({"name":"Loyers","icon":null,"color":null})"});
    cases.push_back({"vat payment: blank reference, no type", "POST", "/vat-declarations/{token}/mark-paid",
                     [](ApiClient &c) { waitWrite(VatDeclarationsRepository(c).markPaid("tok/1", 120.5, kJan31, "  ", std::nullopt)); },
                     "/vat-declarations/tok%2F1/mark-paid", "", R"({"amount":120.5,"paid_at":"2025-01-31"})"});
    cases.push_back({"vat advance payment delete", "POST", "/vat-declarations/{token}/advance-payment/{id}/delete",
                     [](ApiClient &c) { waitWrite(VatDeclarationsRepository(c).deleteAdvancePayment("t1", 6)); },
                     "/vat-declarations/t1/advance-payment/6/delete", "", "{}"});
    cases.push_back({"credit with a null direction goes to the extended path", "POST", "/credits-ext",
                     [](ApiClient &c) {
                         waitWrite(CreditsRepository(c).create(Json{{"lender_name", "KBC"}, {"direction", nullptr}}));
                     },
                     "/credits-ext", "", R"({"lender_name":"KBC"})"});
    cases.push_back({"credit without direction", "POST", "/credits",
                     [](ApiClient &c) { waitWrite(CreditsRepository(c).create(Json{{"lender_name", "KBC"}})); }, "/credits", "",
                     R"({"lender_name":"KBC"})"});
    cases.push_back({"plan update with null status sends the empty object", "PUT", "/payment-plans/{id}",
                     [](ApiClient &c) { waitWrite(PaymentPlansRepository(c).update(3, std::nullopt)); }, "/payment-plans/3", "",
                     "{}"});
    cases.push_back({"fixed charge body sent as built", "PUT", "/fixed-charges/{id}",
                     [](ApiClient &c) { waitWrite(FixedChargesRepository(c).update(3, Json{{"name", "Loyer"}, {"end_date", nullptr}})); },
                     "/fixed-charges/3", "", R"({"name":"Loyer","end_date":null})"});
    cases.push_back({"asset created", "POST", "/depreciations",
                     [](ApiClient &c) { waitWrite(DepreciationsRepository(c).create(Json{{"name", "Scie"}, {"notes", nullptr}})); },
                     "/depreciations", "", R"({"name":"Scie","notes":null})", Json{{"depreciation", Json{{"id", 9}}}}});
    cases.push_back({"supporting link without current account", "POST", "/supporting-documents/{id}/link",
                     [](ApiClient &c) { waitWrite(SupportingDocumentsRepository(c).link(4, "purchase", 9)); },
                     "/supporting-documents/4/link", "", R"({"tx_id":9,"classification":"purchase"})"});
    cases.push_back({"current account created", "POST", "/supporting-documents/accounts",
                     [](ApiClient &c) { waitWrite(SupportingDocumentsRepository(c).storeAccount("Jean", "Gérant", "  ")); },
                     "/supporting-documents/accounts", "", R"({"label":"Gérant","counterparty_name":"Jean"})"});
    cases.push_back({"matching search: blanks give no q", "GET", "/bank-sync/transactions",
                     [](ApiClient &c) { waitWrite(SupportingDocumentsRepository(c).searchTransactions(std::nullopt, "   ")); },
                     "/bank-sync/transactions", "per_page=40&page=1", ""});
    return cases;
}

std::vector<WriteCase> hrCases()
{
    const Json hrDone{{"success", true}, {"data", Json::object()}};
    std::vector<WriteCase> cases;
    cases.push_back({"invite: empty phone left out", "POST", "/hr/employees/{id}/invite",
                     [](ApiClient &c) { waitWrite(HrRepository(c).invite(3, " a@b.be ", "  ")); }, "/hr/employees/3/invite", "",
                     R"({"email":"a@b.be"})", hrDone});
    cases.push_back({"invite: both empty sends the empty object", "POST", "/hr/employees/{id}/invite",
                     [](ApiClient &c) { waitWrite(HrRepository(c).invite(3, "", "")); }, "/hr/employees/3/invite", "", "{}", hrDone});
    cases.push_back({"direct conversation: type and employee only", "POST", "/hr/messages/conversations",
                     [](ApiClient &c) { waitWrite(HrRepository(c).openConversation("direct", 4, std::nullopt, QStringLiteral("  "))); },
                     "/hr/messages/conversations", "", R"({"type":"direct","employee_id":4})", hrDone});
    cases.push_back({"time-clock switch", "PUT", "/hr/settings",
                     [](ApiClient &c) { waitWrite(HrRepository(c).setTimeClockEnabled(true)); }, "/hr/settings", "",
                     R"({"time_clock_enabled":true})", hrDone});
    cases.push_back({"team members without lead: the key is present", "PUT", "/hr/teams/{id}/members",
                     [](ApiClient &c) { waitWrite(HrRepository(c).setTeamMembers(2, {5, 6}, std::nullopt)); },
                     "/hr/teams/2/members", "", R"({"employee_ids":[5,6],"lead_employee_id":null})", hrDone});
    cases.push_back({"leave decision: blank comment is null", "POST", "/hr/leaves/{id}/decide",
                     [](ApiClient &c) { waitWrite(HrRepository(c).decideLeave(8, false, QStringLiteral("  "))); },
                     "/hr/leaves/8/decide", "", R"({"decision":"refuse","comment":null})", hrDone});
    cases.push_back({"leave decision: comment trimmed", "POST", "/hr/leaves/{id}/decide",
                     [](ApiClient &c) { waitWrite(HrRepository(c).decideLeave(8, true, QStringLiteral(" ok "))); },
                     "/hr/leaves/8/decide", "", R"({"decision":"approve","comment":"ok"})", hrDone});
    cases.push_back({"device: only the active flag", "PUT", "/hr/devices/{id}",
                     [](ApiClient &c) {
                         HrRepository::DeviceChanges changes;
                         changes.isActive = false;
                         waitWrite(HrRepository(c).updateDevice(4, changes));
                     },
                     "/hr/devices/4", "", R"({"is_active":false})", hrDone});
    cases.push_back({"device: cleared location is an explicit null", "PUT", "/hr/devices/{id}",
                     [](ApiClient &c) {
                         HrRepository::DeviceChanges changes;
                         changes.clearLocation = true;
                         changes.name = QStringLiteral("  ");
                         waitWrite(HrRepository(c).updateDevice(4, changes));
                     },
                     "/hr/devices/4", "", R"({"store_location_id":null})", hrDone});
    cases.push_back({"leave type update never sends its code", "PUT", "/hr/leave-types/{id}",
                     [](ApiClient &c) {
                         HrLeaveType type;
                         type.code = QStringLiteral("CA");
                         waitWrite(HrRepository(c).updateLeaveType(6, type));
                     },
                     "/hr/leave-types/6", "", "", hrDone});
    cases.push_back({"correction with no end", "POST", "/hr/time-entries/{id}/correct",
                     [](ApiClient &c) {
                         const QDateTime start(QDate(2025, 1, 6), QTime(8, 0));
                         waitWrite(HrRepository(c).correctTimeEntry(12, std::nullopt, std::nullopt, " oubli ", start));
                     },
                     "/hr/time-entries/12/correct", "",
                     R"({"start_at":"2025-01-06T08:00:00","end_at":null,"break_minutes":null,"reason":"oubli"})", hrDone});
    cases.push_back({"shifts pdf without location", "GET", "/hr/shifts/pdf",
                     [](ApiClient &c) { waitWrite(HrRepository(c).shiftsPdf(QDate(2025, 1, 6), std::nullopt)); }, "/hr/shifts/pdf",
                     "from=2025-01-06", ""});
    cases.push_back({"team prestations of a month", "GET", "/hr/prestations/pdf",
                     [](ApiClient &c) { waitWrite(HrRepository(c).prestationsPdf(std::nullopt, 3, 2025)); }, "/hr/prestations/pdf",
                     "month=3&year=2025", ""});
    cases.push_back({"employee prestations from a day", "GET", "/hr/prestations/pdf",
                     [](ApiClient &c) { waitWrite(HrRepository(c).prestationsPdf(7, 3, 2025, QDate(2025, 3, 1))); },
                     "/hr/prestations/pdf", "from=2025-03-01&employee_id=7", ""});
    cases.push_back({"presence register pdf: no format", "GET", "/hr/exports/presence-register",
                     [](ApiClient &c) { waitWrite(HrRepository(c).presenceRegisterPdf(kJan31)); },
                     "/hr/exports/presence-register", "date=2025-01-31", ""});
    return cases;
}

std::vector<WriteCase> collaborationCases()
{
    std::vector<WriteCase> cases;
    cases.push_back({"report of a user: blank comment and no reason left out", "POST", "/messenger/reports",
                     [](ApiClient &c) { waitWrite(MessengerRepository(c).reportUser("   ", 4, std::nullopt, 9)); },
                     "/messenger/reports", "", R"({"target":"user","user_id":9,"conversation_id":4})"});
    cases.push_back({"message sent untrimmed with its reply", "POST", "/messenger/conversations/{id}/messages",
                     [](ApiClient &c) { waitWrite(MessengerRepository(c).sendMessage(4, " salut ", 17)); },
                     "/messenger/conversations/4/messages", "", R"({"message":" salut ","reply_to_id":17})"});
    cases.push_back({"direct conversation names the user twice", "POST", "/messenger/conversations",
                     [](ApiClient &c) { waitWrite(MessengerRepository(c).openConversation(12)); }, "/messenger/conversations", "",
                     R"({"user_id":12,"recipient_id":12})"});
    cases.push_back({"scoped read-all without shop posts the empty object", "POST", "/notifications/feed/read-all",
                     [](ApiClient &c) { waitWrite(NotificationsRepository(c).markAllReadScoped(std::nullopt)); },
                     "/notifications/feed/read-all", "", "{}", Json{{"updated", 3}}});
    cases.push_back({"alert dismissed without shop", "POST", "/hero-alerts/dismiss",
                     [](ApiClient &c) { waitWrite(HeroAlertsRepository(c).dismiss("vat-q4", std::nullopt)); },
                     "/hero-alerts/dismiss", "", R"({"key":"vat-q4","platform":"mac"})"});
    cases.push_back({"activity log: empty type, blank search", "GET", "/activity-logs",
                     [](ApiClient &c) {
                         ActivityLogRepository::ListArgs args;
                         args.search = QStringLiteral("  ");
                         waitWrite(ActivityLogRepository(c).list(args));
                     },
                     "/activity-logs", "page=1&per_page=25", "", Json::object()});
    cases.push_back({"activity log with dates and statistics", "GET", "/activity-logs",
                     [](ApiClient &c) {
                         ActivityLogRepository::ListArgs args;
                         args.from = kWriteJan1;
                         args.to = kJan31;
                         args.type = QStringLiteral("bank");
                         args.withStats = true;
                         waitWrite(ActivityLogRepository(c).list(args));
                     },
                     "/activity-logs", "type=bank&date_from=2025-01-01&date_to=2025-01-31&page=1&per_page=25&with_stats=1", "",
                     Json::object()});
    cases.push_back({"invitation: recipient without name, empty link left out", "POST", "/agenda/events/{id}/invite",
                     [](ApiClient &c) {
                         waitWrite(AgendaRepository(c).invite(5, QString(), {AgendaRecipient{"a@b.be", std::nullopt}}, QStringLiteral("Bonjour")));
                     },
                     "/agenda/events/5/invite", "", R"({"recipients":[{"email":"a@b.be"}],"message":"Bonjour"})",
                     Json{{"sent", 1}}});
    cases.push_back({"contacts: blanks give no q", "GET", "/agenda/contacts",
                     [](ApiClient &c) { waitWrite(AgendaRepository(c).contacts("  ")); }, "/agenda/contacts", "", ""});
    cases.push_back({"calendar link update without shop", "PUT", "/agenda/calendars/links/{id}",
                     [](ApiClient &c) { waitWrite(AgendaCalendarsRepository(c).update(3, "user", std::nullopt)); },
                     "/agenda/calendars/links/3", "", R"({"scope":"user"})", Json{{"link", Json{{"id", 3}}}}});
    cases.push_back({"firm linked without access", "POST", "/shops/{shop}/accounting/link",
                     [](ApiClient &c) { waitWrite(AccountingRepository(c).link(1, 8)); }, "/shops/1/accounting/link", "",
                     R"({"fiduciary_id":8})"});
    cases.push_back({"import run without dates sends nulls", "POST", "/accounting-integrations/{id}/import",
                     [](ApiClient &c) {
                         waitWrite(AccountingRepository(c).importRun(2, true, std::nullopt, {"purchase"}, std::nullopt));
                     },
                     "/accounting-integrations/2/import", "", R"({"from":null,"to":null,"kinds":["purchase"],"dry":true})"});
    cases.push_back({"transfer to a firm to invite", "POST", "/dossier-sharing/transfers",
                     [](ApiClient &c) {
                         AccountingRepository::TransferRequest request;
                         request.fromFiduciaryId = 3;
                         request.inviteEmail = QStringLiteral("new@firm.be");
                         request.inviteName = QStringLiteral("New");
                         request.formerAccessDays = 30;
                         waitWrite(AccountingRepository(c).requestDossierTransfer(request));
                     },
                     "/dossier-sharing/transfers", "",
                     R"({"from_fiduciary_id":3,"to_fiduciary_id":null,"invite_email":"new@firm.be","invite_name":"New","include_messenger":false,"former_access_days":30,"effective_on":null,"confirmed":true})"});
    cases.push_back({"setup action test goes under the slug", "POST", "/integrations/{slug}/test",
                     [](ApiClient &c) { waitWrite(IntegrationsRepository(c).setupAction("shopify", "test")); },
                     "/integrations/shopify/test", "", "{}"});
    cases.push_back({"other setup actions go under actions/", "POST", "/integrations/{slug}/actions/{action}",
                     [](ApiClient &c) { waitWrite(IntegrationsRepository(c).setupAction("shopify", "import", Json{{"since", "2025"}})); },
                     "/integrations/shopify/actions/import", "", R"({"since":"2025"})"});
    cases.push_back({"auto import off never asks for mails", "POST", "/peppol/auto-import",
                     [](ApiClient &c) { waitWrite(PeppolRepository(c).setAutoImport(false, true)); }, "/peppol/auto-import", "",
                     R"({"auto_import_peppol":false,"auto_import_peppol_notify_email":false})", Json{{"auto_import", Json::object()}}});
    cases.push_back({"leaving Peppol without payload", "POST", "/peppol/request/delete",
                     [](ApiClient &c) { waitWrite(PeppolRepository(c).deleteRequest()); }, "/peppol/request/delete", "",
                     R"({"reason_type":"other"})"});
    cases.push_back({"api key permissions", "PUT", "/api-keys/{id}",
                     [](ApiClient &c) {
                         waitWrite(ApiKeysRepository(c).update(3, "Site", Json{{"customers", Json::array({"GET"})}, {"products", Json::array()}}));
                     },
                     "/api-keys/3", "", R"({"name":"Site","permissions":{"customers":["GET"],"products":[]}})"});
    return cases;
}

class FinanceWriteShapes : public LoopbackRepoFixture
{
protected:
    void check(const std::vector<WriteCase> &cases)
    {
        for (const WriteCase &c : cases) {
            SCOPED_TRACE(c.label);
            server.clearJournal();
            serve(c.method, c.pattern, c.answer);
            c.call(*client);
            ASSERT_EQ(server.journal().size(), 1u);
            EXPECT_EQ(last().method, c.method);
            EXPECT_EQ(last().path, c.path);
            EXPECT_EQ(queryOf(last()), c.query);
            if (!c.body.empty()) {
                EXPECT_EQ(bodyOf(last()), c.body);
            } else if (c.method == "DELETE" || c.method == "GET") {
                EXPECT_TRUE(last().body.isEmpty());
            }
        }
    }
};

TEST_F(FinanceWriteShapes, BankCardAndLedgerWrites) { check(bankAndLedgerCases()); }
TEST_F(FinanceWriteShapes, RemindersContributionsTaxesVatAndCommitments) { check(financeRecordCases()); }
TEST_F(FinanceWriteShapes, HrOperations) { check(hrCases()); }
TEST_F(FinanceWriteShapes, MessengerAlertsAgendaAndConnectors) { check(collaborationCases()); }

} // namespace
} // namespace pv::test::business
