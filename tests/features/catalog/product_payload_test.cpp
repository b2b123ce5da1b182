// The two request bodies of the product form and the checks before a save.
#include "features/catalog/product_form/product_form_state.h"

#include <gtest/gtest.h>

namespace pv::catalog {
namespace {

ProductFormMeta metaWith(bool advanced, bool ecommerce, bool marketplace, bool horeca, bool online)
{
    Json m = Json::parse(R"({"shop": {"id": 1},
        "taxes": [{"id": 1, "name": "21", "rate": 21}],
        "warehouses": [{"id": 1, "name": "A"}, {"id": 2, "name": "B", "is_default": true}],
        "languages": [{"id": 2, "name": "NL"}]})");
    m["flags"] = Json{{"catalog_advanced", advanced}, {"ecommerce_active", ecommerce},
                      {"marketplace_active", marketplace}, {"horeca_enabled", horeca}};
    m["online_shop_active"] = online;
    return ProductFormMeta::fromJson(m);
}

ProductFull loadedProduct()
{
    return ProductFull::fromJson(Json::parse(R"({"id": 8, "name": "Porte", "sale_price": 100, "tax_id": 1,
        "is_stockable": true, "current_stock": 10,
        "warehouse_stock": [{"warehouse_id": 1, "name": "A", "quantity": 6},
                            {"warehouse_id": 2, "name": "B", "quantity": 4, "is_default": true}],
        "images": [{"id": 30, "name": "a.png"}, {"id": 31, "name": "b.png", "is_default": true}]})"));
}

TEST(ProductPayloadTest, FullBodyKeysFollowFlagsAndKind)
{
    struct Row
    {
        const char *name;
        bool advanced, ecommerce, marketplace, horeca, online, service;
        std::vector<const char *> present;
        std::vector<const char *> absent;
    };
    const Row rows[] = {
        {"nothing on", false, false, false, false, false, false, {"warranty_days", "group_prices", "pos_visible"},
         {"brand_id", "web_visible", "tags", "slug", "sale_price_market_place", "is_horeca", "is_bundle",
          "translations", "country_of_origin", "intrastat_code_id"}},
        {"online only", false, false, false, false, true, false, {"country_of_origin", "intrastat_code_id", "is_bundle"},
         {"web_visible", "tags", "slug", "sale_price_market_place"}},
        {"marketplace only", false, false, true, false, true, false,
         {"web_visible", "tags", "slug", "meta_title", "keywords", "marketplace_visible", "destockage_visible"},
         {"sale_price_market_place", "sale_price_destockage"}},
        {"ecommerce only", false, true, false, false, true, false,
         {"web_visible", "tags", "sale_price_market_place", "sale_price_destockage"}, {"slug", "marketplace_visible"}},
        {"advanced offline shop", true, false, false, false, false, false, {"brand_id", "seller_reference", "min_age"},
         {"translations"}},
        {"advanced online", true, false, false, false, true, false, {"translations", "brand_id"}, {}},
        {"horeca", false, false, false, true, false, false, {"is_horeca", "allergens"}, {}},
        {"service", false, false, false, false, true, true, {"is_service"},
         {"warranty_days", "is_bundle", "bundle_stock_mode", "bundle_components"}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        ProductFormState s;
        s.meta = metaWith(row.advanced, row.ecommerce, row.marketplace, row.horeca, row.online);
        s.fillDefaults();
        s.fullMode = true;
        s.setText(PF::name, QStringLiteral("Chaise"));
        s.setText(PF::priceHt, QStringLiteral("10"));
        s.setKind(ProductKindFlags().withService(row.service));
        const Json body = s.fullPayload(std::nullopt);
        for (const char *key : row.present)
            EXPECT_TRUE(body.contains(key)) << key;
        for (const char *key : row.absent)
            EXPECT_FALSE(body.contains(key)) << key;
        if (row.service) {
            EXPECT_EQ(body["is_stockable"], false);
            EXPECT_EQ(body["is_in_inventory"], false);
            EXPECT_FALSE(body.contains("warehouse_stock"));
        }
    }
}

TEST(ProductPayloadTest, SimpleBodyStockKeys)
{
    struct Row
    {
        const char *name;
        bool existing;
        QString typed;
        const char *expectSimple;    // dump of "simple_stock" or nullptr
        const char *expectWarehouse; // dump of "warehouse_stock" or nullptr
    };
    const Row rows[] = {
        {"new, empty", false, QString(), nullptr, nullptr},
        {"new, 5", false, QStringLiteral("5"), "5", nullptr},
        {"new, 2,5", false, QStringLiteral("2,5"), "2.5", nullptr},
        {"existing, 12 into default warehouse", true, QStringLiteral("12"), nullptr,
         R"([{"warehouse_id":2,"quantity":6}])"},
        {"existing, below the threshold", true, QStringLiteral("10,0004"), nullptr, nullptr},
        {"existing, lowered", true, QStringLiteral("7"), nullptr, R"([{"warehouse_id":2,"quantity":1}])"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        ProductFormState s(row.existing ? std::optional<qint64>(8) : std::nullopt);
        s.meta = metaWith(false, false, false, false, false);
        if (row.existing)
            s.fill(loadedProduct());
        else
            s.fillDefaults();
        s.setText(PF::name, QStringLiteral("Porte"));
        s.setText(PF::priceHt, QStringLiteral("100"));
        s.setText(PF::stockQty, row.typed);
        const Json body = s.simplePayload();
        EXPECT_EQ(body.contains("simple_stock") ? body["simple_stock"].dump() : "", row.expectSimple ? row.expectSimple : "");
        EXPECT_EQ(body.contains("warehouse_stock") ? body["warehouse_stock"].dump() : "",
                  row.expectWarehouse ? row.expectWarehouse : "");
        EXPECT_FALSE(body.contains("images_order"));
    }
}

TEST(ProductPayloadTest, CompleteFormSendsOnlyChangedWarehousesAsLevels)
{
    ProductFormState s(8);
    s.meta = metaWith(false, false, false, false, false);
    s.fill(loadedProduct());
    s.fullMode = true;
    s.setWarehouseQty(1, QStringLiteral("6"));   // unchanged
    s.setWarehouseQty(2, QStringLiteral("2,5")); // changed
    Json body = s.fullPayload(std::nullopt);
    EXPECT_EQ(body["warehouse_stock"].dump(), R"([{"warehouse_id":2,"quantity":2.5}])");
    EXPECT_EQ(body["images_order"].dump(), R"([{"id":30,"name":"a.png"},{"id":31,"name":"b.png"}])");
    EXPECT_EQ(body["primary_image_id"], 31);
    s.setWarehouseQty(2, QStringLiteral("4"));
    EXPECT_FALSE(s.fullPayload(std::nullopt).contains("warehouse_stock"));

    ProductFormState fresh;
    fresh.meta = metaWith(false, false, false, false, false);
    fresh.fillDefaults();
    fresh.fullMode = true;
    fresh.setWarehouseQty(1, QStringLiteral("0"));
    EXPECT_EQ(fresh.fullPayload(std::nullopt)["warehouse_stock"].dump(), R"([{"warehouse_id":1,"quantity":0}])");
}

TEST(ProductPayloadTest, ChecksStopTheSaveBeforeAnythingIsBuilt)
{
    struct Row
    {
        const char *name;
        QString title, price, stock, buy;
        bool full;
        QString message;
        std::vector<PF> fields;
    };
    const Row rows[] = {
        {"no name", "", "10", "", "", false, "Le nom du produit est obligatoire.", {}},
        {"no price", "Chaise", " ", "", "", false, "Le prix de vente est obligatoire.", {}},
        {"text in price", "Chaise", "dix", "", "", false, "Corrigez les nombres invalides.", {PF::priceHt}},
        {"text in stock", "Chaise", "10", "cinq", "", false, "Corrigez les nombres invalides.", {PF::stockQty}},
        {"text in buy price", "Chaise", "10", "", "1,2,3", true, "Corrigez les nombres invalides.", {PF::buyPrice}},
        {"all readable", "Chaise", "1 234,50", "-2", "3.5", true, "", {}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        ProductFormState s;
        s.meta = metaWith(false, false, false, false, false);
        s.fillDefaults();
        s.fullMode = row.full;
        s.setText(PF::name, row.title);
        s.setText(PF::priceHt, row.price);
        s.setText(PF::stockQty, row.stock);
        s.setText(PF::buyPrice, row.buy);
        const ProductFormCheck check = s.validate();
        EXPECT_EQ(check.message, row.message);
        EXPECT_EQ(check.fieldErrors.size(), row.fields.size());
        for (PF f : row.fields)
            EXPECT_TRUE(check.fieldErrors.count(f));
    }
    ProductFormState noTax;
    noTax.meta = metaWith(false, false, false, false, false);
    noTax.setText(PF::name, QStringLiteral("Chaise"));
    noTax.setText(PF::priceHt, QStringLiteral("10"));
    EXPECT_EQ(noTax.validate().message, QStringLiteral("Sélectionnez une taxe."));
}

TEST(ProductPayloadTest, PricePairsFollowEachOtherAndTheTax)
{
    ProductFormState s;
    s.meta = ProductFormMeta::fromJson(Json::parse(
        R"({"taxes": [{"id": 1, "rate": 6}, {"id": 2, "rate": 21}, {"id": 3, "rate": 12, "is_default": true}]})"));
    s.fillDefaults();
    EXPECT_EQ(s.selTax, 3);
    s.setTax(2);
    int notified = 0;
    QObject::connect(&s, &ProductFormState::textChanged, &s, [&](PF f) { notified += f == PF::priceHt ? 1 : 0; });
    s.setText(PF::priceTtc, QStringLiteral("121"));
    EXPECT_EQ(s.text(PF::priceHt), QStringLiteral("100,00"));
    EXPECT_EQ(notified, 1); // the programmatic write notifies too
    s.setText(PF::priceHt, QStringLiteral("100"));
    EXPECT_EQ(s.text(PF::priceTtc), QStringLiteral("121,00"));
    s.setTax(1);
    EXPECT_EQ(s.text(PF::priceTtc), QStringLiteral("106,00"));
    EXPECT_EQ(s.text(PF::priceHt), QStringLiteral("100"));
    s.setText(PF::priceHt, QString());
    EXPECT_EQ(s.text(PF::priceTtc), QString());
}

TEST(ProductPayloadTest, FillReadsWarrantyKindAndDecimals)
{
    struct Row
    {
        const char *json;
        QString warranty;
        WarrantyUnit unit;
        bool stock;
        int decimals;
    };
    const Row rows[] = {
        {R"({"warranty_days": 730, "unit": "pc", "current_stock": 3})", "2", WarrantyUnit::years, true, 0},
        {R"({"warranty_days": 45, "unit": "kg"})", "45", WarrantyUnit::days, true, 3},
        {R"({"warranty_days": 0, "is_service": true, "is_stockable": true})", "", WarrantyUnit::days, false, 0},
        {R"({"current_stock": 2.5})", "", WarrantyUnit::days, true, 3},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.json);
        ProductFormState s(1);
        s.fill(ProductFull::fromJson(Json::parse(row.json)));
        EXPECT_EQ(s.text(PF::warranty), row.warranty);
        EXPECT_EQ(s.warrantyUnit, row.unit);
        EXPECT_EQ(s.swStock, row.stock);
        EXPECT_EQ(s.qtyDecimals(), row.decimals);
    }
    ProductFormState service(1);
    service.fill(ProductFull::fromJson(Json::parse(R"({"is_service": true})")));
    service.setKind(ProductKindFlags());
    EXPECT_TRUE(service.swStock);
}

TEST(ProductPayloadTest, StockChangeGoesToTheDefaultWarehouseOrAsDelta)
{
    const QList<ProductWarehouseStock> none;
    QList<ProductWarehouseStock> two;
    two.append(ProductWarehouseStock::fromJson(Json::parse(R"({"warehouse_id": 1, "quantity": 7, "is_default": true})")));
    two.append(ProductWarehouseStock::fromJson(Json::parse(R"({"warehouse_id": 2, "quantity": 3})")));
    EXPECT_EQ(stockChangeKeys(12, 10, two, true).dump(), R"({"warehouse_stock":[{"warehouse_id":1,"quantity":9}]})");
    EXPECT_EQ(stockChangeKeys(12, 10, none, true).dump(), R"({"simple_stock":2})");
    EXPECT_EQ(stockChangeKeys(12, 10, none, false).dump(), "{}");
    EXPECT_EQ(stockChangeKeys(10.0004, 10, two, true).dump(), "{}");
    EXPECT_EQ(stockChangeKeys(1.5, std::nullopt, none, true).dump(), R"({"simple_stock":1.5})");
}

} // namespace
} // namespace pv::catalog
