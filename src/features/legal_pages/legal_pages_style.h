#pragma once

#include <QRgb>

namespace pv::legal_pages {

// Fixed colours of the legal pages that the theme does not name.
struct LegalStyle
{
    // The active contents row in the light theme (a pale violet).
    static constexpr QRgb tocActiveLight = 0xFFEDE9FE;
};

} // namespace pv::legal_pages
