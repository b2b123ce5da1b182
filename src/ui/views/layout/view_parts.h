#pragma once

#include <QWidget>
#include <optional>

class QVBoxLayout;

namespace pv {

class PvSkeleton;

// Small building steps shared by the data views.

// A column layout on `host` without margins.
QVBoxLayout *pvColumnLayout(QWidget *host, int spacing = 0);
// Makes `child` (when given) fill `holder`: the marker and scope widgets wrap
// their subtree this way.
void pvHoldChild(QWidget *holder, QWidget *child);
// A placeholder bar or circle of a loading view.
PvSkeleton *pvBone(std::optional<qreal> width, qreal height, bool circle = false, bool translucent = false);

} // namespace pv
