#include "data/models/products/product.h"
#include "data/models/products/product_full.h"
#include "../model_fixture.h"

#include <gtest/gtest.h>

using pv::Json;
using pv::Product;
using pv::ProductFull;

namespace {

Product product(const char *json)
{
    return Product::fromJson(Json::parse(json));
}

} // namespace

TEST(Product, RoundTripKeepsKeyOrderAndDropsNone)
{
    const Json fixture = pv::test::modelFixture("product.json");
    EXPECT_EQ(Product::fromJson(fixture).toJson().dump(), fixture.dump());
}

TEST(Product, SalePriceAliasAndTtc)
{
    EXPECT_EQ(product(R"({"price": 12.5})").salePrice, 12.5);
    EXPECT_EQ(product(R"({})").salePrice, 0.0);
    EXPECT_DOUBLE_EQ(product(R"({"sale_price": 100, "tax": {"id": 1, "rate": "21"}})").salePriceTtc(), 121.0);
    EXPECT_DOUBLE_EQ(product(R"({"sale_price": 100})").salePriceTtc(), 100.0);
    EXPECT_DOUBLE_EQ(product(R"({"sale_price": 9.99, "tax": {"rate": 6}})").salePriceTtc(), 9.99 * 1.06);
}

TEST(Product, ProductType)
{
    struct Case { const char *json; qint64 type; };
    const Case cases[] = {
        {R"({"is_service": false, "is_spare_part": true})", 3},
        {R"({"is_service": "1", "is_spare_part": true})", 2},
        {R"({"is_service": false})", 1},
        {R"({"is_service": null, "product_type_id": 3})", 3},
        {R"({"product_type_id": 5, "is_stockable": false})", 1},
        {R"({"is_stockable": false})", 2},
        {R"({"is_stockable": true})", 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(product(c.json).productTypeId(), c.type);
    }
    EXPECT_TRUE(product(R"({})").isService());
    EXPECT_EQ(product(R"({"warranty_days": "30"})").warrantyDays(), 30);
}

TEST(Product, NestedTaxCategoryAndUnit)
{
    const auto nested = product(R"({"tax": {"id": 4, "rate": 21}, "category": {"id": 6, "name": "Boissons"}})");
    EXPECT_EQ(nested.taxId, 4);
    EXPECT_EQ(nested.categoryId, 6);
    EXPECT_EQ(nested.categoryName, "Boissons");
    const auto list = product(R"({"tax": [4], "category": "Boissons"})");
    EXPECT_FALSE(list.tax);
    EXPECT_FALSE(list.taxId);
    EXPECT_FALSE(list.categoryName);
    EXPECT_EQ(product(R"({"tax_id": 2, "tax": {"id": 4}})").taxId, 2);

    EXPECT_EQ(product(R"({"unit": {"abbreviation": " kg "}})").unit, "kg");
    EXPECT_FALSE(product(R"({"unit": {"label": "x"}})").unit);
    EXPECT_FALSE(product(R"({"unit": "  "})").unit);
    EXPECT_EQ(product(R"({"unit": "pièce"})").unit, "pièce");
}

TEST(Product, ToJsonQuantitiesAndOmissions)
{
    const Json j = product(R"({"id": 1, "name": "A", "stock_quantity": 2.0, "alert_quantity": 1.23456,
                               "current_stock": 5, "image_url": "x"})").toJson();
    EXPECT_FALSE(j.contains("buy_price"));
    EXPECT_FALSE(j.contains("weight"));
    EXPECT_FALSE(j.contains("product_category_id"));
    EXPECT_FALSE(j.contains("current_stock"));
    EXPECT_TRUE(j["stock_quantity"].is_number_integer());
    EXPECT_EQ(j["stock_quantity"], 2);
    EXPECT_EQ(j["alert_quantity"], 1.235);
}

TEST(Product, OfflineFlags)
{
    EXPECT_TRUE(product(R"({"id": -1})").isProvisional());
    EXPECT_TRUE(product(R"({"id": 1, "offline": {"pending_update": true}})").hasPendingOfflineChange());
}

TEST(ProductFull, DefaultsDifferFromTheListedProduct)
{
    const auto full = ProductFull::fromJson(Json::object());
    EXPECT_TRUE(full.isStockable);
    EXPECT_FALSE(product(R"({})").isStockable);
    EXPECT_TRUE(full.posVisible);
    EXPECT_FALSE(full.webVisible);
    EXPECT_EQ(full.bundleStockMode, "track_components");
    EXPECT_FALSE(full.isService);
    EXPECT_EQ(ProductFull::fromJson(Json::parse(R"({"is_service": "no"})")).isService, false);
    EXPECT_EQ(ProductFull::fromJson(Json::parse(R"({"price": 5})")).salePrice, 0.0);
}

TEST(ProductFull, AccountingCodeAndTranslations)
{
    EXPECT_EQ(ProductFull::fromJson(Json::parse(R"({"accounting_code": {"code": 700000, "libelle": "Ventes"}})"))
                  .accountingCodeLabel,
              QStringLiteral("700000 · Ventes"));
    EXPECT_EQ(ProductFull::fromJson(Json::parse(R"({"accounting_code": {"code": "700000"}})")).accountingCodeLabel,
              QStringLiteral("700000 · "));
    EXPECT_FALSE(ProductFull::fromJson(Json::parse(R"({"accounting_code": "700000"})")).accountingCodeLabel);

    const auto full = ProductFull::fromJson(Json::parse(
        R"({"translations": {"nl": {"name": "Koffie", "price": 3, "note": null}, "en": "Coffee"},
            "allergens": [1, "2", null], "tags": "bio", "variants": [{"id": 2, "is_active": "0"}, 1],
            "bundle_components": [{"id": 3}], "batches": [{"batch_number": "B1", "serial_number": ""}]})"));
    ASSERT_EQ(full.translations.size(), 1u);
    const auto &nl = full.translations.at(QStringLiteral("nl"));
    EXPECT_EQ(nl.at(QStringLiteral("name")), "Koffie");
    EXPECT_EQ(nl.at(QStringLiteral("price")), "3");
    EXPECT_EQ(nl.at(QStringLiteral("note")), "");
    EXPECT_EQ(full.allergens, (QList<qint64>{1, 2, 0}));
    EXPECT_EQ(full.tags, QStringList{QStringLiteral("bio")});
    ASSERT_EQ(full.variants.size(), 1);
    EXPECT_FALSE(full.variants[0].isActive);
    EXPECT_EQ(full.bundleComponents.value(0).quantity, 1.0);
    ASSERT_EQ(full.batches.size(), 1);
    EXPECT_EQ(full.batches[0].status, "active");
    EXPECT_EQ(full.batches[0].title(), "B1");
}

TEST(ProductBatch, Title)
{
    const auto all = pv::ProductBatch::fromJson(
        Json::parse(R"({"batch_number": "B1", "lot_number": "L2", "serial_number": "S3"})"));
    EXPECT_EQ(all.title(), QStringLiteral("B1 · L2 · S3"));
    EXPECT_EQ(pv::ProductBatch::fromJson(Json::parse(R"({"lot_number": "L2"})")).title(), "L2");
    EXPECT_EQ(pv::ProductBatch::fromJson(Json::object()).title(), "");
}

TEST(ProductFullBundle, ProductAndFormOptions)
{
    const auto bundle = pv::ProductFullBundle::fromJson(Json::parse(
        R"({"data": {"id": 9, "name": "Café"},
            "meta": {"taxes": [{"id": 1, "rate": "21", "is_default": 1}], "brands": [{"id": 2, "libelle": "Lavazza"}],
                     "languages": [{"id": 3, "value": "Nederlands", "code": "nl"}]}})"));
    EXPECT_EQ(bundle.product.id, 9);
    ASSERT_EQ(bundle.meta.taxes.size(), 1);
    EXPECT_EQ(bundle.meta.taxes[0].rate, 21.0);
    EXPECT_TRUE(bundle.meta.taxes[0].isDefault);
    EXPECT_EQ(bundle.meta.brands.value(0).name, "Lavazza");
    EXPECT_EQ(bundle.meta.languages.value(0).code, "nl");
    EXPECT_EQ(bundle.meta.bundleStockModes,
              (QStringList{QStringLiteral("track_components"), QStringLiteral("track_bundle"), QStringLiteral("both")}));
    const auto intrastat = pv::NamedId::fromJson(Json::parse(R"({"id": 1, "cn_code": "0901"})"));
    EXPECT_EQ(intrastat.name, "0901");
    EXPECT_EQ(intrastat.code, "0901");
}

TEST(PurchaseCategory, TreeWrittenWithNulls)
{
    const auto root = pv::PurchaseCategory::fromJson(Json::parse(
        R"({"id": 1, "name": "Frais", "color_class": "text-red", "children": [{"id": 2, "name": "Loyer", "parent_id": 1}, "x"]})"));
    EXPECT_EQ(root.classColor, "text-red");
    ASSERT_EQ(root.children.size(), 1);
    EXPECT_EQ(root.toJson().dump(),
              R"({"id":1,"name":"Frais","code":null,"image":null,"icon_url":null,"icon_class":null,)"
              R"("class_color":"text-red","bg_class_color":null,"parent_id":null,"children":[{"id":2,"name":"Loyer",)"
              R"("code":null,"image":null,"icon_url":null,"icon_class":null,"class_color":null,"bg_class_color":null,)"
              R"("parent_id":1,"children":[]}]})");
}
