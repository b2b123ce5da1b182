// The catalogue's small records: form data, kinds, warranties, colours.
#include "data/models/products/product_category.h"
#include "data/models/products/product_full.h"
#include "data/models/products/product_kind.h"
#include "data/models/products/product_options.h"

#include <gtest/gtest.h>

namespace pv {
namespace {

Json parse(const char *text)
{
    return Json::parse(text);
}

TEST(CatalogRecordsTest, MetaListsAndOnlineFlagFollowPresenceOfKeys)
{
    struct Row
    {
        const char *json;
        QStringList modes;
        QStringList statuses;
        bool online;
    };
    const QStringList defaultModes{"track_components", "track_bundle", "both"};
    const QStringList defaultStatuses{"active", "expired", "recalled", "consumed"};
    const Row rows[] = {
        {R"({})", defaultModes, defaultStatuses, false},
        {R"({"bundle_stock_modes": null, "batch_statuses": null})", defaultModes, defaultStatuses, false},
        {R"({"bundle_stock_modes": [], "batch_statuses": ["active"]})", {}, {"active"}, false},
        {R"({"bundle_stock_modes": "both"})", {"both"}, defaultStatuses, false},
        {R"({"flags": {"online_shop_active": true}})", defaultModes, defaultStatuses, true},
        {R"({"online_shop_active": false, "flags": {"online_shop_active": true}})", defaultModes, defaultStatuses, false},
        {R"({"online_shop_active": null, "flags": {"online_shop_active": 1}})", defaultModes, defaultStatuses, true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.json);
        const ProductFormMeta meta = ProductFormMeta::fromJson(parse(row.json));
        EXPECT_EQ(meta.bundleStockModes, row.modes);
        EXPECT_EQ(meta.batchStatuses, row.statuses);
        EXPECT_EQ(meta.onlineShopActive, row.online);
    }
}

TEST(CatalogRecordsTest, MetaReadsFlagsWarehousesAndCopiesWithNewLists)
{
    const ProductFormMeta meta = ProductFormMeta::fromJson(parse(R"({
        "shop": {"id": 4, "name": "Atelier", "app_url": "https://x.be"},
        "flags": {"catalog_advanced": true, "horeca_enabled": "1", "ecommerce_active": "nope"},
        "warehouses": [{"id": 1, "name": "A"}, {"id": 2, "name": "B", "code": "B2", "is_default": true}, 7],
        "allergens": [{"id": 3, "name": "Gluten", "icon": ""}],
        "categories": [{"id": 9, "name": "Bois", "depth": 1, "parent_id": 2}],
        "option_types": [{"id": 1, "name": "Taille", "values": [{"id": 5, "value": "XL"}]}],
        "brands": [{"id": 1, "name": "Old"}]})"));
    EXPECT_EQ(meta.shopId, 4);
    EXPECT_EQ(meta.shopAppUrl, "https://x.be");
    EXPECT_TRUE(meta.flags.catalogAdvanced);
    EXPECT_TRUE(meta.flags.horecaEnabled);
    EXPECT_FALSE(meta.flags.ecommerceActive);
    ASSERT_EQ(meta.warehouses.size(), 2);
    EXPECT_TRUE(meta.warehouses[1].isDefault);
    EXPECT_EQ(meta.warehouses[1].code, "B2");
    EXPECT_FALSE(meta.allergens[0].icon.has_value());
    EXPECT_EQ(meta.categories[0].depth, 1);
    EXPECT_EQ(meta.optionTypes[0].values[0].value, "XL");
    EXPECT_EQ(meta.accountingSystemId, 1);

    const ProductFormMeta copy = meta.copyWith(QList<NamedId>{NamedId{2, "New", std::nullopt}});
    EXPECT_EQ(copy.brands.size(), 1);
    EXPECT_EQ(copy.brands[0].name, "New");
    EXPECT_EQ(copy.optionTypes.size(), 1);
    EXPECT_EQ(copy.warehouses.size(), 2);
    EXPECT_EQ(meta.brands[0].name, "Old");
}

TEST(CatalogRecordsTest, SubRecordsReadTolerantly)
{
    const ProductBatch textQty = ProductBatch::fromJson(parse(R"({"quantity": "2,6", "lot_number": ""})"));
    EXPECT_EQ(textQty.quantity, 3);
    EXPECT_FALSE(textQty.lotNumber.has_value());
    EXPECT_EQ(textQty.status, "active");
    EXPECT_EQ(ProductBatch::fromJson(parse(R"({"quantity": 2.6})")).quantity, 2);
    const ProductVariant variant = ProductVariant::fromJson(parse(
        R"({"id": 3, "options": [{"option_type_id": 1, "option_value_id": 2, "type": "Taille", "value": "L"}]})"));
    EXPECT_TRUE(variant.isActive);
    EXPECT_TRUE(variant.isStockable);
    ASSERT_EQ(variant.optionList.size(), 1);
    EXPECT_EQ(variant.optionList[0].toJson().dump(), R"({"option_type_id":1,"option_value_id":2})");
    const ProductGroupPrice price = ProductGroupPrice::fromJson(parse(R"({"customer_group_id": 4, "discount_percent": "5"})"));
    EXPECT_EQ(price.toJson().dump(), R"({"customer_group_id":4,"price":null,"discount_percent":5.0,"tax_id":null})");
}

TEST(CatalogRecordsTest, CategoryReadsSubcategoriesAndWritesChildren)
{
    const ProductCategory c = ProductCategory::fromJson(parse(
        R"({"id": 1, "name": "Boissons", "products_count": 4,
            "subcategories": [{"id": 2, "name": "Bières", "subcategories": [{"id": 3, "name": "Blondes"}]}]})"));
    ASSERT_EQ(c.children.size(), 1);
    ASSERT_EQ(c.children[0].children.size(), 1);
    EXPECT_EQ(c.children[0].children[0].name, "Blondes");
    const Json out = c.toJson();
    EXPECT_FALSE(out.contains("products_count"));
    EXPECT_FALSE(out.contains("subcategories"));
    EXPECT_EQ(out["children"][0]["children"][0]["id"], 3);
    EXPECT_TRUE(out["color"].is_null());
}

TEST(CatalogRecordsTest, KindResolveAndSwitches)
{
    struct Row
    {
        std::optional<bool> service, spare;
        std::optional<qint64> type;
        bool isService, isSpare;
    };
    const Row rows[] = {
        {true, true, std::nullopt, true, false},   {std::nullopt, std::nullopt, 3, false, true},
        {std::nullopt, false, 2, false, false},    {std::nullopt, std::nullopt, 2, true, false},
        {std::nullopt, std::nullopt, 7, false, false}, {std::nullopt, true, 2, false, true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(testing::Message() << row.service.value_or(-1) << row.spare.value_or(-1) << row.type.value_or(-1));
        const ProductKindFlags k = ProductKindFlags::resolve(row.service, row.spare, row.type);
        EXPECT_EQ(k.service(), row.isService);
        EXPECT_EQ(k.sparePart(), row.isSpare);
    }
    const ProductKindFlags spare = ProductKindFlags().withSpare(true);
    EXPECT_TRUE(spare.withService(true).service());
    EXPECT_FALSE(spare.withService(true).sparePart());
    EXPECT_EQ(spare.withService(true).withService(false), ProductKindFlags());
    EXPECT_EQ(spare.withService(false), spare);
}

TEST(CatalogRecordsTest, WarrantySplitAndLabel)
{
    struct Row
    {
        std::optional<qint64> days;
        qint64 amount;
        WarrantyUnit unit;
        const char *label;
    };
    const Row rows[] = {
        {730, 2, WarrantyUnit::years, "2 ans"}, {365, 1, WarrantyUnit::years, "1 an"},
        {90, 3, WarrantyUnit::months, "3 mois"}, {360, 12, WarrantyUnit::months, "12 mois"},
        {30, 1, WarrantyUnit::months, "1 mois"}, {45, 45, WarrantyUnit::days, "45 jours"},
        {1, 1, WarrantyUnit::days, "1 jour"}, {0, 0, WarrantyUnit::days, "Sans garantie"},
        {-5, 0, WarrantyUnit::days, "Sans garantie"}, {std::nullopt, 0, WarrantyUnit::days, "Sans garantie"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.label);
        const WarrantySplit split = splitWarranty(row.days);
        EXPECT_EQ(split.amount, row.amount);
        EXPECT_EQ(split.unit, row.unit);
        EXPECT_EQ(warrantyLabel(row.days), QString::fromUtf8(row.label));
        if (row.days && *row.days > 0) {
            EXPECT_EQ(split.days(), *row.days);
        }
    }
    EXPECT_EQ(warrantyUnitText(WarrantyUnit::months), "WarrantyUnit.months");
}

TEST(CatalogRecordsTest, FlagsPayloadKeysInOrder)
{
    struct Row
    {
        bool service, spare, stockable;
        const char *json;
    };
    const Row rows[] = {
        {true, true, true,
         R"({"types_v":3,"is_service":true,"is_spare_part":false,"product_type_id":2,"is_stockable":false,"is_in_inventory":false})"},
        {false, true, true,
         R"({"types_v":3,"is_service":false,"is_spare_part":true,"product_type_id":3,"is_stockable":true,"is_in_inventory":true})"},
        {false, false, false,
         R"({"types_v":3,"is_service":false,"is_spare_part":false,"product_type_id":1,"is_stockable":false,"is_in_inventory":false})"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.json);
        EXPECT_EQ(productFlagsPayload(row.service, row.spare, row.stockable).dump(), row.json);
    }
}

TEST(CatalogRecordsTest, CategoryColourIsOpaqueOrTheDefault)
{
    struct Row
    {
        std::optional<QString> text;
        QRgb argb;
    };
    const Row rows[] = {
        {QStringLiteral("#abc"), 0xFFAABBCC}, {QStringLiteral("6366f1"), 0xFF6366F1},
        {QStringLiteral(" #10B981 "), 0xFF10B981}, {QStringLiteral("#12345678"), 0xFF6366F1},
        {QStringLiteral("zzzzzz"), 0xFF6366F1}, {QStringLiteral("0x1234"), 0xFF6366F1},
        {QStringLiteral(""), 0xFF6366F1}, {std::nullopt, 0xFF6366F1},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.text.value_or("<none>").toStdString());
        EXPECT_EQ(categoryColorOf(row.text).rgba(), row.argb);
    }
}

} // namespace
} // namespace pv
