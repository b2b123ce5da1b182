#include "theme/css_named_colors.h"

#include <QHash>

namespace pv {

std::optional<QRgb> pvCssNamedColor(const QString &lowerCaseName)
{
    static const QHash<QString, QRgb> names = {
        {"black", 0xFF000000},      {"white", 0xFFFFFFFF},      {"red", 0xFFFF0000},
        {"green", 0xFF008000},      {"blue", 0xFF0000FF},       {"yellow", 0xFFFFFF00},
        {"orange", 0xFFFFA500},     {"purple", 0xFF800080},     {"gray", 0xFF808080},
        {"grey", 0xFF808080},       {"silver", 0xFFC0C0C0},     {"maroon", 0xFF800000},
        {"navy", 0xFF000080},       {"teal", 0xFF008080},       {"olive", 0xFF808000},
        {"lime", 0xFF00FF00},       {"aqua", 0xFF00FFFF},       {"cyan", 0xFF00FFFF},
        {"fuchsia", 0xFFFF00FF},    {"magenta", 0xFFFF00FF},    {"pink", 0xFFFFC0CB},
        {"brown", 0xFFA52A2A},      {"gold", 0xFFFFD700},       {"indigo", 0xFF4B0082},
        {"violet", 0xFFEE82EE},     {"darkred", 0xFF8B0000},    {"darkgreen", 0xFF006400},
        {"darkblue", 0xFF00008B},   {"darkgray", 0xFFA9A9A9},   {"darkgrey", 0xFFA9A9A9},
        {"lightgray", 0xFFD3D3D3},  {"lightgrey", 0xFFD3D3D3},  {"whitesmoke", 0xFFF5F5F5},
        {"gainsboro", 0xFFDCDCDC},  {"crimson", 0xFFDC143C},    {"tomato", 0xFFFF6347},
        {"coral", 0xFFFF7F50},      {"royalblue", 0xFF4169E1},  {"steelblue", 0xFF4682B4},
        {"slategray", 0xFF708090},  {"dimgray", 0xFF696969},    {"lightyellow", 0xFFFFFFE0},
        {"lightblue", 0xFFADD8E6},  {"lightgreen", 0xFF90EE90}, {"beige", 0xFFF5F5DC},
        {"ivory", 0xFFFFFFF0},      {"transparent", 0x00000000},
    };
    const auto found = names.constFind(lowerCaseName);
    if (found == names.cend())
        return std::nullopt;
    return found.value();
}

} // namespace pv
