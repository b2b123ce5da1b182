// The rules the finance, HR and collaboration writes apply on their own:
// reading of action results, file names of downloads, ranking of matching
// candidates, cut report comments, the bank directory shared by the process.

#include "data/repositories/finance/loopback_repo_fixture.h"

#include "data/repositories/agenda_calendars_repository.h"
#include "data/repositories/agenda_repository.h"
#include "data/repositories/api_keys_repository.h"
#include "data/repositories/bank_repository.h"
#include "data/repositories/hr_repository.h"
#include "data/repositories/integrations_repository.h"
#include "data/repositories/messenger_repository.h"
#include "data/repositories/social_contributions_repository.h"
#include "data/repositories/supporting_documents_repository.h"
#include "data/repositories/tax_estimations_repository.h"
#include "data/repositories/to_remind_repository.h"

namespace pv::test::business {
namespace {

class FinanceWriteRules : public LoopbackRepoFixture
{
protected:
    void TearDown() override
    {
        LoopbackRepoFixture::TearDown();
    }
};

// ---- Reminders ----------------------------------------------------------------

TEST(ToRemindQueryRules, ActiveFiltersCountAndResetKeepsTheSearch)
{
    ToRemindQuery query;
    EXPECT_EQ(query.activeCount(), 0);
    query.q = QStringLiteral("dubois");
    query.sort = QStringLiteral("amount");
    EXPECT_EQ(query.activeCount(), 0);
    ToRemindQuery edited = query; // the page edits copies, never its query
    edited.ignored = QStringLiteral("all");
    edited.max = 500;
    EXPECT_EQ(edited.activeCount(), 2);
    EXPECT_EQ(query.activeCount(), 0);
    edited.customerId = 4;
    edited.level = QStringLiteral("0");
    const ToRemindQuery reset = edited.reset();
    EXPECT_EQ(reset.q, QStringLiteral("dubois"));
    EXPECT_EQ(reset.activeCount(), 0);
    EXPECT_EQ(reset.sort, QStringLiteral("overdue"));
}

TEST(ToRemindResultRules, ReadsSuccessTypeAndMessage)
{
    struct Case
    {
        Json answer;
        bool success;
        const char *type;
        const char *message;
    } cases[] = {
        {Json::object(), true, "success", ""},
        {Json{{"success", false}}, false, "error", ""},
        {Json{{"success", false}, {"type", "warning"}, {"message", "Pas d'e-mail"}}, false, "warning", "Pas d'e-mail"},
        {Json{{"message", "3 rappels envoyés"}, {"type", ""}}, true, "success", "3 rappels envoyés"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.answer.dump());
        const ToRemindResult result = ToRemindResult::fromJson(c.answer);
        EXPECT_EQ(result.success, c.success);
        EXPECT_EQ(result.type, QString::fromUtf8(c.type));
        EXPECT_EQ(result.message, QString::fromUtf8(c.message));
    }
}

TEST_F(FinanceWriteRules, ReminderRefusalIsAResultAndTheJournalIsReadInOrder)
{
    serve("POST", "/to-remind/send", Json{{"success", false}, {"message", "Quota atteint."}});
    const ToRemindResult refused = run(ToRemindRepository(*client).send({1, 2}, QStringLiteral("sms")));
    EXPECT_FALSE(refused.success);
    EXPECT_EQ(refused.type, QStringLiteral("error"));
    EXPECT_EQ(bodyOf(last()), R"({"ids":[1,2],"channel":"sms"})");

    serve("GET", "/to-remind/{id}/journal",
          Json{{"items", Json::array({Json{{"at", "2026-12-01T09:00:00Z"}, {"label", "Rappel 1"}, {"scheduled_for", "2026-12-08T09:00:00"}},
                                      "not a map",
                                      Json{{"label", "Rappel 2"}}})}});
    const ToRemindJournal journal = run(ToRemindRepository(*client).journal(7));
    EXPECT_EQ(last().path, QByteArray("/to-remind/7/journal"));
    ASSERT_EQ(journal.items.size(), 2);
    ASSERT_TRUE(journal.items[0].at);
    EXPECT_EQ(journal.items[0].at->timeSpec(), Qt::LocalTime);
    EXPECT_EQ(journal.items[0].at->toUTC(), QDateTime(QDate(2026, 12, 1), QTime(9, 0), Qt::UTC));
    ASSERT_TRUE(journal.items[0].scheduledFor);
    EXPECT_EQ(journal.items[0].scheduledFor->time(), QTime(9, 0));
    EXPECT_FALSE(journal.items[1].at);

    serve("GET", "/to-remind/{id}/journal", Json::object());
    EXPECT_TRUE(run(ToRemindRepository(*client).journal(8)).items.isEmpty());
}

// ---- Contributions and taxes --------------------------------------------------------

TEST(SocialContributionDetail, InstallmentFilesSentBesideFillInstallmentsWithoutFiles)
{
    const Json twoFiles = Json::array({Json{{"id", 1}, {"name", "a.pdf"}}, Json{{"id", 2}, {"name", "b.pdf"}}});
    const Json bare{{"data", Json{{"id", 3},
                                  {"installments", Json::array({Json{{"id", 12}, {"number", 1}}, Json{{"id", 13}, {"number", 2}}})}}},
                    {"installment_files", Json{{"12", twoFiles}}}};
    const SocialContribution filled = SocialContributionsRepository::contributionOf(bare);
    ASSERT_EQ(filled.installments.size(), 2);
    EXPECT_EQ(filled.installments[0].files.size(), 2);
    EXPECT_TRUE(filled.installments[1].files.isEmpty());

    Json withFile = bare;
    withFile["data"]["installments"][1]["files"] = Json::array({Json{{"id", 9}}});
    const SocialContribution kept = SocialContributionsRepository::contributionOf(withFile);
    EXPECT_TRUE(kept.installments[0].files.isEmpty());
    EXPECT_EQ(kept.installments[1].files.size(), 1);
}

TEST_F(FinanceWriteRules, ContributionFeedComputesWhatTheServerLeavesOut)
{
    serve("GET", "/social-contributions",
          Json{{"data", Json::array({Json{{"id", 1}, {"status", "active"}}, Json{{"id", 2}, {"status", "active"}}})}});
    const SocialContributionsFeed feed = run(SocialContributionsRepository(*client).feed());
    EXPECT_EQ(feed.total, 2);
    EXPECT_EQ(feed.stats.activeCount, SocialContributionStats::compute(feed.contributions).activeCount);

    serve("GET", "/social-contributions",
          Json{{"contributions", Json::array({Json{{"id", 1}}})}, {"stats", Json{{"active_count", 9}}}, {"meta", Json{{"total", 41}}}});
    const SocialContributionsFeed served = run(SocialContributionsRepository(*client).feed());
    EXPECT_EQ(served.total, 41);
    EXPECT_EQ(served.contributions.size(), 1);
}

TEST(TaxSlipRules, UpdateNeverSendsMonthOrYear)
{
    IncomeSlip slip;
    slip.kind = QStringLiteral("salary");
    slip.month = 3;
    slip.year = 2025;
    slip.gross = 3000;
    const Json body = TaxEstimationsRepository::slipUpdateBody(slip);
    EXPECT_FALSE(body.contains("month"));
    EXPECT_FALSE(body.contains("year"));
    EXPECT_FALSE(body.contains("tax_estimation_id"));
    EXPECT_TRUE(slip.toJson(4).contains("tax_estimation_id"));
}

TEST_F(FinanceWriteRules, SlipReadingWithoutResultReadsEmpty)
{
    serve("POST", "/tax-estimations/ocr/analyze", Json{{"success", true}, {"document_type", "salary"}});
    const IncomeOcrResult result = run(TaxEstimationsRepository(*client).analyzeSlip("%PDF-1.4", "slip.pdf"));
    EXPECT_EQ(last().parts.size(), 1u);
    EXPECT_EQ(result.documentType, QStringLiteral("unknown")); // only "result" is read
    EXPECT_TRUE(result.periods.isEmpty());

    serve("POST", "/tax-estimations/ocr/analyze", Json{{"result", Json{{"document_type", "salary"}, {"organization", "SD Worx"}}}});
    const IncomeOcrResult read = run(TaxEstimationsRepository(*client).analyzeSlip("%PDF-1.4", "slip.pdf"));
    EXPECT_EQ(read.organization, QStringLiteral("SD Worx"));
}

// ---- Supporting documents ------------------------------------------------------------

TEST(SupportingMatching, DropsSettledLinesRanksByDistanceAndKeepsFifteen)
{
    auto candidate = [](qint64 id, double amount, double remaining) {
        SupportingTxCandidate c;
        c.id = id;
        c.amount = amount;
        c.remaining = remaining;
        return c;
    };
    QList<SupportingTxCandidate> lines{candidate(1, 30, 30), candidate(2, -100, 100), candidate(3, 100, 0.009),
                                       candidate(4, 100, 0.01), candidate(5, 250, 250)};
    const QList<SupportingTxCandidate> ranked = SupportingDocumentsRepository::rankCandidates(lines, -100);
    QList<qint64> ids;
    for (const SupportingTxCandidate &c : ranked)
        ids.append(c.id);
    ASSERT_EQ(ids.size(), 4);
    EXPECT_TRUE((ids.mid(0, 2) == QList<qint64>{2, 4}) || (ids.mid(0, 2) == QList<qint64>{4, 2}));
    EXPECT_EQ(ids.mid(2), (QList<qint64>{1, 5}));

    // Without a target the server's order stays; at most fifteen come back.
    QList<SupportingTxCandidate> many;
    for (qint64 i = 40; i >= 1; --i)
        many.append(candidate(i, double(i), 1));
    const QList<SupportingTxCandidate> first = SupportingDocumentsRepository::rankCandidates(many, std::nullopt);
    ASSERT_EQ(first.size(), 15);
    EXPECT_EQ(first.front().id, 40);
}

TEST(SupportingUpload, FieldsOnlyWhenGivenInTheirOrder)
{
    SupportingDocumentsRepository::StoreArgs args;
    args.label = QStringLiteral("Ticket");
    args.category = QStringLiteral("other");
    args.counterpartyName = QStringLiteral("  ");
    const ApiFormFields bare = SupportingDocumentsRepository::storeFields(args);
    ASSERT_EQ(bare.size(), 2);
    EXPECT_EQ(bare[0].first, QStringLiteral("label"));
    EXPECT_EQ(bare[1].first, QStringLiteral("category"));

    args.purchaseCategoryId = 7;
    args.amount = 12;
    const ApiFormFields full = SupportingDocumentsRepository::storeFields(args);
    ASSERT_EQ(full.size(), 4);
    EXPECT_EQ(full[2], (QPair<QString, QString>{"purchase_category_id", "7"}));
    EXPECT_EQ(full[3], (QPair<QString, QString>{"amount", "12.00"}));
}

// ---- Messenger ---------------------------------------------------------------------------

TEST(MessengerReportComment, TrimmedCutToAThousandCharactersNeverInsideOne)
{
    EXPECT_FALSE(MessengerRepository::_comment(QStringLiteral("   ")));
    EXPECT_EQ(MessengerRepository::_comment(QStringLiteral(" spam ")), QStringLiteral("spam"));
    EXPECT_EQ(MessengerRepository::_comment(QString(1500, u'x'))->size(), 1000);

    // A character outside the basic plane takes two UTF-16 units: it is
    // kept whole or left out, never halved.
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    const QString text = QString(999, u'a') + emoji + QStringLiteral("bc");
    const QString cut = *MessengerRepository::_comment(text);
    EXPECT_EQ(cut, QString(999, u'a') + emoji);
    EXPECT_FALSE(cut.back().isHighSurrogate());
}

TEST(MessengerGroups, AnAnswerWithOnlyAnIdGivesALocalGroup)
{
    const Conversation local = MessengerRepository::_group(Json{{"conversation_id", 5}}, Json{{"name", "Chantier"}});
    EXPECT_EQ(local.id, 5);
    EXPECT_EQ(local.name, QStringLiteral("Chantier"));
    EXPECT_EQ(local.type, QStringLiteral("group"));
    EXPECT_TRUE(local.isGroup);
    EXPECT_EQ(local.unreadCount, 0);
    EXPECT_EQ(local.raw, (Json{{"conversation_id", 5}}));

    const Conversation served = MessengerRepository::_group(Json{{"group", Json{{"id", 8}, {"name", "Bureau"}}}}, Json::object());
    EXPECT_EQ(served.id, 8);
}

TEST_F(FinanceWriteRules, SentFilesCarryCaptionAndReplyAsTexts)
{
    serve("POST", "/messenger/conversations/{id}/files", Json{{"data", Json{{"id", 40}, {"message", "x"}}}});
    const std::optional<Message> sent = run(MessengerRepository(*client).sendFiles(
        3, std::nullopt, QString(), {ApiUploadFile{QByteArray("abc"), QStringLiteral("a.txt"), std::nullopt}}, {}, 17));
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->id, 40);
    QStringList names;
    for (const StandinPart &part : last().parts)
        names.append(part.name);
    EXPECT_FALSE(names.contains(QStringLiteral("message")));
    ASSERT_TRUE(names.contains(QStringLiteral("reply_to_id")));
    EXPECT_EQ(last().parts[size_t(names.indexOf(QStringLiteral("reply_to_id")))].body, QByteArray("17"));
    EXPECT_TRUE(names.contains(QStringLiteral("files[]")));

    serve("POST", "/messenger/conversations/{id}/messages", Json{{"success", true}});
    EXPECT_FALSE(run(MessengerRepository(*client).sendMessage(3, QStringLiteral("ok"))));
}

// ---- HR ------------------------------------------------------------------------------------

TEST(HrFileNames, PayslipAndPrestationsNames)
{
    EXPECT_EQ(HrRepository::payslipFileName(42, QStringLiteral("   "), 11, 2025), QStringLiteral("Fiche_paie_42_2025_11.pdf"));
    EXPECT_EQ(HrRepository::payslipFileName(1, QStringLiteral(" Jean-Pierre Dupont "), 3, 2025),
              QStringLiteral("Fiche_paie_Jean_Pierre_Dupont_2025_03.pdf"));
    EXPECT_EQ(HrRepository::payslipFileName(1, QStringLiteral("../../etc"), 3, 2025), QStringLiteral("Fiche_paie__etc_2025_03.pdf"));
    EXPECT_EQ(HrRepository::prestationsFileName(std::nullopt, 3, 2025, std::nullopt, std::nullopt),
              QStringLiteral("prestations-equipe-2025-03.pdf"));
    EXPECT_EQ(HrRepository::prestationsFileName(7, 3, 2025, QDate(2025, 3, 1), std::nullopt),
              QStringLiteral("prestations-employe-7-2025-03-01_2025-03-01.pdf"));
}

TEST_F(FinanceWriteRules, HrDownloadsNameTheirFilesFromTheBytes)
{
    const QByteArray png = QByteArray::fromHex("89504E470D0A1A0A") + "rest";
    serveWith("GET", "/hr/leaves/{id}/attachment",
              [png](const StandinRequest &) { return StandinResponse::bytes(200, "image/png", png); });
    const HrFile attachment = run(HrRepository(*client).leaveAttachment(9));
    EXPECT_EQ(attachment.name(), QStringLiteral("justificatif_9.jpg"));
    EXPECT_EQ(attachment.mime(), QStringLiteral("image/png"));

    serveWith("GET", "/hr/exports/time",
              [](const StandinRequest &) { return StandinResponse::bytes(200, "text/csv", "jour;heures\n"); });
    const HrFile report = run(HrRepository(*client).timeReportFile(std::nullopt, "csv", QDate(2025, 1, 1), QDate(2025, 1, 31)));
    EXPECT_EQ(report.name(), QStringLiteral("heures-2025-01-01_2025-01-31.csv"));
    EXPECT_EQ(report.mime(), QStringLiteral("text/csv"));
    EXPECT_EQ(queryOf(last()), QStringLiteral("format=csv&from=2025-01-01&to=2025-01-31"));
}

TEST_F(FinanceWriteRules, EidResultIsNotReadyUntilACardIsReadButOtherFailuresRaise)
{
    serve("GET", "/hr/eid/result", Json{{"success", false}, {"message", "En attente"}});
    EXPECT_FALSE(run(HrRepository(*client).eidResult(QStringLiteral(" 004512 "))).ready);
    EXPECT_EQ(queryOf(last()), QStringLiteral("code=004512"));

    serve("GET", "/hr/eid/result", Json{{"message", "Code expiré"}}, 422);
    EXPECT_FALSE(run(HrRepository(*client).eidResult(QStringLiteral("1"))).ready);

    serve("GET", "/hr/eid/result", Json{{"message", "Panne"}}, 500);
    EXPECT_EQ(failure(HrRepository(*client).eidResult(QStringLiteral("1"))).statusCode(), 500);

    serve("GET", "/hr/eid/result", Json{{"success", true}, {"data", Json{{"ready", true}, {"fields", Json{{"last_name", "Claes"}}}}}});
    const HrEidResult read = run(HrRepository(*client).eidResult(QStringLiteral("1")));
    EXPECT_TRUE(read.ready);
    EXPECT_TRUE(read.fields);
}

TEST_F(FinanceWriteRules, HrCountsAndFlagsDefaultWhenTheAnswerLeavesThemOut)
{
    serve("POST", "/hr/shifts/copy-week", Json{{"success", true}, {"data", Json::object()}});
    EXPECT_EQ(run(HrRepository(*client).copyWeek(QDate(2025, 1, 6), QDate(2025, 1, 13))), 0);
    serve("POST", "/hr/employees/{id}/card/unlock", Json{{"success", true}});
    EXPECT_FALSE(run(HrRepository(*client).unlockCard(3)));
    serve("POST", "/hr/shift-templates/{id}/apply", Json{{"success", true}, {"data", Json{{"created", 6}}}});
    EXPECT_EQ(run(HrRepository(*client).applyShiftTemplate(2, QDate(2025, 1, 6))), 6);
}

TEST_F(FinanceWriteRules, ShortSearchesSendNothing)
{
    EXPECT_TRUE(run(HrRepository(*client).searchUsers(QStringLiteral(" a "))).isEmpty());
    EXPECT_TRUE(run(AgendaRepository(*client).places(QStringLiteral("ab "))).isEmpty());
    EXPECT_TRUE(server.journal().empty());

    serve("GET", "/hr/users/search", Json{{"success", true}, {"data", Json{{"results", Json::array({Json{{"id", 1}}})}}}});
    EXPECT_EQ(run(HrRepository(*client).searchUsers(QStringLiteral("ab"))).size(), 1);
    EXPECT_EQ(queryOf(last()), QStringLiteral("q=ab"));

    serve("GET", "/agenda/places", Json{{"places", Json::array({Json{{"label", "Namur"}}, Json{{"label", ""}}, Json{{"label", "Liège"}}})}});
    EXPECT_EQ(run(AgendaRepository(*client).places(QStringLiteral(" Nam "))), (QStringList{"Namur", "Liège"}));
    EXPECT_EQ(queryOf(last()), QStringLiteral("q=Nam"));
}

// ---- Calendars, keys, integrations ------------------------------------------------------------

TEST_F(FinanceWriteRules, OnlyLinkCreationsMapTheAlreadyLinkedConflict)
{
    struct Case
    {
        int status;
        Json answer;
        bool conflict;
    } cases[] = {
        {409, Json{{"message", "Déjà lié"}}, true},
        {422, Json{{"message", "Déjà lié"}, {"code", "CALENDAR_ALREADY_LINKED"}}, true},
        {422, Json{{"message", "Invalide"}, {"code", "validation"}}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.answer.dump());
        serve("POST", "/agenda/calendars/google/scope", c.answer, c.status);
        bool mapped = false;
        try {
            run(AgendaCalendarsRepository(*client).googleScope(QStringLiteral("shop"), 1));
        } catch (const ApiConflictException &conflict) {
            mapped = true;
            EXPECT_EQ(conflict.statusCode(), c.status);
            EXPECT_EQ(conflict.conflict().message, QStringLiteral("Déjà lié"));
            EXPECT_TRUE(conflict.conflict().calendarName.isEmpty());
        } catch (const ApiException &error) {
            EXPECT_EQ(error.statusCode(), c.status);
        }
        EXPECT_EQ(mapped, c.conflict);
    }
    // Other calendar operations leave a 409 as it is.
    serve("PUT", "/agenda/calendars/links/{id}", Json{{"message", "Déjà lié"}}, 409);
    try {
        run(AgendaCalendarsRepository(*client).update(3, QStringLiteral("user"), 1));
        ADD_FAILURE() << "no failure";
    } catch (const ApiConflictException &) {
        ADD_FAILURE() << "mapped a 409 outside link creation";
    } catch (const ApiException &error) {
        EXPECT_EQ(error.statusCode(), 409);
    }
}

TEST_F(FinanceWriteRules, RegeneratedKeyIsReadFromDataAndPlainKey)
{
    serve("POST", "/api-keys/{id}/regenerate", Json{{"data", Json{{"id", 3}, {"name", "Site"}}}, {"plain_key", "pv_live_abc"}});
    const ApiKeySecret secret = run(ApiKeysRepository(*client).regenerate(3));
    ASSERT_TRUE(secret.key());
    EXPECT_EQ(secret.key()->id, 3);
    EXPECT_EQ(secret.secret(), QStringLiteral("pv_live_abc"));
    EXPECT_TRUE(secret.regenerated());
    EXPECT_FALSE(secret.toString().contains(QStringLiteral("pv_live_abc")));
}

TEST_F(FinanceWriteRules, ServerGivenSlugsAndActionsStayOneSegment)
{
    EXPECT_EQ(IntegrationsRepository::setupActionPath(QStringLiteral("a/b"), QStringLiteral("sync")),
              QStringLiteral("/integrations/a%2Fb/sync"));
    EXPECT_EQ(IntegrationsRepository::setupActionPath(QStringLiteral("shop"), QStringLiteral("re set")),
              QStringLiteral("/integrations/shop/actions/re%20set"));
    // "..": no request at all.
    EXPECT_EQ(failure(IntegrationsRepository(*client).action(QStringLiteral(".."), QStringLiteral("install"))).statusCode(), 404);
    EXPECT_TRUE(server.journal().empty());
}

TEST_F(FinanceWriteRules, PinIsToggledOneLevelAboveTheApiRoot)
{
    try {
        run(IntegrationsRepository(*client).togglePin(QStringLiteral("mollie")));
    } catch (const ApiException &) {
        // The stand-in serves only the mobile root: what matters is where the request went.
    }
    ASSERT_EQ(server.journal().size(), 1u);
    EXPECT_EQ(last().method, QByteArray("POST"));
    EXPECT_TRUE(last().target == "/api/integrations/mollie/pin" || last().target == "/api/mobile/../integrations/mollie/pin")
        << last().target.toStdString();
}

// ---- Bank directory and IBAN detection ----------------------------------------------------------

TEST_F(FinanceWriteRules, DirectoryIsReadOnceSharedAndForgottenAfterAFailure)
{
    int reads = 0;
    serveWith("GET", "/banks", [&reads](const StandinRequest &) {
        ++reads;
        return reads == 1 ? StandinResponse::message(500, QStringLiteral("Panne"))
                          : StandinResponse::json(200, Json{{"banks", Json::array({Json{{"id", 1}, {"name", "KBC"}}})}});
    });
    BankRepository bank(*client);
    EXPECT_EQ(failure(bank.directory()).statusCode(), 500);
    // Two callers at once after the failure: one new request for both.
    auto first = bank.directory();
    auto second = bank.directory();
    EXPECT_EQ(run(std::move(first)).size(), 1);
    EXPECT_EQ(run(std::move(second)).size(), 1);
    EXPECT_EQ(run(bank.directory()).size(), 1);
    EXPECT_EQ(reads, 2);
}

TEST_F(FinanceWriteRules, IbanDetectionWithATableMatchNeverFails)
{
    serve("GET", "/bank-sync/detect-iban", Json{{"message", "Panne"}}, 500);
    serve("GET", "/banks", Json{{"message", "Panne"}}, 500);
    const IbanDetection local = run(BankRepository(*client).detectIban(QStringLiteral("BE71 0961 2345 6769")));
    ASSERT_TRUE(local.bank);
    EXPECT_EQ(local.bank->name, QStringLiteral("Belfius Banque"));
    EXPECT_EQ(local.bank->bic, QStringLiteral("GKCCBEBB"));
    EXPECT_TRUE(local.raw.value("success", false));
    EXPECT_TRUE(field(local.raw["bank"], "icon").get<std::string>().find("belfius-banque_white.png") != std::string::npos);

    // A foreign IBAN has no table match: the failure is the caller's.
    EXPECT_EQ(failure(BankRepository(*client).detectIban(QStringLiteral("FR7630006000011234567890189"))).statusCode(), 500);
}

TEST_F(FinanceWriteRules, IbanDetectionKeepsAServerAnswerOfTheSameInstitution)
{
    const Json answer{{"success", true}, {"bank", Json{{"id", 30}, {"name", "Belfius"}, {"bic", "gkccbebb"}}}, {"bank_code", "096"}};
    serve("GET", "/bank-sync/detect-iban", answer);
    const IbanDetection kept = run(BankRepository(*client).detectIban(QStringLiteral("BE71096123456769")));
    EXPECT_EQ(kept.raw, answer);
    EXPECT_EQ(server.journal().size(), 1u); // no directory read
}

TEST_F(FinanceWriteRules, IbanDetectionPrefersTheBelgianBankOfTheInstitution)
{
    serve("GET", "/bank-sync/detect-iban", Json{{"success", true}, {"bank", nullptr}, {"bank_code", "125"}});
    serve("GET", "/banks", Json{{"banks", Json::array({Json{{"id", 1}, {"name", "CPH Luxembourg"}, {"bic", "CPHBLULL"}, {"image", "lu.png"}},
                                                      Json{{"id", 2}, {"name", "CPH"}, {"bic", "CPHBBE75"}, {"image", "be.png"}, {"bg_color", "#123456"}}})}});
    const IbanDetection detected = run(BankRepository(*client).detectIban(QStringLiteral("BE71125123456769")));
    ASSERT_TRUE(detected.bank);
    EXPECT_EQ(detected.bank->id, 2);
    EXPECT_EQ(detected.bank->name, QStringLiteral("CPH"));
    EXPECT_EQ(detected.bank->image, QStringLiteral("be.png")); // no icon slug in the table for this bank
    EXPECT_EQ(detected.bank->bgColor, QStringLiteral("#123456"));
    EXPECT_EQ(detected.bankCode, QStringLiteral("125"));
}

} // namespace
} // namespace pv::test::business
