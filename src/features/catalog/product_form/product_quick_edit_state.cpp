#include "features/catalog/product_form/product_quick_edit_state.h"

#include "core/formats/quantity.h"
#include "core/i18n/pv_i18n.h"
#include "features/catalog/product_form/product_form_state.h"
#include "features/common/documents/doc_formats.h"

namespace pv::catalog {

QuickEditState::QuickEditState(QObject *parent) : QObject(parent)
{
    for (Field f : {Field::name, Field::reference, Field::priceHt, Field::priceTtc, Field::stock})
        _texts[f] = QString();
}

void QuickEditState::fill(const ProductFull &p, const ProductFormMeta &m)
{
    product = p;
    meta = m;
    _texts[Field::name] = p.name;
    _texts[Field::reference] = p.reference.value_or(QString());
    taxId = p.taxId;
    categoryId = p.productCategoryId;
    kind = ProductKindFlags::resolve(p.isService, p.isSparePart, p.productTypeId);
    loadedAsSpare = kind.sparePart();
    stockable = p.isStockable && !kind.service();
    _guard = true;
    setText(Field::priceHt, amountFieldText(p.salePrice));
    _guard = false;
    sync(Field::priceHt, Field::priceTtc, true);
    _texts[Field::stock] = p.currentStock ? qtyEditText(*p.currentStock) : QString();
    emit changed();
}

void QuickEditState::setText(Field f, const QString &value)
{
    _texts[f] = value;
    if (f == Field::priceHt)
        sync(Field::priceHt, Field::priceTtc, true);
    else if (f == Field::priceTtc)
        sync(Field::priceTtc, Field::priceHt, false);
    emit changed();
}

void QuickEditState::sync(Field from, Field to, bool towardsTtc)
{
    if (_guard)
        return;
    _guard = true;
    setText(to, pairedPrice(_texts[from], taxRate(), towardsTtc));
    _guard = false;
}

void QuickEditState::setTax(std::optional<qint64> id)
{
    taxId = id;
    sync(Field::priceHt, Field::priceTtc, true);
    emit changed();
}

void QuickEditState::setKind(ProductKindFlags next)
{
    if (next.service() && !kind.service())
        stockable = false;
    else if (!next.service() && kind.service())
        stockable = true;
    kind = next;
    emit changed();
}

double QuickEditState::taxRate() const
{
    if (meta && taxId)
        for (const ProductTaxOption &t : meta->taxes)
            if (t.id == *taxId)
                return t.rate;
    return 0;
}

std::map<QuickEditState::Field, QString> QuickEditState::check() const
{
    std::map<Field, QString> errors;
    if (_texts.at(Field::name).trimmed().isEmpty())
        errors[Field::name] = pv::tr(QStringLiteral("Le nom du produit est obligatoire."));
    if (!_texts.at(Field::priceHt).trimmed().isEmpty() && !readNumber(_texts.at(Field::priceHt)))
        errors[Field::priceHt] = pv::tr(QStringLiteral("Nombre invalide."));
    if (stockable && !_texts.at(Field::stock).trimmed().isEmpty() && !parseQty(_texts.at(Field::stock)))
        errors[Field::stock] = pv::tr(QStringLiteral("Nombre invalide."));
    return errors;
}

Json QuickEditState::payload() const
{
    Json b = Json::object();
    const std::optional<qint64> shop = meta && meta->shopId ? meta->shopId : (product ? product->shopId : std::nullopt);
    b["shop_id"] = shop ? Json(*shop) : Json();
    b["name"] = _texts.at(Field::name).trimmed().toStdString();
    const QString ref = _texts.at(Field::reference).trimmed();
    b["reference"] = ref.isEmpty() ? Json() : Json(ref.toStdString());
    b["sale_price"] = tryParseDecimal(_texts.at(Field::priceHt)).value_or(0.0);
    b["tax_id"] = taxId ? Json(*taxId) : Json();
    b["product_category_id"] = categoryId ? Json(*categoryId) : Json();
    b["unit_id"] = product && product->unitId ? Json(*product->unitId) : Json();
    const Json kindKeys = productFlagsPayload(kind.service(), kind.sparePart(), stockable);
    for (auto &[key, value] : kindKeys.items())
        b[key] = value;
    const QString stock = _texts.at(Field::stock).trimmed();
    if (stockable && !stock.isEmpty() && product) {
        const Json keys = stockChangeKeys(parseQty(stock).value_or(0.0), product->currentStock,
                                          product->warehouseStock, true);
        for (auto &[key, value] : keys.items())
            b[key] = value;
    }
    return b;
}

} // namespace pv::catalog
