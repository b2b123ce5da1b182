#include "data/models/documents/iso_date_reader.h"

#include "core/json/json_helpers.h"

namespace pv {

std::optional<QDateTime> isoOnlyLocalDateTime(const Json &value)
{
    if (value.is_null() || value.is_number() || value.is_boolean())
        return std::nullopt;
    const std::optional<QString> text = asTextOrNull(value);
    if (!text)
        return std::nullopt;
    const QString trimmed = text->trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    const QDateTime parsed = QDateTime::fromString(trimmed, Qt::ISODateWithMs);
    if (!parsed.isValid())
        return std::nullopt;
    return toLocalTime(parsed);
}

} // namespace pv
