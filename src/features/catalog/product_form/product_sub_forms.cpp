#include "features/catalog/product_form/product_sub_forms.h"

#include "core/formats/quantity.h"
#include "core/i18n/pv_i18n.h"
#include "features/catalog/product_form/product_form_state.h"

#include <cmath>

namespace pv::catalog {

namespace {

Json textOrNull(const QString &text)
{
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? Json() : Json(trimmed.toStdString());
}

std::optional<QDate> dayOf(const std::optional<QDateTime> &at)
{
    if (!at || !at->isValid())
        return std::nullopt;
    return at->toLocalTime().date();
}

QString invalidNumber()
{
    return pv::tr(QStringLiteral("Nombre invalide."));
}

bool unreadable(const QString &typed)
{
    return !typed.trimmed().isEmpty() && !readNumber(typed);
}

} // namespace

QString batchStatusLabel(const QString &status)
{
    if (status == QLatin1String("active"))
        return pv::tr(QStringLiteral("Actif"));
    if (status == QLatin1String("expired"))
        return pv::tr(QStringLiteral("Expiré"));
    if (status == QLatin1String("recalled"))
        return pv::tr(QStringLiteral("Rappelé"));
    if (status == QLatin1String("consumed"))
        return pv::tr(QStringLiteral("Consommé"));
    return status;
}

PvBadgeVariant batchStatusTone(const QString &status)
{
    if (status == QLatin1String("active"))
        return PvBadgeVariant::success;
    if (status == QLatin1String("expired"))
        return PvBadgeVariant::danger;
    if (status == QLatin1String("recalled"))
        return PvBadgeVariant::warning;
    return PvBadgeVariant::neutral;
}

QString batchDateText(const std::optional<QDate> &date)
{
    if (!date || !date->isValid())
        return QString();
    return QStringLiteral("%1-%2-%3")
        .arg(date->year(), 4, 10, QLatin1Char('0'))
        .arg(date->month(), 2, 10, QLatin1Char('0'))
        .arg(date->day(), 2, 10, QLatin1Char('0'));
}

std::optional<double> adjustedLevel(const QString &typed)
{
    if (typed.trimmed().isEmpty())
        return 0.0;
    return parseQty(typed);
}

int adjustDecimals(int given, double current)
{
    const double rounded = roundQty(current);
    return given == 0 && rounded != std::trunc(rounded) ? 3 : given;
}

Json adjustBody(qint64 warehouseId, double level, const QString &reason)
{
    Json body{{"warehouse_id", warehouseId}, {"quantity", qtyJson(level)}};
    if (!reason.trimmed().isEmpty())
        body["reason"] = reason.trimmed().toStdString();
    return body;
}

BatchFormState BatchFormState::of(const std::optional<ProductBatch> &batch)
{
    BatchFormState s;
    if (!batch) {
        s.texts[qty] = QStringLiteral("1");
        return s;
    }
    s.batchId = batch->id;
    s.texts[BatchFormState::batch] = batch->batchNumber.value_or(QString());
    s.texts[lot] = batch->lotNumber.value_or(QString());
    s.texts[serial] = batch->serialNumber.value_or(QString());
    s.texts[qty] = QString::number(batch->quantity);
    s.texts[location] = batch->location.value_or(QString());
    s.texts[supplierRef] = batch->supplierReference.value_or(QString());
    s.texts[price] = batch->purchasePrice ? amountFieldText(*batch->purchasePrice) : QString();
    s.texts[notes] = batch->notes.value_or(QString());
    s.made = dayOf(batch->manufactureDate);
    s.expiry = dayOf(batch->expiryDate);
    s.status = batch->status;
    return s;
}

namespace {

// A whole quantity as typed: blank is 0; anything but an optional minus and
// digits is not one.
std::optional<qint64> wholeQty(const QString &typed)
{
    const QString t = typed.trimmed();
    if (t.isEmpty())
        return 0;
    bool ok = false;
    const qint64 value = t.toLongLong(&ok);
    return ok ? std::optional(value) : std::nullopt;
}

} // namespace

std::map<BatchFormState::Field, QString> BatchFormState::errors() const
{
    std::map<Field, QString> out;
    if (!wholeQty(texts[qty]))
        out[qty] = invalidNumber();
    if (unreadable(texts[price]))
        out[price] = invalidNumber();
    return out;
}

Json BatchFormState::payload() const
{
    const std::optional<double> amount = readNumber(texts[price]);
    return Json{{"batch_number", textOrNull(texts[batch])},
                {"lot_number", textOrNull(texts[lot])},
                {"serial_number", textOrNull(texts[serial])},
                {"manufacture_date", made ? Json(batchDateText(made).toStdString()) : Json()},
                {"expiry_date", expiry ? Json(batchDateText(expiry).toStdString()) : Json()},
                {"quantity", wholeQty(texts[qty]).value_or(0)},
                {"location", textOrNull(texts[location])},
                {"supplier_reference", textOrNull(texts[supplierRef])},
                {"purchase_price", amount ? Json(*amount) : Json()},
                {"notes", textOrNull(texts[notes])},
                {"status", status.toStdString()}};
}

VariantFormState VariantFormState::of(const std::optional<ProductVariant> &variant, QList<ProductOptionType> types,
                                      double defaultPrice)
{
    VariantFormState s;
    s.types = std::move(types);
    if (!variant) {
        s.texts[price] = amountFieldText(defaultPrice);
        return s;
    }
    s.variantId = variant->id;
    s.texts[name] = variant->name;
    s.texts[reference] = variant->reference.value_or(QString());
    s.texts[barcode] = variant->barcode.value_or(QString());
    s.texts[ean] = variant->ean.value_or(QString());
    s.texts[price] = amountFieldText(variant->salePrice.value_or(0.0));
    s.texts[buy] = variant->buyPrice ? amountFieldText(*variant->buyPrice) : QString();
    s.active = variant->isActive;
    s.stockable = variant->isStockable;
    for (const ProductVariantOption &o : variant->optionList)
        s.select(o.optionTypeId, o.optionValueId);
    return s;
}

std::optional<qint64> VariantFormState::selectedValue(qint64 typeId) const
{
    for (const auto &[type, value] : selected)
        if (type == typeId)
            return value;
    return std::nullopt;
}

void VariantFormState::select(qint64 typeId, std::optional<qint64> valueId)
{
    for (auto &[type, value] : selected)
        if (type == typeId) {
            value = valueId;
            return;
        }
    selected.emplace_back(typeId, valueId);
}

void VariantFormState::adoptTypes(QList<ProductOptionType> next, std::optional<qint64> addedToType)
{
    types = std::move(next);
    if (!addedToType)
        return;
    for (const ProductOptionType &type : types)
        if (type.id == *addedToType && !type.values.isEmpty())
            select(type.id, type.values.back().id);
}

QString VariantFormState::refusal() const
{
    if (variantId)
        return QString();
    for (const auto &entry : selected)
        if (entry.second)
            return QString();
    if (!texts[name].trimmed().isEmpty())
        return QString();
    return pv::tr(QStringLiteral("Choisissez au moins une option ou saisissez un nom."));
}

std::map<VariantFormState::Field, QString> VariantFormState::errors() const
{
    std::map<Field, QString> out;
    for (Field f : {price, buy})
        if (unreadable(texts[f]))
            out[f] = invalidNumber();
    return out;
}

Json VariantFormState::payload() const
{
    Json b = Json::object();
    if (!texts[name].trimmed().isEmpty())
        b["name"] = texts[name].trimmed().toStdString();
    b["reference"] = textOrNull(texts[reference]);
    b["barcode"] = textOrNull(texts[barcode]);
    b["ean"] = textOrNull(texts[ean]);
    if (const auto sale = readNumber(texts[price]))
        b["sale_price"] = *sale;
    const auto buyPrice = readNumber(texts[buy]);
    b["buy_price"] = buyPrice ? Json(*buyPrice) : Json();
    b["is_active"] = active;
    b["is_stockable"] = stockable;
    Json options = Json::array();
    for (const auto &[type, value] : selected)
        if (value)
            options.push_back(Json{{"option_type_id", type}, {"option_value_id", *value}});
    b["options"] = options;
    return b;
}

QStringList optionTypeValues(const QString &typed)
{
    QStringList out;
    for (const QString &piece : typed.split(QLatin1Char(',')))
        if (!piece.trimmed().isEmpty())
            out << piece.trimmed();
    return out;
}

QStringList keywordList(const QString &typed)
{
    QStringList out;
    for (const QString &word : optionTypeValues(typed))
        if (!out.contains(word, Qt::CaseInsensitive))
            out << word;
    return out;
}

} // namespace pv::catalog
