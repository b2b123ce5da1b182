#pragma once

// The quick edit of a product: name, reference, category, prices with and
// without VAT kept in step, tax, kind and the total stock, whose change the
// server turns into a stock adjustment.

#include "data/models/products/product_full.h"
#include "data/models/products/product_kind.h"

#include <QObject>

#include <map>

namespace pv::catalog {

class QuickEditState : public QObject
{
    Q_OBJECT
public:
    enum class Field { name, reference, priceHt, priceTtc, stock };

    explicit QuickEditState(QObject *parent = nullptr);

    void fill(const ProductFull &product, const ProductFormMeta &meta);
    const QString &text(Field f) const { return _texts.at(f); }
    void setText(Field f, const QString &value);
    void setTax(std::optional<qint64> taxId);
    void setKind(ProductKindFlags next);
    double taxRate() const;

    std::optional<ProductFull> product;
    std::optional<ProductFormMeta> meta;
    std::optional<qint64> taxId;
    std::optional<qint64> categoryId;
    ProductKindFlags kind;
    bool loadedAsSpare = false;
    bool stockable = true;
    bool saving = false;

    // Field errors (an unreadable price or stock); empty when the body may go.
    std::map<Field, QString> check() const;
    Json payload() const;

signals:
    void changed();

private:
    void sync(Field from, Field to, bool towardsTtc);
    std::map<Field, QString> _texts;
    bool _guard = false;
};

} // namespace pv::catalog
