// The user's community actions and the income statement's report files.
#include "commercial_fixture.h"

#include "data/repositories/community_repository.h"
#include "data/repositories/income_statement_repository.h"

namespace pv::test::commercial {
namespace {

using CommunityWritesTest = CommercialFixture;

template<typename T>
QCoro::Task<void> finish(QCoro::Task<T> task)
{
    co_await std::move(task);
}

TEST_F(CommunityWritesTest, EachActionSendsItsRequest)
{
    for (const QString &pattern : {QStringLiteral("/{a}/{b}"), QStringLiteral("/{a}/{b}/{c}"), QStringLiteral("/{a}/{b}/{c}/{d}"),
                                   QStringLiteral("/{a}/{b}/{c}/{d}/{e}")})
        serve("POST", pattern, Json{{"success", true}, {"likes_count", 4}, {"votes_count", 7}, {"my_vote", 1}});
    struct Case
    {
        const char *label;
        std::function<QCoro::Task<void>(CommunityRepository &)> call;
        QByteArray path;
        std::string body;
    };
    const std::vector<Case> cases = {
        {"join", [](CommunityRepository &c) { return finish(c.join()); }, "/community/join", "{}"},
        {"profile", [](CommunityRepository &c) { return finish(c.updateProfile(QStringLiteral("Menuisier"), QStringLiteral("Jean"))); },
         "/community/profile", R"({"display_name":"Jean","bio":"Menuisier"})"},
        {"post, not trimmed", [](CommunityRepository &c) { return finish(c.createPost(QStringLiteral(" Bonjour "))); }, "/community/feed",
         R"({"content":" Bonjour "})"},
        {"comment", [](CommunityRepository &c) { return finish(c.comment(5, QStringLiteral("Oui"))); }, "/community/feed/5/comments",
         R"({"content":"Oui"})"},
        {"like", [](CommunityRepository &c) { return finish(c.like(5, QStringLiteral("post"))); }, "/community/like",
         R"({"likeable_type":"post","likeable_id":5})"},
        {"topic", [](CommunityRepository &c) { return finish(c.createTopic(2, QStringLiteral("Texte"), QStringLiteral("Titre"))); },
         "/community/forum/topics", R"({"category_id":2,"title":"Titre","content":"Texte"})"},
        {"reply", [](CommunityRepository &c) { return finish(c.reply(8, QStringLiteral("Merci"))); }, "/community/forum/topics/8/posts",
         R"({"content":"Merci"})"},
        {"solution", [](CommunityRepository &c) { return finish(c.markSolution(9)); }, "/community/forum/posts/9/solution", "{}"},
        {"feature without category", [](CommunityRepository &c) { return finish(c.createFeature(QString(), QStringLiteral("D"), QStringLiteral("T"))); },
         "/community/features", R"({"title":"T","description":"D"})"},
        {"feature vote", [](CommunityRepository &c) { return finish(c.voteFeature(3, -1)); }, "/community/features/3/vote", R"({"vote":-1})"},
        {"poll vote", [](CommunityRepository &c) { return finish(c.vote(4, {1, 3})); }, "/community/polls/4/vote", R"({"option_ids":[1,3]})"},
        {"register", [](CommunityRepository &c) { return finish(c.registerEvent(6)); }, "/community/events/6/register", "{}"},
        {"cancel", [](CommunityRepository &c) { return finish(c.cancelEventRegistration(6)); }, "/community/events/6/cancel", "{}"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        run(c.call(*repos->community));
        EXPECT_EQ(last().path, c.path);
        EXPECT_EQ(bodyOf(last()), c.body);
    }
    const CommunityLikeResult liked = run(repos->community->like(5, QStringLiteral("post")));
    EXPECT_FALSE(liked.liked);
    EXPECT_EQ(liked.likesCount, 4);
    EXPECT_EQ(run(repos->community->voteFeature(3, 1)).votesCount, 7);
}

TEST_F(CommunityWritesTest, ReportFilesSendTheirAmountsAsShortestDecimals)
{
    serveWith("GET", "/reports/income-statement/{kind}", [](const StandinRequest &request) {
        if (request.param(QStringLiteral("kind")) == u"situation")
            return StandinResponse::message(503, QStringLiteral("occupé")).withHeader("Retry-After", "4");
        return StandinResponse::bytes(200, "application/pdf", "%PDF");
    });
    run(repos->incomeStatement->bilan(QDate(2024, 12, 31), std::nullopt, 2500));
    EXPECT_EQ(queryOf(last()), QStringLiteral("to=2024-12-31&capital=2500.0"));
    run(repos->incomeStatement->bilan(QDate(2024, 12, 31), 1000, 2500.5));
    EXPECT_EQ(queryOf(last()), QStringLiteral("to=2024-12-31&capital=2500.5&treasury=1000.0"));
    const ApiDownload file = run(repos->incomeStatement->exportStatement(QStringLiteral("pdf"), QDate(2024, 1, 1), QDate(2024, 12, 31)));
    EXPECT_EQ(file.bytes, QByteArray("%PDF"));
    EXPECT_EQ(queryOf(last()), QStringLiteral("format=pdf&from=2024-01-01&to=2024-12-31"));
    // A busy server is no error: the caller waits and asks again.
    const ApiDownload busy = run(repos->incomeStatement->situation(QDate(2024, 6, 30)));
    EXPECT_TRUE(busy.busy);
    EXPECT_EQ(busy.retryAfter, 4);
    EXPECT_EQ(IncomeStatementRepository::amountText(0.1), QStringLiteral("0.1"));
}

} // namespace
} // namespace pv::test::commercial
