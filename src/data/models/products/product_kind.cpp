#include "data/models/products/product_kind.h"

#include "core/i18n/pv_i18n.h"

#include <cctype>

namespace pv {

ProductKindFlags ProductKindFlags::resolve(std::optional<bool> isService, std::optional<bool> isSparePart,
                                           std::optional<qint64> productTypeId)
{
    if (isService || isSparePart)
        return ProductKindFlags(isService.value_or(false), isSparePart.value_or(false));
    return ProductKindFlags(productTypeId == 2, productTypeId == 3);
}

ProductKindFlags ProductKindFlags::withService(bool value) const
{
    return ProductKindFlags(value, value ? false : _spare);
}

ProductKindFlags ProductKindFlags::withSpare(bool value) const
{
    return ProductKindFlags(value ? false : _service, value);
}

qint64 warrantyUnitDays(WarrantyUnit unit)
{
    switch (unit) {
    case WarrantyUnit::months:
        return 30;
    case WarrantyUnit::years:
        return 365;
    case WarrantyUnit::days:
        break;
    }
    return 1;
}

QString warrantyUnitText(WarrantyUnit unit)
{
    switch (unit) {
    case WarrantyUnit::months:
        return QStringLiteral("WarrantyUnit.months");
    case WarrantyUnit::years:
        return QStringLiteral("WarrantyUnit.years");
    case WarrantyUnit::days:
        break;
    }
    return QStringLiteral("WarrantyUnit.days");
}

WarrantySplit splitWarranty(std::optional<qint64> days)
{
    const qint64 d = days.value_or(0);
    if (d <= 0)
        return {0, WarrantyUnit::days};
    if (d % 365 == 0)
        return {d / 365, WarrantyUnit::years};
    if (d % 30 == 0)
        return {d / 30, WarrantyUnit::months};
    return {d, WarrantyUnit::days};
}

QString warrantyLabel(std::optional<qint64> days)
{
    const WarrantySplit split = splitWarranty(days);
    const TrParams n{{QStringLiteral("n"), split.amount}};
    if (split.amount == 0)
        return pv::tr(QStringLiteral("Sans garantie"));
    switch (split.unit) {
    case WarrantyUnit::years:
        return split.amount == 1 ? pv::tr(QStringLiteral("1 an")) : pv::tr(QStringLiteral("{n} ans"), n);
    case WarrantyUnit::months:
        return split.amount == 1 ? pv::tr(QStringLiteral("1 mois")) : pv::tr(QStringLiteral("{n} mois"), n);
    case WarrantyUnit::days:
        break;
    }
    return split.amount == 1 ? pv::tr(QStringLiteral("1 jour")) : pv::tr(QStringLiteral("{n} jours"), n);
}

Json productFlagsPayload(bool isService, bool spare, bool stockable)
{
    const bool isSpare = spare && !isService;
    const bool stocked = stockable && !isService;
    Json j = Json::object();
    j["types_v"] = 3;
    j["is_service"] = isService;
    j["is_spare_part"] = isSpare;
    j["product_type_id"] = isService ? 2 : isSpare ? 3 : 1;
    j["is_stockable"] = stocked;
    j["is_in_inventory"] = stocked;
    return j;
}

std::optional<QColor> parseCategoryColor(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    QString hex = QString(*text).remove(QLatin1Char('#')).trimmed();
    if (hex.size() == 3)
        hex = QString(2, hex[0]) + QString(2, hex[1]) + QString(2, hex[2]);
    if (hex.size() != 6)
        return std::nullopt;
    // toUInt would also take a "0x" prefix or a sign: only six hex digits count.
    for (const QChar c : hex)
        if (!isxdigit(c.unicode() < 128 ? c.toLatin1() : 'g'))
            return std::nullopt;
    const uint rgb = hex.toUInt(nullptr, 16);
    return QColor::fromRgb(QRgb(0xFF000000u | rgb));
}

QColor categoryColorOf(const std::optional<QString> &text)
{
    // The server's own default category colour (a data value, opaque indigo).
    constexpr QRgb kDefaultCategoryArgb = 0xFF6366F1u;
    return parseCategoryColor(text).value_or(QColor::fromRgba(kDefaultCategoryArgb));
}

} // namespace pv
