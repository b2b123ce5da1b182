#pragma once

#include "core/json.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

namespace pv {

struct StockStats
{
    qint64 totalProducts = 0;
    double totalValue = 0;
    qint64 lowStock = 0;
    qint64 outOfStock = 0;

    static StockStats fromJson(const Json &map);
};

struct StockCategory
{
    qint64 id = 0;
    QString name;
    std::optional<QString> color;

    static StockCategory fromJson(const Json &map);
};

// A warehouse or category choice of the overview's filters.
struct StockOption
{
    qint64 id = 0;
    QString name;
    std::optional<QString> code;
    bool isDefault = false;

    static StockOption fromJson(const Json &map);
};

// One product row of the stock overview.
struct StockProduct
{
    qint64 id = 0;
    QString name;
    std::optional<QString> reference;
    std::optional<QString> productCode;
    std::optional<StockCategory> category;
    double realStock = 0;
    double alertQuantity = 0;
    std::optional<QString> unit;
    QString stockStatus = QStringLiteral("in_stock");
    double salePrice = 0;
    double unitMargin = 0;
    double averagePurchasePrice = 0;
    double totalSalesValue = 0;
    double averageSalePrice = 0;
    double grossProfit = 0;
    std::optional<double> grossProfitPercent;

    static StockProduct fromJson(const Json &map);
};

// One page of the stock overview.
struct StockOverview
{
    QList<StockProduct> products;
    StockStats stats;
    QList<StockOption> warehouses;
    QList<StockOption> categories;
    QString currencySymbol = QStringLiteral("€");
    double pageStockTotal = 0;
    double pageValueTotal = 0;
    qint64 lastPage = 1;
    qint64 total = 0;
    qint64 from = 0;
    qint64 to = 0;

    static StockOverview fromJson(const Json &map);
};

// The stock of one product at a date.
struct StockSnapshotRow
{
    std::optional<qint64> productId;
    std::optional<QString> unit;
    std::optional<QString> productName;
    std::optional<QString> sku;
    double quantity = 0;
    double value = 0;

    static StockSnapshotRow fromJson(const Json &map);
};

// One stock movement.
struct StockMovement
{
    qint64 id = 0;
    std::optional<QDateTime> date;
    std::optional<QString> unit;
    QString type = QStringLiteral("addition");
    double quantity = 0;
    std::optional<QString> reason;
    std::optional<qint64> productId;
    std::optional<QString> productName;
    std::optional<qint64> documentId;
    std::optional<QString> documentToken;
    std::optional<QString> documentNumber;
    std::optional<QString> documentTypeLabel;
    std::optional<QString> documentTypeSlug;

    static StockMovement fromJson(const Json &map);
    // The reader lower-cases the type and makes a missing one "addition".
    bool isAddition() const { return type == QLatin1String("addition"); }
};

} // namespace pv
