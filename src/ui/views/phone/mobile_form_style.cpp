#include "ui/views/phone/mobile_form_style.h"

#include "theme/pv_fixed_colors.h"
#include "theme/pv_theme.h"
#include "ui/views/layout/view_parts.h"

#include <QVBoxLayout>

namespace pv {

PvMobileFormStyle::PvMobileFormStyle(QWidget *child, QWidget *parent) : QWidget(parent)
{
    pvHoldChild(this, child);
}

bool PvMobileFormStyle::of(const QWidget *widget)
{
    for (const QWidget *w = widget ? widget->parentWidget() : nullptr; w; w = w->parentWidget())
        if (qobject_cast<const PvMobileFormStyle *>(w))
            return true;
    return false;
}

QColor PvMobileFormStyle::fill(const PvTheme &theme, bool enabled)
{
    if (theme.isDark)
        return PvFixed::withOpacity(PvFixed::white, enabled ? 0.07 : 0.04);
    return PvFixed::withOpacity(PvFixed::mobileFormInk, enabled ? 0.045 : 0.025);
}

QColor pvMobileAccent(const QWidget *widget)
{
    return PvFixed::color(PvTheme::of(widget).isDark ? PvFixed::mobileAccentDark : PvFixed::mobileAccentLight);
}

} // namespace pv
