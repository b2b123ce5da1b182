// Company settings, store locations, the account, shop roles and reference lookups.
#include "commercial_fixture.h"

#include "data/repositories/auth_repository.h"
#include "data/repositories/device_params.h"
#include "data/repositories/reference_repository.h"
#include "data/repositories/settings_repository.h"
#include "data/repositories/shop_roles_repository.h"
#include "data/repositories/store_locations_repository.h"
#include "standin_commercial_routes.h"

namespace pv::test::commercial {
namespace {

using SettingsTest = CommercialFixture;

TEST_F(SettingsTest, DueTermsAndTheShopReadTheirAnswers)
{
    serveWith("GET", "/due-terms/resolve", [](const StandinRequest &request) {
        if (request.hasQueryItem(QStringLiteral("customer_id")))
            return StandinResponse::json(200, Json{{"success", false}});
        return StandinResponse::json(200, Json{{"days", 30}, {"end_of_month", true}});
    });
    EXPECT_TRUE(run(repos->settings->resolveDueTerm(std::nullopt, 2)).has_value());
    EXPECT_EQ(queryOf(last()), QStringLiteral("type_id=2"));
    EXPECT_FALSE(run(repos->settings->resolveDueTerm(7, 2)).has_value());
    EXPECT_EQ(queryOf(last()), QStringLiteral("type_id=2&customer_id=7"));

    serve("GET", "/shop/show", Json{{"id", 1}, {"name", "Menuiserie Lemaire"}});
    EXPECT_EQ(run(repos->settings->shop()).id, 1);
}

TEST_F(SettingsTest, TheBusinessCardIsReadAgainWhenTheSaveDoesNotCarryIt)
{
    serveWith("POST", "/vcard-settings", [](const StandinRequest &) { return StandinResponse::json(200, Json{{"success", true}}); });
    serveWith("POST", "/vcard-settings/socials", [](const StandinRequest &) {
        return StandinResponse::json(200, Json{{"success", true}, {"settings", nullptr}});
    });
    serve("GET", "/vcard-settings", Json{{"settings", Json{{"title", "Menuisier"}}}});

    run(repos->settings->updateVcardSettings(Json{{"title", "Menuisier"}}));
    EXPECT_EQ(count("GET", "/vcard-settings"), 1u);
    run(repos->settings->saveVcardSocial(3, std::nullopt, std::nullopt));
    EXPECT_EQ(bodyOf(server.journalFor("POST", QStringLiteral("/vcard-settings/socials")).back()),
              R"({"social_media_id":3,"url":""})");
    EXPECT_EQ(count("GET", "/vcard-settings"), 1u); // "settings" present, even null
    run(repos->settings->saveVcardSocial(3, QStringLiteral("https://x.test"), false));
    EXPECT_EQ(bodyOf(server.journalFor("POST", QStringLiteral("/vcard-settings/socials")).back()),
              R"({"social_media_id":3,"url":"https://x.test","is_enabled":false})");
}

TEST_F(SettingsTest, SmallAnswersFallBackToEmptyOrDefaultValues)
{
    serve("GET", "/reminder-sms-templates", Json{{"success", true}});
    EXPECT_EQ(run(repos->settings->reminderSmsTemplates()), Json::object());
    serve("POST", "/shop/update", Json{{"success", true}});
    EXPECT_EQ(run(repos->settings->uploadShopImage(QStringLiteral("logo"), QByteArray("\x89PNG"), QStringLiteral("logo.png"))),
              Json::object());
    ASSERT_EQ(last().parts.size(), 1u);
    EXPECT_EQ(last().parts.front().name, QStringLiteral("logo"));
    serve("GET", "/store-locations", Json{{"locations", Json::array({Json{{"id", 1}, {"name", "Atelier"}}})}});
    const StoreLocationList locations = run(repos->storeLocations->list());
    EXPECT_EQ(locations.invoiceMode, QStringLiteral("continuous"));
    EXPECT_EQ(locations.locations.size(), 1);
    serve("GET", "/warehouses", Json{{"data", Json::array({Json{{"id", 2}, {"name", "Dépôt"}, {"is_default", 1}}})}});
    const QList<Warehouse> warehouses = run(repos->storeLocations->warehouses());
    ASSERT_EQ(warehouses.size(), 1);
    EXPECT_TRUE(warehouses.first().isDefault);
}

TEST_F(SettingsTest, BeneficiariesAreSyncedAsOneWholeList)
{
    serve("POST", "/shop/beneficiaries/sync", Json{{"success", true}});
    SettingsRepository::BeneficiaryShare founder{5, 60.0, true};
    SettingsRepository::BeneficiaryShare partner{6, 40.5, false};
    run(repos->settings->syncBeneficiaries({founder, partner}));
    EXPECT_EQ(bodyOf(last()),
              R"({"beneficiaries":[{"user_id":5,"percentage":60.0,"is_founder":true},{"user_id":6,"percentage":40.5,"is_founder":false}]})");
}

TEST_F(SettingsTest, BankAccountsAreCreatedMadeDefaultAndArchived)
{
    standinInstallCommercialRoutes(server);
    run(repos->settings->createBankAccount(Json{{"name", "Courant"}, {"iban", "BE21001234567803"}, {"is_default", true}, {"is_active", true}}));
    run(repos->settings->createBankAccount(Json{{"name", "Épargne"}, {"iban", "BE71096123456769"}, {"is_default", false}, {"is_active", true}}));
    QList<ShopBankAccount> accounts = run(repos->settings->bankAccounts());
    ASSERT_EQ(accounts.size(), 2);
    const qint64 savings = accounts[1].id;
    run(repos->settings->setDefaultBankAccount(savings));
    run(repos->settings->toggleBankAccount(savings));
    EXPECT_EQ(last().body, QByteArray("{}"));
    const Json *stored = server.collection(QStringLiteral("shop/bank-accounts")).find(savings);
    ASSERT_TRUE(stored);
    EXPECT_EQ((*stored)["is_default"], Json(true));
    EXPECT_EQ((*stored)["is_active"], Json(false));
    run(repos->settings->deleteBankAccount(savings));
    EXPECT_EQ(run(repos->settings->bankAccounts()).size(), 1);
}

// ---- The account ---------------------------------------------------------------------

using AccountTest = CommercialFixture;

TEST_F(AccountTest, LoginBodiesCarryTheDeviceAndOneCode)
{
    DeviceParams::pushToken = []() -> std::optional<QString> { return std::nullopt; };
    serve("POST", "/login", Json{{"success", true}, {"token", "t"}});
    run(repos->auth->login(QStringLiteral("a@b.be"), QStringLiteral("s3cret")));
    Json body = Json::parse(last().body.toStdString());
    EXPECT_EQ(body.value("platform", ""), "macos");
    EXPECT_FALSE(body.contains("device_token"));
    EXPECT_EQ(body.value("password", ""), "s3cret");

    run(repos->auth->loginWithCode(QStringLiteral("a@b.be"), QStringLiteral("s3cret"), QStringLiteral("123456"), true));
    body = Json::parse(last().body.toStdString());
    EXPECT_TRUE(body.contains("recovery_code"));
    EXPECT_FALSE(body.contains("code"));

    DeviceParams::pushToken = []() -> std::optional<QString> { return QStringLiteral("push-1"); };
    run(repos->auth->loginWithCode(QStringLiteral("a@b.be"), QStringLiteral("s3cret"), QStringLiteral("123456"), false));
    body = Json::parse(last().body.toStdString());
    EXPECT_EQ(body.value("code", ""), "123456");
    EXPECT_FALSE(body.contains("recovery_code"));
    EXPECT_EQ(body.value("device_token", ""), "push-1");
}

TEST_F(AccountTest, ARefusedPasswordChangeCarriesNoSecretInItsError)
{
    serve("POST", "/user/change-password", Json{{"message", "Mot de passe actuel incorrect."}, {"errors", Json{{"current_password", "Incorrect"}}}}, 422);
    const ApiException error = failure(repos->auth->changePassword(QStringLiteral("old-Secret-1"), QStringLiteral("new-Secret-2"),
                                                                  QStringLiteral("new-Secret-2")));
    EXPECT_EQ(error.statusCode(), 422);
    const std::string everything = std::string(error.what()) + error.message().toStdString()
                                   + (error.body() ? error.body()->dump() : std::string());
    EXPECT_EQ(everything.find("Secret"), std::string::npos);
    EXPECT_EQ(bodyOf(last()), R"({"current_password":"old-Secret-1","password":"new-Secret-2","password_confirmation":"new-Secret-2"})");
}

TEST_F(AccountTest, OnlyAnHttpsOnboardingLinkIsKept)
{
    // The answers follow one another within this test only.
    auto served = std::make_shared<int>(0);
    serveWith("POST", "/onboarding/web-link", [served](const StandinRequest &) {
        const char *urls[] = {"http://app.pelvaro.test/onboarding", "https://app.pelvaro.test/onboarding?t=1", "javascript:alert(1)", ""};
        const int n = (*served)++;
        return StandinResponse::json(200, Json{{"url", urls[n % 4]}, {"has_shop", n == 1}});
    });
    EXPECT_FALSE(run(repos->auth->onboardingWebLink()).url.has_value());
    const OnboardingWebLink secure = run(repos->auth->onboardingWebLink());
    ASSERT_TRUE(secure.url.has_value());
    EXPECT_EQ(secure.url->host(), QStringLiteral("app.pelvaro.test"));
    EXPECT_TRUE(secure.hasShop);
    EXPECT_FALSE(run(repos->auth->onboardingWebLink()).url.has_value());
    EXPECT_FALSE(run(repos->auth->onboardingWebLink()).url.has_value());
}

TEST_F(AccountTest, LeadCodesAreOneSegmentOneLevelAboveTheApiRoot)
{
    std::vector<QByteArray> targets;
    QObject::connect(&server, &StandinServer::requestRecorded, &server,
                     [&targets](const StandinJournalEntry &entry) { targets.push_back(entry.target); });
    EXPECT_THROW(run(repos->auth->leadActivationLookup(QStringLiteral("AB 12/x"))), ApiException);
    ASSERT_EQ(targets.size(), 1u);
    EXPECT_TRUE(targets.front().endsWith("/lead-activation/AB%2012%2Fx")) << targets.front().toStdString();
    EXPECT_FALSE(targets.front().startsWith("/api/mobile/lead-activation")) << targets.front().toStdString();
    EXPECT_EQ(LeadActivationLookup::fromJson(Json{{"company", nullptr}}).company, QString());
    EXPECT_FALSE(LeadActivationLookup::fromJson(Json{{"city", ""}}).city.has_value());
}

TEST_F(AccountTest, ChallengeAndAlertIdsStayInTheirSegment)
{
    serve("POST", "/two-factor/challenges/{id}/approve", Json{{"success", true}});
    serve("POST", "/security/login-alerts/{id}/confirm", Json{{"data", Json{{"id", 9}}}});
    run(repos->auth->approveTwoFactor(QStringLiteral("c/1")));
    EXPECT_EQ(last().path, QByteArray("/two-factor/challenges/c%2F1/approve"));
    EXPECT_EQ(last().body, QByteArray("{}"));
    run(repos->auth->confirmLoginAlert(QStringLiteral("9")));
    EXPECT_EQ(last().path, QByteArray("/security/login-alerts/9/confirm"));
}

// ---- Shop roles ----------------------------------------------------------------------

using RolesTest = CommercialFixture;

TEST_F(RolesTest, EveryWriteAnswersTheNewRolesState)
{
    standinInstallCommercialRoutes(server);
    EXPECT_EQ(run(repos->shopRoles->load())["roles"].size(), 1u);
    Json state = run(repos->shopRoles->saveRole(std::nullopt, QStringLiteral("Comptable"), Json::object(), Json{{"documents", "view"}}));
    EXPECT_EQ(last().method, QByteArray("POST"));
    EXPECT_EQ(bodyOf(last()), R"({"name":"Comptable","permissions":{"documents":"view"},"options":{}})");
    ASSERT_EQ(state["roles"].size(), 2u);
    const qint64 roleId = state["roles"][1]["id"].get<qint64>();
    state = run(repos->shopRoles->saveRole(roleId, QStringLiteral("Expert-comptable"), Json::object(), Json::object()));
    EXPECT_EQ(last().method, QByteArray("PUT"));
    EXPECT_EQ(state["roles"][1]["name"], "Expert-comptable");
    state = run(repos->shopRoles->invite(QStringLiteral("compta@example.be"), roleId, QStringLiteral("nl")));
    EXPECT_EQ(bodyOf(last()), QStringLiteral(R"({"email":"compta@example.be","role_id":%1,"locale":"nl"})").arg(roleId).toStdString());
    ASSERT_EQ(state["invitations"].size(), 1u);
    state = run(repos->shopRoles->revokeInvitation(state["invitations"][0]["id"].get<qint64>()));
    EXPECT_TRUE(state["invitations"].empty());

    run(repos->shopRoles->preview(std::nullopt, QStringLiteral("3")));
    EXPECT_EQ(queryOf(last()), QStringLiteral("role=3"));
    run(repos->shopRoles->preview(QStringLiteral("12"), std::nullopt));
    EXPECT_EQ(queryOf(last()), QStringLiteral("member=12"));

    // The transfer needs the shop's name and the owner's own password.
    const ApiException refused = failure(repos->shopRoles->transfer(QStringLiteral("Menuiserie Lemaire"), QStringLiteral("wrong"), 2));
    EXPECT_EQ(refused.statusCode(), 422);
    EXPECT_EQ(QString::fromUtf8(refused.what()).contains(QStringLiteral("wrong")), false);
    run(repos->shopRoles->transfer(QStringLiteral("Menuiserie Lemaire"), QStringLiteral("pw"), 1));
}

TEST_F(RolesTest, AnAnswerWithoutItsStateFails)
{
    serve("GET", "/shop-roles", Json{{"success", true}});
    EXPECT_THROW(run(repos->shopRoles->load()), std::exception);
    serve("GET", "/shop-roles", Json{{"data", Json::array()}});
    EXPECT_THROW(run(repos->shopRoles->load()), std::exception);
}

// ---- Reference lookups ---------------------------------------------------------------

TEST_F(RolesTest, IbanAndFiduciaryLookupsAreNotMemoised)
{
    serve("GET", "/iban/lookup", Json{{"bank", "BNP Paribas Fortis"}, {"bic", "GEBABEBB"}});
    serve("GET", "/fiduciaries/search", Json{{"results", Json::array({Json{{"id", 3}, {"name", "Fidu Namur"}}})}});
    EXPECT_EQ(run(repos->reference->lookupIban(QStringLiteral("BE21 0012"))).value("bic", ""), "GEBABEBB");
    EXPECT_EQ(queryOf(last()), QStringLiteral("iban=BE21 0012"));
    run(repos->reference->lookupIban(QStringLiteral("BE21 0012")));
    EXPECT_EQ(count("GET", "/iban/lookup"), 2u);
    EXPECT_EQ(run(repos->reference->searchFiduciaries(QStringLiteral("fidu"))).size(), 1);
    EXPECT_EQ(queryOf(last()), QStringLiteral("q=fidu"));
}

} // namespace
} // namespace pv::test::commercial
