#include "data/repositories/products_repository.h"

namespace pv {

namespace {

QString productPath(qint64 id, const QString &tail = {})
{
    return QStringLiteral("/products/") + BaseRepository::seg(id) + tail;
}

} // namespace

QCoro::Task<Json> ProductsRepository::_get(QString path, std::optional<Json> query)
{
    ApiGetOptions options;
    if (query && !query->empty())
        options.withQuery(std::move(*query));
    auto pending = api().get(std::move(path), std::move(options));
    co_return co_await std::move(pending);
}

QCoro::Task<Paginated<Product>> ProductsRepository::list(qint64 pageSize, ProductListOptions options)
{
    Json query = Json::object();
    query["search"] = droppedWhenEmpty(options.search);
    query["per_page"] = pageSize;
    query["page"] = nullable(options.page);
    query["category_id"] = nullable(options.categoryId);
    auto pending = _get(QStringLiteral("/products"), clean(query));
    const Json answer = co_await std::move(pending);
    co_return Paginated<Product>::fromResponse(answer, Product::fromJson, {"data", "products"});
}

QCoro::Task<ProductFullBundle> ProductsRepository::full(qint64 id)
{
    Json query = Json::object();
    query["types_v"] = 2;
    auto pending = _get(productPath(id, QStringLiteral("/full")), std::move(query));
    const Json answer = co_await std::move(pending);
    ProductFullBundle bundle;
    bundle.product = ProductFull::fromJson(block(answer, {"data"}));
    // Without a "meta" map the metadata is read from the whole answer.
    bundle.meta = ProductFormMeta::fromJson(block(answer, {"meta"}));
    co_return bundle;
}

QCoro::Task<ProductFormMeta> ProductsRepository::fullMeta(std::optional<qint64> shopId)
{
    Json query = Json::object();
    query["shop_id"] = nullable(shopId);
    query["types_v"] = 2;
    auto pending = _get(QStringLiteral("/products/full/meta"), clean(query));
    const Json answer = co_await std::move(pending);
    co_return ProductFormMeta::fromJson(block(answer, {"meta"}));
}

QCoro::Task<QList<ProductBundleComponent>> ProductsRepository::searchComponents(QString search,
                                                                               std::optional<qint64> excludeId,
                                                                               std::optional<qint64> shopId)
{
    Json query = Json::object();
    query["search"] = trimmed(search);
    query["exclude_bundles"] = 1;
    query["exclude_variants"] = 1;
    query["exclude_id"] = nullable(excludeId);
    query["shop_id"] = nullable(shopId);
    auto pending = _get(QStringLiteral("/products/full/search"), clean(query));
    const Json answer = co_await std::move(pending);
    co_return mapList(rows(answer, {"data"}), ProductBundleComponent::fromJson);
}

NamedId ProductsRepository::accountingCodeOf(const Json &row)
{
    NamedId code;
    code.id = asInt(field(row, "id"));
    code.name = asText(field(row, "code")) + QStringLiteral(" · ") + asText(field(row, "libelle"));
    code.code = asTextOrNull(field(row, "code"));
    return code;
}

QCoro::Task<QList<NamedId>> ProductsRepository::accountingCodes(std::optional<qint64> shopId)
{
    Json query = Json::object();
    query["all"] = 1;
    query["shop_id"] = nullable(shopId);
    auto pending = _get(QStringLiteral("/products/full/accounting-codes"), clean(query));
    const Json answer = co_await std::move(pending);
    QList<NamedId> codes;
    for (const Json &row : rows(answer, {"data"}))
        codes.append(accountingCodeOf(row));
    co_return codes;
}

QCoro::Task<QList<ProductImageInfo>> ProductsRepository::uploadImages(qint64 id, QList<ApiUploadFile> files,
                                                                     bool setDefault)
{
    ApiFormFields fields;
    if (setDefault)
        fields.append({QStringLiteral("set_default"), QStringLiteral("1")});
    ApiUploadOptions options;
    options.withField(QStringLiteral("images[]"));
    auto pending = api().uploadFiles(productPath(id, QStringLiteral("/images")), std::move(fields),
                                     std::move(files), std::move(options));
    const Json answer = co_await std::move(pending);
    co_return mapList(rows(answer, {"images"}), ProductImageInfo::fromJson);
}

QCoro::Task<QList<ProductImageInfo>> ProductsRepository::orderImages(qint64 id, QList<ProductImageInfo> images,
                                                                    std::optional<qint64> primaryImageId)
{
    Json order = Json::array();
    for (const ProductImageInfo &image : images) {
        Json entry = Json::object();
        entry["id"] = image.id;
        entry["name"] = nullable(image.name);
        order.push_back(std::move(entry));
    }
    Json body = Json::object();
    body["order"] = std::move(order);
    body["primary_image_id"] = nullable(primaryImageId);
    auto pending = api().put(productPath(id, QStringLiteral("/images/order")), std::move(body));
    const Json answer = co_await std::move(pending);
    co_return mapList(rows(answer, {"images"}), ProductImageInfo::fromJson);
}

QCoro::Task<QList<ProductImageInfo>> ProductsRepository::deleteImage(qint64 id, qint64 imageId)
{
    auto pending = api().del(productPath(id, QStringLiteral("/images/") + seg(imageId)));
    const Json answer = co_await std::move(pending);
    co_return mapList(rows(answer, {"images"}), ProductImageInfo::fromJson);
}

QCoro::Task<ApiAck> ProductsRepository::deleteBatch(qint64 id, qint64 batchId)
{
    auto pending = ack(api().del(productPath(id, QStringLiteral("/batches/") + seg(batchId))));
    co_return co_await std::move(pending);
}

QCoro::Task<QList<ProductCategory>> ProductsRepository::categories()
{
    auto pending = _get(QStringLiteral("/product-categories"));
    const Json answer = co_await std::move(pending);
    co_return mapList(rows(answer, {"data", "categories"}), ProductCategory::fromJson);
}

QCoro::Task<ProductCategory> ProductsRepository::category(QString categoryId)
{
    auto pending = _get(QStringLiteral("/product-categories/") + seg(categoryId));
    const Json answer = co_await std::move(pending);
    co_return ProductCategory::fromJson(block(answer, {"data", "category"}));
}

QCoro::Task<QList<Product>> ProductsRepository::categoryProducts(QString categoryId)
{
    auto pending = _get(QStringLiteral("/product-categories/") + seg(categoryId) + QStringLiteral("/products"));
    const Json answer = co_await std::move(pending);
    co_return mapList(rows(answer, {"data", "products"}), Product::fromJson);
}

QCoro::Task<ApiAck> ProductsRepository::updateCategory(QString categoryId, Json body)
{
    auto pending = ack(api().put(QStringLiteral("/product-categories/") + seg(categoryId), std::move(body)));
    co_return co_await std::move(pending);
}

QCoro::Task<QList<PurchaseCategory>> ProductsRepository::purchaseCategoriesDropdown()
{
    auto pending = _get(QStringLiteral("/purchase-categories/dropdown"));
    const Json answer = co_await std::move(pending);
    co_return mapList(rows(answer, {"data", "categories"}), PurchaseCategory::fromJson);
}

} // namespace pv
