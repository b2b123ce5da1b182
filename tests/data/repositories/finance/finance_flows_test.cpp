// The finance, HR and collaboration repositories against the stand-in's
// demonstration company: what a write creates is read back, refusals and
// missing files reach the caller as the errors the repositories name, files
// travel as bytes both ways.

#include "core/api/api_client.h"
#include "core/api/api_exception.h"
#include "core/auth/sensitive_auth.h"
#include "data/repositories/accounting_repository.h"
#include "data/repositories/agenda_calendars_repository.h"
#include "data/repositories/agenda_repository.h"
#include "data/repositories/api_keys_repository.h"
#include "data/repositories/bank_repository.h"
#include "data/repositories/card_statements_repository.h"
#include "data/repositories/hero_alerts_repository.h"
#include "data/repositories/hr_repository.h"
#include "data/repositories/messenger_repository.h"
#include "data/repositories/payments_repository.h"
#include "data/repositories/peppol_repository.h"
#include "data/repositories/repositories.h"
#include "data/repositories/supporting_documents_repository.h"
#include "data/repositories/vat_declarations_repository.h"
#include "support/standin_fixture.h"
#include "standin_demo_seed.h"
#include "standin_finance_routes.h"

#include <gtest/gtest.h>
#include <memory>

namespace pv::test::business {
namespace {

class FinanceDemo : public ::testing::Test, protected StandinFixture
{
protected:
    void SetUp() override
    {
        startStandin();
        const qint64 user = standinSeedDemo(server);
        client->setToken(server.issueToken(user));
        repos = std::make_unique<Repositories>(*client);
    }
    void TearDown() override
    {
        repos.reset();
        client.reset();
    }

    std::unique_ptr<Repositories> repos;
};

TEST_F(FinanceDemo, ManualBankMovementIsListedAfterwards)
{
    const ApiAck ack = run(repos->bank->createManual(1, "Acompte chantier", "Sophie Lambert", QDate(2026, 12, 16),
                                                     std::nullopt, 250, true));
    EXPECT_TRUE(ack.success);

    BankRepository::TransactionsPageArgs args;
    args.q = QStringLiteral("  Sophie ");
    const Json page = run(repos->bank->transactionsPage(args));
    ASSERT_EQ(page["transactions"].size(), 1u);
    EXPECT_EQ(page["transactions"][0]["amount"], 250.0);
    EXPECT_EQ(page["transactions"][0]["counterpart"], "Sophie Lambert");
}

TEST_F(FinanceDemo, JustifiedLineAndMarkAllReadShowInTheLines)
{
    run(repos->bank->justify(QStringLiteral("Fournitures"), 5));
    run(repos->bank->markAllRead());
    BankRepository::TransactionsPageArgs args;
    args.unreadOnly = true;
    EXPECT_EQ(run(repos->bank->transactionsPage(args))["transactions"].size(), 0u);
    const Paginated<BankTransaction> lines = run(repos->bank->transactions(std::nullopt, 100));
    ASSERT_FALSE(lines.items.isEmpty());

    // A refusal of the server is a failure, never an acknowledgement.
    const ApiException refused = failure(repos->bank->justify(QString(), 5));
    EXPECT_EQ(refused.statusCode(), 422);
}

TEST_F(FinanceDemo, IbanDetectionCompletesTheServerAnswerFromTheTableAndDirectory)
{
    BankRepository::forgetDirectory();
    // The server knows the bank: its answer stands.
    const IbanDetection known = run(repos->bank->detectIban(QStringLiteral("BE21 0012 3456 7803")));
    ASSERT_TRUE(known.bank);
    EXPECT_EQ(known.bank->name, QStringLiteral("BNP Paribas Fortis"));
    EXPECT_EQ(known.bank->id, 1);

    // A code the server does not list: the table names the bank, the
    // directory gives its id and colour.
    server.addRoute("GET", QStringLiteral("/bank-sync/detect-iban"), [](const StandinRequest &) {
        return StandinResponse::json(200, Json{{"success", true}, {"bank", nullptr}, {"bank_code", "310"}});
    });
    const IbanDetection completed = run(repos->bank->detectIban(QStringLiteral("BE71310123456769")));
    ASSERT_TRUE(completed.bank);
    EXPECT_EQ(completed.bank->name, QStringLiteral("ING Belgique"));
    EXPECT_EQ(completed.bank->id, 4);
    EXPECT_EQ(completed.bank->bgColor, QStringLiteral("#FF6200"));
    EXPECT_EQ(completed.bankCode, QStringLiteral("310"));
    BankRepository::forgetDirectory();
}

TEST_F(FinanceDemo, CardStatementUploadIsListedAndDownloadsItsBytes)
{
    const QByteArray pdf = standinFinancePdf(QStringLiteral("Visa décembre"));
    run(repos->cardStatements->upload(1, pdf, QStringLiteral("visa-decembre.pdf")));
    const StandinJournalEntry &upload = last();
    ASSERT_EQ(upload.parts.size(), 1u);
    EXPECT_EQ(upload.parts[0].name, QStringLiteral("file"));
    EXPECT_EQ(upload.parts[0].fileName, QStringLiteral("visa-decembre.pdf"));

    const CardStatementsFeed feed = run(repos->cardStatements->list(1));
    ASSERT_EQ(feed.statements.size(), 2);
    const qint64 id = feed.statements.last().id;
    EXPECT_EQ(run(repos->cardStatements->downloadBytes(1, id)), pdf);

    run(repos->cardStatements->remove(1, id));
    EXPECT_EQ(run(repos->cardStatements->list(1)).statements.size(), 1);
}

TEST_F(FinanceDemo, SupportingDocumentUploadSendsItsFieldsInOrderAndShowsBack)
{
    SupportingDocumentsRepository::StoreArgs args;
    args.label = QStringLiteral("Ticket parking");
    args.category = QStringLiteral("vehicle");
    args.amount = 12;
    args.documentDate = QDate(2026, 12, 16);
    args.counterpartyName = QStringLiteral("  ");
    args.notes = QStringLiteral(" Bruxelles ");
    const ApiAck ack = run(repos->supportingDocuments->store(QByteArray("JPEGDATA"), QStringLiteral("ticket.jpg"), args));
    const StandinJournalEntry &upload = last();
    QStringList names;
    for (const StandinPart &part : upload.parts)
        names.append(part.name);
    EXPECT_EQ(names, (QStringList{"label", "category", "amount", "doc_date", "notes", "file"}));
    EXPECT_EQ(upload.parts[2].body, QByteArray("12.00"));
    EXPECT_EQ(upload.parts[4].body, QByteArray("Bruxelles"));

    const qint64 id = asInt(field(ack.raw, "id"));
    const SupportingDocument shown = run(repos->supportingDocuments->show(id));
    EXPECT_EQ(shown.label, QStringLiteral("Ticket parking"));
}

TEST_F(FinanceDemo, VatDeclarationPaidThroughItsTokenAndUnknownTokenFails)
{
    run(repos->vatDeclarations->markPaid(QStringLiteral("vd-2026-q4-91bc"), 1874.4, QDate(2026, 12, 16),
                                         QStringLiteral(" +++123/4567/89002+++ "), std::nullopt));
    const VatDeclaration paid = run(repos->vatDeclarations->show(QStringLiteral("vd-2026-q4-91bc")));
    EXPECT_TRUE(paid.paid);
    EXPECT_EQ(paid.paymentReference, QStringLiteral("+++123/4567/89002+++"));

    EXPECT_EQ(failure(repos->vatDeclarations->unmarkPaid(QStringLiteral("../vd-2026-q4-91bc"))).statusCode(), 404);
}

TEST_F(FinanceDemo, HrRefusalsBecome422WithTheServersOrTheDefaultCode)
{
    HrEmployee nameless;
    const ApiException refused = failure(repos->hr->createEmployee(nameless));
    EXPECT_EQ(refused.statusCode(), 422);
    EXPECT_EQ(refused.message(), QStringLiteral("Le prénom et le nom sont requis."));
    EXPECT_EQ(refused.code(), QStringLiteral("validation"));

    // Staff with clocked time stay; the message sits inside "data".
    const ApiException kept = failure(repos->hr->deleteEmployee(1));
    EXPECT_EQ(kept.statusCode(), 422);
    EXPECT_EQ(kept.message(), QStringLiteral("Des prestations sont enregistrées pour cet employé."));
    EXPECT_EQ(kept.code(), QStringLiteral("hr_error"));

    run(repos->hr->deleteEmployee(3));
    EXPECT_EQ(failure(repos->hr->employee(3)).code(), QStringLiteral("not_found"));
}

TEST_F(FinanceDemo, LeaveRequestIsListedThenDecidedOnce)
{
    const HrLeaveRequest created = run(repos->hr->createLeave(
        Json{{"employee_id", 3}, {"leave_type_id", 1}, {"start_date", "2027-01-04"}, {"end_date", "2027-01-08"}}));
    const QList<HrLeaveRequest> pending = run(repos->hr->leaves({QStringLiteral("pending")}));
    EXPECT_EQ(server.journal().back().queryValue(QStringLiteral("status")), QStringLiteral("pending"));
    ASSERT_EQ(pending.size(), 2);
    EXPECT_EQ(pending.last().id, created.id);

    run(repos->hr->decideLeave(created.id, true, QStringLiteral(" Bon repos ")));
    const ApiException twice = failure(repos->hr->decideLeave(created.id, false, std::nullopt));
    EXPECT_EQ(twice.code(), QStringLiteral("already_decided"));
}

TEST_F(FinanceDemo, HrDownloadsAreNamedLocallyAndAMissingFileIsNamed)
{
    const HrFile slip = run(repos->hr->payslip(2, QStringLiteral("  Nadia-Sophie Benali "), 11, 2026));
    EXPECT_EQ(slip.name(), QStringLiteral("Fiche_paie_Nadia_Sophie_Benali_2026_11.pdf"));
    EXPECT_EQ(slip.mime(), QStringLiteral("application/pdf"));
    EXPECT_TRUE(slip.bytes().startsWith("%PDF"));

    HrEmployeeDocument contract;
    contract.id = 1;
    contract.fileName = QStringLiteral("../../.bashrc");
    const HrFile file = run(repos->hr->downloadDocument(1, contract));
    EXPECT_EQ(file.name(), QStringLiteral("bashrc")); // a plain name, never a path
    EXPECT_EQ(file.mime(), QStringLiteral("application/pdf"));
    EXPECT_EQ(last().queryValue(QStringLiteral("download")), QStringLiteral("1"));

    HrEmployeeDocument gone;
    gone.id = 99;
    const ApiException missing = failure(repos->hr->downloadDocument(1, gone));
    EXPECT_EQ(missing.statusCode(), 404);
    EXPECT_EQ(missing.message(), QStringLiteral("Fichier introuvable."));
    EXPECT_EQ(missing.code(), QStringLiteral("not_found"));
}

TEST_F(FinanceDemo, AgendaEventIsListedAndASecondLinkOfOneCalendarIsAConflict)
{
    const AgendaEvent event = run(repos->agenda->create(
        Json{{"title", "Pose escalier"}, {"start_at", "2027-01-05T08:00:00Z"}, {"end_at", "2027-01-05T12:00:00Z"}}));
    const AgendaFeed feed = run(repos->agenda->events());
    EXPECT_EQ(feed.events.size(), 4);
    EXPECT_EQ(feed.events.last().id, event.id);

    AgendaCalendarsRepository calendars(*client);
    const QString href = QStringLiteral("https://caldav.icloud.example/123/calendars/work/");
    run(calendars.icloudLink(std::nullopt, href, QStringLiteral("Travail"), QStringLiteral("shop"), 1));
    try {
        run(calendars.icloudLink(std::nullopt, href, QStringLiteral("Travail"), QStringLiteral("shop"), 2));
        ADD_FAILURE() << "no conflict raised";
    } catch (const ApiConflictException &conflict) {
        EXPECT_EQ(conflict.statusCode(), 409);
        EXPECT_EQ(conflict.code(), QStringLiteral("CALENDAR_ALREADY_LINKED"));
        EXPECT_EQ(conflict.conflict().message, QStringLiteral("Ce calendrier est déjà lié à une autre société."));
    }
}

TEST_F(FinanceDemo, MessageSentAppearsInTheThreadAndAGroupIsBuiltFromItsId)
{
    const std::optional<Message> sent = run(repos->messenger->sendMessage(2, QStringLiteral("À demain !")));
    ASSERT_TRUE(sent);
    const ConversationThread thread = run(repos->messenger->thread(2));
    ASSERT_EQ(thread.messages.size(), 2);
    EXPECT_EQ(thread.messages.last().message, QStringLiteral("À demain !"));

    const Conversation group = run(repos->messenger->createGroup(Json{{"name", "Atelier"}, {"member_ids", {2, 3}}}));
    EXPECT_EQ(group.type, QStringLiteral("group"));
    EXPECT_EQ(group.name, QStringLiteral("Atelier"));
    EXPECT_TRUE(group.isGroup);
    EXPECT_EQ(group.unreadCount, 0);
    EXPECT_EQ(run(repos->messenger->inbox(false)).size(), 3);
}

TEST_F(FinanceDemo, DismissedAlertIsNoLongerListed)
{
    HeroAlertsRepository alerts(*client);
    ASSERT_EQ(run(alerts.list(QStringLiteral("fr"), 1)).size(), 1);
    run(alerts.dismiss(QStringLiteral("vat-q4-due"), 1));
    EXPECT_TRUE(run(alerts.list(QStringLiteral("fr"), 1)).isEmpty());
}

TEST_F(FinanceDemo, ApiKeySecretComesOnceAndNeverInTheList)
{
    const ApiKeySecret created = run(repos->apiKeys->create(QStringLiteral("Caisse"), Json{{"products", {"GET"}}}));
    ASSERT_TRUE(created.key());
    EXPECT_FALSE(created.secret().isEmpty());
    EXPECT_FALSE(created.regenerated());
    EXPECT_FALSE(created.toString().contains(created.secret()));

    const ApiKeysFeed feed = run(repos->apiKeys->feed());
    EXPECT_EQ(feed.keys.size(), 2);
    EXPECT_FALSE(run(repos->apiKeys->toggle(created.key()->id)));
}

TEST_F(FinanceDemo, RefusedAccountingCredentialsFailWithoutThePasswordInTheError)
{
    const QString password = QStringLiteral("pw!");
    const ApiException refused = failure(repos->accounting->saveCredentials(1, QStringLiteral("compta"), password));
    EXPECT_EQ(refused.statusCode(), 422);
    EXPECT_FALSE(refused.message().contains(password));
    EXPECT_FALSE(QString::fromUtf8(refused.what()).contains(password));

    EXPECT_TRUE(run(repos->accounting->saveCredentials(1, QStringLiteral("compta"), QStringLiteral("s3cret!"))).success);
}

TEST_F(FinanceDemo, MandateRefusedLocallySendsNothing)
{
    SensitiveAuth::confirm = [](QString) -> QCoro::Task<bool> { co_return false; };
    const size_t before = server.journal().size();
    const ApiException refused = failure(repos->accounting->revokeAccountantMandate(4));
    EXPECT_EQ(refused.statusCode(), 403);
    EXPECT_EQ(refused.code(), QStringLiteral("LOCAL_AUTH_REQUIRED"));
    EXPECT_EQ(server.journal().size(), before);
}

TEST_F(FinanceDemo, AutoImportAnswerWithoutSettingsReadsThemAgain)
{
    const PeppolSettings settings = run(repos->peppol->setAutoImport(true, std::nullopt));
    ASSERT_GE(server.journal().size(), 2u);
    EXPECT_EQ(last().path, QByteArray("/peppol/settings"));
    EXPECT_EQ(server.journal()[server.journal().size() - 2].body,
              QByteArray(R"({"auto_import_peppol":true,"auto_import_peppol_notify_email":false})"));
    EXPECT_TRUE(settings.autoImport.enabled);

    const QByteArray ubl = run(repos->peppol->inboxUbl(1));
    EXPECT_TRUE(ubl.contains("<ID>BN-2026-8842</ID>"));
    EXPECT_TRUE(run(repos->peppol->inboxPdf(1)).startsWith("%PDF"));
}

TEST_F(FinanceDemo, AProviderTheServerLacksAnswers404)
{
    const ApiException missing = failure(repos->payments->cleverStatus());
    EXPECT_EQ(missing.statusCode(), 404);
}

} // namespace
} // namespace pv::test::business
