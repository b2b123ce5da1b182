#pragma once

// The product form page: a new product (no id) or an existing one, in the
// simple card or the complete form with its sections.

#include "features/catalog/product_form/product_form_controller.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <map>

class QScrollArea;
class QSettings;

namespace pv {
class PvTextField;
class PvButton;
class Repositories;
} // namespace pv

namespace pv::catalog {

class ProductModeToggle;

class ProductFormPage : public QWidget
{
    Q_OBJECT
public:
    using Go = std::function<void(const QString &)>;
    ProductFormPage(Repositories *repos, std::optional<qint64> productId, Go go, QWidget *parent = nullptr);

    ProductFormController &controller() { return *_controller; }
    QCoro::Task<void> load();
    QCoro::Task<void> save();
    void setFullMode(bool full);
    // Creates (or finds) a brand of the shop, lists it sorted and selects it; its id, or none.
    QCoro::Task<std::optional<qint64>> createBrand(QString name);

    // Where the simple/complete choice is kept (per device); none: the application's settings.
    static void setPreferenceStore(QSettings *store);
    static constexpr const char *kModeKey = "pv-product-form-full";

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void rebuild();
    void loadAccounts();
    QWidget *cellsGrid(const QList<QWidget *> &cells) const;
    QWidget *simpleCard();
    QWidget *generalSection();
    QWidget *pricingSection();
    QWidget *stockSection();
    QWidget *lotsBlock();
    QWidget *warehouseRow(const ProductWarehouseOption &warehouse);
    QWidget *batchRow(const ProductBatch &batch);
    QWidget *variantsSection();
    QWidget *variantRow(const ProductVariant &variant);
    // Sent at once and merged into the form, outside its own save.
    QCoro::Task<void> adjustWarehouse(qint64 warehouseId);
    QCoro::Task<void> editBatch(std::optional<ProductBatch> batch);
    QCoro::Task<void> deleteBatch(qint64 batchId);
    QCoro::Task<void> editVariant(std::optional<ProductVariant> variant);
    QCoro::Task<void> deleteVariant(ProductVariant variant);
    QWidget *imagesSection();
    QWidget *bundleSection();
    QWidget *attributesSection();
    QWidget *visibilitySection();
    QWidget *accountingSection();
    QWidget *translationsSection();
    QWidget *groupPricesBlock();
    QWidget *horecaBlock();
    QWidget *tagsSection();

    QWidget *marginField();
    QWidget *kindSwitches();
    PvTextField *field(PF f, const QString &label, bool numeric = false, bool required = false,
                       const QString &suffix = {});
    void showFieldErrors(const ProductFormCheck &check);

    Repositories *_repos;
    Go _go;
    ProductFormController *_controller;
    QScrollArea *_scroll = nullptr;
    ProductModeToggle *_mode = nullptr;
    PvButton *_saveButton = nullptr;
    std::map<PF, PvTextField *> _fields;
    std::map<qint64, PvTextField *> _warehouseFields;
    std::map<qint64, std::pair<PvTextField *, PvTextField *>> _groupFields; // price, discount
    // The tags card outlives rebuilds: it keeps its own loading and saving.
    QPointer<QWidget> _tagsSection;
    bool _narrow = false;
};

} // namespace pv::catalog
