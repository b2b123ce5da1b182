// The bodies and checks of the product form's small dialogs, without a server.
#include "features/catalog/product_form/product_sub_forms.h"

#include <gtest/gtest.h>

namespace pv::catalog {
namespace {

TEST(ProductPayloadTest, LotBodySendsNullsForBlanksAndRefusesUnreadableNumbers)
{
    ProductBatch loaded;
    loaded.id = 7;
    loaded.lotNumber = QStringLiteral("L-1");
    loaded.quantity = 4;
    loaded.purchasePrice = 12.5;
    loaded.status = QStringLiteral("recalled");
    struct Row
    {
        const char *name;
        std::optional<ProductBatch> from;
        std::function<void(BatchFormState &)> edit;
        const char *body; // empty: refused
    };
    const Row rows[] = {
        {"new lot keeps its defaults", std::nullopt, [](BatchFormState &) {},
         R"({"batch_number":null,"lot_number":null,"serial_number":null,"manufacture_date":null,"expiry_date":null,"quantity":1,"location":null,"supplier_reference":null,"purchase_price":null,"notes":null,"status":"active"})"},
        {"loaded lot as it stands", loaded, [](BatchFormState &) {},
         R"({"batch_number":null,"lot_number":"L-1","serial_number":null,"manufacture_date":null,"expiry_date":null,"quantity":4,"location":null,"supplier_reference":null,"purchase_price":12.5,"notes":null,"status":"recalled"})"},
        {"cleared texts become null, dates padded", loaded,
         [](BatchFormState &s) {
             for (auto f : {BatchFormState::lot, BatchFormState::qty, BatchFormState::price})
                 s.texts[f] = QStringLiteral("  ");
             s.made = QDate(2026, 3, 7);
             s.texts[BatchFormState::notes] = QStringLiteral(" Palette 2 ");
         },
         R"({"batch_number":null,"lot_number":null,"serial_number":null,"manufacture_date":"2026-03-07","expiry_date":null,"quantity":0,"location":null,"supplier_reference":null,"purchase_price":null,"notes":"Palette 2","status":"recalled"})"},
        {"negative whole quantity", std::nullopt, [](BatchFormState &s) { s.texts[BatchFormState::qty] = QStringLiteral("-3"); },
         R"({"batch_number":null,"lot_number":null,"serial_number":null,"manufacture_date":null,"expiry_date":null,"quantity":-3,"location":null,"supplier_reference":null,"purchase_price":null,"notes":null,"status":"active"})"},
        {"a lone minus is no quantity", std::nullopt, [](BatchFormState &s) { s.texts[BatchFormState::qty] = QStringLiteral("-"); }, ""},
        {"a decimal is no whole quantity", std::nullopt, [](BatchFormState &s) { s.texts[BatchFormState::qty] = QStringLiteral("2,5"); }, ""},
        {"an unreadable price", std::nullopt, [](BatchFormState &s) { s.texts[BatchFormState::price] = QStringLiteral("1,2,3"); }, ""},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        BatchFormState s = BatchFormState::of(row.from);
        row.edit(s);
        if (std::string(row.body).empty()) {
            EXPECT_FALSE(s.errors().empty());
            continue;
        }
        EXPECT_TRUE(s.errors().empty());
        EXPECT_EQ(s.payload().dump(), row.body);
    }
    EXPECT_EQ(batchDateText(QDate(26, 1, 2)), QStringLiteral("0026-01-02"));
    EXPECT_EQ(batchDateText(std::nullopt), QString());
}

TEST(ProductPayloadTest, VariantBodyKeepsOptionOrderAndLeavesOutBlankNameAndPrice)
{
    QList<ProductOptionType> types{ProductOptionType{1, QStringLiteral("Taille"), std::nullopt, {{11, "S"}, {12, "M"}}},
                                   ProductOptionType{2, QStringLiteral("Couleur"), std::nullopt, {{21, "Rouge"}}}};
    ProductVariant edited;
    edited.id = 40;
    edited.name = QStringLiteral("Pull M");
    edited.salePrice = 30;
    edited.buyPrice = 12;
    edited.isActive = false;
    edited.optionList = {ProductVariantOption{1, 12}, ProductVariantOption{9, 90}}; // type 9 is gone from the list
    struct Row
    {
        const char *name;
        std::optional<ProductVariant> from;
        std::function<void(VariantFormState &)> edit;
        const char *body;
        bool refused = false;
    };
    const Row rows[] = {
        {"new and empty is refused", std::nullopt, [](VariantFormState &) {}, "", true},
        {"size then colour, size chosen again keeps its place", std::nullopt,
         [](VariantFormState &s) {
             s.select(1, 11);
             s.select(2, 21);
             s.select(1, 12);
             s.texts[VariantFormState::reference] = QStringLiteral(" REF-M ");
         },
         R"({"reference":"REF-M","barcode":null,"ean":null,"sale_price":19.99,"buy_price":null,"is_active":true,"is_stockable":true,"options":[{"option_type_id":1,"option_value_id":12},{"option_type_id":2,"option_value_id":21}]})"},
        {"a name alone is enough", std::nullopt,
         [](VariantFormState &s) {
             s.texts[VariantFormState::name] = QStringLiteral(" Édition limitée ");
             s.texts[VariantFormState::price] = QString();
         },
         R"({"name":"Édition limitée","reference":null,"barcode":null,"ean":null,"buy_price":null,"is_active":true,"is_stockable":true,"options":[]})"},
        {"edited keeps an option of a vanished type", edited, [](VariantFormState &) {},
         R"({"name":"Pull M","reference":null,"barcode":null,"ean":null,"sale_price":30.0,"buy_price":12.0,"is_active":false,"is_stockable":true,"options":[{"option_type_id":1,"option_value_id":12},{"option_type_id":9,"option_value_id":90}]})"},
        {"edited with every option cleared and no name", edited,
         [](VariantFormState &s) {
             s.select(1, std::nullopt);
             s.select(9, std::nullopt);
             s.texts[VariantFormState::name] = QString();
             s.texts[VariantFormState::buy] = QString();
         },
         R"({"reference":null,"barcode":null,"ean":null,"sale_price":30.0,"buy_price":null,"is_active":false,"is_stockable":true,"options":[]})"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        VariantFormState s = VariantFormState::of(row.from, types, 19.99);
        row.edit(s);
        EXPECT_EQ(!s.refusal().isEmpty(), row.refused);
        if (!row.refused) {
            EXPECT_EQ(s.payload().dump(), row.body);
        }
    }
    VariantFormState fresh = VariantFormState::of(std::nullopt, types, 19.99);
    EXPECT_EQ(fresh.texts[VariantFormState::price], QStringLiteral("19,99"));
    fresh.texts[VariantFormState::buy] = QStringLiteral("douze");
    EXPECT_EQ(fresh.errors().count(VariantFormState::buy), 1u);
    // A value added to a type becomes that type's choice.
    types[1].values.append(ProductOptionValue{22, QStringLiteral("Bleu")});
    fresh.adoptTypes(types, 2);
    EXPECT_EQ(fresh.selectedValue(2), 22);
    EXPECT_EQ(fresh.types.size(), 2);
}

TEST(ProductPayloadTest, AdjustmentLevelsValuesAndStatuses)
{
    struct Level
    {
        const char *typed;
        const char *body; // empty: refused
    };
    const Level levels[] = {{"12,5", R"({"warehouse_id":3,"quantity":12.5})"},
                            {"10", R"({"warehouse_id":3,"quantity":10})"},
                            {"", R"({"warehouse_id":3,"quantity":0})"},
                            {"-2", R"({"warehouse_id":3,"quantity":-2})"},
                            {"1,2,3", ""},
                            {"--", ""}};
    for (const Level &row : levels) {
        SCOPED_TRACE(row.typed);
        const auto level = adjustedLevel(QString::fromUtf8(row.typed));
        EXPECT_EQ(level.has_value(), !std::string(row.body).empty());
        if (level) {
            EXPECT_EQ(adjustBody(3, *level, QStringLiteral("  ")).dump(), row.body);
        }
    }
    EXPECT_EQ(adjustBody(3, 1, QStringLiteral(" Casse ")).dump(), R"({"warehouse_id":3,"quantity":1,"reason":"Casse"})");
    EXPECT_EQ(adjustDecimals(0, 1.5), 3);
    EXPECT_EQ(adjustDecimals(0, 2), 0);
    EXPECT_EQ(adjustDecimals(2, 1.5), 2);
    EXPECT_EQ(optionTypeValues(QStringLiteral(" S , M,, L ,")), (QStringList{"S", "M", "L"}));
    EXPECT_TRUE(optionTypeValues(QStringLiteral("  ")).isEmpty());
    const std::tuple<const char *, const char *, PvBadgeVariant> statuses[] = {
        {"active", "Actif", PvBadgeVariant::success}, {"expired", "Expiré", PvBadgeVariant::danger},
        {"recalled", "Rappelé", PvBadgeVariant::warning}, {"consumed", "Consommé", PvBadgeVariant::neutral},
        {"quarantine", "quarantine", PvBadgeVariant::neutral}};
    for (const auto &[status, label, tone] : statuses) {
        SCOPED_TRACE(status);
        EXPECT_EQ(batchStatusLabel(QString::fromUtf8(status)), QString::fromUtf8(label));
        EXPECT_EQ(batchStatusTone(QString::fromUtf8(status)), tone);
    }
}

} // namespace
} // namespace pv::catalog
