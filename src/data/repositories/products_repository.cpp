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

// ---- Writes ------------------------------------------------------------------

#include "core/formats/quantity.h"

#include <stdexcept>

namespace pv {

QCoro::Task<ApiAck> ProductsRepository::create(Json body)
{
    ApiClient *client = &api();
    OnlineWrite send = [client, body]() { return client->post(QStringLiteral("/products"), body); };
    OfflineWrite keep = [body](OfflineWriter &writer) { return writer.createProduct(body); };
    auto pending = offlineFirst(std::move(send), std::move(keep));
    co_return co_await std::move(pending);
}

QCoro::Task<ApiAck> ProductsRepository::update(qint64 id, Json body)
{
    ApiClient *client = &api();
    const QString path = productPath(id);
    OnlineWrite send = [client, path, body]() { return client->put(path, body); };
    OfflineWrite keep = [id, body](OfflineWriter &writer) { return writer.updateProduct(id, body); };
    auto pending = offlineFirst(std::move(send), std::move(keep));
    co_return co_await std::move(pending);
}

QCoro::Task<ApiAck> ProductsRepository::remove(qint64 id)
{
    ApiClient *client = &api();
    const QString path = productPath(id);
    OnlineWrite send = [client, path]() { return client->del(path); };
    OfflineWrite keep = [id](OfflineWriter &writer) { return writer.deleteProduct(id); };
    auto pending = offlineFirst(std::move(send), std::move(keep));
    co_return co_await std::move(pending);
}

QCoro::Task<ApiAck> ProductsRepository::createFull(Json body)
{
    auto pending = ack(api().post(QStringLiteral("/products/full"), std::move(body)));
    co_return co_await std::move(pending);
}

QCoro::Task<ApiAck> ProductsRepository::updateFull(qint64 id, Json body)
{
    auto pending = ack(api().put(productPath(id, QStringLiteral("/full")), std::move(body)));
    co_return co_await std::move(pending);
}

QCoro::Task<ApiAck> ProductsRepository::createCategory(Json body)
{
    auto pending = ack(api().post(QStringLiteral("/product-categories"), std::move(body)));
    co_return co_await std::move(pending);
}

QCoro::Task<ApiAck> ProductsRepository::deleteCategory(QString categoryId)
{
    auto pending = ack(api().del(QStringLiteral("/product-categories/") + seg(categoryId)));
    co_return co_await std::move(pending);
}

QCoro::Task<QList<ProductOptionType>> ProductsRepository::createOptionType(QString name, std::optional<qint64> shopId,
                                                                           QStringList values)
{
    Json list = Json::array();
    for (const QString &value : values)
        list.push_back(Json{{"value", value.toStdString()}});
    Json body = Json::object();
    body["name"] = name.toStdString();
    body["values"] = std::move(list);
    body["shop_id"] = nullable(shopId);
    auto pending = api().post(QStringLiteral("/product-option-types"), clean(body));
    const Json answer = co_await std::move(pending);
    co_return mapList(rows(answer, {"data"}), ProductOptionType::fromJson);
}

QCoro::Task<QList<ProductOptionType>> ProductsRepository::createOptionValue(qint64 optionTypeId, QString value,
                                                                            std::optional<qint64> shopId)
{
    Json body = Json::object();
    body["value"] = value.toStdString();
    body["shop_id"] = nullable(shopId);
    auto pending = api().post(QStringLiteral("/product-option-types/") + seg(optionTypeId) + QStringLiteral("/values"),
                              clean(body));
    const Json answer = co_await std::move(pending);
    co_return mapList(rows(answer, {"data"}), ProductOptionType::fromJson);
}

QCoro::Task<ProductVariant> ProductsRepository::createVariant(qint64 id, Json body)
{
    auto pending = api().post(productPath(id, QStringLiteral("/variants")), std::move(body));
    const Json answer = co_await std::move(pending);
    co_return ProductVariant::fromJson(block(answer, {"data"}));
}

QCoro::Task<ProductVariant> ProductsRepository::updateVariant(qint64 id, qint64 variantId, Json body)
{
    auto pending = api().put(productPath(id, QStringLiteral("/variants/") + seg(variantId)), std::move(body));
    const Json answer = co_await std::move(pending);
    co_return ProductVariant::fromJson(block(answer, {"data"}));
}

QCoro::Task<ApiAck> ProductsRepository::deleteVariant(qint64 id, qint64 variantId)
{
    auto pending = ack(api().del(productPath(id, QStringLiteral("/variants/") + seg(variantId))));
    co_return co_await std::move(pending);
}

QCoro::Task<ProductBatch> ProductsRepository::createBatch(qint64 id, Json body)
{
    auto pending = api().post(productPath(id, QStringLiteral("/batches")), std::move(body));
    const Json answer = co_await std::move(pending);
    co_return ProductBatch::fromJson(block(answer, {"data"}));
}

QCoro::Task<ProductBatch> ProductsRepository::updateBatch(qint64 id, qint64 batchId, Json body)
{
    auto pending = api().put(productPath(id, QStringLiteral("/batches/") + seg(batchId)), std::move(body));
    const Json answer = co_await std::move(pending);
    co_return ProductBatch::fromJson(block(answer, {"data"}));
}

QCoro::Task<CreatedBrand> ProductsRepository::createBrand(QString name, std::optional<qint64> shopId)
{
    Json body = Json::object();
    body["name"] = name.toStdString();
    body["shop_id"] = nullable(shopId);
    auto pending = api().post(QStringLiteral("/products/full/brands"), clean(body));
    const Json answer = co_await std::move(pending);
    const Json &data = field(answer, "data");
    if (!data.is_null() && !data.is_object())
        throw std::runtime_error("products: the created brand is not a map");
    const NamedId brand = NamedId::fromJson(data.is_object() ? data : Json::object());
    CreatedBrand created;
    created.id = brand.id;
    created.name = brand.name;
    created.code = brand.code;
    const Json &existing = field(answer, "existing");
    created.existing = existing.is_boolean() && existing.get<bool>();
    co_return created;
}

NamedId ProductsRepository::intrastatCodeOf(const Json &row)
{
    NamedId code;
    code.id = asInt(field(row, "id"));
    code.name = asText(field(row, "cn_code"));
    code.code = asTextOrNull(field(row, "cn_code"));
    return code;
}

QCoro::Task<QList<NamedId>> ProductsRepository::intrastatCodes(QString search)
{
    Json query = clean(Json{{"search", trimmed(search)}});
    auto pending = _get(QStringLiteral("/products/full/intrastat-codes"),
                        query.empty() ? std::nullopt : std::optional<Json>(std::move(query)));
    const Json answer = co_await std::move(pending);
    co_return mapList(rows(answer, {"data"}), intrastatCodeOf);
}

QCoro::Task<QList<ProductWarehouseStock>> ProductsRepository::adjustWarehouseStock(qint64 id,
                                                                                   std::optional<QString> reason,
                                                                                   qint64 warehouseId,
                                                                                   double quantity)
{
    Json body = Json::object();
    body["warehouse_id"] = warehouseId;
    body["quantity"] = qtyJson(quantity);
    body["reason"] = nullable(reason);
    auto pending = api().post(productPath(id, QStringLiteral("/warehouse-stock")), clean(body));
    const Json answer = co_await std::move(pending);
    co_return mapList(rows(answer, {"data"}), ProductWarehouseStock::fromJson);
}

} // namespace pv
