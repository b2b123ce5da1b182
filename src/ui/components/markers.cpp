#include "ui/components/markers.h"

#include "theme/pv_fixed_colors.h"
#include "theme/pv_space.h"
#include "theme/pv_theme.h"

#include <QVBoxLayout>
#include <cstring>

namespace pv {

namespace {

template<typename T>
const T *nearest(const QWidget *widget)
{
    for (const QWidget *w = widget ? widget->parentWidget() : nullptr; w; w = w->parentWidget())
        if (auto *found = qobject_cast<const T *>(w))
            return found;
    return nullptr;
}

// The nearest ancestor (or the widget itself) of class `className`, or
// carrying the dynamic property `property`.
const QWidget *nearestNamed(const QWidget *widget, const char *className, const char *property)
{
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        if (std::strcmp(w->metaObject()->className(), className) == 0)
            return w;
        if (w->property(property).isValid())
            return w;
    }
    return nullptr;
}

} // namespace

PvMarker::PvMarker(QWidget *child, QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(QMargins());
    layout->setSpacing(PvSpace::none);
    if (child)
        layout->addWidget(child);
}

void PvMarker::notifyInside()
{
    for (QWidget *w : findChildren<QWidget *>()) {
        w->updateGeometry();
        w->update();
    }
}

PvButtonIconOnly::PvButtonIconOnly(bool iconOnly, QWidget *child, QWidget *parent)
    : PvMarker(child, parent), _iconOnly(iconOnly)
{
}

void PvButtonIconOnly::setIconOnly(bool iconOnly)
{
    if (iconOnly == _iconOnly)
        return;
    _iconOnly = iconOnly;
    notifyInside();
}

bool PvButtonIconOnly::of(const QWidget *widget)
{
    const auto *m = nearest<PvButtonIconOnly>(widget);
    return m && m->iconOnly();
}

PvIconButtonStyle::PvIconButtonStyle(std::optional<QColor> fill, std::optional<QColor> hoverColor, QWidget *child,
                                     QWidget *parent)
    : PvMarker(child, parent), _fill(std::move(fill)), _hoverColor(std::move(hoverColor))
{
}

void PvIconButtonStyle::setColors(std::optional<QColor> fill, std::optional<QColor> hoverColor)
{
    if (fill == _fill && hoverColor == _hoverColor)
        return;
    _fill = std::move(fill);
    _hoverColor = std::move(hoverColor);
    notifyInside();
}

const PvIconButtonStyle *PvIconButtonStyle::maybeOf(const QWidget *widget) { return nearest<PvIconButtonStyle>(widget); }

PvFieldLabelWrap::PvFieldLabelWrap(QWidget *child, bool wrap, QWidget *parent)
    : PvMarker(child, parent), _wrap(wrap)
{
}

void PvFieldLabelWrap::setWrap(bool wrap)
{
    if (wrap == _wrap)
        return;
    _wrap = wrap;
    notifyInside();
}

bool PvFieldLabelWrap::of(const QWidget *widget)
{
    const auto *m = nearest<PvFieldLabelWrap>(widget);
    return m && m->wrap();
}

AuthFloatingPlacement::AuthFloatingPlacement(bool atTop, QWidget *child, QWidget *parent)
    : PvMarker(child, parent), _atTop(atTop)
{
}

bool AuthFloatingPlacement::isTop(const QWidget *widget)
{
    const auto *m = nearest<AuthFloatingPlacement>(widget);
    return m && m->atTop();
}

bool pvMobileFormStyleOf(const QWidget *widget)
{
    const QWidget *w = nearestNamed(widget ? widget->parentWidget() : nullptr, "pv::PvMobileFormStyle",
                                    "pvMobileFormStyle");
    if (!w)
        return false;
    const QVariant flag = w->property("pvMobileFormStyle");
    return !flag.isValid() || flag.toBool();
}

QColor pvMobileFormFill(const PvTheme &theme, bool enabled)
{
    if (theme.isDark)
        return PvFixed::withOpacity(PvFixed::white, enabled ? 0.07 : 0.04);
    return PvFixed::withOpacity(PvFixed::mobileFormInk, enabled ? 0.045 : 0.025);
}

bool pvInstantValuesOf(const QWidget *widget)
{
    const QWidget *w = nearestNamed(widget ? widget->parentWidget() : nullptr, "pv::PvInstantValues", "pvInstantValues");
    if (!w)
        return false;
    QVariant flag = w->property("pvInstantValues");
    if (!flag.isValid())
        flag = w->property("instant");
    // A marker whose flag cannot be read leaves the figures counting.
    return flag.isValid() && flag.toBool();
}

} // namespace pv
