#include "core/api/api_decoder.h"
#include "core/api/api_exception.h"
#include "core/api/api_texts.h"
#include "core/json/json_bounds.h"
#include "core/json/json_helpers.h"
#include "support/deep_json.h"

#include <gtest/gtest.h>

namespace {

using namespace pv;
using pv::test::DeepShape;

std::string nested(int depth, std::string_view inner = "0")
{
    return std::string(size_t(depth), '[') + std::string(inner) + std::string(size_t(depth), ']');
}

} // namespace

TEST(JsonBounds, TextDepthIsCountedOutsideStringsOnly)
{
    struct Case
    {
        const char *name;
        std::string text;
        bool within;
    };
    const Case cases[] = {
        {"at the bound", nested(kJsonMaxDepth), true},
        {"one beyond", nested(kJsonMaxDepth + 1), false},
        {"maps count like lists", std::string(600, '{').append(600, '}'), false},
        {"brackets inside a string", "[\"" + std::string(2000, '[') + "\"]", true},
        {"an escaped quote keeps the string open", "[\"\\\"" + std::string(2000, '{') + "\"]", true},
        {"an escaped backslash closes it", "[\"\\\\\"," + nested(600) + "]", false},
        {"siblings do not add up", "[" + nested(400) + "," + nested(400) + "]", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(jsonTextNestsWithin(c.text), c.within);
        EXPECT_EQ(parseOutsideJson(c.text).has_value(), c.within);
    }
}

// Each deep body, as text and as a built value, meets a clear refusal at every
// door that builds or writes JSON, and nothing overflows the stack.
TEST(JsonBounds, DeepBodiesAreRefusedEverywhere)
{
    for (const pv::test::DeepCase &c : pv::test::kDeepCases) {
        SCOPED_TRACE(c.name);
        const QByteArray text = pv::test::deepJsonText(c.depth, c.shape);
        const std::string_view view(text.constData(), size_t(text.size()));

        EXPECT_FALSE(parseOutsideJson(view).has_value());
        try {
            parseOutsideJsonOrThrow(view);
            ADD_FAILURE() << "parsed";
        } catch (const MalformedJsonError &error) {
            EXPECT_NE(std::string(error.what()).find("malformed answer"), std::string::npos);
        }

        EXPECT_FALSE(apiJsonOf(text).has_value());
        for (const int status : {200, 422, 500}) {
            SCOPED_TRACE(status);
            try {
                decodeApiAnswer(ApiRawResponse{status, {}, text});
                ADD_FAILURE() << "decoded";
            } catch (const ApiException &error) {
                EXPECT_EQ(error.statusCode(), status);
                EXPECT_EQ(error.code().value_or(QString()), QStringLiteral("MALFORMED_ANSWER"));
                EXPECT_EQ(error.message(), api_texts::malformedAnswer());
            }
        }

        const Json built = pv::test::deepJsonValue(c.depth, c.shape);
        EXPECT_FALSE(jsonNestsWithin(built));
        EXPECT_THROW(asText(built), MalformedJsonError);
        EXPECT_THROW(boundedJsonText(built), MalformedJsonError);
        // A list reader meeting such a row skips it and keeps the others.
        if (c.shape == DeepShape::MemberThenMember) {
            Json page = Json::array();
            page.push_back(pv::test::deepJsonValue(c.depth, c.shape));
            page.push_back(Json{{"deep", "plain"}});
            const QList<QString> texts = mapList(page, [](const Json &row) { return asText(field(row, "deep")); });
            EXPECT_EQ(texts, QList<QString>{QStringLiteral("plain")});
        }
    }
}

TEST(JsonBounds, BuiltValuesWithinTheBoundStillWrite)
{
    const Json value = pv::test::deepJsonValue(kJsonMaxDepth - 1, DeepShape::MemberThenMember);
    EXPECT_TRUE(jsonNestsWithin(value));
    const std::string text = boundedJsonText(value);
    EXPECT_EQ(parseOutsideJson(text), value);
    EXPECT_EQ(asText(value), QString::fromStdString(text));
}
