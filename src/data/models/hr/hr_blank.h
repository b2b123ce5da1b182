#pragma once

#include <QString>

#include <optional>

namespace pv {

// HR texts are trimmed, and a text that is empty once trimmed counts as none.
inline std::optional<QString> hrBlank(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    QString trimmed = text->trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    return trimmed;
}

inline std::optional<QString> hrBlank(const QString &text)
{
    return hrBlank(std::optional<QString>(text));
}

} // namespace pv
