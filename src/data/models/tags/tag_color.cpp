#include "data/models/tags/tag_color.h"

namespace pv {

std::optional<Argb> tagArgbOf(const QString &text)
{
    QString hex = text.trimmed().remove(QLatin1Char('#'));
    if (hex.size() == 3) {
        QString doubled;
        for (QChar c : hex)
            doubled.append(c).append(c);
        hex = doubled;
    }
    if (hex.size() == 6)
        hex.prepend(QStringLiteral("FF"));
    if (hex.size() != 8)
        return std::nullopt;
    for (QChar c : hex) {
        const char16_t u = c.unicode();
        const bool hexDigit = (u >= '0' && u <= '9') || (u >= 'a' && u <= 'f') || (u >= 'A' && u <= 'F');
        if (!hexDigit) // toUInt alone would accept a sign or spaces
            return std::nullopt;
    }
    bool ok = false;
    const uint value = hex.toUInt(&ok, 16);
    return ok ? std::optional<Argb>(Argb(value)) : std::nullopt;
}

} // namespace pv
