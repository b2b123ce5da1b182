#pragma once

#include <QColor>
#include <QWidget>
#include <optional>

namespace pv {

struct PvTheme;

// A widget that carries one setting down to the controls inside it, the way
// a page hands its layout choices to the controls it holds. Controls read the
// nearest marker above them when they lay out or paint; a changed setting
// repaints and re-lays out everything inside the marker.
class PvMarker : public QWidget
{
    Q_OBJECT
public:
    explicit PvMarker(QWidget *child, QWidget *parent = nullptr);

protected:
    // Repaints and re-lays out the controls inside.
    void notifyInside();
};

// Collapses the PvButtons inside that have an icon (and are not full width)
// to icon-only squares with their label as tooltip.
class PvButtonIconOnly : public PvMarker
{
    Q_OBJECT
public:
    PvButtonIconOnly(bool iconOnly, QWidget *child, QWidget *parent = nullptr);
    bool iconOnly() const { return _iconOnly; }
    void setIconOnly(bool iconOnly);
    // The flag of the nearest marker above `widget`; false when there is none.
    static bool of(const QWidget *widget);

private:
    bool _iconOnly;
};

// Hover colours for the PvIconButtons inside (the data table's row actions).
class PvIconButtonStyle : public PvMarker
{
    Q_OBJECT
public:
    PvIconButtonStyle(std::optional<QColor> fill, std::optional<QColor> hoverColor, QWidget *child,
                      QWidget *parent = nullptr);
    const std::optional<QColor> &fill() const { return _fill; }
    const std::optional<QColor> &hoverColor() const { return _hoverColor; }
    void setColors(std::optional<QColor> fill, std::optional<QColor> hoverColor);
    // The nearest style above `widget`, or none.
    static const PvIconButtonStyle *maybeOf(const QWidget *widget);

private:
    std::optional<QColor> _fill;
    std::optional<QColor> _hoverColor;
};

// Lets the field labels inside wrap over several lines instead of being cut.
class PvFieldLabelWrap : public PvMarker
{
    Q_OBJECT
public:
    explicit PvFieldLabelWrap(QWidget *child, bool wrap = true, QWidget *parent = nullptr);
    bool wrap() const { return _wrap; }
    void setWrap(bool wrap);
    static bool of(const QWidget *widget);

private:
    bool _wrap;
};

// Tells a floating control of the authentication screens (the support
// button) whether it sits at the top of the screen. Never notifies.
class AuthFloatingPlacement : public PvMarker
{
    Q_OBJECT
public:
    AuthFloatingPlacement(bool atTop, QWidget *child, QWidget *parent = nullptr);
    bool atTop() const { return _atTop; }
    static bool isTop(const QWidget *widget);

private:
    bool _atTop;
};

// The phone look of the shared form controls (text fields, field labels,
// select boxes, switches). The marker itself belongs to the phone kit: any
// ancestor whose class is pv::PvMobileFormStyle, or that carries the dynamic
// property "pvMobileFormStyle" set to true, switches the controls inside.
bool pvMobileFormStyleOf(const QWidget *widget);
// Fill of a phone form control: white at 7 % (4 % disabled) in the dark
// theme, deep indigo at 4.5 % (2.5 % disabled) in the light theme.
QColor pvMobileFormFill(const PvTheme &theme, bool enabled);

// Whether the figures inside start at their final value: the nearest
// ancestor whose class is pv::PvInstantValues gives its "instant" property
// (a Q_PROPERTY; without one the figures count), or any ancestor carrying the
// dynamic property "pvInstantValues" gives that.
bool pvInstantValuesOf(const QWidget *widget);

} // namespace pv
