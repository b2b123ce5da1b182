#pragma once

// Every value of the product form: the form's reference data, the product as
// loaded, one text per editable field, selections, switches and the lists of
// the sections; the checks before a save and the two request bodies.

#include "core/json.h"
#include "data/models/documents/document_settings.h"
#include "data/models/products/product_full.h"
#include "data/models/products/product_kind.h"
#include "data/models/products/product_options.h"

#include <QObject>
#include <QSet>

#include <array>
#include <map>
#include <optional>

namespace pv::catalog {

// The editable texts of the form.
enum class PF {
    name, reference, sellerRef, code, slug, metaTitle, metaDesc, priceHt, priceTtc, buyPrice, marketHt,
    marketTtc, destockHt, destockTtc, minQty, alertQty, stockQty, barcode, upc, ean, length, width, height,
    weight, warranty, origin, intrastat, shortDesc, desc, count
};

struct GroupPriceRow
{
    bool enabled = true;
    QString price;
    QString discount;
    std::optional<qint64> taxId;
};

// A picked picture not uploaded yet.
struct PendingProductImage
{
    QByteArray bytes;
    QString fileName;
};

// What stops a save: a message for the toast and, per field, its error.
struct ProductFormCheck
{
    QString message;
    std::map<PF, QString> fieldErrors;
    // Warehouse quantities that do not read as numbers, by warehouse id.
    std::map<qint64, QString> warehouseErrors;
    // Customer groups whose typed price or discount does not read, by group id.
    std::map<qint64, QString> groupPriceErrors, groupDiscountErrors;
    bool ok() const { return message.isEmpty(); }
};

// The stock keys of an existing product whose total stock was typed: the
// change goes to the default (else first) warehouse as its new level; with no
// warehouse rows, `deltaWithoutWarehouse` sends the difference as
// "simple_stock", else nothing. Empty when the change is below 0.0005.
Json stockChangeKeys(double typed, std::optional<double> current, const QList<ProductWarehouseStock> &warehouses,
                     bool deltaWithoutWarehouse);

// The other field of a price pair: empty for an empty source, else the
// amount with the tax added (towards the price with VAT) or taken off.
QString pairedPrice(const QString &source, double ratePercent, bool towardsTtc);

// Two decimals with a comma, no grouping: the text an amount is put back in a field with.
QString amountFieldText(double value);
// A typed amount or quantity: none when blank or unreadable.
std::optional<double> readNumber(const QString &text);

class ProductFormState : public QObject
{
    Q_OBJECT
public:
    explicit ProductFormState(std::optional<qint64> productId = std::nullopt, QObject *parent = nullptr);

    std::optional<qint64> productId;
    bool fullMode = false;
    std::optional<ProductFormMeta> meta;
    std::optional<ProductFull> product;
    bool loading = true;
    bool saving = false;
    std::optional<QString> loadError;
    bool sessionExpired = false; // the load met a 401: the session expires, no error is shown

    // Texts notify on every write, programmatic ones included; the price
    // pairs follow each other under the pair lock.
    const QString &text(PF field) const { return _texts[size_t(field)]; }
    void setText(PF field, const QString &value);

    std::optional<qint64> selTax, selCategory, selBrand, selLocation, selAccountingCode, selUnit;
    ProductKindFlags kind;
    bool loadedAsSpare = false;
    WarrantyUnit warrantyUnit = WarrantyUnit::days;
    qint64 minimumAge = 0;
    QString bundleMode = QStringLiteral("track_components");
    std::optional<QString> unitLabel;
    bool swCatalog = true, swActive = true, swWidget = true, swArchived = false, swHoreca = false, swWeb = false,
         swPos = true, swMarketplace = false, swDestockage = false, swStock = true, swBundle = false;
    QStringList shopTags, seoKeywords;
    std::map<qint64, GroupPriceRow> groupRows; // by customer group id, in insertion order of ids
    QList<qint64> groupOrder;
    QList<ProductBundleComponent> components;
    QSet<qint64> allergenIds;
    std::map<QString, std::map<QString, QString>> translations; // language id → field → text
    std::optional<QString> trLang;
    QList<ProductVariant> variants;
    QList<ProductBatch> batches;
    QList<ProductWarehouseStock> whStock;
    QList<qint64> whOrder;
    std::map<qint64, QString> whQty;   // typed per warehouse
    std::map<qint64, double> whQtyBase; // as loaded
    QList<ProductImageInfo> images;
    QList<qint64> initialImageIds;
    QList<PendingProductImage> pendingImages;
    std::optional<qint64> primaryImageId;
    std::optional<int> pendingPrimaryIndex;
    std::optional<qint64> defaultShopId; // the signed-in user's, when the meta has none
    // The company's sales accounts: none until loaded (when the complete form opens).
    std::optional<QList<NamedId>> accountingCodes;
    // The units offered for stock (none until loaded; then only "Pièce" without them).
    std::optional<QList<DocumentLineAttribute>> units;

    // Derived values.
    std::optional<qint64> shopId() const;
    bool online() const;
    double taxRate() const;
    int qtyDecimals() const;
    QString qtySuffix() const;
    qint64 warrantyDays() const;
    std::optional<QString> primaryUrl() const;
    const ProductFormFlags &flags() const;

    void fillDefaults();
    void fill(const ProductFull &loaded);
    void setTax(std::optional<qint64> taxId);
    void setKind(ProductKindFlags next);
    void setWarehouseQty(qint64 warehouseId, const QString &value);
    // The stock list an adjustment answered: rows, loaded levels and the
    // total follow it, so the form's own save does not post them again.
    void applyAdjustedStock(const QList<ProductWarehouseStock> &list);
    // The price row of a customer group, made (off, empty) the first time it is asked for.
    GroupPriceRow &groupRow(qint64 groupId);
    // The unit choices: 0 "Pièce (par défaut)", the loaded units ("Name (abbr)" when the
    // abbreviation differs), and the saved unit by its label when not loaded.
    std::vector<std::pair<qint64, QString>> unitChoices() const;
    // 0 or none clears the unit; a loaded unit sets its abbreviation (else name) as label.
    void chooseUnit(std::optional<qint64> unitId);
    // A margin on the selling price, in percent; 0 without both prices.
    double marginPercent() const;
    // The public address of the product page on the shop's showcase.
    QString publicUrl() const;
    // A saved lot replaces the one with its id in place, else goes first.
    void putBatch(const ProductBatch &batch);
    // A saved variant replaces the one with its id in place, else goes last.
    void putVariant(const ProductVariant &variant);
    void recomputeTtc();

    ProductFormCheck validate() const;
    Json simplePayload() const;
    Json fullPayload(std::optional<qint64> intrastatId) const;
    Json offlinePayload() const;

signals:
    void textChanged(pv::catalog::PF field);
    void changed();

private:
    void follow(PF from, PF to, bool towardsTtc);
    std::optional<QString> txt(PF field) const;
    Json num(PF field) const;
    Json qtyJ(PF field) const;

    std::array<QString, size_t(PF::count)> _texts;
    bool _pairLock = false;
};

} // namespace pv::catalog
