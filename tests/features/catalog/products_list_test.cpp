// The products list: reading the catalogue, the local view, CSV and bulk actions.
#include "catalog_fixture.h"
#include "features/catalog/products_bulk.h"
#include "features/catalog/products_list_model.h"
#include "standin_fault.h"

namespace pv::catalog {
namespace {

using test::runTask;

class ProductsListTest : public test::CatalogFixture
{
};

TEST_F(ProductsListTest, ReadsEveryPageOfFiveHundred)
{
    for (int i = 1; i <= 1200; ++i)
        addProduct(Json{{"name", "P" + std::to_string(i)}});
    const ProductsFetch fetched = runTask(fetchAllProducts(repos->products.get(), QString(), {}));
    EXPECT_EQ(fetched.rows.size(), 1200);
    EXPECT_EQ(fetched.requests, 3);
    const auto reads = server.journalFor("GET", QStringLiteral("/products"));
    ASSERT_EQ(reads.size(), 3u);
    for (size_t i = 0; i < reads.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(reads[i].queryValue(QStringLiteral("per_page")), QStringLiteral("500"));
        EXPECT_EQ(reads[i].queryValue(QStringLiteral("page")), QString::number(i + 1));
        EXPECT_TRUE(reads[i].queryValue(QStringLiteral("search")).isEmpty());
    }
}

TEST_F(ProductsListTest, ServerErrorFallsBackToCategoriesListingEachProductOnce)
{
    catalog->categories = Json::array({Json{{"id", 1}, {"name", "Bois"}, {"parent_id", nullptr}},
                                       Json{{"id", 2}, {"name", "Portes"}, {"parent_id", 1}},
                                       Json{{"id", 3}, {"name", "Outils"}, {"parent_id", nullptr}}});
    addProduct(Json{{"name", "Porte chêne"}, {"product_category_id", 2}, {"category_ids", Json::array({1})}});
    addProduct(Json{{"name", "Rabot"}, {"reference", "RAB-1"}, {"product_category_id", 3}});
    server.addFault("GET", QStringLiteral("/products"), StandinFault::answer(500, Json{{"message", "Panne"}}));

    struct Row
    {
        QString search;
        QStringList names;
    };
    const Row rows[] = {{QString(), {"Porte chêne", "Rabot"}}, {QStringLiteral(" rab "), {"Rabot"}}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.search.toStdString());
        const ProductsFetch fetched = runTask(fetchAllProducts(repos->products.get(), row.search, {}));
        EXPECT_TRUE(fetched.fallback);
        QStringList names;
        for (const Product &p : fetched.rows)
            names << p.name;
        EXPECT_EQ(names, row.names);
    }

    // Not one category answers: the list's own failure is what the page shows.
    server.addFault("GET", QStringLiteral("/product-categories/{id}/products"), StandinFault::answer(500));
    try {
        runTask(fetchAllProducts(repos->products.get(), QString(), {}));
        ADD_FAILURE() << "expected the list's failure";
    } catch (const ApiException &e) {
        EXPECT_EQ(e.statusCode(), 500);
        EXPECT_EQ(e.message(), QStringLiteral("Panne"));
    }
}

QList<Product> sampleRows()
{
    QList<Product> rows;
    for (const char *json : {
             R"({"id": 1, "name": "chaise", "sale_price": 50, "is_active": true, "product_type_id": 1, "is_stockable": true,
                 "category": {"id": 4, "name": "Mobilier"}, "product_category_id": 4, "reference": "CH-1",
                 "tax": {"id": 1, "rate": 21}})",
             R"({"id": 2, "name": "Pose", "sale_price": 80, "is_active": true, "is_service": true, "source": "import"})",
             R"({"id": 3, "name": "Armoire", "sale_price": 300, "is_active": false, "product_type_id": 3, "is_stockable": true,
                 "imported": true})",
             R"({"id": 4, "name": "Banc", "sale_price": 120.5, "is_active": true, "product_type_id": 1, "is_stockable": true,
                 "barcode": "5412345", "product_category_id": 4, "is_imported": "true"})"})
        rows.append(Product::fromJson(Json::parse(json)));
    return rows;
}

QList<qint64> idsOf(const ProductsListModel &m)
{
    QList<qint64> ids;
    for (int i : m.filtered())
        ids << m.rows()[i].id;
    return ids;
}

TEST_F(ProductsListTest, ViewKindSearchFiltersAndSort)
{
    struct Row
    {
        const char *name;
        QString view, kind, query;
        std::map<QString, QStringList> filters;
        QList<qint64> ids;
    };
    const std::map<QString, QStringList> byName{{"sort", {"name_asc"}}};
    const Row rows[] = {
        {"catalogue by name", "catalogue", "all", "", byName, {4, 1, 2}},
        {"all by price desc", "tous", "all", "", {{"sort", {"sale_price_desc"}}}, {3, 4, 2, 1}},
        {"imported only", "importes", "all", "", byName, {3, 2}},
        {"imported services", "importes", "service", "", byName, {2}},
        {"products tab keeps spare parts", "tous", "product", "", byName, {3, 4, 1}},
        {"search in barcode", "tous", "all", "5412", byName, {4}},
        {"search in category name", "tous", "all", "mobilier", byName, {1}},
        {"status inactive", "tous", "all", "", {{"status", {"inactive"}}}, {3}},
        {"category 4", "tous", "all", "", {{"category", {"4"}}, {"sort", {"name_desc"}}}, {1, 4}},
        {"ttc at least 61", "tous", "all", "", {{"price", {"min:61"}}, {"sort", {"name_asc"}}}, {3, 4, 2}},
        {"ttc at most 100 with a blank min", "tous", "all", "", {{"price", {"max:100", "min: ", "bad"}}, {"sort", {"name_asc"}}},
         {1, 2}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        ProductsListModel m;
        m.setRows(sampleRows());
        m.setViewKey(row.view);
        m.setKindKey(row.kind);
        m.setQuery(row.query);
        m.setFilters(row.filters);
        EXPECT_EQ(idsOf(m), row.ids);
    }
}

TEST_F(ProductsListTest, CountsAndPagesFollowTheInputs)
{
    ProductsListModel m;
    m.setRows(sampleRows());
    m.setViewKey(QStringLiteral("importes"));
    m.setKindKey(QStringLiteral("service"));
    const ProductsCounts &c = m.counts();
    EXPECT_EQ(c.catalogue, 3);
    EXPECT_EQ(c.imported, 2);
    EXPECT_EQ(c.all, 4);
    EXPECT_EQ(c.tabAll, 2);
    EXPECT_EQ(c.tabServices, 1);
    EXPECT_EQ(c.tabProducts, 1);
    m.setViewKey(QStringLiteral("tous"));
    m.setKindKey(QStringLiteral("all"));
    m.setPerPage(3);
    m.setPage(2);
    ASSERT_EQ(m.pageRows().size(), 1);
    EXPECT_EQ(m.pageRows()[0]->name, QStringLiteral("Pose"));
    m.setSort(ProductSortKey{QStringLiteral("stock"), false});
    EXPECT_EQ(m.sortInForce().key, QStringLiteral("stock"));
    m.setQuery(QStringLiteral("x"));
    EXPECT_EQ(m.page(), 1);
    EXPECT_EQ(m.activeFilterChips(), 0);
}

TEST_F(ProductsListTest, CsvWritesDecimalCommas)
{
    QList<Product> rows = sampleRows();
    rows[0] = Product::fromJson(Json::parse(
        R"({"id": 1, "name": "Chaise; pliante", "sale_price": 12.5, "buy_price": 7, "current_stock": 2.25,
            "tax": {"id": 1, "name": "TVA 21 %", "rate": 21}, "is_active": true, "product_code": "P0001"})"));
    const QString csv = productsCsv({&rows[0], &rows[2]});
    const QStringList lines = csv.split(QLatin1Char('\n'));
    EXPECT_TRUE(csv.startsWith(QChar(0xFEFF)));
    EXPECT_EQ(lines[0].mid(1), QStringLiteral("id;product_code;name;reference;category;sale_price;buy_price;tax;stock;barcode;is_active"));
    EXPECT_EQ(lines[1], QStringLiteral("1;P0001;\"Chaise; pliante\";;;12,50;7,00;TVA 21 %;2,25;;1"));
    EXPECT_EQ(lines[2], QStringLiteral("3;;Armoire;;;300,00;;;;;0"));
    EXPECT_EQ(lines[3], QString());

    const QStringList model = productsTemplateCsv().split(QLatin1Char('\n'));
    EXPECT_EQ(model[0].mid(1), QStringLiteral("id;name;reference;category;sale_price;buy_price;tax;stock"));
    EXPECT_EQ(model[1], QStringLiteral(";Prestation horaire;PREST-01;Services;75,00;0,00;21;"));
    EXPECT_EQ(model.size(), 3);
}

TEST_F(ProductsListTest, BulkActionReportsPartialFailureAsAWarning)
{
    QList<Product> rows;
    for (int i = 0; i < 3; ++i)
        rows << Product::fromJson(addProduct(Json{{"name", "P" + std::to_string(i)}, {"tax_id", i == 1 ? Json() : Json(1)}}));
    StandinFault refused = StandinFault::answer(200, Json{{"success", false}, {"message", "Verrouillé"}});
    refused.remaining = 1;
    server.addFault("PUT", QStringLiteral("/products/%1").arg(rows[1].id), refused);
    QObject owner;
    const BulkResult result = runTask(runBulk(repos->products.get(), BulkAction::deactivate, rows, &owner));
    EXPECT_EQ(result.ok, 2);
    EXPECT_EQ(result.total, 3);
    EXPECT_FALSE(result.allOk());
    EXPECT_EQ(result.errors, QStringList{QStringLiteral("Verrouillé")});
    EXPECT_EQ(result.summary(), QStringLiteral("2/3 produits traités avec succès."));
    const auto sent = bodies("PUT", QStringLiteral("/products/{id}"));
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].dump(), R"({"is_active":false,"name":"P0","sale_price":10.0,"tax_id":1})");
    EXPECT_EQ(sent[1].dump(), R"({"is_active":false,"name":"P1","sale_price":10.0})");
    EXPECT_EQ((*products().find(rows[2].id))["is_active"], false);

    const BulkResult duplicated = runTask(runBulk(repos->products.get(), BulkAction::duplicate, {rows[0]}, &owner));
    EXPECT_TRUE(duplicated.allOk());
    EXPECT_EQ(duplicated.summary(), QStringLiteral("Produits sélectionnés traités avec succès."));
    EXPECT_EQ(bodies("POST", QStringLiteral("/products"))[0]["name"], "P0 (copie)");
}

} // namespace
} // namespace pv::catalog
