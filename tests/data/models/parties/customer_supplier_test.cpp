#include "data/models/parties/customer.h"
#include "data/models/parties/supplier.h"
#include "data/models/paginated.h"
#include "../model_fixture.h"

#include <gtest/gtest.h>

using pv::Customer;
using pv::Json;
using pv::Supplier;

namespace {

Customer customer(const char *json)
{
    return Customer::fromJson(Json::parse(json));
}

} // namespace

TEST(Customer, RoundTripKeepsKeyOrderAndDropsNone)
{
    const Json fixture = pv::test::modelFixture("customer.json");
    EXPECT_EQ(Customer::fromJson(fixture).toJson().dump(), fixture.dump());
    const Json written = customer(R"({"id": 1, "email": null})").toJson();
    EXPECT_FALSE(written.contains("default_email"));
    EXPECT_EQ(written.dump(), R"({"id":1,"is_individual":false,"is_intracom":false,"is_archived":false,)"
                              R"("peppol_enabled":false})");
}

TEST(Supplier, RoundTripKeepsKeyOrderAndDropsNone)
{
    const Json fixture = pv::test::modelFixture("supplier.json");
    EXPECT_EQ(Supplier::fromJson(fixture).toJson().dump(), fixture.dump());
    EXPECT_EQ(Supplier::fromJson(Json::parse(R"({"contact_person": "Marc"})")).toJson()["contact_personne"], "Marc");
}

TEST(Customer, DisplayName)
{
    struct Case { const char *json; const char *expected; };
    const Case cases[] = {
        {R"({"display_name": "", "company": "ACME"})", ""},
        {R"({"display_name": null, "name": "Zuriru", "company": "ACME"})", "Zuriru"},
        {R"({"company": "ACME", "first_name": "Anne"})", "ACME"},
        {R"({"company": "", "first_name": "Anne", "last_name": "Peeters"})", "Anne Peeters"},
        {R"({"last_name": "Peeters"})", "Peeters"},
        {R"({})", ""},
        {R"({"display_name": 42})", "42"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(customer(c.json).displayName, QString::fromUtf8(c.expected));
    }
    EXPECT_EQ(customer(R"({"first_name": " Anne "})").fullName(), "Anne");
}

TEST(Customer, VatRegime)
{
    EXPECT_FALSE(customer(R"({"vat_regime": "Franchise"})").vatRegime);
    EXPECT_EQ(customer(R"({"vat_regime": "franchise"})").vatRegime, "franchise");
    struct Case { std::optional<QString> regime; bool blocked; };
    const Case cases[] = {
        {QStringLiteral("franchise"), true}, {QStringLiteral("non_assujetti"), true},
        {QStringLiteral("normal"), false},   {QStringLiteral("a_verifier"), false},
        {std::nullopt, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.regime.value_or("none").toStdString());
        EXPECT_EQ(Customer::isBlockedVatRegime(c.regime), c.blocked);
    }
    EXPECT_NE(Customer::vatRegimeLabel(QStringLiteral("normal")), Customer::vatRegimeLabel(std::nullopt));
}

TEST(Parties, VatNumberAliasesGoOppositeWays)
{
    const Json both = Json::parse(R"({"company_identification": "BE01", "vat_number": "BE02"})");
    EXPECT_EQ(Customer::fromJson(both).vatNumber, "BE01");
    EXPECT_EQ(Supplier::fromJson(both).vatNumber, "BE02");
}

TEST(Customer, NestedRecordsAndWrongTypes)
{
    const auto c = customer(R"({"id": "12", "country": "BE", "delivery_addresses": {"data": [{"city": "Gent"}, 3]},
                                "enterprise_status": "active", "is_archived": "on", "postcode": "9000",
                                "email": "a@b.be", "avatar_url": null, "display_icon": "i.png"})");
    EXPECT_EQ(c.id, 12);
    EXPECT_FALSE(c.country);
    ASSERT_EQ(c.deliveryAddresses.size(), 1);
    EXPECT_EQ(c.deliveryAddresses[0].city, "Gent");
    EXPECT_FALSE(c.enterpriseStatus);
    EXPECT_TRUE(c.isArchived);
    EXPECT_EQ(c.postalCode, "9000");
    EXPECT_EQ(c.email, "a@b.be");
    EXPECT_EQ(c.iconUrl, "i.png");
    EXPECT_EQ(customer(R"({"country": {"id": 21, "name": "Belgique", "code": "BE"}})").country->id, 21);
}

TEST(Customer, PeppolBlockAndFullIdentifier)
{
    const auto bare = customer(R"({})");
    EXPECT_EQ(bare.peppol.toJson().dump(),
              R"({"enabled":false,"scheme":null,"identifier":null,"validated_at":null,"has_identity":false})");
    EXPECT_FALSE(bare.peppolFullId());

    EXPECT_EQ(customer(R"({"peppol_scheme": "0208", "peppol": {"identifier": "0123456789", "scheme": "9925"}})")
                  .peppolFullId(),
              "0208:0123456789");
    EXPECT_FALSE(customer(R"({"peppol_scheme": "0208"})").peppolFullId());
}

TEST(Customer, OfflineFlagsAndPage)
{
    EXPECT_TRUE(customer(R"({"id": -2})").isProvisional());
    EXPECT_TRUE(customer(R"({"id": 2, "offline": {"pending_delete": true}})").hasPendingOfflineChange());
    const auto page = pv::Paginated<Customer>::fromResponse(
        Json::parse(R"({"customers": [{"id": 1}, {"id": 2}]})"), Customer::fromJson, {"data", "customers"});
    EXPECT_EQ(page.items.size(), 2);
    const auto named = Customer::named(9, QStringLiteral("ACME"));
    EXPECT_EQ(named.company, "ACME");
    EXPECT_EQ(named.displayName, "ACME");
    EXPECT_FALSE(named.peppol.enabled);
}

TEST(Supplier, CompanyAndDisplayName)
{
    const auto named = Supplier::fromJson(Json::parse(R"({"name": "Grossiste"})"));
    EXPECT_EQ(named.company, "Grossiste");
    EXPECT_EQ(named.displayName, "Grossiste");
    const auto bare = Supplier::fromJson(Json::parse(R"({})"));
    EXPECT_EQ(bare.company, "");
    EXPECT_EQ(bare.displayName, "");
    EXPECT_EQ(Supplier::fromJson(Json::parse(R"({"display_name": "GS"})")).displayName, "GS");
    EXPECT_FALSE(Supplier::fromJson(Json::parse(R"({"postcode": "4000"})")).postalCode);
}

TEST(CustomerDeliveryAddress, OneLineAndWrittenKeys)
{
    struct Case { const char *json; const char *expected; };
    const Case cases[] = {
        {R"({"address": " Rue 1 ", "postal_code": "1000", "city": "Bruxelles"})", "Rue 1, 1000 Bruxelles"},
        {R"({"address": "", "postal_code": "1000", "city": "Bruxelles"})", "1000 Bruxelles"},
        {R"({"city": "Gent", "country": {"name": "Belgique", "code": "BE"}})", "Gent, Belgique"},
        {R"({})", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(pv::CustomerDeliveryAddress::fromJson(Json::parse(c.json)).oneLine(), QString::fromUtf8(c.expected));
    }

    const auto a = pv::CustomerDeliveryAddress::fromJson(
        Json::parse(R"({"id": 3, "country_code": "FR", "country": {"code": "BE"}, "label": "Dépôt"})"));
    EXPECT_EQ(a.countryCode, "FR");
    EXPECT_EQ(a.toJson().dump(),
              R"({"label":"Dépôt","address":"","postal_code":"","city":"","is_default":false})");
}

TEST(EnterpriseStatus, StrictBooleansAndNestedDetails)
{
    EXPECT_FALSE(pv::EnterpriseStatus::fromJsonOrNull(Json("active")));
    const auto s = pv::EnterpriseStatus::fromJsonOrNull(Json::parse(
        R"({"vies_valid": "true", "peppol_registered": 1, "fresh": "1",
            "peppol": {"identifier": "", "document_types": ["invoice"]},
            "retainment": {"status": "noObligation", "fiscal_pct": "15"}})"));
    ASSERT_TRUE(s);
    EXPECT_FALSE(s->viesValid);
    EXPECT_FALSE(s->peppolRegistered);
    EXPECT_TRUE(s->fresh);
    EXPECT_TRUE(s->isUnknown());
    EXPECT_TRUE(s->stale());
    EXPECT_FALSE(s->peppol);
    ASSERT_TRUE(s->retainment);
    EXPECT_TRUE(s->retainment->isClear());
    EXPECT_FALSE(s->retainment->hasObligation());
    EXPECT_EQ(s->retainment->fiscalPct, 15);

    const auto active = pv::EnterpriseStatus::fromJson(Json::parse(
        R"({"activity_status": "active", "fresh": true, "vies_valid": false,
            "peppol": {"identifier": "0208:1", "document_types": "invoice", "registered": true}})"));
    EXPECT_TRUE(active.isActive());
    EXPECT_FALSE(active.stale());
    EXPECT_EQ(active.viesValid, false);
    ASSERT_TRUE(active.peppol);
    EXPECT_TRUE(active.peppol->documentTypes.isEmpty());
    EXPECT_EQ(active.peppol->registered, true);
}
