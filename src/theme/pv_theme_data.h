#pragma once

#include "theme/pv_theme.h"

#include <QFont>
#include <QPalette>
#include <QString>

namespace pv {

// The colour roles of one variant, for components that follow a role rather
// than a slot of PvTheme.
struct PvColorScheme
{
    bool dark = false;
    QColor primary, onPrimary;
    QColor secondary, onSecondary;
    QColor tertiary, onTertiary;
    QColor error, onError;
    QColor primaryContainer, onPrimaryContainer;
    QColor secondaryContainer, onSecondaryContainer;
    QColor errorContainer, onErrorContainer;
    QColor surface, onSurface;
    QColor background, onBackground;
    QColor surfaceVariant, onSurfaceVariant;
    QColor outline, outlineVariant;
    QColor shadow, scrim;
    QColor inverseSurface, onInverseSurface;
    QColor inversePrimary;
    QColor surfaceTint;
};

// Component colours that are not slots of PvTheme, so that the design-system
// controls never need a literal colour.
struct PvComponentColors
{
    QColor focus;               // focus highlight (indigo at 12 %)
    QColor errorText;           // field error message
    QColor inputError;          // error border of a field
    QColor checkboxFill;        // selected check box
    QColor checkMark;
    QColor radioSelected;
    QColor switchThumb;
    QColor switchTrackOn;
    QColor switchTrackOff;
    QColor tooltipText;
    QColor snackFill;
    QColor snackText;
    QColor scrollThumb;
    QColor textButton;          // text and outlined buttons; invalid keeps the default look
    QColor progress;
    QColor progressTrack;
    QColor datePickerHeader;
    QColor datePickerHeaderText;
    QColor datePickerSelected;
    QColor datePickerToday;
    QColor datePickerRange;
    QColor linkInk;             // links painted in rich text
};

// Everything one variant gives the toolkit: colours, palette, font and the
// style sheet of the stock widgets.
struct PvThemeData
{
    const PvTheme *colors = nullptr;
    PvColorScheme scheme;
    PvComponentColors components;
    QPalette palette;
    QFont font;
    QString styleSheet;
};

PvThemeData buildPvTheme(bool dark);

// A colour as style-sheet text, alpha included.
QString pvCssColor(const QColor &color);

} // namespace pv
