#include "theme/auth_tone.h"

namespace pv {

QColor AuthTone::on(qreal opacity)
{
    QColor c(Qt::white);
    c.setAlphaF(std::clamp<qreal>(opacity, 0, 1));
    return c;
}

QColor AuthTone::field(bool focused, bool hovered) { return on(focused ? 0.20 : hovered ? 0.16 : 0.13); }
QColor AuthTone::fieldBorder(bool focused) { return on(focused ? 0.70 : 0.26); }

QColor AuthTone::readable(const QColor &color)
{
    if (color.alpha() > 0 && color.alpha() < 178 && color.red() > 239 && color.green() > 239 && color.blue() > 239) {
        QColor c = color;
        c.setAlphaF(0.72);
        return c;
    }
    return color;
}

QColor AuthTone::base() { return QColor::fromRgba(0xFF12082A); }
QColor AuthTone::mid() { return QColor::fromRgba(0xFF2A0B52); }
QColor AuthTone::deep() { return QColor::fromRgba(0xFF1B0F3A); }
QColor AuthTone::errorInk() { return QColor::fromRgba(0xFFFECACA); }
QColor AuthTone::linkInk() { return QColor::fromRgba(0xFFA78BFA); }
QColor AuthTone::buttonEnd() { return QColor::fromRgba(0xFFE0E7FF); }
QColor AuthTone::buttonGlow() { return QColor::fromRgba(0xFFC7D2FE); }
QColor AuthTone::indigo() { return QColor::fromRgba(0xFF4F46E5); }
QColor AuthTone::glowIndigo() { return QColor::fromRgba(0x474F46E5); }
QColor AuthTone::glowViolet() { return QColor::fromRgba(0x4D6D28D9); }
QColor AuthTone::glowBlue() { return QColor::fromRgba(0x262563EB); }
QColor AuthTone::highlight() { return QColor::fromRgba(0xFF818CF8); }
QColor AuthTone::highlightMid() { return QColor::fromRgba(0xFF7C3AED); }

} // namespace pv
