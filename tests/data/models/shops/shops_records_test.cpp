#include "data/models/shops/account_security.h"
#include "data/models/shops/company_people.h"
#include "data/models/shops/shop_options.h"
#include "data/models/shops/user.h"

#include <gtest/gtest.h>

using pv::Json;

TEST(Shop, AlternativeKeysAndEmptyTextDoNotFallBack)
{
    const auto fallsBack = pv::Shop::fromJson(Json::parse(
        R"({"name": null, "company": "Boulangerie Dupont", "vat_number": "BE0123",
            "shop_email": "a@b.be", "logo": "l.png", "website_slug": "dupont",
            "default_iban": "BE68", "pending_peppol_documents_count": "3"})"));
    EXPECT_EQ(fallsBack.name, "Boulangerie Dupont");
    EXPECT_EQ(fallsBack.companyIdentification, "BE0123");
    EXPECT_EQ(fallsBack.email, "a@b.be");
    EXPECT_EQ(fallsBack.logoUrl, "l.png");
    EXPECT_EQ(fallsBack.slug, "dupont");
    EXPECT_EQ(fallsBack.bankIban, "BE68");
    EXPECT_EQ(fallsBack.peppolPendingCount, 3);

    const auto empty = pv::Shop::fromJson(Json::parse(R"({"name": "", "company": "X"})"));
    EXPECT_EQ(empty.name, "");
    EXPECT_EQ(empty.peppolPendingCount, 0);
    EXPECT_EQ(empty.raw.dump(), R"({"name":"","company":"X"})");
}

TEST(Shop, WrongTypesNeverFailAndToJsonKeepsOrderAndNulls)
{
    const auto s = pv::Shop::fromJson(Json::parse(
        R"({"id": "12", "is_vat_exempt": "yes", "country_id": [1], "website_enabled": {},
            "auto_import_peppol": 1})"));
    EXPECT_EQ(s.id, 12);
    EXPECT_TRUE(s.isVatExempt);
    EXPECT_FALSE(s.countryId.has_value());
    EXPECT_FALSE(s.websiteEnabled);
    EXPECT_TRUE(s.autoImportPeppol);
    EXPECT_EQ(s.toJson().dump(),
              R"({"id":12,"name":"","token":null,"enterprise_id":null,"company":null,)"
              R"("company_identification":null,"email":null,"phone":null,"mobile":null,)"
              R"("address":null,"city":null,"postcode":null,"country_id":null,"state_id":null,)"
              R"("timezone_id":null,"legal_form_id":null,"vat_regime_id":null,"is_vat_exempt":true,)"
              R"("enterprise_counter_id":null,"logo_url":null,"icon_url":null,"slug":null,)"
              R"("website_enabled":false,"bank_name":null,"bank_iban":null,"bank_bic":null,)"
              R"("peppol_scheme":null,"peppol_identifier":null,"auto_import_peppol":true,)"
              R"("peppol_pending_count":0})");
}

TEST(User, HasKnownPasswordFallback)
{
    struct Case { const char *json; bool expected; };
    const Case cases[] = {
        {R"({})", true},
        {R"({"has_known_password": "no"})", false},
        {R"({"has_known_password": "maybe"})", true},
        {R"({"has_known_password": ""})", false},
        {R"({"has_known_password": 0})", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(pv::User::fromJson(Json::parse(c.json)).hasKnownPassword, c.expected);
    }
}

TEST(User, DisplayNameAndRoundTrip)
{
    auto u = pv::User::fromJson(Json::parse(
        R"({"id": 7, "first_name": "  ", "last_name": " ", "email": "marc@x.be",
            "avatar_url": "a.png", "created_at": "2024-01-31T10:00:00Z",
            "shops": [{"id": 1, "name": "A"}, "junk"]})"));
    EXPECT_EQ(u.displayName(), "marc@x.be");
    EXPECT_EQ(u.profilePhotoUrl, "a.png");
    ASSERT_EQ(u.shops.size(), 1);
    u.firstName = "Marc";
    EXPECT_EQ(u.displayName(), "Marc");

    const Json out = u.toJson();
    EXPECT_EQ(out["created_at"], "2024-01-31T10:00:00.000Z");
    EXPECT_EQ(out["shops"][0]["name"], "A");
    const auto again = pv::User::fromJson(out);
    EXPECT_EQ(again.toJson().dump(), out.dump());
    EXPECT_EQ(again.createdAt, u.createdAt);
}

TEST(User, NamedShopsWinOverTheMapsOwn)
{
    const Json json = Json::parse(R"({"shops": [{"id": 1}]})");
    EXPECT_EQ(pv::User::fromJson(json, QList<pv::Shop>{}).shops.size(), 0);
    EXPECT_EQ(pv::User::fromJson(json).shops.size(), 1);
}

TEST(UserProfile, UserTakesTheTopLevelShopsOnly)
{
    const auto p = pv::UserProfile::fromJson(Json::parse(
        R"({"user": {"id": 3, "shops": [{"id": 9}]}, "profile_incomplete": "1",
            "missing": "phone", "next_route": "/profile"})"));
    EXPECT_EQ(p.user.id, 3);
    EXPECT_TRUE(p.user.shops.isEmpty());
    EXPECT_TRUE(p.profileIncomplete);
    EXPECT_EQ(p.missing, QStringList{"phone"});

    const auto withShops = pv::UserProfile::fromJson(
        Json::parse(R"({"user": "not a map", "shops": [{"id": 4}, {"id": 5}]})"));
    EXPECT_EQ(withShops.user.id, 0);
    EXPECT_EQ(withShops.user.shops.size(), 2);
    EXPECT_EQ(withShops.toJson().dump().substr(0, 8), R"({"user":)");
}

TEST(AuthResult, SuccessDefaultsToHavingAToken)
{
    struct Case { const char *json; bool success; bool twoFactor; bool hasUser; };
    const Case cases[] = {
        {R"({"token": "abc"})", true, false, false},
        {R"({})", false, false, false},
        {R"({"token": "abc", "success": false})", false, false, false},
        {R"({"requires_two_factor": true, "user": {"id": 1}})", false, true, true},
        {R"({"two_factor_required": false, "requires_two_factor": true})", false, false, false},
        {R"({"user": [1]})", false, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.json);
        const auto a = pv::AuthResult::fromJson(Json::parse(c.json));
        EXPECT_EQ(a.success, c.success);
        EXPECT_EQ(a.twoFactorRequired, c.twoFactor);
        EXPECT_EQ(a.user.has_value(), c.hasUser);
    }
    EXPECT_EQ(pv::AuthResult::fromJson(Json::object()).toJson().dump(),
              R"({"success":false,"token":null,"user":null,"message":"","two_factor_required":false})");
}

TEST(ShopOptions, NestedOptionsAndCurrencyKeys)
{
    const auto nested = pv::ShopOptions::fromJson(Json::parse(
        R"({"countries": [{"id": 99}],
            "options": {"countries": [{"id": 1, "label": "Belgique", "iso_code": "BE"}],
                        "currencies": [{"id": 2}], "devises": [{"id": 3, "code": "EUR"}],
                        "timezones": [{"id": 4, "name": "Brussels", "offset": "+01:00"}]}})"));
    ASSERT_EQ(nested.countries.size(), 1);
    EXPECT_EQ(nested.countries[0].name, "Belgique");
    EXPECT_EQ(nested.countries[0].extra, "BE");
    ASSERT_EQ(nested.currencies.size(), 1);
    EXPECT_EQ(nested.currencies[0].id, 3);
    EXPECT_EQ(nested.timezones[0].code, "+01:00");

    const auto top = pv::ShopOptions::fromJson(Json::parse(R"({"currencies": [{"id": 2}]})"));
    ASSERT_EQ(top.currencies.size(), 1);
    EXPECT_EQ(top.toJson().dump(),
              R"({"countries":[],"languages":[],"timezones":[],"date_formats":[],"time_formats":[],)"
              R"("categories":[],"devises":[{"id":2,"name":"","code":null,"extra":null}],"shops":[]})");
}

TEST(CompanyPeople, ReadAndWrite)
{
    const auto c = pv::AccountantContact::fromJson(
        Json::parse(R"({"id": 5, "first_name": " Anne ", "last_name": "", "is_management": "on"})"));
    EXPECT_EQ(c.userId, 5);
    EXPECT_EQ(c.displayName(), "Anne");
    EXPECT_TRUE(c.isManagement);
    EXPECT_EQ(c.toJson().dump(),
              R"({"user_id":5,"first_name":" Anne ","last_name":"","email":"","avatar_url":null,)"
              R"("is_accountant_contact":false,"is_management":true})");

    const auto b = pv::Beneficiary::fromJson(Json::parse(R"({"id": 1, "percentage": "25,5"})"));
    EXPECT_DOUBLE_EQ(b.percentage, 25.5);
    EXPECT_EQ(b.toJson().dump(),
              R"({"id":1,"user_id":null,"first_name":"","last_name":"","email":"",)"
              R"("avatar_url":null,"percentage":25.5,"is_founder":false})");
}

TEST(LoginAlert, DerivedValues)
{
    const auto a = pv::LoginAlert::fromJson(Json::parse(
        R"({"token": "t", "country_code": "be", "city": "Namur", "region": "   ",
            "country": "Belgique", "browser": "Firefox", "os": " "})"));
    EXPECT_EQ(a.status, "pending");
    EXPECT_FALSE(a.isConfirmed());
    EXPECT_EQ(a.flag(), QString::fromUtf8("\U0001F1E7\U0001F1EA"));
    EXPECT_EQ(a.place(), "Namur, Belgique");
    EXPECT_EQ(a.deviceLabel(), "Firefox");

    EXPECT_EQ(pv::LoginAlert::fromJson(Json::parse(R"({"country_code": "BEL"})")).flag(), "");
    EXPECT_EQ(pv::LoginAlert::fromJson(Json::object()).flag(), "");
    EXPECT_TRUE(pv::LoginAlert::fromJson(Json::parse(R"({"status": "confirmed"})")).isConfirmed());
}

TEST(TwoFactorChallenge, AlternativeKeysAndOrder)
{
    const auto c = pv::TwoFactorChallenge::fromJson(Json::parse(
        R"({"id": 44, "device": "iPhone", "ip": "1.2.3.4", "expires_at": "2024-05-05T08:00:00Z"})"));
    EXPECT_EQ(c.token, "44");
    EXPECT_EQ(c.toJson().dump(),
              R"({"token":"44","device_name":"iPhone","ip_address":"1.2.3.4","location":null,)"
              R"("status":null,"created_at":null,"expires_at":"2024-05-05T08:00:00.000Z"})");
}
