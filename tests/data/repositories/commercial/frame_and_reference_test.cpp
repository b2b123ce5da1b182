#include "commercial_fixture.h"

#include "data/repositories/auth_repository.h"
#include "data/repositories/base_repository.h"
#include "data/repositories/customer_groups_repository.h"
#include "data/repositories/reference_repository.h"

namespace pv::test::commercial {
namespace {

using RowsCase = std::tuple<const char *, Json, std::vector<std::string_view>, Json>;

TEST(BaseRepositoryRows, FollowsTheKeysThenTheFirstListOfTheAnswer)
{
    const Json two = Json::array({Json{{"a", 1}}, Json{{"a", 2}}});
    const std::vector<RowsCase> cases = {
        {"data map holding a data list", Json{{"data", Json{{"data", two}}}}, {"data"}, two},
        {"key holding one map", Json{{"items", Json::array()}, {"rows", Json::array({Json{{"r", 1}}})}}, {"rows"},
         Json::array({Json{{"r", 1}}})},
        {"fallback takes the first list even empty", Json{{"items", Json::array()}, {"rows", two}}, {"x"},
         Json::array()},
        {"text under the key, maps elsewhere", Json{{"data", "x"}, {"list", two}}, {"data"}, two},
        {"only a number", Json{{"n", 3}}, {"data"}, Json::array()},
        {"list of numbers wins and gives nothing", Json{{"data", Json::array({1, 2})}, {"list", two}}, {"data"},
         Json::array()},
    };
    for (const auto &[label, answer, keys, expected] : cases) {
        SCOPED_TRACE(label);
        EXPECT_EQ(BaseRepository::rows(answer, keys), expected);
    }
}

TEST(BaseRepositoryBlock, GivesAMapOrTheWholeAnswer)
{
    const Json record{{"id", 4}, {"number", "F-1"}};
    EXPECT_EQ(BaseRepository::block(record, {"data", "document"}), record);
    EXPECT_EQ(BaseRepository::block(Json{{"data", record}}, {"data", "document"}), record);
    const Json listed{{"data", Json::array({record})}};
    EXPECT_EQ(BaseRepository::block(listed, {"data", "document"}), listed);
}

TEST(BaseRepositoryClean, DropsOnlyNulls)
{
    const Json map{{"a", nullptr}, {"b", ""}, {"c", 0}, {"d", false}};
    EXPECT_EQ(BaseRepository::clean(map).dump(), R"({"b":"","c":0,"d":false})");
    EXPECT_EQ(map.size(), 4u);
}

TEST(BaseRepositoryAck, ASuccessFalseAnswerIsAFailure)
{
    try {
        BaseRepository::ackOf(Json{{"success", false}, {"message", "Refusé"}, {"code", "locked"}});
        FAIL() << "no failure";
    } catch (const ApiException &e) {
        EXPECT_EQ(e.statusCode(), 422);
        EXPECT_EQ(e.message(), QStringLiteral("Refusé"));
        EXPECT_EQ(e.code().value_or(QString()), QStringLiteral("locked"));
    }
    EXPECT_TRUE(BaseRepository::ackOf(Json{{"success", true}, {"id", 9}}).success);
}

using FrameTest = CommercialFixture;

TEST_F(FrameTest, ServerValuesInAPathStayOneSegment)
{
    serve("GET", "/customer-groups/{token}/members", Json{{"data", Json::array()}});
    // Dot steps would climb out of the resource once a URL parser decodes them.
    for (const QString &token : {QStringLiteral(".."), QStringLiteral(".")}) {
        SCOPED_TRACE(token.toStdString());
        const std::size_t before = journalSize();
        EXPECT_THROW(run(repos->customerGroups->members(token)), ApiException);
        EXPECT_EQ(journalSize(), before);
    }
    for (const QString &token : {QStringLiteral("a/b?c#d"), QStringLiteral("x y%"), QStringLiteral("...")}) {
        SCOPED_TRACE(token.toStdString());
        run(repos->customerGroups->members(token));
        const StandinJournalEntry &entry = last();
        ASSERT_EQ(entry.segments.size(), 3);
        EXPECT_EQ(entry.segments.at(1), token);
        EXPECT_TRUE(entry.rawQuery.isEmpty());
    }
}

using ReferenceTest = CommercialFixture;

TEST_F(ReferenceTest, ListsAreReadOncePerKeyUntilTheCachesAreCleared)
{
    serve("GET", "/countries", Json{{"countries", Json::array({Json{{"id", 21}, {"name", "Belgique"}}})},
                                    {"data", Json::array()}});
    serve("GET", "/countries/app", Json{{"data", Json::array({Json{{"id", 1}}})}});
    EXPECT_EQ(run(repos->reference->countries()).size(), 1);
    EXPECT_EQ(run(repos->reference->countries()).size(), 1);
    run(repos->reference->appCountries());
    EXPECT_EQ(count("GET", "/countries"), 1u);
    EXPECT_EQ(count("GET", "/countries/app"), 1u);

    repos->clearCaches();
    run(repos->reference->countries());
    EXPECT_EQ(count("GET", "/countries"), 2u);
}

TEST_F(ReferenceTest, ACompanyChangeEmptiesTheMemo)
{
    serve("GET", "/languages", Json{{"languages", Json::array({Json{{"id", 1}}})}});
    serve("POST", "/user/default-shop", Json{{"success", true}});
    run(repos->reference->languages());
    run(repos->auth->setDefaultShop(7));
    EXPECT_EQ(bodyOf(last()), R"({"shop_id":7})");
    run(repos->reference->languages());
    EXPECT_EQ(count("GET", "/languages"), 2u);
}

TEST_F(ReferenceTest, AFailedReadIsNotKept)
{
    serveWith("GET", "/taxes", [this](const StandinRequest &) {
        return count("GET", "/taxes") == 1 ? StandinResponse::message(500, QStringLiteral("boom"))
                                           : StandinResponse::json(200, Json{{"data", Json::array({Json{{"id", 1}}})}});
    });
    EXPECT_EQ(failure(repos->reference->taxes()).statusCode(), 500);
    EXPECT_EQ(run(repos->reference->taxes()).size(), 1);
    run(repos->reference->taxes());
    EXPECT_EQ(count("GET", "/taxes"), 2u);
}

TEST_F(ReferenceTest, DocumentTypesPreferDataAndExemptionArticlesSendNoQuery)
{
    serve("GET", "/document-types",
          Json{{"document_types", Json::array({Json{{"id", 1}}, Json{{"id", 2}}})},
               {"data", Json::array({Json{{"id", 7}, {"name", "Achat"}}})}});
    serve("GET", "/vat-exemption-articles", Json{{"articles", Json::array({Json{{"id", 3}}})}});
    const QList<DocumentType> types = run(repos->reference->documentTypes());
    ASSERT_EQ(types.size(), 1);
    EXPECT_EQ(types.first().id, 7);
    EXPECT_EQ(run(repos->reference->vatExemptionArticles()).size(), 1);
    EXPECT_TRUE(last().rawQuery.isEmpty());
    EXPECT_TRUE(repos->reference->hasMemo(QStringLiteral("vat_exemption_articles_")));
}

TEST_F(ReferenceTest, VatChecksSendTheNumberTwice)
{
    serve("POST", "/vies/check-vat", Json{{"valid", true}});
    serve("POST", "/vies/check-vat-in-shops", Json{{"found", false}});
    EXPECT_EQ(run(repos->reference->checkVat(QStringLiteral("BE 0123.456.789"))), Json({{"valid", true}}));
    EXPECT_EQ(bodyOf(last()), R"({"vat_number":"BE 0123.456.789","vat":"BE 0123.456.789"})");
    run(repos->reference->checkVatInShops(QStringLiteral("BE1")));
    EXPECT_EQ(last().path, QByteArray("/vies/check-vat-in-shops"));
}

} // namespace
} // namespace pv::test::commercial
