#pragma once

// The product form's small dialogs: a warehouse's new level with its reason,
// a lot, a variant, an option type and one more value of a type. Each sends
// its request at once and completes with the server's answer, or with none
// when closed without saving; a failure keeps the dialog open with a toast.

#include "features/catalog/product_form/product_sub_forms.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <qcoro/qcorotask.h>

namespace pv {
class PvButton;
class PvDateField;
class PvTextField;
class Repositories;
} // namespace pv

namespace pv::catalog {

class WarehouseAdjustForm : public QWidget
{
    Q_OBJECT
public:
    using Result = std::shared_ptr<std::optional<QList<ProductWarehouseStock>>>;
    WarehouseAdjustForm(Repositories *repos, qint64 productId, ProductWarehouseStock entry, int decimals,
                        std::optional<QString> unit, Result result, QWidget *parent = nullptr);
    PvTextField *quantityField() const { return _quantity; }
    PvTextField *reasonField() const { return _reason; }
    QCoro::Task<void> submit();
    // The row of buttons the dialog shows under the body.
    QWidget *footer() const { return _footer; }

private:
    Repositories *_repos;
    qint64 _productId;
    ProductWarehouseStock _entry;
    Result _result;
    PvTextField *_quantity = nullptr;
    PvTextField *_reason = nullptr;
    PvButton *_save = nullptr;
    QWidget *_footer = nullptr;
    bool _saving = false;
};

QCoro::Task<std::optional<QList<ProductWarehouseStock>>>
showWarehouseAdjustDialog(QWidget *context, Repositories *repos, int decimals, qint64 productId,
                          ProductWarehouseStock entry, std::optional<QString> unit);

class BatchForm : public QWidget
{
    Q_OBJECT
public:
    using Result = std::shared_ptr<std::optional<ProductBatch>>;
    BatchForm(Repositories *repos, qint64 productId, const std::optional<ProductBatch> &batch, QStringList statuses,
              bool narrow, Result result, QWidget *parent = nullptr);
    BatchFormState &state() { return _state; }
    PvTextField *field(BatchFormState::Field f) const { return _fields[f]; }
    QCoro::Task<void> submit();
    // The row of buttons the dialog shows under the body.
    QWidget *footer() const { return _footer; }
    // Opens the date picker for the expiry (true) or manufacture date.
    QCoro::Task<void> pickDate(bool expiry);

private:
    Repositories *_repos;
    qint64 _productId;
    BatchFormState _state;
    Result _result;
    std::array<PvTextField *, BatchFormState::count> _fields{};
    PvDateField *_made = nullptr;
    PvDateField *_expiry = nullptr;
    PvButton *_save = nullptr;
    QWidget *_footer = nullptr;
    bool _saving = false;
};

QCoro::Task<std::optional<ProductBatch>> showBatchDialog(QWidget *context, Repositories *repos,
                                                         std::optional<ProductBatch> batch, qint64 productId,
                                                         QStringList statuses);

class VariantForm : public QWidget
{
    Q_OBJECT
public:
    using Result = std::shared_ptr<std::optional<ProductVariant>>;
    using TypesChanged = std::function<void(const QList<ProductOptionType> &)>;
    VariantForm(Repositories *repos, qint64 productId, VariantFormState state, TypesChanged onTypesChanged,
                std::optional<qint64> shopId, bool narrow, Result result, QWidget *parent = nullptr);
    VariantFormState &state() { return _state; }
    PvTextField *field(VariantFormState::Field f) const { return _fields[f]; }
    QCoro::Task<void> submit();
    // The row of buttons the dialog shows under the body.
    QWidget *footer() const { return _footer; }
    QCoro::Task<void> addType();
    QCoro::Task<void> addValue(ProductOptionType type);
    // Shows the option selects again (after the types changed).
    void rebuildOptions();

private:
    Repositories *_repos;
    qint64 _productId;
    VariantFormState _state;
    TypesChanged _onTypesChanged;
    std::optional<qint64> _shopId;
    bool _narrow;
    Result _result;
    std::array<PvTextField *, VariantFormState::count> _fields{};
    QWidget *_options = nullptr;
    PvButton *_save = nullptr;
    QWidget *_footer = nullptr;
    bool _saving = false;
};

QCoro::Task<std::optional<ProductVariant>>
showVariantDialog(QWidget *context, Repositories *repos, std::optional<ProductVariant> variant,
                  VariantForm::TypesChanged onTypesChanged, QList<ProductOptionType> types, qint64 productId,
                  std::optional<qint64> shopId, double defaultPrice);

class OptionTypeForm : public QWidget
{
    Q_OBJECT
public:
    using Result = std::shared_ptr<std::optional<QList<ProductOptionType>>>;
    OptionTypeForm(Repositories *repos, std::optional<qint64> shopId, Result result, QWidget *parent = nullptr);
    PvTextField *nameField() const { return _name; }
    PvTextField *valuesField() const { return _values; }
    QCoro::Task<void> submit();
    // The row of buttons the dialog shows under the body.
    QWidget *footer() const { return _footer; }

private:
    Repositories *_repos;
    std::optional<qint64> _shopId;
    Result _result;
    PvTextField *_name = nullptr;
    PvTextField *_values = nullptr;
    PvButton *_save = nullptr;
    QWidget *_footer = nullptr;
    bool _saving = false;
};

QCoro::Task<std::optional<QList<ProductOptionType>>> showOptionTypeDialog(QWidget *context, Repositories *repos,
                                                                          std::optional<qint64> shopId);

// Whether the dialogs of `context`'s window lay their fields in one column.
bool catalogDialogNarrow(const QWidget *context);

} // namespace pv::catalog
