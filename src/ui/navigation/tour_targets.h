#pragma once

#include <QString>

class QWidget;

namespace pv {

// Marks a widget as a guided-tour target ("sidebar.dashboard",
// "globalSearch.field"…); the tour registry finds it by that id.
void pvMarkTourTarget(QWidget *widget, const QString &id);
QString pvTourTargetOf(const QWidget *widget);
// The first visible-or-not descendant of `root` (or root) marked with `id`.
QWidget *pvFindTourTarget(QWidget *root, const QString &id);

} // namespace pv
