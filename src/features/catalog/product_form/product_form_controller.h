#pragma once

// Loading and saving of the product form: the full product and its form
// data, the write through the full endpoints (or the device's writer while
// offline), then the pictures.

#include "features/catalog/product_form/product_form_state.h"

#include <qcoro/qcorotask.h>

namespace pv {
class Repositories;
}

namespace pv::catalog {

// How a save ended, for the page to show and to move on.
struct ProductSaveOutcome
{
    enum class Kind { invalid, refused, failed, expired, saved, savedOffline };
    Kind kind = Kind::failed;
    QString message;           // the toast text
    std::optional<qint64> id;  // the saved product
    bool imagesFailed = false; // saved, but some picture step failed
    QString warning;           // e.g. an unknown Intrastat code
};

class ProductFormController : public QObject
{
    Q_OBJECT
public:
    explicit ProductFormController(std::optional<qint64> productId, QObject *parent = nullptr);

    ProductFormState &state() { return *_state; }
    const ProductFormState &state() const { return *_state; }

    // Fills the state; a failure becomes the state's load error (a 401 expires the session).
    QCoro::Task<void> load(Repositories *repos);
    QCoro::Task<ProductSaveOutcome> save(Repositories *repos);
    // The sales accounts of the complete form, once; a failure leaves them absent.
    QCoro::Task<void> loadAccountingCodes(Repositories *repos);
    // The stock units, once; a failure leaves them absent (only "Pièce" is offered).
    QCoro::Task<void> loadUnits(Repositories *repos);

private:
    QCoro::Task<std::optional<qint64>> resolveIntrastat(Repositories *repos, QString *warning);
    QCoro::Task<bool> syncImages(Repositories *repos, qint64 id);

    ProductFormState *_state;
};

} // namespace pv::catalog
