#pragma once

// The quick edit modal of a product, opened from the lists.

#include "features/catalog/product_form/product_quick_edit_state.h"

#include <QWidget>

#include <qcoro/qcorotask.h>

namespace pv {
class Repositories;
}

namespace pv::catalog {

enum class QuickEditResult { cancelled, saved, full };

// The form inside the modal, over a filled state.
class ProductQuickEditForm : public QWidget
{
    Q_OBJECT
public:
    ProductQuickEditForm(QuickEditState *state, std::function<void()> onSave, std::function<void()> onFull,
                         QWidget *parent = nullptr);
    void showErrors(const std::map<QuickEditState::Field, QString> &errors);
    void setActions(std::function<void()> onSave, std::function<void()> onFull);

private:
    void rebuildStock();
    QuickEditState *_state;
    std::map<QuickEditState::Field, class PvTextField *> _fields;
    QWidget *_stockHolder = nullptr;
    std::function<void()> _onSave;
    std::function<void()> _onFull;
};

// Loads the product, shows the form, saves through the full endpoint.
QCoro::Task<QuickEditResult> openProductQuickEdit(QWidget *context, Repositories *repos, qint64 productId);
// The same from a list: "Mode complet" goes to the product's form, a save runs `afterSave`.
void quickEditFromList(QWidget *page, Repositories *repos, qint64 productId, std::function<void(const QString &)> go,
                       std::function<void()> afterSave);

} // namespace pv::catalog
