#include "standin_client.h"
#include "standin_session_routes.h"

namespace pv::test {

class StandinSessionRoutesTest : public StandinFixture
{
protected:
    void SetUp() override
    {
        StandinFixture::SetUp();
        installSessionServiceRoutes(server);
    }
};

TEST_F(StandinSessionRoutesTest, ListPresetsAreKeptPerUser)
{
    const Json preset = Json::parse(R"({"v":1,"columns":[{"id":"number","visible":true}]})");
    EXPECT_EQ(sendJson("PUT", "/list-presets/invoices", Json{{"payload", preset}}, token).status, 200);
    EXPECT_EQ(sendJson("PUT", "/list-presets/x", Json{{"payload", "no"}}, token).status, 422);
    EXPECT_EQ(sendJson("GET", "/list-presets/invoices", nullptr, token).json()["data"], preset);
    EXPECT_EQ(sendJson("GET", "/list-presets", nullptr, token).json()["data"]["invoices"], preset);

    const qint64 other = server.addUser(Json{{"email", "other@example.be"}}, "pw");
    const QString otherToken = server.issueToken(other);
    EXPECT_EQ(sendJson("GET", "/list-presets", nullptr, otherToken).json()["data"], Json::object());

    EXPECT_EQ(sendJson("DELETE", "/list-presets/invoices", nullptr, token).status, 200);
    EXPECT_TRUE(sendJson("GET", "/list-presets/invoices", nullptr, token).json()["data"].is_null());
    EXPECT_EQ(sendJson("GET", "/list-presets", nullptr).status, 401);
}

TEST_F(StandinSessionRoutesTest, PublicServiceAnswers)
{
    EXPECT_EQ(sendJson("GET", "/app-update").json()["update_available"], false);
    EXPECT_EQ(sendJson("GET", "/app-settings").json()["data"]["purchases_show_check_column"], false);
    EXPECT_EQ(sendJson("GET", "/shop-roles/me", nullptr, token).json()["data"]["unrestricted"], true);
}

} // namespace pv::test
