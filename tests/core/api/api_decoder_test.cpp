#include "core/api/api_decoder.h"
#include "core/api/api_exception.h"

#include <gtest/gtest.h>

namespace {

using pv::ApiException;
using pv::ApiRawResponse;
using pv::Json;

ApiRawResponse response(int status, const QByteArray &body, QMap<QByteArray, QByteArray> headers = {})
{
    return ApiRawResponse{status, std::move(headers), body};
}

// Runs the decoder and gives the exception it raised.
std::optional<ApiException> failureOf(const ApiRawResponse &r)
{
    try {
        pv::decodeApiAnswer(r);
    } catch (const ApiException &e) {
        return e;
    }
    return std::nullopt;
}

class RestoreEmployeeHook : public ::testing::Test
{
protected:
};

} // namespace

TEST(ApiDecoder, SuccessfulAnswersBecomeMaps)
{
    struct Case
    {
        int status;
        QByteArray body;
        Json expected;
    };
    const Case cases[] = {
        {200, R"({"b":1,"a":2.0})", Json::parse(R"({"b":1,"a":2.0})")},
        {200, "[1,2]", Json{{"data", Json::array({1, 2})}}},
        {200, "\"ok\"", Json{{"data", "ok"}}},
        {200, "null", Json{{"data", nullptr}}},
        {204, "", Json::object()},
        {200, "<html>", Json::object()},
        {200, "{\"a\":\"\xff\"}", Json::object()}, // not UTF-8
        {302, R"({"location":"x"})", Json{{"location", "x"}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.body.constData());
        const Json answer = pv::decodeApiAnswer(response(c.status, c.body));
        EXPECT_EQ(answer, c.expected);
        EXPECT_EQ(answer.dump(), c.expected.dump()) << "key order and number kinds are kept";
    }
}

TEST(ApiDecoder, ErrorStatusesRaiseWithTheServerFields)
{
    const auto html = failureOf(response(500, "<html>oops</html>"));
    ASSERT_TRUE(html);
    EXPECT_EQ(html->statusCode(), 500);
    EXPECT_EQ(html->message(), QStringLiteral("Erreur serveur (500)"));
    EXPECT_FALSE(html->code());
    EXPECT_FALSE(html->errors());
    EXPECT_EQ(html->body(), Json::object());

    const auto form = failureOf(response(
        422, R"({"message":"Données invalides","code":"invalid","errors":{"email":["Requis","Format"],"vat":"Inconnu","n":[]}})"));
    ASSERT_TRUE(form);
    EXPECT_EQ(form->message(), QStringLiteral("Données invalides"));
    EXPECT_EQ(form->code(), QStringLiteral("invalid"));
    EXPECT_EQ(form->fieldError("email"), QStringLiteral("Requis"));
    EXPECT_EQ(form->fieldError("vat"), QStringLiteral("Inconnu"));
    EXPECT_EQ(form->fieldError("n"), std::nullopt);
    EXPECT_EQ(form->fieldError("absent"), std::nullopt);
    EXPECT_FALSE(form->isOffline());

    const auto numeric = failureOf(response(400, R"({"code":42,"message":7,"errors":["x"]})"));
    ASSERT_TRUE(numeric);
    EXPECT_EQ(numeric->code(), QStringLiteral("42"));
    EXPECT_EQ(numeric->message(), QStringLiteral("Erreur serveur (400)")) << "a message that is not a text";
    EXPECT_FALSE(numeric->errors()) << "errors that are not a map";
    EXPECT_EQ(numeric->fieldError("x"), std::nullopt);

    const auto retry = failureOf(response(503, "{}", {{"retry-after", " 7 "}}));
    ASSERT_TRUE(retry);
    EXPECT_EQ(retry->retryAfter(), std::chrono::seconds(7));
}

TEST(ApiDecoder, RateLimitMessages)
{
    struct Case
    {
        QByteArray body;
        QMap<QByteArray, QByteArray> headers;
        QString message;
        std::optional<std::chrono::seconds> retryAfter;
    };
    const Case cases[] = {
        {R"({"message":"Too Many"})", {{"retry-after", "12"}}, "Trop de demandes, nouvel essai dans 12 s.",
         std::chrono::seconds(12)},
        {R"({"retry_after":0})", {}, "Trop de demandes, nouvel essai dans un instant.", std::nullopt},
        {R"({"retry_after":3.9,"code":"too_many_requests"})", {}, "Trop de demandes, nouvel essai dans 3 s.",
         std::nullopt},
        {R"({"code":"TOO_MANY_ATTEMPTS"})", {{"retry-after", "Wed, 21 Oct 2026 07:28:00 GMT"}},
         "Trop de demandes, nouvel essai dans un instant.", std::nullopt},
        {R"({"message":"Quota atteint","code":"limit","retry_after":5})", {}, "Quota atteint", std::nullopt},
        {"", {{"retry-after", "-3"}}, "Trop de demandes, nouvel essai dans un instant.", std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.body.constData());
        const auto e = failureOf(response(429, c.body, c.headers));
        ASSERT_TRUE(e);
        EXPECT_EQ(e->statusCode(), 429);
        EXPECT_EQ(e->message(), c.message);
        EXPECT_EQ(e->retryAfter(), c.retryAfter);
    }
}

TEST_F(RestoreEmployeeHook, EmployeeScopeCallsTheHookOnceAndStillRaises)
{
    int calls = 0;
    QString seenCode;
    ApiException::onEmployeeScope = [&](const ApiException &e) {
        ++calls;
        seenCode = e.code().value_or(QString());
        throw std::runtime_error("refresh failed"); // ignored
    };
    const auto scoped = failureOf(response(403, R"({"message":"Réservé","code":"employee_scope","errors":{"a":"b"}})",
                                           {{"retry-after", "5"}}));
    ASSERT_TRUE(scoped);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seenCode, QStringLiteral("employee_scope"));
    EXPECT_EQ(scoped->code(), QStringLiteral("employee_scope"));
    EXPECT_EQ(scoped->message(), QStringLiteral("Réservé"));
    EXPECT_FALSE(scoped->errors());
    EXPECT_FALSE(scoped->retryAfter());
    ASSERT_TRUE(scoped->body());
    EXPECT_EQ((*scoped->body())["code"], "employee_scope");

    const auto other = failureOf(response(403, R"({"code":"forbidden","errors":{"a":"b"}})", {{"retry-after", "5"}}));
    ASSERT_TRUE(other);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(other->fieldError("a"), QStringLiteral("b"));
    EXPECT_EQ(other->retryAfter(), std::chrono::seconds(5));
}

TEST(ApiDecoder, OfflineIsOnlyTheOfflineCode)
{
    EXPECT_TRUE(ApiException(0, "x", QStringLiteral("OFFLINE")).isOffline());
    EXPECT_FALSE(ApiException(0, "x", QStringLiteral("NETWORK")).isOffline());
    EXPECT_FALSE(ApiException(0, "x").isOffline());
}
