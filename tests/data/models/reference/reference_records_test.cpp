#include "data/models/reference/country.h"
#include "data/models/reference/reference_records.h"

#include <gtest/gtest.h>

using pv::Json;

TEST(Country, CodeDefaultsAndOrder)
{
    const auto be = pv::Country::fromJson(Json::parse(R"({"id": 21, "name": "Belgique", "code": "be"})"));
    EXPECT_EQ(be.code, "BE");
    EXPECT_TRUE(be.isActive);
    EXPECT_FALSE(be.appEnabled);
    EXPECT_EQ(be.toJson().dump(),
              R"({"id":21,"name":"Belgique","code":"BE","iso_code":null,"image":null,"flag":null,)"
              R"("peppol_tin_scheme":null,"peppol_pin_scheme":null,"fiscal_account_name":null,)"
              R"("fiscal_iban":null,"fiscal_bic":null,"app_enabled":false,"is_active":true})");

    const auto none = pv::Country::fromJson(Json::parse(R"({"code": null, "is_active": "0"})"));
    EXPECT_EQ(none.code, "");
    EXPECT_FALSE(none.isActive);
}

TEST(Language, NullCodeIsEmptyText)
{
    const auto l = pv::Language::fromJson(Json::parse(R"({"id": "2", "name": "Français", "code": null})"));
    EXPECT_EQ(l.code, "");
    EXPECT_EQ(l.toJson().dump(), R"({"id":2,"name":"Français","code":""})");
}

TEST(VatReason, TaxIncludedDefaultAndLabelFallback)
{
    const auto r = pv::VatReason::fromJson(Json::parse(R"({"label": null, "name": "Intracom"})"));
    EXPECT_TRUE(r.taxIncluded);
    EXPECT_EQ(r.label, "Intracom");
    EXPECT_FALSE(pv::VatReason::fromJson(Json::parse(R"({"tax_included": "false"})")).taxIncluded);
    EXPECT_EQ(r.toJson().dump(),
              R"({"id":0,"code":"","slug":"","tax_included":true,"label":"Intracom","description":null})");
}

TEST(ShopCategory, ChildrenSkipNonMapsAndNest)
{
    const auto c = pv::ShopCategory::fromJson(Json::parse(
        R"({"id": 1, "name": "Horeca", "children": [{"id": 2, "parent_id": "1"}, "x", {"id": 3}]})"));
    ASSERT_EQ(c.children.size(), 2);
    EXPECT_EQ(c.children[0].parentId, 1);
    EXPECT_EQ(c.toJson()["children"][1].dump(),
              R"({"id":3,"name":"","description":null,"parent_id":null,"is_active":true,"icon":null,)"
              R"("icon_class":null,"sf_symbol":null,"slug":null,"children":[]})");

    for (const char *children : {R"("text")", R"({"id": 2})", "12"}) {
        SCOPED_TRACE(children);
        const auto j = Json::parse(std::string(R"({"children": )") + children + "}");
        EXPECT_TRUE(pv::ShopCategory::fromJson(j).children.isEmpty());
    }
}

TEST(ReferenceRecords, ToJsonKeyOrder)
{
    EXPECT_EQ(pv::LegalForm::fromJson(Json::parse(R"({"name": "SRL", "id": 4, "raw_only": 1})")).toJson().dump(),
              R"({"id":4,"code":"","name":"SRL","translated_name":null,"translated_code":null})");
    EXPECT_EQ(pv::EnterpriseCounter::fromJson(Json::parse(R"({"slug": "ucm"})")).toJson().dump(),
              R"({"id":0,"slug":"ucm","name":"","description":null,"logo":null,"phone":null,)"
              R"("email":null,"website":null,"address":null,"postcode":null,"city":null})");
    EXPECT_EQ(pv::VatExemptionArticle::fromJson(Json::parse(R"({"article": "art. 39", "is_local": 1})")).toJson().dump(),
              R"({"id":0,"code":"","country_code":null,"article":"art. 39","label":"","mention":null,)"
              R"("peppol_code":null,"regime":null,"is_local":true})");
}
