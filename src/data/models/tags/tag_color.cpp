#include "data/models/tags/tag_color.h"

namespace pv {

QString TagColor::displayLabel() const
{
    return pv::tr(QString::fromUtf8(label));
}

Argb tagColorFromHex(const QString &text)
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
        return kTagFallbackColor;
    for (QChar c : hex) {
        const char16_t u = c.unicode();
        const bool hexDigit = (u >= '0' && u <= '9') || (u >= 'a' && u <= 'f') || (u >= 'A' && u <= 'F');
        if (!hexDigit) // toUInt alone would accept a sign or spaces
            return kTagFallbackColor;
    }
    bool ok = false;
    const uint value = hex.toUInt(&ok, 16);
    return ok ? Argb(value) : kTagFallbackColor;
}

const TagColor &tagColorOf(const QString &text)
{
    const QString upper = text.trimmed().toUpper();
    for (const TagColor &entry : kTagPalette) {
        if (upper == QLatin1String(entry.hex))
            return entry;
    }
    const Argb color = tagColorFromHex(text);
    auto channels = [](Argb c) {
        return std::array<int, 3>{int((c >> 16) & 0xFF), int((c >> 8) & 0xFF), int(c & 0xFF)};
    };
    const auto wanted = channels(color);
    const TagColor *best = &kTagPalette[0];
    long bestDistance = -1;
    for (const TagColor &entry : kTagPalette) {
        const auto have = channels(tagColorFromHex(QLatin1String(entry.hex)));
        long distance = 0;
        for (int i = 0; i < 3; ++i)
            distance += long(wanted[i] - have[i]) * long(wanted[i] - have[i]);
        if (bestDistance < 0 || distance < bestDistance) { // ties keep the earlier entry
            best = &entry;
            bestDistance = distance;
        }
    }
    return *best;
}

int tagColorIndex(const QString &text)
{
    return int(&tagColorOf(text) - kTagPalette.data());
}

} // namespace pv
