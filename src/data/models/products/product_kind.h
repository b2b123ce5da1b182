#pragma once

// The kind of a catalogue item, the warranty as amount and unit, the request
// keys of a product's kind, and the colour of a category.

#include "core/json.h"

#include <QColor>
#include <QString>

#include <optional>

namespace pv {

// Service and spare part are never both set; neither is ordinary goods.
class ProductKindFlags
{
public:
    ProductKindFlags() = default;

    bool service() const { return _service; }
    bool sparePart() const { return _spare; }

    // Given flags win over the product type id (2 service, 3 spare part).
    static ProductKindFlags resolve(std::optional<bool> isService, std::optional<bool> isSparePart,
                                    std::optional<qint64> productTypeId);
    ProductKindFlags withService(bool value) const;
    ProductKindFlags withSpare(bool value) const;

    friend bool operator==(const ProductKindFlags &, const ProductKindFlags &) = default;

private:
    ProductKindFlags(bool service, bool spare) : _service(service), _spare(spare && !service) {}
    bool _service = false;
    bool _spare = false;
};

enum class WarrantyUnit { days, months, years };

// Length of one unit in days: 1, 30, 365.
qint64 warrantyUnitDays(WarrantyUnit unit);
// "WarrantyUnit.days", ...
QString warrantyUnitText(WarrantyUnit unit);

struct WarrantySplit
{
    qint64 amount = 0;
    WarrantyUnit unit = WarrantyUnit::days;

    qint64 days() const { return amount * warrantyUnitDays(unit); }
};

// Whole years first, then whole months, else days; none or ≤ 0 gives 0 days.
WarrantySplit splitWarranty(std::optional<qint64> days);
// "Sans garantie", "1 an", "{n} ans", "1 mois", "{n} mois", "1 jour", "{n} jours".
QString warrantyLabel(std::optional<qint64> days);

// "types_v", "is_service", "is_spare_part", "product_type_id", "is_stockable",
// "is_in_inventory", in that order; a service is never a spare part nor stocked.
Json productFlagsPayload(bool isService, bool spare = false, bool stockable = true);

// The opaque colour of a category's colour text ("#abc", "6366f1"); the
// default indigo for none or anything unreadable.
QColor categoryColorOf(const std::optional<QString> &text);
// The same reading, but none where categoryColorOf gives its default.
std::optional<QColor> parseCategoryColor(const std::optional<QString> &text);

} // namespace pv
