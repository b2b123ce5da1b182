#include "theme/pv_tag_palette.h"

#include "data/models/tags/tag.h"
#include "theme/pv_theme.h"

namespace pv {

QString TagColor::displayLabel() const
{
    return pv::tr(QString::fromUtf8(label));
}

Argb tagColorFromHex(const QString &text)
{
    // The fallback is a tone slot equal in both sets.
    return tagArgbOf(text).value_or(PvTheme::light().tagFallback.rgba());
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

Argb tagSwatch(const Tag &tag)
{
    return tagColorFromHex(tag.color);
}

const TagColor &tagColorInfo(const Tag &tag)
{
    return tagColorOf(tag.color);
}

} // namespace pv
