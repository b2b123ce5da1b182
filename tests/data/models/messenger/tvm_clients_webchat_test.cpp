#include "data/models/messenger/tvm_clients.h"
#include "data/models/webchat/webchat_visitor.h"

#include <gtest/gtest.h>

#include <stdexcept>

using pv::Json;
using pv::WebchatVisitor;
using pv::WebchatVisitorStatus;

TEST(TvmClientsStore, KeepsRowsWithAShopTokenAndSumsUnread)
{
    pv::TvmClientsStore store;
    int published = 0;
    store.addListener([&published](const pv::TvmClients &) { ++published; });
    store.apply(Json("not a map"));
    EXPECT_EQ(published, 0);

    store.apply(Json::parse(R"({"label": "Clients", "rows": [
        {"shop_token": "s1", "unread": 2, "last_message": {"has_files": true, "is_mine": true}},
        {"shop_token": "", "unread": 5}, 7,
        {"shop_token": "s3", "unread": 1.9, "last_message": {"text": "Bonjour", "is_mine": "true"}}]})"));
    EXPECT_EQ(published, 1);
    const auto &clients = store.current();
    EXPECT_EQ(clients.label, "Clients");
    ASSERT_EQ(clients.rows.size(), 2);
    EXPECT_EQ(clients.unreadTotal(), 3);
    EXPECT_EQ(clients.rows[0].initials, "?");
    EXPECT_EQ(clients.rows[0].lastLine(), QStringLiteral("✓ 📎"));
    EXPECT_EQ(clients.rows[1].lastLine(), "Bonjour");

    store.clear();
    EXPECT_TRUE(store.current().rows.isEmpty());
    EXPECT_EQ(published, 2);
}

TEST(TvmClientsStore, WrongTypesFailTheWholeBlock)
{
    pv::TvmClientsStore store;
    store.apply(Json::parse(R"({"rows": [{"shop_token": "s1"}]})"));
    for (const char *block : {R"({"rows": {"a": 1}})", R"({"rows": [{"shop_token": "s", "color": 3}]})",
                              R"({"rows": [{"shop_token": "s", "unread": "2"}]})",
                              R"({"rows": [{"shop_token": "s", "open": {"web": true}}]})"}) {
        SCOPED_TRACE(block);
        EXPECT_THROW(store.apply(Json::parse(block)), std::invalid_argument);
    }
    EXPECT_EQ(store.current().rows.size(), 1);
}

TEST(WebchatVisitor, TextsCountryAndDevice)
{
    const auto v = WebchatVisitor::fromResponse(Json::parse(
        R"({"visitor": {"id": "7", "name": "NULL", "email": "  ", "phone": {"a": 1}, "city": " Gand ",
                        "country_code": "be", "device": "Mobile", "visits": "3"}})"));
    EXPECT_EQ(v.id, 7);
    EXPECT_FALSE(v.name);
    EXPECT_FALSE(v.email);
    EXPECT_FALSE(v.phone);
    EXPECT_EQ(v.city, "Gand");
    EXPECT_EQ(v.countryCode, "BE");
    EXPECT_EQ(v.device, "mobile");
    EXPECT_EQ(v.visits, 3);
    for (const char *code : {"BEL", "B1", "é"}) {
        SCOPED_TRACE(code);
        EXPECT_FALSE(WebchatVisitor::fromJson(Json{{"country_code", code}}).countryCode);
    }
}

TEST(WebchatVisitor, Status)
{
    struct Case { const char *json; WebchatVisitorStatus status; };
    const Case cases[] = {
        {R"({"status": " CLIENT "})", WebchatVisitorStatus::customer},
        {R"({"status": "contact"})", WebchatVisitorStatus::identified},
        {R"({"status": "anonymous", "customer": {"id": 4}})", WebchatVisitorStatus::anonymous},
        {R"({"status": "lead", "customer": {"id": 4}})", WebchatVisitorStatus::identified},
        {R"({"customer": {"id": 0}})", WebchatVisitorStatus::anonymous},
        {R"({})", WebchatVisitorStatus::anonymous},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(WebchatVisitor::fromJson(Json::parse(c.json)).status, c.status);
    }
    EXPECT_FALSE(WebchatVisitor::fromJson(Json::parse(R"({"customer": {"id": 0}})")).customer);

    EXPECT_FALSE(WebchatVisitor::fromJson(Json::object()).identityVerified);
    EXPECT_EQ(WebchatVisitor::fromJson(Json::parse(R"({"identity_verified": "no"})")).identityVerified, false);
    const auto verified = WebchatVisitor::fromJson(Json::parse(R"({"status": "identified", "identity_verified": 1})"));
    EXPECT_NE(verified.statusLabel(), WebchatVisitor::fromJson(Json::parse(R"({"status": "identified"})")).statusLabel());
    EXPECT_TRUE(verified.copyWith(true).blocked);
    EXPECT_FALSE(verified.blocked);
}

TEST(WebchatVisitor, PagesAndPaths)
{
    const auto v = WebchatVisitor::fromJson(Json::parse(
        R"({"pages": [" /tarifs ", {"path": "/contact", "seen_at": "2024-05-01T10:00:00Z"}, 3, {"url": "  "}]})"));
    ASSERT_EQ(v.pages.size(), 2);
    EXPECT_EQ(v.pages[0].url, "/tarifs");
    EXPECT_FALSE(v.pages[0].at);
    EXPECT_EQ(v.pages[1].url, "/contact");
    EXPECT_TRUE(v.pages[1].at);

    struct Case { const char *address; const char *path; };
    const Case cases[] = {
        {"https://shop.example/tarifs?ref=ad#top", "/tarifs?ref=ad"},
        {" https://shop.example ", "/"},
        {"/contact", "/contact"},
        {"pas une adresse", "pas une adresse"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(pv::webchatPathOf(QString::fromUtf8(c.address)), QString::fromUtf8(c.path));
    }
}
