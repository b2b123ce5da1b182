#include "data/models/api_ack.h"
#include "core/json/json_helpers.h"
#include "data/models/offline_flags.h"

#include <gtest/gtest.h>

using pv::Json;

TEST(ApiAck, SuccessAndMessage)
{
    struct Case
    {
        const char *json;
        bool success;
        QString message;
    };
    const Case cases[] = {
        {"{}", true, ""},
        {R"({"error": "Refusé", "success": true})", false, "Refusé"},
        {R"({"success": "0"})", false, ""},
        {R"({"success": false, "message": "Non"})", false, "Non"},
        {R"({"error": null, "message": "OK"})", true, "OK"},
        {R"({"error": {"code": 1}, "message": "Oups"})", false, "Oups"},
        {"[1]", true, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.json);
        const auto ack = pv::ApiAck::fromJson(Json::parse(c.json));
        EXPECT_EQ(ack.success, c.success);
        EXPECT_EQ(ack.message, c.message);
    }
    const auto ack = pv::ApiAck::fromJson(Json::parse(R"({"message": "Enregistré", "success": 1, "x": 2})"));
    EXPECT_EQ(ack.toJson().dump(), R"({"success":true,"message":"Enregistré"})");
    EXPECT_EQ(pv::field(ack.raw, "x"), 2);
}

TEST(ApiAck, IdWhereverTheAnswerPutsIt)
{
    struct Case
    {
        const char *json;
        std::optional<qint64> id;
    };
    const Case cases[] = {
        {R"({"id": 5, "data": {"id": 6}})", 5},
        {R"({"document": {"id": "12"}})", 12},
        {R"({"data": [{"id": 1}], "document": {"id": 12}})", 12},
        {R"({"id": null, "customer": {"id": 3}, "product": {"id": 4}})", 3},
        {R"({"product": {"id": 4}})", 4},
        {R"({"data": {"name": "x"}})", std::nullopt},
        {R"({"id": "abc", "data": {"id": 6}})", std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(pv::ApiAck::fromJson(Json::parse(c.json)).id(), c.id);
    }
}

TEST(ApiAck, QueuedOfflineWrite)
{
    const auto ack = pv::ApiAck::fromJson(
        Json::parse(R"({"success": true, "id": -3, "offline": true, "provisional": true})"));
    EXPECT_TRUE(ack.isOffline());
    EXPECT_EQ(ack.id(), -3);
    EXPECT_FALSE(pv::ApiAck::fromJson(Json::parse(R"({"offline": "true"})")).isOffline());
}

TEST(OfflineFlags, PendingChangeAndProvisional)
{
    EXPECT_FALSE(pv::offlineHasPendingChange(Json::object()));
    EXPECT_FALSE(pv::offlineHasPendingChange(Json::parse(R"({"offline": true})")));
    EXPECT_TRUE(pv::offlineHasPendingChange(Json::parse(R"({"offline": {"pending_payment": true}})")));
    EXPECT_TRUE(pv::offlineHasPendingChange(Json::parse(R"({"offline": {"pending_update": false, "pending_delete": true}})")));
    EXPECT_FALSE(pv::offlineHasPendingChange(Json::parse(R"({"offline": {"pending_update": 1}})")));

    EXPECT_TRUE(pv::offlineIsProvisional(-5, Json::object()));
    EXPECT_FALSE(pv::offlineIsProvisional(5, Json::parse(R"({"offline": {"provisional": "true"}})")));
    EXPECT_TRUE(pv::offlineIsProvisional(5, Json::parse(R"({"offline": {"provisional": true}})")));
    EXPECT_FALSE(pv::offlineIsProvisional(0, Json::parse(R"({"offline": [true]})")));
}
