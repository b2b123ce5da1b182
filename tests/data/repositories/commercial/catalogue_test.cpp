// Products, tags and vehicles.
#include "commercial_fixture.h"

#include "data/repositories/products_repository.h"
#include "data/repositories/tag_selection.h"
#include "data/repositories/tags_repository.h"
#include "data/repositories/vehicles_repository.h"
#include "standin_commercial_routes.h"

#include <QStringList>

namespace pv::test::commercial {
namespace {

using ProductsTest = CommercialFixture;

QList<qint64> idsFrom(qint64 first, qint64 count)
{
    QList<qint64> ids;
    for (qint64 id = first; id < first + count; ++id)
        ids.append(id);
    return ids;
}

TEST_F(ProductsTest, ReadsSendTheirFixedAndCleanedQueries)
{
    serve("GET", "/products", Json{{"data", Json::array()}});
    serve("GET", "/products/full/search", Json{{"data", Json::array()}});
    serve("GET", "/products/full/intrastat-codes",
          Json{{"data", Json::array({Json{{"id", "4"}, {"cn_code", "94033011"}}, Json{{"id", 5}}})}});
    serve("GET", "/products/full/accounting-codes",
          Json{{"data", Json::array({Json{{"id", 1}, {"code", 604}, {"libelle", "Marchandises"}}, Json{{"id", 2}, {"libelle", "Divers"}}})}});

    run(repos->products->list(500));
    EXPECT_EQ(queryOf(last()), QStringLiteral("per_page=500"));
    run(repos->products->searchComponents(QStringLiteral("   "), 9));
    EXPECT_EQ(queryOf(last()), QStringLiteral("exclude_bundles=1&exclude_variants=1&exclude_id=9"));

    const QList<NamedId> codes = run(repos->products->accountingCodes());
    EXPECT_EQ(queryOf(last()), QStringLiteral("all=1"));
    ASSERT_EQ(codes.size(), 2);
    EXPECT_EQ(codes[0].name, QString::fromUtf8("604 · Marchandises"));
    EXPECT_EQ(codes[0].code.value_or(QString()), QStringLiteral("604"));
    EXPECT_EQ(codes[1].name, QString::fromUtf8(" · Divers"));
    EXPECT_FALSE(codes[1].code.has_value());

    const QList<NamedId> intrastat = run(repos->products->intrastatCodes(QStringLiteral("  ")));
    EXPECT_TRUE(queryOf(last()).isEmpty());
    ASSERT_EQ(intrastat.size(), 2);
    EXPECT_EQ(intrastat[0].id, 4);
    EXPECT_EQ(intrastat[0].name, QStringLiteral("94033011"));
    EXPECT_EQ(intrastat[1].name, QString());
    EXPECT_FALSE(intrastat[1].code.has_value());
    run(repos->products->intrastatCodes(QStringLiteral(" 9403 ")));
    EXPECT_EQ(queryOf(last()), QStringLiteral("search=9403"));
}

TEST_F(ProductsTest, FullProductReadsItsMetadataFromTheWholeAnswerWhenMetaIsMissing)
{
    serve("GET", "/products/{id}/full", Json{{"data", Json{{"id", 3}, {"name", "Porte"}}}, {"taxes", Json::array({Json{{"id", 1}}})}});
    const ProductFullBundle bundle = run(repos->products->full(3));
    EXPECT_EQ(queryOf(last()), QStringLiteral("types_v=2"));
    EXPECT_EQ(bundle.meta.taxes.size(), 1);
}

TEST_F(ProductsTest, WritesSendTheirBodies)
{
    for (const QString &pattern : {QStringLiteral("/{a}"), QStringLiteral("/{a}/{b}"), QStringLiteral("/{a}/{b}/{c}"),
                                  QStringLiteral("/{a}/{b}/{c}/{d}")}) {
        for (const char *method : {"POST", "PUT", "DELETE"})
            serve(method, pattern, Json{{"success", true}, {"images", Json::array()}, {"data", Json::array()}});
    }
    auto drop = [](auto task) -> QCoro::Task<void> { co_await std::move(task); };
    struct Case
    {
        const char *label;
        std::function<QCoro::Task<void>(ProductsRepository &)> call;
        QByteArray method;
        QString path;
        std::string body;
    };
    const std::vector<Case> cases = {
        {"order without primary", [drop](ProductsRepository &p) {
             ProductImageInfo a;
             a.id = 4;
             a.name = QStringLiteral("face.jpg");
             ProductImageInfo b;
             b.id = 2;
             return drop(p.orderImages(7, {a, b}));
         },
         "PUT", "/products/7/images/order", R"({"order":[{"id":4,"name":"face.jpg"},{"id":2,"name":null}],"primary_image_id":null})"},
        {"option type", [drop](ProductsRepository &p) { return drop(p.createOptionType(QStringLiteral("Couleur"), std::nullopt, {QStringLiteral("Chêne"), QStringLiteral("Noyer")})); },
         "POST", "/product-option-types", R"({"name":"Couleur","values":[{"value":"Chêne"},{"value":"Noyer"}]})"},
        {"option value without shop", [drop](ProductsRepository &p) { return drop(p.createOptionValue(3, QStringLiteral("Hêtre"))); },
         "POST", "/product-option-types/3/values", R"({"value":"Hêtre"})"},
        {"whole quantity", [drop](ProductsRepository &p) { return drop(p.adjustWarehouseStock(7, std::nullopt, 2, 5.0)); }, "POST",
         "/products/7/warehouse-stock", R"({"warehouse_id":2,"quantity":5})"},
        {"decimal quantity and reason", [drop](ProductsRepository &p) { return drop(p.adjustWarehouseStock(7, QStringLiteral("inventaire"), 2, 2.5)); },
         "POST", "/products/7/warehouse-stock", R"({"warehouse_id":2,"quantity":2.5,"reason":"inventaire"})"},
        {"category id is one segment", [drop](ProductsRepository &p) { return drop(p.deleteCategory(QStringLiteral("a/b"))); }, "DELETE",
         "/product-categories/a%2Fb", ""},
        {"variant", [drop](ProductsRepository &p) { return drop(p.updateVariant(7, 8, Json{{"sku", "P-8"}})); }, "PUT", "/products/7/variants/8",
         R"({"sku":"P-8"})"},
        {"batch", [drop](ProductsRepository &p) { return drop(p.createBatch(7, Json{{"lot", "L1"}})); }, "POST", "/products/7/batches", R"({"lot":"L1"})"},
        {"full", [drop](ProductsRepository &p) { return drop(p.updateFull(7, Json{{"name", "Porte"}})); }, "PUT", "/products/7/full", R"({"name":"Porte"})"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        run(c.call(*repos->products));
        EXPECT_EQ(last().method, c.method);
        EXPECT_EQ(QString::fromLatin1(last().path), c.path);
        if (c.body.empty())
            EXPECT_TRUE(last().body.isEmpty());
        else
            EXPECT_EQ(bodyOf(last()), c.body);
    }

    // Images go as "images[]" parts, with "set_default" only when asked.
    ApiUploadFile file;
    file.bytes = QByteArray("\xff\xd8jpeg");
    file.filename = QStringLiteral("face.jpg");
    run(repos->products->uploadImages(7, {file}, false));
    ASSERT_EQ(last().parts.size(), 1u);
    EXPECT_EQ(last().parts.front().name, QStringLiteral("images[]"));
    run(repos->products->uploadImages(7, {file}, true));
    ASSERT_EQ(last().parts.size(), 2u);
}

TEST_F(ProductsTest, BrandCreationReportsOnlyABooleanExistingFlag)
{
    serveWith("POST", "/products/full/brands", [](const StandinRequest &request) {
        const QString name = QString::fromStdString(request.jsonObject().value("name", std::string()));
        if (name == u"text")
            return StandinResponse::json(200, Json{{"data", Json{{"id", 3}, {"name", "Hettich"}}}, {"existing", "true"}});
        if (name == u"bad")
            return StandinResponse::json(200, Json{{"data", "Hettich"}});
        return StandinResponse::json(200, Json{{"data", Json{{"id", 4}, {"name", "Blum"}}}, {"existing", true}});
    });
    EXPECT_FALSE(run(repos->products->createBrand(QStringLiteral("text"))).existing);
    EXPECT_EQ(bodyOf(last()), R"({"name":"text"})");
    const CreatedBrand brand = run(repos->products->createBrand(QStringLiteral("Blum"), 1));
    EXPECT_TRUE(brand.existing);
    EXPECT_EQ(brand.id, 4);
    EXPECT_THROW(run(repos->products->createBrand(QStringLiteral("bad"))), std::exception);
}

TEST_F(ProductsTest, PlainWritesUseTheOfflineRoadAndAreListedOnline)
{
    standinInstallCommercialRoutes(server);
    server.collection(QStringLiteral("products"));
    auto writer = attachOffline(true);
    EXPECT_TRUE(run(repos->products->create(Json{{"name", "Charnière"}})).isOffline());
    EXPECT_TRUE(run(repos->products->update(3, Json{{"price", 4}})).isOffline());
    EXPECT_TRUE(run(repos->products->remove(3)).isOffline());
    EXPECT_TRUE(server.journal().empty());
    EXPECT_EQ(writer->calls.size(), 3u);

    OfflineWrites::install(nullptr, nullptr);
    const ApiAck created = run(repos->products->create(Json{{"name", "Charnière inox"}, {"price", 4.5}}));
    const Paginated<Product> page = run(repos->products->list(50, ProductListOptions().withSearch(QStringLiteral("inox"))));
    ASSERT_EQ(page.items.size(), 1);
    EXPECT_EQ(page.items.first().id, *created.id());
}

// ---- Tags ----------------------------------------------------------------------------

using TagsTest = CommercialFixture;

TEST_F(TagsTest, FourHundredFiftyIdsTravelInChunksOfTwoHundred)
{
    serveWith("GET", "/tags/map", [](const StandinRequest &request) {
        const QStringList ids = request.queryValue(QStringLiteral("ids")).split(u',');
        Json map = Json::object();
        map[ids.first().toStdString()] = Json::array({Json{{"id", 1}, {"name", "Urgent"}}});
        return StandinResponse::json(200, Json{{"map", map}});
    });
    const std::map<qint64, QList<Tag>> found = run(repos->tags->map(TaggableType::document, idsFrom(1, 450)));
    const auto requests = server.journalFor("GET", QStringLiteral("/tags/map"));
    ASSERT_EQ(requests.size(), 3u);
    const int sizes[] = {200, 200, 50};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(requests[size_t(i)].queryValue(QStringLiteral("ids")).split(u',').size(), sizes[i]);
        EXPECT_EQ(requests[size_t(i)].queryValue(QStringLiteral("type")), taggableTypeApiName(TaggableType::document));
    }
    EXPECT_EQ(requests[1].queryValue(QStringLiteral("ids")).split(u',').first(), QStringLiteral("201"));
    // Every asked id has an entry; only the first of each chunk has a tag.
    ASSERT_EQ(found.size(), 450u);
    EXPECT_EQ(found.at(201).size(), 1);
    EXPECT_TRUE(found.at(202).isEmpty());
    EXPECT_EQ(repos->tags->available(), std::optional<bool>(true));
}

TEST_F(TagsTest, AMissingRouteStopsTheChunksAndMarksTagsUnavailable)
{
    int calls = 0;
    serveWith("GET", "/tags/map", [&calls](const StandinRequest &) {
        return ++calls == 2 ? StandinResponse::message(405, QStringLiteral("Method not allowed"))
                            : StandinResponse::json(200, Json{{"map", Json::object()}});
    });
    const std::map<qint64, QList<Tag>> found = run(repos->tags->map(TaggableType::product, idsFrom(1, 450)));
    EXPECT_EQ(count("GET", "/tags/map"), 2u);
    EXPECT_EQ(found.size(), 200u);
    EXPECT_EQ(repos->tags->available(), std::optional<bool>(false));
    // Once unavailable, nothing more is asked and writes are refused up front.
    EXPECT_TRUE(run(repos->tags->map(TaggableType::product, {1})).empty());
    EXPECT_THROW(run(repos->tags->remove(3)), TagsUnavailableException);
    EXPECT_EQ(count("GET", "/tags/map"), 2u);
    EXPECT_EQ(count("DELETE", "/tags/{id}"), 0u);
}

TEST_F(TagsTest, MapKeepsPositiveIdsOnceInTheirOrder)
{
    serve("GET", "/tags/map", Json{{"map", Json{{"5", Json::array({"local"})}}}});
    const auto found = run(repos->tags->map(TaggableType::customer, {5, 0, 5, -2, 9}));
    EXPECT_EQ(queryOf(last()), QStringLiteral("type=") + taggableTypeApiName(TaggableType::customer) + QStringLiteral("&ids=5,9"));
    EXPECT_EQ(found.at(5).size(), 1);
    EXPECT_TRUE(found.at(9).isEmpty());
    const std::size_t before = journalSize();
    EXPECT_TRUE(run(repos->tags->map(TaggableType::customer, {0, -1})).empty());
    EXPECT_EQ(journalSize(), before);
}

TEST_F(TagsTest, EnsureMapAsksOnlyForUnknownIdsAndSwallowsFailures)
{
    serve("GET", "/tags/map", Json{{"map", Json{{"1", Json::array({Json{{"id", 4}, {"name", "A"}}})}}}});
    const qint64 revision = repos->tags->revision();
    // Two lists drawn at once: the second skips what the first is fetching.
    auto first = repos->tags->ensureMap(TaggableType::document, {1, 2});
    auto second = repos->tags->ensureMap(TaggableType::document, {2, 3});
    run(std::move(first));
    run(std::move(second));
    const auto requests = server.journalFor("GET", QStringLiteral("/tags/map"));
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].queryValue(QStringLiteral("ids")), QStringLiteral("1,2"));
    EXPECT_EQ(requests[1].queryValue(QStringLiteral("ids")), QStringLiteral("3"));
    EXPECT_TRUE(repos->tags->hasTagsOf(TaggableType::document, 2));
    EXPECT_EQ(repos->tags->tagsOf(TaggableType::document, 1, Json::object()).size(), 1);
    EXPECT_GT(repos->tags->revision(), revision);

    // Known, zero or negative ids: no request, no redraw.
    const qint64 settled = repos->tags->revision();
    run(repos->tags->ensureMap(TaggableType::document, {0, -3, 1}));
    EXPECT_EQ(count("GET", "/tags/map"), 2u);
    EXPECT_EQ(repos->tags->revision(), settled);

    // A failed load completes quietly and is asked again next time.
    serve("GET", "/tags/map", Json{{"message", "panne"}}, 500);
    run(repos->tags->ensureMap(TaggableType::product, {7}));
    run(repos->tags->ensureMap(TaggableType::product, {7}));
    EXPECT_EQ(count("GET", "/tags/map"), 4u);
    EXPECT_FALSE(repos->tags->hasTagsOf(TaggableType::product, 7));
}

TEST_F(TagsTest, TheTagListIsReadOnceAndSharedWhileUnderWay)
{
    serve("GET", "/tags", Json{{"data", Json::array({Json{{"id", 1}, {"name", "Urgent"}}})}});
    auto a = repos->tags->all();
    auto b = repos->tags->all();
    EXPECT_EQ(run(std::move(a)).size(), 1);
    EXPECT_EQ(run(std::move(b)).size(), 1);
    EXPECT_EQ(run(repos->tags->all()).size(), 1);
    EXPECT_EQ(count("GET", "/tags"), 1u);
    run(repos->tags->all(true));
    EXPECT_EQ(count("GET", "/tags"), 2u);
    // Tags are company data: a company change (or a sign-out) forgets the list,
    // and the next reader asks the server again.
    repos->clearCaches();
    run(repos->tags->all());
    EXPECT_EQ(count("GET", "/tags"), 3u);
    run(repos->tags->all());
    EXPECT_EQ(count("GET", "/tags"), 3u);
}

class TagFlowsTest : public CommercialFixture
{
protected:
    void SetUp() override
    {
        CommercialFixture::SetUp();
        standinInstallCommercialRoutes(server);
    }
};

TEST_F(TagFlowsTest, CreatedTagsAreAttachedFilteredAndDeleted)
{
    EXPECT_THROW(run(repos->tags->create(QStringLiteral("Urgent"), QStringLiteral("#DC2626"))), TagsUnavailableException);
    EXPECT_TRUE(server.journal().empty());
    run(repos->tags->probe());
    ASSERT_TRUE(repos->tags->apiAvailable());

    const Tag urgent = run(repos->tags->create(QStringLiteral("  Urgent "), QStringLiteral("#DC2626"), QStringLiteral(" ")));
    EXPECT_EQ(bodyOf(last()), R"({"name":"Urgent","color":"#DC2626","description":null})");
    const Tag site = run(repos->tags->create(QStringLiteral("Chantier"), QStringLiteral("#2563EB")));
    EXPECT_EQ(run(repos->tags->all()).size(), 2);

    const QList<Tag> attached = run(repos->tags->attach(TaggableType::document, 12, {site.id, 0, urgent.id}));
    EXPECT_EQ(bodyOf(last()), QStringLiteral(R"({"taggable_type":"%1","taggable_id":12,"tag_ids":[%2,%3]})")
                                  .arg(taggableTypeApiName(TaggableType::document))
                                  .arg(site.id)
                                  .arg(urgent.id)
                                  .toStdString());
    EXPECT_EQ(attached.size(), 2);
    const std::optional<QSet<qint64>> matching = run(repos->tags->filter(TaggableType::document, {urgent.id}));
    ASSERT_TRUE(matching.has_value());
    EXPECT_TRUE(matching->contains(12));

    TagSelection selection;
    selection.reset({urgent});
    selection.setTags({urgent, site});
    EXPECT_TRUE(run(selection.save(repos->tags.get(), TaggableType::customer, 4)));
    EXPECT_EQ(run(repos->tags->map(TaggableType::customer, {4})).at(4).size(), 2);

    run(repos->tags->bulkDelete({urgent.id}));
    EXPECT_EQ(run(repos->tags->all()).size(), 1);
    EXPECT_EQ(run(repos->tags->tagsFor(TaggableType::document, 12)).size(), 1);
    run(repos->tags->remove(site.id));
    EXPECT_TRUE(run(repos->tags->all()).isEmpty());
}

// ---- Vehicles ------------------------------------------------------------------------

using VehiclesTest = CommercialFixture;

TEST_F(VehiclesTest, VehiclesAreCreatedChangedAndMadeDefault)
{
    standinInstallCommercialRoutes(server);
    const Vehicle van = run(repos->vehicles->create(Json{{"name", "Camionnette"}, {"plate", "1-ABC-123"}}));
    const Vehicle car = run(repos->vehicles->create(Json{{"name", "Break"}}));
    run(repos->vehicles->update(car.id, Json{{"plate", "2-XYZ-987"}}));
    run(repos->vehicles->setDefault(car.id));
    EXPECT_EQ(last().body, QByteArray("{}"));
    const QList<Vehicle> all = run(repos->vehicles->list());
    ASSERT_EQ(all.size(), 2);
    run(repos->vehicles->remove(van.id));
    EXPECT_EQ(run(repos->vehicles->list()).size(), 1);
}

} // namespace
} // namespace pv::test::commercial
