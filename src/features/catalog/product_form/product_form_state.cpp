#include "features/catalog/product_form/product_form_state.h"

#include "core/formats/money.h"
#include "core/formats/quantity.h"
#include "core/i18n/pv_i18n.h"
#include "features/common/documents/doc_formats.h"

#include <QRegularExpression>

#include <cmath>

namespace pv::catalog {

namespace {

constexpr double kQtyEpsilon = 0.0005;

Json nullable(const std::optional<qint64> &v)
{
    return v ? Json(*v) : Json();
}

// Rich texts are sent as HTML, or as an empty text when nothing shows.
QString htmlOrEmpty(const QString &html)
{
    static const QRegularExpression tags(QStringLiteral("<[^>]*>"));
    QString plain = html;
    plain.remove(tags).replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
    return plain.trimmed().isEmpty() ? QString() : html;
}

QString optText(const std::optional<QString> &v)
{
    return v.value_or(QString());
}

QString qtyField(const std::optional<double> &v)
{
    return v ? qtyEditText(*v) : QString();
}

} // namespace

QString amountFieldText(double value)
{
    return formatBelgianNumber(value, 2, QString());
}

std::optional<double> readNumber(const QString &text)
{
    if (text.trimmed().isEmpty())
        return std::nullopt;
    return tryParseDecimal(text);
}

QString pairedPrice(const QString &source, double ratePercent, bool towardsTtc)
{
    if (source.trimmed().isEmpty())
        return QString();
    const double factor = 1.0 + ratePercent / 100.0;
    const double amount = tryParseDecimal(source).value_or(0.0);
    return amountFieldText(towardsTtc ? amount * factor : amount / factor);
}

Json stockChangeKeys(double typed, std::optional<double> current, const QList<ProductWarehouseStock> &warehouses,
                     bool deltaWithoutWarehouse)
{
    Json keys = Json::object();
    const double delta = typed - current.value_or(0.0);
    if (std::abs(delta) < kQtyEpsilon)
        return keys;
    if (warehouses.isEmpty()) {
        if (deltaWithoutWarehouse)
            keys["simple_stock"] = qtyJson(delta);
        return keys;
    }
    const ProductWarehouseStock *target = &warehouses.front();
    for (const ProductWarehouseStock &row : warehouses)
        if (row.isDefault) {
            target = &row;
            break;
        }
    keys["warehouse_stock"] =
        Json::array({Json{{"warehouse_id", target->warehouseId}, {"quantity", qtyJson(target->quantity + delta)}}});
    return keys;
}

ProductFormState::ProductFormState(std::optional<qint64> id, QObject *parent) : QObject(parent), productId(id)
{
}

void ProductFormState::setText(PF field, const QString &value)
{
    _texts[size_t(field)] = value;
    emit textChanged(field);
    switch (field) {
    case PF::priceHt: follow(PF::priceHt, PF::priceTtc, true); break;
    case PF::priceTtc: follow(PF::priceTtc, PF::priceHt, false); break;
    case PF::marketHt: follow(PF::marketHt, PF::marketTtc, true); break;
    case PF::marketTtc: follow(PF::marketTtc, PF::marketHt, false); break;
    case PF::destockHt: follow(PF::destockHt, PF::destockTtc, true); break;
    case PF::destockTtc: follow(PF::destockTtc, PF::destockHt, false); break;
    default: break;
    }
    emit changed();
}

// One field of a price pair writes the other; the lock stops the echo.
void ProductFormState::follow(PF from, PF to, bool towardsTtc)
{
    if (_pairLock)
        return;
    _pairLock = true;
    setText(to, pairedPrice(text(from), taxRate(), towardsTtc));
    _pairLock = false;
}

void ProductFormState::recomputeTtc()
{
    _pairLock = true;
    for (const auto &[ht, ttc] : {std::pair{PF::priceHt, PF::priceTtc}, std::pair{PF::marketHt, PF::marketTtc},
                                  std::pair{PF::destockHt, PF::destockTtc}})
        setText(ttc, pairedPrice(text(ht), taxRate(), true));
    _pairLock = false;
}

void ProductFormState::setTax(std::optional<qint64> taxId)
{
    selTax = taxId;
    recomputeTtc();
    emit changed();
}

void ProductFormState::setKind(ProductKindFlags next)
{
    if (next.service() && !kind.service())
        swStock = false;
    else if (!next.service() && kind.service())
        swStock = true;
    kind = next;
    emit changed();
}

void ProductFormState::setWarehouseQty(qint64 warehouseId, const QString &value)
{
    whQty[warehouseId] = value;
    // A warehouse without a stock row yet still has its typed level sent.
    if (!whOrder.contains(warehouseId))
        whOrder.append(warehouseId);
    emit changed();
}

void ProductFormState::applyAdjustedStock(const QList<ProductWarehouseStock> &list)
{
    whStock = list;
    double total = 0;
    for (const ProductWarehouseStock &row : list) {
        if (whQty.count(row.warehouseId))
            whQty[row.warehouseId] = qtyEditText(row.quantity);
        whQtyBase[row.warehouseId] = row.quantity;
        if (!whOrder.contains(row.warehouseId))
            whOrder.append(row.warehouseId);
        total += row.quantity;
    }
    // The simple form compares its total with the loaded one: both move.
    if (product)
        product->currentStock = roundQty(total);
    setText(PF::stockQty, qtyEditText(total));
    emit changed();
}

GroupPriceRow &ProductFormState::groupRow(qint64 groupId)
{
    if (!groupRows.count(groupId)) {
        GroupPriceRow row;
        row.enabled = false;
        groupRows[groupId] = row;
        groupOrder.append(groupId);
    }
    return groupRows[groupId];
}

std::vector<std::pair<qint64, QString>> ProductFormState::unitChoices() const
{
    std::vector<std::pair<qint64, QString>> out{{0, pv::tr(QStringLiteral("Pièce (par défaut)"))}};
    bool listed = false;
    for (const DocumentLineAttribute &u : units.value_or(QList<DocumentLineAttribute>())) {
        const QString abbr = u.abbreviation.value_or(QString()).trimmed();
        const bool plain = abbr.isEmpty() || abbr.compare(u.name.trimmed(), Qt::CaseInsensitive) == 0;
        out.emplace_back(u.id, plain ? u.name : u.name + QStringLiteral(" (") + abbr + QLatin1Char(')'));
        listed = listed || (selUnit && u.id == *selUnit);
    }
    if (selUnit && *selUnit != 0 && !listed)
        out.emplace_back(*selUnit, unitLabel.value_or(QStringLiteral("#") + QString::number(*selUnit)));
    return out;
}

void ProductFormState::chooseUnit(std::optional<qint64> unitId)
{
    if (!unitId || *unitId == 0) {
        selUnit.reset();
        unitLabel.reset();
        emit changed();
        return;
    }
    selUnit = unitId;
    for (const DocumentLineAttribute &u : units.value_or(QList<DocumentLineAttribute>()))
        if (u.id == *unitId) {
            const QString abbr = u.abbreviation.value_or(QString()).trimmed();
            unitLabel = abbr.isEmpty() ? u.name : abbr;
        }
    emit changed();
}

double ProductFormState::marginPercent() const
{
    const double sale = readNumber(text(PF::priceHt)).value_or(0.0);
    const double buy = readNumber(text(PF::buyPrice)).value_or(0.0);
    return sale > 0 && buy > 0 ? (sale - buy) / sale * 100.0 : 0.0;
}

QString ProductFormState::publicUrl() const
{
    QString part = text(PF::slug).trimmed();
    if (part.isEmpty() && product && product->slug && !product->slug->isEmpty())
        part = *product->slug;
    if (part.isEmpty())
        part = pv::tr(QStringLiteral("mon-produit"));
    const QString appUrl = meta ? meta->shopAppUrl : QString();
    const QString slug = meta && meta->shopSlug && !meta->shopSlug->isEmpty() ? *meta->shopSlug : QStringLiteral("shop");
    return appUrl + QStringLiteral("/company/") + slug + QStringLiteral("/products/") + part;
}

void ProductFormState::putBatch(const ProductBatch &batch)
{
    for (ProductBatch &entry : batches)
        if (entry.id == batch.id) {
            entry = batch;
            emit changed();
            return;
        }
    batches.prepend(batch);
    emit changed();
}

void ProductFormState::putVariant(const ProductVariant &variant)
{
    for (ProductVariant &entry : variants)
        if (entry.id == variant.id) {
            entry = variant;
            emit changed();
            return;
        }
    variants.append(variant);
    emit changed();
}

const ProductFormFlags &ProductFormState::flags() const
{
    static const ProductFormFlags none;
    return meta ? meta->flags : none;
}

std::optional<qint64> ProductFormState::shopId() const
{
    if (meta && meta->shopId)
        return meta->shopId;
    return defaultShopId;
}

bool ProductFormState::online() const
{
    return meta && meta->onlineShopActive;
}

double ProductFormState::taxRate() const
{
    if (!meta || !selTax)
        return 0;
    for (const ProductTaxOption &tax : meta->taxes)
        if (tax.id == *selTax)
            return tax.rate;
    return 0;
}

int ProductFormState::qtyDecimals() const
{
    const int byUnit = pv::qtyDecimals(unitLabel);
    if (byUnit > 0)
        return byUnit;
    const auto fractional = [](double v) { return roundQty(v) != std::trunc(roundQty(v)); };
    if (product && product->currentStock && fractional(*product->currentStock))
        return 3;
    for (const ProductWarehouseStock &row : whStock)
        if (fractional(row.quantity))
            return 3;
    return 0;
}

QString ProductFormState::qtySuffix() const
{
    return isPieceUnit(unitLabel) ? pv::tr(QStringLiteral("u.")) : *unitLabel;
}

qint64 ProductFormState::warrantyDays() const
{
    bool ok = false;
    const qint64 amount = text(PF::warranty).trimmed().toLongLong(&ok);
    return ok && amount > 0 ? amount * warrantyUnitDays(warrantyUnit) : 0;
}

std::optional<QString> ProductFormState::primaryUrl() const
{
    for (const ProductImageInfo &image : images)
        if (primaryImageId && image.id == *primaryImageId) {
            if (image.thumbnailUrl)
                return image.thumbnailUrl;
            if (image.url)
                return image.url;
        }
    if (images.isEmpty() && pendingImages.isEmpty() && product)
        return product->thumbnailUrl;
    return std::nullopt;
}

void ProductFormState::fillDefaults()
{
    selTax.reset();
    if (meta) {
        for (const ProductTaxOption &tax : meta->taxes)
            if (tax.isDefault) {
                selTax = tax.id;
                break;
            }
        if (!selTax)
            for (const ProductTaxOption &tax : meta->taxes)
                if (tax.rate == 21) {
                    selTax = tax.id;
                    break;
                }
        if (!selTax && !meta->taxes.isEmpty())
            selTax = meta->taxes.front().id;
        whStock.clear();
        whOrder.clear();
        for (const ProductWarehouseOption &w : meta->warehouses) {
            ProductWarehouseStock row;
            row.warehouseId = w.id;
            row.name = w.name;
            row.code = w.code;
            row.isDefault = w.isDefault;
            whStock.append(row);
            whOrder.append(w.id);
            whQty[w.id] = QString();
            whQtyBase[w.id] = 0;
        }
        trLang = meta->languages.isEmpty() ? std::nullopt : std::optional(QString::number(meta->languages.front().id));
    }
    kind = ProductKindFlags();
    emit changed();
}

void ProductFormState::fill(const ProductFull &p)
{
    product = p;
    setText(PF::name, p.name);
    setText(PF::reference, optText(p.reference));
    setText(PF::sellerRef, optText(p.sellerReference));
    setText(PF::code, optText(p.productCode));
    setText(PF::slug, optText(p.slug));
    setText(PF::metaTitle, optText(p.metaTitle));
    setText(PF::metaDesc, optText(p.metaDescription));
    selTax = p.taxId;
    _pairLock = true;
    setText(PF::priceHt, amountFieldText(p.salePrice));
    setText(PF::buyPrice, p.buyPrice ? amountFieldText(*p.buyPrice) : QString());
    setText(PF::marketHt, p.salePriceMarketPlace ? amountFieldText(*p.salePriceMarketPlace) : QString());
    setText(PF::destockHt, p.salePriceDestockage ? amountFieldText(*p.salePriceDestockage) : QString());
    _pairLock = false;
    recomputeTtc();
    selUnit = p.unitId;
    unitLabel = p.unit;
    setText(PF::minQty, qtyField(p.minimumQuantity));
    setText(PF::alertQty, qtyField(p.alertQuantity));
    setText(PF::stockQty, qtyField(p.currentStock));
    setText(PF::barcode, optText(p.barcode));
    setText(PF::upc, optText(p.upc));
    setText(PF::ean, optText(p.ean));
    const auto whole = [](const std::optional<qint64> &v) { return v ? QString::number(*v) : QString(); };
    setText(PF::length, whole(p.sizeLength));
    setText(PF::width, whole(p.sizeWidth));
    setText(PF::height, whole(p.sizeHeight));
    setText(PF::weight, p.weight ? amountFieldText(*p.weight) : QString());
    const WarrantySplit split = splitWarranty(p.warrantyDays);
    setText(PF::warranty, split.amount == 0 ? QString() : QString::number(split.amount));
    warrantyUnit = split.unit;
    setText(PF::origin, optText(p.countryOfOrigin));
    setText(PF::intrastat, optText(p.intrastatCode));
    setText(PF::shortDesc, optText(p.shortDescription));
    setText(PF::desc, optText(p.description));
    selCategory = p.productCategoryId;
    selBrand = p.brandId;
    kind = ProductKindFlags::resolve(p.isService, p.isSparePart, p.productTypeId);
    loadedAsSpare = kind.sparePart();
    selLocation = p.itemLocationId;
    selAccountingCode = p.accountingCodeId;
    minimumAge = p.minAge;
    bundleMode = p.bundleStockMode;
    swCatalog = p.visible;
    swActive = p.isActive;
    swWidget = p.widgetVisible;
    swArchived = p.isArchived;
    swHoreca = p.isHoreca;
    swWeb = p.webVisible;
    swPos = p.posVisible;
    swMarketplace = p.marketplaceVisible;
    swDestockage = p.destockageVisible;
    swStock = p.isStockable && !kind.service();
    swBundle = p.isBundle;
    shopTags = p.tags;
    seoKeywords = p.keywords;
    groupRows.clear();
    groupOrder.clear();
    for (const ProductGroupPrice &g : p.groupPrices) {
        if (!g.customerGroupId)
            continue;
        GroupPriceRow row;
        row.price = g.price ? amountFieldText(*g.price) : QString();
        row.discount = g.discountPercent ? amountFieldText(*g.discountPercent) : QString();
        row.taxId = g.taxId;
        if (!groupRows.count(*g.customerGroupId))
            groupOrder.append(*g.customerGroupId);
        groupRows[*g.customerGroupId] = row;
    }
    components = p.bundleComponents;
    for (qint64 id : p.allergens)
        allergenIds.insert(id);
    for (const auto &[lang, fields] : p.translations)
        for (const auto &[name, value] : fields)
            translations[lang][name] = value;
    trLang = meta && !meta->languages.isEmpty() ? std::optional(QString::number(meta->languages.front().id))
                                                : std::nullopt;
    variants = p.variants;
    batches = p.batches;
    whStock = p.warehouseStock;
    whOrder.clear();
    for (const ProductWarehouseStock &row : whStock) {
        whOrder.append(row.warehouseId);
        whQty[row.warehouseId] = qtyEditText(row.quantity);
        whQtyBase[row.warehouseId] = row.quantity;
    }
    images = p.images;
    initialImageIds.clear();
    for (const ProductImageInfo &image : images)
        initialImageIds.append(image.id);
    primaryImageId.reset();
    for (const ProductImageInfo &image : images)
        if (image.isDefault) {
            primaryImageId = image.id;
            break;
        }
    if (!primaryImageId && !images.isEmpty())
        primaryImageId = images.front().id;
    emit changed();
}

ProductFormCheck ProductFormState::validate() const
{
    ProductFormCheck check;
    if (text(PF::name).trimmed().isEmpty()) {
        check.message = pv::tr(QStringLiteral("Le nom du produit est obligatoire."));
        return check;
    }
    if (text(PF::priceHt).trimmed().isEmpty()) {
        check.message = pv::tr(QStringLiteral("Le prix de vente est obligatoire."));
        return check;
    }
    if (!selTax && meta && !meta->taxes.isEmpty()) {
        check.message = pv::tr(QStringLiteral("Sélectionnez une taxe."));
        return check;
    }
    // A number that does not read is never sent as 0: it stops the save on its field.
    QList<PF> numeric{PF::priceHt, PF::buyPrice};
    if (swStock)
        numeric << PF::stockQty;
    if (fullMode)
        numeric << PF::marketHt << PF::destockHt << PF::minQty << PF::alertQty << PF::weight << PF::length
                << PF::width << PF::height;
    for (PF field : numeric)
        if (!text(field).trimmed().isEmpty() && !tryParseDecimal(text(field)))
            check.fieldErrors[field] = pv::tr(QStringLiteral("Nombre invalide."));
    if (fullMode && swStock)
        for (const auto &[id, typed] : whQty)
            if (!typed.trimmed().isEmpty() && !parseQty(typed))
                check.warehouseErrors[id] = pv::tr(QStringLiteral("Nombre invalide."));
    if (fullMode)
        for (qint64 id : groupOrder) {
            const GroupPriceRow &row = groupRows.at(id);
            if (!row.enabled)
                continue;
            if (!row.price.trimmed().isEmpty() && !readNumber(row.price))
                check.groupPriceErrors[id] = pv::tr(QStringLiteral("Nombre invalide."));
            if (!row.discount.trimmed().isEmpty() && !readNumber(row.discount))
                check.groupDiscountErrors[id] = pv::tr(QStringLiteral("Nombre invalide."));
        }
    if (!check.fieldErrors.empty() || !check.warehouseErrors.empty() || !check.groupPriceErrors.empty()
        || !check.groupDiscountErrors.empty())
        check.message = pv::tr(QStringLiteral("Corrigez les nombres invalides."));
    return check;
}

std::optional<QString> ProductFormState::txt(PF field) const
{
    const QString t = text(field).trimmed();
    return t.isEmpty() ? std::nullopt : std::optional(t);
}

Json ProductFormState::num(PF field) const
{
    const QString t = text(field).trimmed();
    return t.isEmpty() ? Json() : Json(tryParseDecimal(t).value_or(0.0));
}

Json ProductFormState::qtyJ(PF field) const
{
    const QString t = text(field).trimmed();
    const auto q = t.isEmpty() ? std::nullopt : parseQty(t);
    return q ? qtyJson(*q) : Json();
}

static Json textOrNull(const std::optional<QString> &t)
{
    return t ? Json(t->toStdString()) : Json();
}

static void mergeInto(Json &body, const Json &keys)
{
    for (auto &[key, value] : keys.items())
        body[key] = value;
}

Json ProductFormState::simplePayload() const
{
    Json b = Json::object();
    b["shop_id"] = nullable(shopId());
    b["name"] = text(PF::name).trimmed().toStdString();
    b["reference"] = textOrNull(txt(PF::reference));
    b["sale_price"] = tryParseDecimal(text(PF::priceHt)).value_or(0.0);
    b["tax_id"] = nullable(selTax);
    b["product_category_id"] = nullable(selCategory);
    b["unit_id"] = nullable(selUnit);
    mergeInto(b, productFlagsPayload(kind.service(), kind.sparePart(), swStock));
    const QString stock = text(PF::stockQty).trimmed();
    if (swStock && !stock.isEmpty()) {
        const double q = parseQty(stock).value_or(0.0);
        if (!productId)
            b["simple_stock"] = qtyJson(q);
        else
            mergeInto(b, stockChangeKeys(q, product ? product->currentStock : std::nullopt, whStock, false));
    }
    return b;
}

Json ProductFormState::fullPayload(std::optional<qint64> intrastatId) const
{
    const ProductFormFlags &f = flags();
    const bool on = online();
    Json b = Json::object();
    b["shop_id"] = nullable(shopId());
    b["name"] = text(PF::name).trimmed().toStdString();
    b["reference"] = textOrNull(txt(PF::reference));
    b["short_description"] = htmlOrEmpty(text(PF::shortDesc)).toStdString();
    b["description"] = htmlOrEmpty(text(PF::desc)).toStdString();
    b["sale_price"] = tryParseDecimal(text(PF::priceHt)).value_or(0.0);
    b["buy_price"] = num(PF::buyPrice);
    b["tax_id"] = nullable(selTax);
    b["product_category_id"] = nullable(selCategory);
    if (!kind.service())
        b["warranty_days"] = warrantyDays();
    if (f.catalogAdvanced) {
        b["brand_id"] = nullable(selBrand);
        b["seller_reference"] = textOrNull(txt(PF::sellerRef));
        b["min_age"] = minimumAge;
    }
    b["item_location_id"] = nullable(selLocation);
    b["minimum_quantity"] = qtyJ(PF::minQty);
    b["alert_quantity"] = qtyJ(PF::alertQty);
    b["unit_id"] = nullable(selUnit);
    b["barcode"] = textOrNull(txt(PF::barcode));
    b["upc"] = textOrNull(txt(PF::upc));
    b["ean"] = textOrNull(txt(PF::ean));
    b["size_length"] = num(PF::length);
    b["size_width"] = num(PF::width);
    b["size_height"] = num(PF::height);
    b["weight"] = num(PF::weight);
    b["accounting_code_id"] = nullable(selAccountingCode);
    if (on) {
        const auto origin = txt(PF::origin);
        b["country_of_origin"] = origin ? Json(origin->toUpper().toStdString()) : Json();
        b["intrastat_code_id"] = nullable(intrastatId);
    }
    b["widget_visible"] = swWidget;
    b["visible"] = swCatalog;
    b["is_active"] = swActive;
    b["is_archived"] = swArchived;
    const bool shop = on && (f.ecommerceActive || f.marketplaceActive);
    if (shop)
        b["web_visible"] = swWeb;
    b["pos_visible"] = swPos;
    mergeInto(b, productFlagsPayload(kind.service(), kind.sparePart(), swStock));
    if (shop) {
        Json tags = Json::array();
        for (const QString &t : shopTags)
            tags.push_back(t.toStdString());
        b["tags"] = tags;
    }
    if (on && f.marketplaceActive) {
        b["slug"] = textOrNull(txt(PF::slug));
        b["meta_title"] = textOrNull(txt(PF::metaTitle));
        b["meta_description"] = textOrNull(txt(PF::metaDesc));
        Json keywords = Json::array();
        for (const QString &k : seoKeywords)
            keywords.push_back(k.toStdString());
        b["keywords"] = keywords;
        b["marketplace_visible"] = swMarketplace;
        b["destockage_visible"] = swDestockage;
    }
    if (on && f.ecommerceActive) {
        b["sale_price_market_place"] = num(PF::marketHt);
        b["sale_price_destockage"] = num(PF::destockHt);
    }
    Json groups = Json::array();
    for (qint64 id : groupOrder) {
        const GroupPriceRow &row = groupRows.at(id);
        if (!row.enabled)
            continue;
        const auto price = readNumber(row.price);
        const auto discount = readNumber(row.discount);
        groups.push_back(Json{{"customer_group_id", id},
                              {"price", row.price.trimmed().isEmpty() ? Json() : Json(price.value_or(0.0))},
                              {"discount_percent", row.discount.trimmed().isEmpty() ? Json() : Json(discount.value_or(0.0))},
                              {"tax_id", nullable(row.taxId)}});
    }
    b["group_prices"] = groups;
    if (f.horecaEnabled) {
        b["is_horeca"] = swHoreca;
        QList<qint64> ids(allergenIds.begin(), allergenIds.end());
        std::sort(ids.begin(), ids.end());
        Json list = Json::array();
        for (qint64 id : ids)
            list.push_back(id);
        b["allergens"] = list;
    }
    if (on && !kind.service()) {
        b["is_bundle"] = swBundle;
        b["bundle_stock_mode"] = bundleMode.toStdString();
        Json list = Json::array();
        for (const ProductBundleComponent &c : components)
            list.push_back(Json{{"id", c.id}, {"quantity", qtyJson(c.quantity)}});
        b["bundle_components"] = list;
    }
    if (f.catalogAdvanced && on) {
        Json tr = Json::object();
        for (const auto &[lang, fields] : translations) {
            Json map = Json::object();
            for (const auto &[name, value] : fields)
                map[name.toStdString()] = value.trimmed().toStdString();
            tr[lang.toStdString()] = map;
        }
        b["translations"] = tr;
    }
    if (swStock) {
        Json list = Json::array();
        for (qint64 id : whOrder) {
            const auto typed = whQty.find(id);
            if (typed == whQty.end() || typed->second.trimmed().isEmpty())
                continue;
            const double q = parseQty(typed->second).value_or(0.0);
            const auto base = whQtyBase.find(id);
            // An existing product sends only the warehouses whose level changed.
            if (productId && std::abs(q - (base == whQtyBase.end() ? 0.0 : base->second)) < kQtyEpsilon)
                continue;
            list.push_back(Json{{"warehouse_id", id}, {"quantity", qtyJson(q)}});
        }
        if (!list.empty())
            b["warehouse_stock"] = list;
    }
    if (productId) {
        Json order = Json::array();
        for (const ProductImageInfo &image : images)
            order.push_back(Json{{"id", image.id}, {"name", image.name ? Json(image.name->toStdString()) : Json()}});
        b["images_order"] = order;
        if (!pendingPrimaryIndex && primaryImageId)
            b["primary_image_id"] = *primaryImageId;
    }
    return b;
}

Json ProductFormState::offlinePayload() const
{
    Json b = Json::object();
    b["name"] = text(PF::name).trimmed().toStdString();
    b["shop_id"] = nullable(shopId());
    b["sale_price"] = tryParseDecimal(text(PF::priceHt)).value_or(0.0);
    b["buy_price"] = num(PF::buyPrice);
    b["reference"] = textOrNull(txt(PF::reference));
    b["tax_id"] = nullable(selTax);
    b["product_category_id"] = nullable(selCategory);
    b["barcode"] = textOrNull(txt(PF::barcode));
    b["is_active"] = swActive;
    b["visible"] = swCatalog;
    Json kept = Json::object();
    for (auto &[key, value] : b.items())
        if (!value.is_null())
            kept[key] = value;
    return kept;
}

} // namespace pv::catalog
