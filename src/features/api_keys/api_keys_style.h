#pragma once

#include "theme/pv_fixed_colors.h"

#include <QColor>

namespace pv::api_keys {

// The fixed colours of the API reference: method hues, the amber notices,
// the code blocks' dark box and their accents, the glyphs of the groups.
struct ApiStyle
{
    static QColor of(QRgb rgb) { return QColor::fromRgba(rgb); }
    static QColor codeBox() { return of(PvFixed::gray900); }
    static QColor codeMuted() { return of(PvFixed::gray400); }
    static QColor indigo() { return of(PvFixed::indigo500); }
    static QColor amber() { return of(PvFixed::amber500); }
    static QColor violet() { return of(PvFixed::violet500); }
    static QColor green() { return of(PvFixed::emerald300); }
    static QColor blue() { return of(PvFixed::blue300); }
    static QColor redSoft() { return of(PvFixed::red300); }
    static QColor amberSoft() { return of(PvFixed::amber300); }
    static QColor grayLight() { return of(PvFixed::gray200); }
};

} // namespace pv::api_keys
