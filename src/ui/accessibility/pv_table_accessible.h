#pragma once

class QAccessibleInterface;
class QWidget;

namespace pv {

// The screen reader's view of a PvDataTable: table, then a header row and one
// row per loaded row, each holding its cells with the texts the table paints.
QAccessibleInterface *pvCreateTableAccessible(QWidget *table);

// Tells assistive technology that the keyboard now stands on row `row`.
void pvNotifyTableRowFocus(QWidget *table, int row);

} // namespace pv
