// The category tree's rows, counts and parent choices, and its server calls.
#include "catalog_fixture.h"
#include "features/catalog/category_tree.h"

namespace pv::catalog {
namespace {

using test::runTask;

QList<ProductCategory> sampleTree()
{
    return {ProductCategory::fromJson(Json::parse(R"({"id": 1, "name": "Boissons", "products_count": 2, "subcategories": [
                {"id": 2, "name": "Bières", "products_count": 5, "children": [{"id": 3, "name": "Blondes", "products_count": 1}]},
                {"id": 4, "name": "Eaux", "products_count": 3}]})")),
            ProductCategory::fromJson(Json::parse(R"({"id": 5, "name": "Snacks"})"))};
}

QStringList rowText(const QList<CategoryRow> &rows)
{
    QStringList out;
    for (const CategoryRow &r : rows)
        out << QString(r.depth, QLatin1Char('-')) + r.category->name;
    return out;
}

TEST(CategoriesTest, VisibleRowsKeepAncestorsOfMatches)
{
    const QList<ProductCategory> tree = sampleTree();
    struct Row
    {
        const char *name;
        QString query;
        QSet<qint64> collapsed;
        QStringList rows;
    };
    const Row rows[] = {
        {"all open", "", {}, {"Boissons", "-Bières", "--Blondes", "-Eaux", "Snacks"}},
        {"root collapsed", "", {1}, {"Boissons", "Snacks"}},
        {"child collapsed", "", {2}, {"Boissons", "-Bières", "-Eaux", "Snacks"}},
        {"query keeps ancestors, even collapsed", " BI ", {1}, {"Boissons", "-Bières"}},
        {"deep match", "blon", {1, 2}, {"Boissons", "-Bières", "--Blondes"}},
        {"no match", "zzz", {}, {}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(rowText(visibleRows(tree, row.query, row.collapsed)), row.rows);
    }
}

TEST(CategoriesTest, ParentChoicesExcludeTheWholeSubtree)
{
    const QList<ProductCategory> tree = sampleTree();
    struct Row
    {
        std::optional<qint64> edited;
        QList<qint64> ids;
    };
    const Row rows[] = {{std::nullopt, {1, 2, 3, 4, 5}}, {1, {5}}, {2, {1, 4, 5}}, {3, {1, 2, 4, 5}}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.edited.value_or(0));
        QList<qint64> ids;
        for (const ParentOption &o : parentOptions(tree, row.edited))
            ids << o.id;
        EXPECT_EQ(ids, row.ids);
    }
    EXPECT_EQ(categoryCounts(tree[0]).own, 2);
    EXPECT_EQ(categoryCounts(tree[0]).total, 11);
    EXPECT_EQ(toggleAllCollapsed(tree, {}), (QSet<qint64>{1, 2}));
    EXPECT_TRUE(toggleAllCollapsed(tree, {2}).isEmpty());
    EXPECT_EQ(findCategory(tree, 3)->name, QStringLiteral("Blondes"));
}

class CategoriesServerTest : public test::CatalogFixture
{
};

TEST_F(CategoriesServerTest, TreeComesNestedAndARefusedDeleteIsNoSuccess)
{
    catalog->categories = Json::array({Json{{"id", 1}, {"name", "Bois"}, {"parent_id", nullptr}},
                                       Json{{"id", 2}, {"name", "Portes"}, {"parent_id", 1}}});
    addProduct(Json{{"product_category_id", 2}});
    const QList<ProductCategory> tree = runTask(repos->products->categories());
    ASSERT_EQ(tree.size(), 1);
    ASSERT_EQ(tree[0].children.size(), 1);
    EXPECT_EQ(tree[0].children[0].name, QStringLiteral("Portes"));
    EXPECT_EQ(tree[0].children[0].productsCount, 1);
    EXPECT_EQ(categoryCounts(tree[0]).total, 1);
    try {
        runTask(repos->products->deleteCategory(QStringLiteral("1")));
        ADD_FAILURE() << "a refused delete must not read as a success";
    } catch (const ApiException &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Cette catégorie contient des sous-catégories."));
    }
    EXPECT_EQ(runTask(repos->products->deleteCategory(QStringLiteral("2"))).success, true);
    EXPECT_TRUE(runTask(repos->products->categories())[0].children.isEmpty());
}

} // namespace
} // namespace pv::catalog
