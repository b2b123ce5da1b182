#pragma once

#include <QColor>

namespace pv {

// The whites of the authentication screens on their dark violet backdrop.
struct AuthTone
{
    // White at `opacity`: text, icons and thin borders.
    static QColor on(qreal opacity);
    // Fill of an input: 20 % focused, else 16 % hovered, else 13 %.
    static QColor field(bool focused = false, bool hovered = false);
    // Border of an input: 70 % focused, else 26 %.
    static QColor fieldBorder(bool focused = false);
    // Faint near-whites (alpha 1..177, each channel above 239) are shown at 72 %
    // so that they stay readable; every other colour is unchanged.
    static QColor readable(const QColor &color);

    // The fixed colours of these screens.
    static QColor base();        // deep violet page colour
    static QColor mid();         // middle violet of the gradients
    static QColor deep();        // last stop of the still background
    static QColor errorInk();    // pale red of errors
    static QColor linkInk();     // light violet of footer links
    static QColor buttonEnd();   // lower stop of the white button
    static QColor buttonGlow();  // soft indigo glow of the white button
    static QColor indigo();      // ink of the white button
    static QColor glowIndigo();
    static QColor glowViolet();
    static QColor glowBlue();
    static QColor highlight();   // moving glow of the backdrop
    static QColor highlightMid();
};

} // namespace pv
