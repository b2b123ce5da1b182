#pragma once

#include "core/api/api_transfer_types.h"
#include "data/models/products/product.h"
#include "data/models/products/product_category.h"
#include "data/models/products/product_full.h"
#include "data/models/products/product_options.h"
#include "data/repositories/base_repository.h"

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

    // A row of the accounting codes: "604 · Marchandises".
    static NamedId accountingCodeOf(const Json &row);

private:
    QCoro::Task<Json> _get(QString path, std::optional<Json> query = std::nullopt);
};

} // namespace pv
