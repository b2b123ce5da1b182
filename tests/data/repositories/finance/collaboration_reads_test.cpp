// Reads of the HR, messenger, agenda and community repositories: the HR
// envelope, query shapes, process-wide messenger state and the community
// membership shared by the pages that open together.

#include "data/repositories/finance/loopback_repo_fixture.h"

#include "data/models/messenger/messenger_website_chat.h"
#include "data/repositories/agenda_calendars_repository.h"
#include "data/repositories/agenda_repository.h"
#include "data/repositories/community_membership.h"
#include "data/repositories/community_repository.h"
#include "data/repositories/hr_repository.h"
#include "data/repositories/messenger_repository.h"

namespace pv::test::business {
namespace {

class CollaborationReads : public LoopbackRepoFixture
{
protected:
    void TearDown() override
    {
        LoopbackRepoFixture::TearDown();
    }
};

// ---- HR envelope -----------------------------------------------------------------

TEST(HrEnvelope, RefusalsRaise422WithTheFirstMessageAndCodeFound)
{
    struct Case
    {
        Json answer;
        const char *message;
        const char *code;
    } cases[] = {
        {Json{{"success", false}, {"data", Json{{"message", "Badge déjà pris"}}}}, "Badge déjà pris", "hr_error"},
        {Json{{"success", false}}, "Action impossible.", "hr_error"},
        {Json{{"success", false}, {"message", "Mois verrouillé"}, {"code", "month_locked"}}, "Mois verrouillé", "month_locked"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.answer.dump());
        for (auto unwrap : {&HrRepository::_data, &HrRepository::_list}) {
            try {
                unwrap(c.answer);
                ADD_FAILURE() << "no refusal raised";
            } catch (const ApiException &error) {
                EXPECT_EQ(error.statusCode(), 422);
                EXPECT_EQ(error.message(), QString::fromUtf8(c.message));
                EXPECT_EQ(error.code(), QString::fromUtf8(c.code));
            }
        }
    }
}

TEST(HrEnvelope, AcceptedAnswersUnwrapTheirData)
{
    EXPECT_EQ(HrRepository::_data(Json{{"success", true}, {"data", Json{{"id", 4}}}}), (Json{{"id", 4}}));
    EXPECT_EQ(HrRepository::_data(Json{{"id", 4}}), (Json{{"id", 4}}));
    EXPECT_EQ(HrRepository::_list(Json{{"data", Json{{"items", Json::array()}}}}), Json::array());
    EXPECT_EQ(HrRepository::_list(Json{{"data", Json::array({Json{{"id", 1}}, 2})}}), Json::array({Json{{"id", 1}}}));
    EXPECT_EQ(HrRepository::_q(Json{{"a", nullptr}, {"b", ""}, {"c", 0}, {"d", false}}), (Json{{"c", 0}, {"d", false}}));
}

TEST_F(CollaborationReads, HrQueriesAreShapedAsTheServerExpects)
{
    const Json accepted{{"success", true}, {"data", Json::object()}};
    serve("GET", "/hr/salary-scale", accepted);
    run(HrRepository(*client).salaryScale(QStringLiteral(" 200 "), QStringLiteral(" b "), -3));
    EXPECT_EQ(queryOf(last()), QStringLiteral("cp=200&category=B&experience=0&scale=I"));

    serve("GET", "/hr/detect-bank", accepted);
    run(HrRepository(*client).detectBank(QStringLiteral("BE68 5390 0754 7034")));
    EXPECT_EQ(queryOf(last()), QStringLiteral("iban=BE68539007547034"));

    serve("GET", "/hr/leaves", Json{{"success", true}, {"data", Json::array()}});
    run(HrRepository(*client).leaves());
    EXPECT_TRUE(last().rawQuery.isEmpty());
    run(HrRepository(*client).leaves({QStringLiteral("pending"), QStringLiteral("approved")}, 4));
    EXPECT_EQ(queryOf(last()), QStringLiteral("status=pending,approved&employee_id=4"));

    serve("GET", "/hr/time-entries", accepted);
    run(HrRepository(*client).timeEntries(std::nullopt, std::nullopt));
    EXPECT_TRUE(last().rawQuery.isEmpty());

    serve("POST", "/hr/employees/{id}/prestations", accepted);
    run(HrRepository(*client).savePrestation(5, QDate(2025, 2, 3), QStringLiteral("  "), std::nullopt));
    EXPECT_EQ(bodyOf(last()), R"({"day":"2025-02-03","code":null,"hours":null})");
}

TEST_F(CollaborationReads, IdCardImageIsNamedAfterItsSniffedType)
{
    const QByteArray png = QByteArray::fromHex("89504E470D0A1A0A") + "data";
    serveWith("GET", "/hr/employees/{id}/id-card",
              [png](const StandinRequest &) { return StandinResponse::bytes(200, "application/octet-stream", png); });
    const HrFile back = run(HrRepository(*client).idCardImage(5, HrCardSide::back));
    EXPECT_EQ(back.name(), QStringLiteral("id_card_5_back.png"));
    EXPECT_EQ(back.mime(), QStringLiteral("image/png"));
    EXPECT_EQ(queryOf(last()), QStringLiteral("side=back"));

    serve("GET", "/hr/employees/{id}/invite/qr", Json{{"message", "Not Found"}}, 404);
    const ApiException missing = failure(HrRepository(*client).inviteQr(5));
    EXPECT_EQ(missing.message(), QStringLiteral("Fichier introuvable."));
    EXPECT_EQ(missing.code(), QStringLiteral("not_found"));
}

// ---- Messenger ------------------------------------------------------------------------

TEST_F(CollaborationReads, InboxQueryAndWebsiteChatFlag)
{
    struct Case
    {
        Json chat;
        bool live;
    } cases[] = {{Json(true), true}, {Json(1), false}, {Json("true"), false}, {Json(), false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.chat.dump());
        Json answer{{"items", "not a list"}, {"conversations", Json::array({Json{{"id", 3}, {"type", "direct"}}})}};
        if (!c.chat.is_null())
            answer["website_chat"] = c.chat;
        serve("GET", "/messenger", answer);
        const QList<Conversation> inbox = run(MessengerRepository(*client).inbox(false));
        EXPECT_EQ(MessengerWebsiteChat::instance().live(), c.live);
        ASSERT_EQ(inbox.size(), 1);
        EXPECT_EQ(queryOf(last()), QStringLiteral("tvm_clients=1"));
    }
    run(MessengerRepository(*client).inbox(true));
    EXPECT_EQ(queryOf(last()), QStringLiteral("tvm_clients=1&archived=1"));
    MessengerWebsiteChat::instance().setLive(false);
}

TEST_F(CollaborationReads, PollingCursorsAndFilingQueries)
{
    serve("GET", "/messenger/poll", Json::object());
    run(MessengerRepository(*client).poll(std::nullopt));
    EXPECT_EQ(queryOf(last()), QStringLiteral("tvm_clients=1"));
    const QDateTime local(QDate(2025, 6, 1), QTime(14, 0), Qt::OffsetFromUTC, 2 * 3600);
    run(MessengerRepository(*client).poll(local));
    EXPECT_EQ(last().queryValue(QStringLiteral("since")), QStringLiteral("2025-06-01T12:00:00.000Z"));

    serve("GET", "/messenger/tickets/{id}/poll", Json::object());
    run(MessengerRepository(*client).pollTicket(7, std::nullopt));
    EXPECT_TRUE(last().rawQuery.isEmpty());
    run(MessengerRepository(*client).pollTicket(7, 42));
    EXPECT_EQ(queryOf(last()), QStringLiteral("after=42&last_id=42"));

    serve("GET", "/messenger/files", Json::object());
    run(MessengerRepository(*client).files(9, std::nullopt));
    EXPECT_EQ(queryOf(last()), QStringLiteral("conversation_id=9"));

    serve("GET", "/messenger/filings", Json::object());
    run(MessengerRepository(*client).filings({3, 5}));
    EXPECT_EQ(queryOf(last()), QStringLiteral("ids=3,5"));
    run(MessengerRepository(*client).filings({}));
    EXPECT_EQ(queryOf(last()), QStringLiteral("ids="));

    serve("GET", "/messenger/tickets/{id}", Json{{"id", 12}, {"subject", "Export"}});
    EXPECT_EQ(run(MessengerRepository(*client).ticket(12)).id, 12);
}

// ---- Agenda -----------------------------------------------------------------------------

TEST_F(CollaborationReads, AgendaReadsTheWholeFeedAndCalendarsOfTheCompany)
{
    serve("GET", "/agenda/events", Json{{"events", Json::array({Json{{"id", 1}, {"title", "A"}}, Json{{"id", 2}, {"title", "B"}}})}});
    const AgendaFeed feed = run(AgendaRepository(*client).events());
    EXPECT_TRUE(last().rawQuery.isEmpty());
    EXPECT_EQ(feed.total, 2);

    serve("GET", "/agenda/calendars", Json::object());
    run(AgendaCalendarsRepository(*client).state(std::nullopt));
    EXPECT_EQ(queryOf(last()), QStringLiteral("with_icloud=1"));
    run(AgendaCalendarsRepository(*client).state(3));
    EXPECT_EQ(queryOf(last()), QStringLiteral("shop_id=3&with_icloud=1"));
}

// ---- Community ------------------------------------------------------------------------------

TEST_F(CollaborationReads, CommunityQueriesDropAllAndAbsentPages)
{
    serve("GET", "/community/features", Json::object());
    run(CommunityRepository(*client).features(1, QStringLiteral("popular"), QStringLiteral("all")));
    EXPECT_EQ(queryOf(last()), QStringLiteral("page=1&sort=popular"));
    run(CommunityRepository(*client).features(2, QStringLiteral("newest"), QStringLiteral("planned")));
    EXPECT_EQ(queryOf(last()), QStringLiteral("page=2&sort=newest&status=planned"));

    serve("GET", "/community/forum/categories/{id}/topics", Json::object());
    run(CommunityRepository(*client).topics(4));
    EXPECT_TRUE(last().rawQuery.isEmpty());

    serve("GET", "/community/polls/{id}", Json{{"poll", Json::array()}, {"id", 6}, {"title", "Sondage"}});
    EXPECT_EQ(run(CommunityRepository(*client).poll(6)).id, 6);
}

TEST_F(CollaborationReads, FeedPostSearchStopsAtTheLastPageOrAfterTen)
{
    serve("GET", "/community/feed", Json{{"posts", Json::array({Json{{"id", 1}}})}});
    EXPECT_FALSE(run(CommunityRepository(*client).findFeedPost(99)));
    EXPECT_EQ(server.journal().size(), 1u);

    server.clearJournal();
    serveWith("GET", "/community/feed", [](const StandinRequest &request) {
        const qint64 page = request.queryValue(QStringLiteral("page")).toLongLong();
        return StandinResponse::json(200, Json{{"posts", Json::array({Json{{"id", 100 + page}}})},
                                               {"current_page", page},
                                               {"last_page", 12}});
    });
    EXPECT_FALSE(run(CommunityRepository(*client).findFeedPost(111)));
    EXPECT_EQ(server.journal().size(), 10u);
    const std::optional<CommunityFeedPost> third = run(CommunityRepository(*client).findFeedPost(103));
    ASSERT_TRUE(third);
    EXPECT_EQ(third->id, 103);
}

TEST_F(CollaborationReads, MembershipIsOneRequestForPagesOpeningTogether)
{
    CommunityMembership::forget();
    int reads = 0;
    serveWith("GET", "/community/status", [&reads](const StandinRequest &) {
        ++reads;
        if (reads == 1)
            return StandinResponse::message(503, QStringLiteral("Maintenance"));
        return StandinResponse::json(200, Json{{"enabled", true}, {"is_member", true}});
    });
    CommunityRepository repository(*client);
    // A failed load leaves nothing pending: the next load asks again.
    EXPECT_EQ(failure(CommunityMembership::load(repository)).statusCode(), 503);

    auto first = CommunityMembership::load(repository);
    auto second = CommunityMembership::load(repository);
    EXPECT_TRUE(run(std::move(first)).isMember);
    EXPECT_TRUE(run(std::move(second)).isMember);
    EXPECT_EQ(reads, 2);

    // Cached from now on, unless the hub asks for a refresh.
    run(CommunityMembership::load(repository));
    EXPECT_EQ(reads, 2);
    run(CommunityMembership::load(repository, true));
    EXPECT_EQ(reads, 3);

    // A change of company forgets it.
    CommunityMembership::forget();
    EXPECT_FALSE(CommunityMembership::cached());
}

} // namespace
} // namespace pv::test::business
