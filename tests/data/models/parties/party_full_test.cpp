#include "data/models/parties/party_full.h"

#include <gtest/gtest.h>

using pv::Json;
using pv::PartyFormMeta;
using pv::RegistryCompany;

TEST(RegistryCompany, FromResponse)
{
    const auto found = RegistryCompany::fromResponse(
        Json::parse(R"({"success": true, "company": {"name": "ACME", "status_code": "ac", "peppol": "x"}})"));
    ASSERT_TRUE(found);
    EXPECT_EQ(found->name, "ACME");
    EXPECT_TRUE(found->isActive());
    EXPECT_FALSE(found->peppolId);
    EXPECT_FALSE(found->peppolActive);
    EXPECT_EQ(found->raw["name"], "ACME");

    EXPECT_FALSE(RegistryCompany::fromResponse(
        Json::parse(R"({"success": true, "found": false, "company": {"name": "ACME"}})")));
    EXPECT_FALSE(RegistryCompany::fromResponse(Json::parse(R"({"company": {"name": "ACME"}})")));
    EXPECT_FALSE(RegistryCompany::fromResponse(Json::parse(R"({"success": true, "company": "ACME"})")));

    const auto peppol = RegistryCompany::fromResponse(Json::parse(
        R"({"success": "1", "found": "yes", "company": {"status": "ACTIF", "peppol": {"id": "0208:1", "active": true}}})"));
    ASSERT_TRUE(peppol);
    EXPECT_TRUE(peppol->isActive());
    EXPECT_EQ(peppol->peppolId, "0208:1");
    EXPECT_EQ(peppol->peppolActive, true);
    EXPECT_FALSE(RegistryCompany::fromResponse(Json::parse(R"({"success": true, "company": {"status": "Radiée"}})"))
                     ->isActive());
}

TEST(PartyFormMeta, ShopCountryAndIntracom)
{
    const auto empty = PartyFormMeta::fromJson(Json::object());
    EXPECT_EQ(empty.shopCountryCode, "BE");
    EXPECT_FALSE(empty.shopId);

    const auto meta = PartyFormMeta::fromJson(Json::parse(
        R"({"shop": {"id": 3, "country_code": "be"}, "eu_countries": ["be", "FR", "NL"],
            "countries": [{"id": 21, "code": "BE"}, {"id": 74, "code": "fr", "iso_code": "fr"},
                          {"id": 300, "code": "CH"}, "x"],
            "bank_accounts": [{"id": 1, "name": "Compte courant", "iban": "BE68 5390"}],
            "customer_statuses": [{"id": 2, "label": "Intracom", "slug": "intra-community"}]})"));
    EXPECT_EQ(meta.shopId, 3);
    EXPECT_EQ(meta.shopCountryCode, "BE");
    EXPECT_EQ(meta.countries.size(), 3);
    EXPECT_EQ(meta.belgiumId(), 21);
    EXPECT_EQ(meta.countryIdOf(QStringLiteral("Fr")), 74);
    EXPECT_EQ(meta.codeOf(74), "FR");
    EXPECT_EQ(meta.codeOf(999), "");
    EXPECT_FALSE(meta.intracomAllowed(21));
    EXPECT_TRUE(meta.intracomAllowed(74));
    EXPECT_FALSE(meta.intracomAllowed(300));
    EXPECT_FALSE(meta.intracomAllowed(999));
    ASSERT_EQ(meta.bankAccounts.size(), 1);
    EXPECT_EQ(meta.bankAccounts[0].label, "Compte courant");
    EXPECT_EQ(meta.bankAccounts[0].subtitle, "BE68 5390");
    EXPECT_EQ(meta.customerStatuses.value(0).raw["slug"], "intra-community");
}

TEST(CustomerFull, EntriesPortalAndVerdict)
{
    const auto full = pv::CustomerFull::fromJson(Json::parse(
        R"({"id": 5, "company": "ACME", "emails": [{"email": "a@b.be"}, {"email": "c@d.be", "receives_email": 0}],
            "phones": [{"phone": "+32"}], "verdict": {"activity_status": "inactive"},
            "enterprise_card": {"id": "8", "peppol_full_id": "0208:8"},
            "verification_logs": [{"trigger": "form_saved", "vies_valid": "true", "intracom_mismatch": 1}]})"));
    EXPECT_EQ(full.customer.displayName, "ACME");
    ASSERT_EQ(full.emails.size(), 2);
    EXPECT_TRUE(full.emails[0].receivesEmail);
    EXPECT_FALSE(full.emails[1].receivesEmail);
    EXPECT_FALSE(full.phones.value(0).receivesSms);
    EXPECT_FALSE(full.portal.enabled);
    ASSERT_TRUE(full.verdict);
    EXPECT_TRUE(full.verdict->isInactive());
    EXPECT_EQ(full.enterpriseCard->id, 8);
    ASSERT_EQ(full.verificationLogs.size(), 1);
    EXPECT_FALSE(full.verificationLogs[0].viesValid);
    EXPECT_TRUE(full.verificationLogs[0].intracomMismatch);
    EXPECT_EQ(full.emails[1].toJson().dump(), R"({"email":"c@d.be","is_default":false,"receives_email":false})");
    EXPECT_EQ(full.phones[0].toJson().dump(), R"({"phone":"+32","is_default":false,"receives_sms":false})");
}

TEST(VerificationLogEntry, Labels)
{
    const auto manual = pv::VerificationLogEntry::fromJson(Json::parse(R"({"trigger": "cron"})"));
    const auto defaulted = pv::VerificationLogEntry::fromJson(Json::object());
    EXPECT_EQ(defaulted.trigger, "manual");
    EXPECT_EQ(manual.triggerLabel(), defaulted.triggerLabel());
    const auto eligible = pv::VerificationLogEntry::fromJson(
        Json::parse(R"({"intracom_eligible": true, "retainment_status": "obligation"})"));
    EXPECT_NE(eligible.intracomLabel(), defaulted.intracomLabel());
    EXPECT_NE(eligible.retainmentLabel(), defaulted.retainmentLabel());
}

TEST(PeppolLookupResult, First)
{
    EXPECT_FALSE(pv::PeppolLookupResult::fromJson(Json::object()).first());
    EXPECT_EQ(pv::PeppolLookupResult::fromJson(Json::parse(R"({"ids": "0208:1"})")).first(), "0208:1");
    EXPECT_FALSE(pv::EnterpriseLinkResult::fromJson(Json::parse(R"({"enterprise": [1]})")).enterprise);
}
