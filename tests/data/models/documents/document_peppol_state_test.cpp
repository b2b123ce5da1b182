#include "data/models/documents/document_peppol_state.h"

#include <gtest/gtest.h>

using pv::DocumentPeppolError;
using pv::DocumentPeppolState;
using pv::Json;
using pv::PeppolRetryResult;

namespace {

DocumentPeppolState state(const char *json)
{
    return DocumentPeppolState::fromJson(Json::parse(json));
}

} // namespace

TEST(DocumentPeppolState, InErrorCombinesTheRetryBlock)
{
    EXPECT_TRUE(state(R"({"in_error": false, "retry": {"in_error": true}})").inError);
    EXPECT_FALSE(state(R"({"in_error": false})").inError);
    EXPECT_TRUE(state(R"({"in_error": "1"})").inError);
    EXPECT_FALSE(state(R"({"retry": "yes"})").retry);
}

TEST(DocumentPeppolState, CanSendIsTriState)
{
    EXPECT_FALSE(state(R"({})").canSend.has_value());
    EXPECT_EQ(state(R"({"can_send": null})").canSend, false);
    EXPECT_EQ(state(R"({"can_send": "yes"})").canSend, true);
}

TEST(DocumentPeppolState, ToJsonWritesRetryOnlyWhenPresent)
{
    EXPECT_EQ(state(R"({"available_states": "sent"})").toJson().dump(),
              R"({"enabled":false,"can_send":null,"lock_reason":null,"state":null,"network_status":null,)"
              R"("certified_company":null,"peppol_document_id":null,"available_states":["sent"],)"
              R"("can_change_state":false,"in_error":false})");
    const Json withRetry = state(R"({"retry": {"in_error": 1, "extra": [1]}})").toJson();
    EXPECT_EQ(withRetry["in_error"], true);
    EXPECT_EQ(withRetry["retry"].dump(), R"({"in_error":1,"extra":[1]})");
    EXPECT_FALSE(DocumentPeppolState::empty().enabled);
}

TEST(DocumentPeppolError, FromJsonOrNull)
{
    const auto text = DocumentPeppolError::fromJsonOrNull(Json("  Timeout "));
    ASSERT_TRUE(text);
    EXPECT_EQ(text->message, "Timeout");
    EXPECT_FALSE(text->code);
    EXPECT_FALSE(DocumentPeppolError::fromJsonOrNull(Json("   ")));
    EXPECT_FALSE(DocumentPeppolError::fromJsonOrNull(Json::object()));
    EXPECT_FALSE(DocumentPeppolError::fromJsonOrNull(Json(3)));

    const auto codeOnly = DocumentPeppolError::fromJsonOrNull(Json::parse(R"({"code": "E1"})"));
    ASSERT_TRUE(codeOnly);
    EXPECT_EQ(codeOnly->code, "E1");
    EXPECT_TRUE(codeOnly->isEmpty());

    const auto aliased = DocumentPeppolError::fromJsonOrNull(
        Json::parse(R"({"description": "Refusé", "advice": "Vérifiez", "raw": {"a": 1}})"));
    ASSERT_TRUE(aliased);
    EXPECT_EQ(aliased->message, "Refusé");
    EXPECT_EQ(aliased->hint, "Vérifiez");
    ASSERT_TRUE(aliased->raw);
    EXPECT_TRUE(aliased->raw->contains(QStringLiteral("a")));

    const auto list = DocumentPeppolError::listOf(
        Json::parse(R"([{"title": "A"}, 4, {}, {"message": "B"}])"));
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[1].message, "B");
    EXPECT_TRUE(DocumentPeppolError::listOf(Json::parse(R"({"title": "A"})")).isEmpty());
}

TEST(DocumentPeppolFixRecipient, NeedsAReadableId)
{
    const auto r = pv::DocumentPeppolFixRecipient::fromJsonOrNull(Json::parse(R"({"customer_id": "12", "primary": 1})"));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->customerId, 12);
    EXPECT_TRUE(r->primary);
    EXPECT_EQ(pv::DocumentPeppolFixRecipient::fromJsonOrNull(Json::parse(R"({"id": 4})"))->customerId, 4);
    EXPECT_FALSE(pv::DocumentPeppolFixRecipient::fromJsonOrNull(Json::parse(R"({"name": "X"})")));
    EXPECT_FALSE(pv::DocumentPeppolFixRecipient::fromJsonOrNull(Json("12")));
}

TEST(PeppolPanel, ReadFromDataOnlyWithoutTopLevelRetry)
{
    const auto fromData = pv::PeppolPanel::fromJson(Json::parse(
        R"({"data": {"retry": {"available": true, "message": "Renvoyer"},
                     "actions": {"fix_recipient": {"customer_id": 3}}, "errors": ["x"]}})"));
    EXPECT_TRUE(fromData.available);
    EXPECT_EQ(fromData.message, "Renvoyer");
    ASSERT_TRUE(fromData.fixRecipient);
    EXPECT_EQ(fromData.fixRecipient->customerId, 3);
    EXPECT_EQ(fromData.errors.size(), 1);

    const auto top = pv::PeppolPanel::fromJson(
        Json::parse(R"({"retry": {"in_error": true}, "data": {"retry": {"available": true}}})"));
    EXPECT_TRUE(top.inError);
    EXPECT_FALSE(top.available);
}

TEST(PeppolRetryResult, SuccessAndProgress)
{
    struct Case { const char *json; qint64 status; bool success; bool inProgress; };
    const Case cases[] = {
        {R"({"success": true})", 409, false, false},
        {R"({})", 204, true, false},
        {R"({})", 302, false, false},
        {R"({"success": "0"})", 200, false, false},
        {R"({"code": "in_progress"})", 409, false, true},
        {R"({"data": {"code": "in_progress"}})", 409, false, true},
        {R"({"code": "already_sent"})", 409, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::Message() << c.json << " " << c.status);
        const auto r = PeppolRetryResult::fromJson(Json::parse(c.json), c.status);
        EXPECT_EQ(r.success, c.success);
        EXPECT_EQ(r.inProgress(), c.inProgress);
    }
    const auto fallback = PeppolRetryResult::fromJson(Json::object(), 500, QStringLiteral("Erreur réseau"));
    EXPECT_EQ(fallback.message, "Erreur réseau");
    const auto nested = PeppolRetryResult::fromJson(
        Json::parse(R"({"data": {"message": "Déjà envoyé", "error": "Doublon"}})"), 409, QStringLiteral("x"));
    EXPECT_EQ(nested.message, "Déjà envoyé");
    ASSERT_TRUE(nested.error);
    EXPECT_EQ(nested.error->message, "Doublon");
}
