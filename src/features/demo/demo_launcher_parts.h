#pragma once

#include "ui/components/icon.h"

#include <QColor>
#include <QString>

class QWidget;

namespace pv::demo {

// The icon of a launcher group (a compass for a group outside the fixed list).
PvIconData demoGroupIcon(const QString &group);
// A tour's own icon, written as an icon-font class string ("fa-solid
// fa-user-plus"); its group's icon when it names none the font knows.
PvIconData demoTourIcon(const QString &icon, const QString &group);
// A small rounded chip: an icon (none when null) then a text, in `ink` on `fill`.
QWidget *demoChip(const QString &text, PvIconData icon, const QColor &ink, const QColor &fill, QWidget *parent = nullptr);
// An icon centred in a rounded square of `side` tinted with the icon's colour.
QWidget *demoIconBox(PvIconData icon, const QColor &ink, int side, QWidget *parent = nullptr);
// The hero's thin progress bar: white over white at 20 %, filled to `share`
// (0..1), easing over 500 ms.
QWidget *demoHeroProgress(qreal share, QWidget *parent = nullptr);

} // namespace pv::demo
