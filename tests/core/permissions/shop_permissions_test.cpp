#include "core/api/api_fixture.h"
#include "core/permissions/shop_permissions.h"

namespace pv::test {

namespace {

Json rolesAnswer(const Json &permissions, bool unrestricted = false, bool canManage = false)
{
    Json data = Json::object();
    data["permissions"] = permissions;
    data["unrestricted"] = unrestricted;
    data["can_manage"] = canManage;
    return Json{{"data", data}};
}

} // namespace

class ShopPermissionsTest : public ApiFixture
{
protected:
    void answerRoles(const Json &answer) { route("GET", "/shop-roles/me", StandinResponse::json(200, answer)); }

    ShopPermissions permissions;
};

TEST_F(ShopPermissionsTest, StartsUnrestrictedAndAllowsEverything)
{
    EXPECT_TRUE(permissions.unrestricted());
    EXPECT_FALSE(permissions.loaded());
    EXPECT_TRUE(permissions.can("bank"));
    EXPECT_TRUE(permissions.allowsPath(QStringLiteral("/documents/invoices/3")));
    EXPECT_TRUE(permissions.allowsPath(QStringLiteral("/nowhere-known")));
}

TEST_F(ShopPermissionsTest, DecidesKeysAndPathsFromTheLoadedRole)
{
    answerRoles(rolesAnswer(Json{{"invoices", {"view", "edit"}},
                                 {"tax", {"view"}},
                                 {"bank", {"edit"}},
                                 {"products", Json::array()}},
                            false, true));
    runTask(permissions.load(*client));
    ASSERT_TRUE(permissions.loaded());
    EXPECT_FALSE(permissions.unrestricted());
    EXPECT_TRUE(permissions.canManage());
    EXPECT_TRUE(permissions.can("invoices"));
    EXPECT_FALSE(permissions.can("bank")); // granted, but not "view"
    EXPECT_FALSE(permissions.can("customers"));

    struct Case
    {
        const char *path;
        bool allowed;
    };
    const Case cases[] = {
        {"/documents/invoices/123?tab=files", true},
        {"/documents/credit-notes", false},
        {"/documents/unknown-type", true},
        {"/documents/Invoices", true},          // capitals: no document rule, no path rule
        {"/vat-declarations/2024", true},        // decided by "/vat-declarations" (tax)
        {"/vat/settings", true},
        {"/stockage", true},                     // not under "/stock"
        {"/stock/moves", false},
        {"/transactions", false},
        {"https://app.example.be/customers/4#notes", false},
        {"", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(permissions.allowsPath(QString::fromLatin1(c.path)), c.allowed);
    }
    EXPECT_TRUE(permissions.allowsPath(std::nullopt));
}

TEST_F(ShopPermissionsTest, AnAnswerOfTheWrongShapeOrAFailureResets)
{
    const std::vector<std::pair<const char *, StandinResponse>> answers = {
        {"no data", StandinResponse::json(200, Json{{"message", "no data"}})},
        {"rights not a list", StandinResponse::json(200, rolesAnswer(Json{{"invoices", "view"}}))},
        {"server error", StandinResponse::message(500, QStringLiteral("boom"))},
    };
    for (const auto &[label, answer] : answers) {
        SCOPED_TRACE(label);
        answerRoles(rolesAnswer(Json{{"invoices", {"view"}}}));
        runTask(permissions.load(*client));
        EXPECT_TRUE(permissions.loaded());
        route("GET", "/shop-roles/me", answer);
        runTask(permissions.load(*client));
        EXPECT_FALSE(permissions.loaded());
        EXPECT_TRUE(permissions.unrestricted());
        EXPECT_TRUE(permissions.modules().isEmpty());
    }
}

TEST_F(ShopPermissionsTest, ALateAnswerForThePreviousCompanyIsDropped)
{
    // The first company's answer is held back until after the second one's.
    StandinResponder held;
    int calls = 0;
    server.addAsyncRoute("GET", "/shop-roles/me", [&](const StandinRequest &, StandinResponder respond) {
        if (++calls == 1) {
            held = std::move(respond);
            return;
        }
        respond(StandinResponse::json(200, rolesAnswer(Json{{"bank", {"view"}}})));
    }, StandinAccess::Public);

    auto previousCompany = permissions.load(*client);
    ASSERT_TRUE(QTest::qWaitFor([&] { return bool(held); }, 5000));
    runTask(permissions.load(*client));
    ASSERT_TRUE(permissions.can("bank"));

    held(StandinResponse::json(200, rolesAnswer(Json::object(), true)));
    runTask(std::move(previousCompany));
    EXPECT_FALSE(permissions.unrestricted());
    EXPECT_TRUE(permissions.can("bank"));
    EXPECT_FALSE(permissions.can("invoices"));
}

} // namespace pv::test
