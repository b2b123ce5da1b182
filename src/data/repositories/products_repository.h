#pragma once

#include "core/api/api_transfer_types.h"
#include "data/models/products/product.h"
#include "data/models/products/product_category.h"
#include "data/models/products/product_full.h"
#include "data/models/products/product_options.h"
#include "data/repositories/base_repository.h"
#include "data/repositories/catalogue_records.h"

#include <QList>
#include <optional>

namespace pv {

struct ProductListOptions
{
    ProductListOptions() {}
    std::optional<QString> search;
    std::optional<qint64> page;
    std::optional<qint64> categoryId;

    ProductListOptions &withSearch(QString v) { search = std::move(v); return *this; }
    ProductListOptions &withPage(qint64 v) { page = v; return *this; }
    ProductListOptions &withCategoryId(qint64 v) { categoryId = v; return *this; }
};

// The product catalogue: "/products", "/product-categories" and
// "/purchase-categories".
class ProductsRepository : public BaseRepository
{
public:
    using BaseRepository::BaseRepository;

    QCoro::Task<Paginated<Product>> list(qint64 pageSize, ProductListOptions options = {});
    QCoro::Task<ProductFullBundle> full(qint64 id);
    QCoro::Task<ProductFormMeta> fullMeta(std::optional<qint64> shopId = std::nullopt);
    QCoro::Task<QList<ProductBundleComponent>> searchComponents(QString search,
                                                                std::optional<qint64> excludeId = std::nullopt,
                                                                std::optional<qint64> shopId = std::nullopt);
    QCoro::Task<QList<NamedId>> accountingCodes(std::optional<qint64> shopId = std::nullopt);
    QCoro::Task<QList<ProductImageInfo>> uploadImages(qint64 id, QList<ApiUploadFile> files, bool setDefault);
    QCoro::Task<QList<ProductImageInfo>> orderImages(qint64 id, QList<ProductImageInfo> images,
                                                     std::optional<qint64> primaryImageId = std::nullopt);
    QCoro::Task<QList<ProductImageInfo>> deleteImage(qint64 id, qint64 imageId);
    QCoro::Task<ApiAck> deleteBatch(qint64 id, qint64 batchId);
    QCoro::Task<QList<ProductCategory>> categories();
    QCoro::Task<ProductCategory> category(QString categoryId);
    QCoro::Task<QList<Product>> categoryProducts(QString categoryId);
    QCoro::Task<ApiAck> updateCategory(QString categoryId, Json body);
    QCoro::Task<QList<PurchaseCategory>> purchaseCategoriesDropdown();

    // ---- Writes -----------------------------------------------------------------
    // Offline-first (the device's writer keeps them without network).
    QCoro::Task<ApiAck> create(Json body);
    QCoro::Task<ApiAck> update(qint64 id, Json body);
    QCoro::Task<ApiAck> remove(qint64 id);
    QCoro::Task<ApiAck> createFull(Json body);
    QCoro::Task<ApiAck> updateFull(qint64 id, Json body);
    QCoro::Task<ApiAck> createCategory(Json body);
    QCoro::Task<ApiAck> deleteCategory(QString categoryId);
    QCoro::Task<QList<ProductOptionType>> createOptionType(QString name, std::optional<qint64> shopId,
                                                           QStringList values);
    QCoro::Task<QList<ProductOptionType>> createOptionValue(qint64 optionTypeId, QString value,
                                                            std::optional<qint64> shopId = std::nullopt);
    QCoro::Task<ProductVariant> createVariant(qint64 id, Json body);
    QCoro::Task<ProductVariant> updateVariant(qint64 id, qint64 variantId, Json body);
    QCoro::Task<ApiAck> deleteVariant(qint64 id, qint64 variantId);
    QCoro::Task<ProductBatch> createBatch(qint64 id, Json body);
    QCoro::Task<ProductBatch> updateBatch(qint64 id, qint64 batchId, Json body);
    // `existing` only when the server's flag is the boolean true.
    QCoro::Task<CreatedBrand> createBrand(QString name, std::optional<qint64> shopId = std::nullopt);
    QCoro::Task<QList<NamedId>> intrastatCodes(QString search);
    // Sets the stock level of one warehouse (not a difference).
    QCoro::Task<QList<ProductWarehouseStock>> adjustWarehouseStock(qint64 id, std::optional<QString> reason,
                                                                   qint64 warehouseId, double quantity);

    // A row of the accounting codes: "604 · Marchandises".
    static NamedId accountingCodeOf(const Json &row);
    static NamedId intrastatCodeOf(const Json &row);

private:
    QCoro::Task<Json> _get(QString path, std::optional<Json> query = std::nullopt);
};

} // namespace pv
