#include "ui/accessibility/pv_table_accessible.h"

#include "core/i18n/pv_i18n.h"
#include "ui/views/table/data_table.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>

namespace pv {

namespace {

class PvTableAccessible;

// A row (header row at -1) or a cell of a row; both read the table live, so
// they stay right while the owner replaces rows, and go invalid past the end.
class PvTablePartAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface
{
public:
    PvTablePartAccessible(PvTableAccessible *table, PvDataTable *widget, int row, int column)
        : _table(table), _w(widget), _row(row), _column(column)
    {
    }

    bool isCell() const { return _column >= 0; }
    bool isHeader() const { return _row < 0; }

    bool isValid() const override
    {
        if (!_w)
            return false;
        const bool rowOk = _row == -1 || (_row >= 0 && _row < _w->options().rows.size());
        return rowOk && _column < int(_w->visibleColumns().size());
    }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return _w ? _w->window()->windowHandle() : nullptr; }
    QAccessibleInterface *parent() const override;
    QAccessibleInterface *child(int index) const override;
    int childCount() const override { return isCell() || !_w ? 0 : int(_w->visibleColumns().size()); }
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override
    {
        for (int i = 0; i < childCount(); ++i)
            if (QAccessibleInterface *c = child(i); c && c->rect().contains(x, y))
                return c;
        return nullptr;
    }
    QAccessibleInterface *focusChild() const override { return nullptr; }

    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name || !_w)
            return {};
        if (isCell())
            return isHeader() ? header(_column) : _w->cellText(_row, _column);
        QStringList parts;
        for (int c = 0; c < childCount(); ++c) {
            const QString part = isHeader() ? header(c) : _w->cellText(_row, c);
            if (!part.isEmpty())
                parts << part;
        }
        return parts.join(QStringLiteral(", "));
    }
    void setText(QAccessible::Text, const QString &) override {}

    QRect rect() const override
    {
        if (!_w)
            return {};
        QRect r = isHeader() ? _w->headerWidget()->geometry() : _w->rowRect(_row);
        if (isCell()) {
            const QRect h = _w->headerCellRect(_column);
            r.setLeft(h.left());
            r.setWidth(h.width());
        }
        return QRect(_w->mapToGlobal(r.topLeft()), r.size());
    }

    QAccessible::Role role() const override
    {
        if (!isCell())
            return QAccessible::Row;
        return isHeader() ? QAccessible::ColumnHeader : QAccessible::Cell;
    }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!_w)
            return s;
        if (!isHeader()) {
            s.selectable = _w->options().selectable;
            s.selected = _w->isSelected(_row);
            s.focusable = true;
            s.focused = _w->hasFocus() && _w->focusedRow() == std::optional<int>(_row);
        }
        const QRect shown = _w->rowsWidget()->geometry();
        s.invisible = !_w->isVisible();
        s.offscreen = !isHeader() && !_w->rowRect(_row).intersects(shown);
        return s;
    }

    void *interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TableCellInterface && isCell())
            return static_cast<QAccessibleTableCellInterface *>(this);
        return nullptr;
    }

    // Cell interface
    bool isSelected() const override { return _w && !isHeader() && _w->isSelected(_row); }
    QList<QAccessibleInterface *> columnHeaderCells() const override;
    QList<QAccessibleInterface *> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return _column; }
    int rowIndex() const override { return _row; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface *table() const override;

private:
    QString header(int column) const
    {
        const auto columns = _w->visibleColumns();
        return column >= 0 && column < columns.size() ? pv::tr(columns.at(column).label) : QString();
    }

    PvTableAccessible *_table;
    QPointer<PvDataTable> _w;
    int _row;
    int _column;
};

class PvTableAccessible : public QAccessibleWidget, public QAccessibleTableInterface
{
public:
    explicit PvTableAccessible(PvDataTable *table) : QAccessibleWidget(table, QAccessible::Table), _w(table) {}

    ~PvTableAccessible() override
    {
        for (QAccessible::Id id : std::as_const(_parts))
            QAccessible::deleteAccessibleInterface(id);
    }

    PvDataTable *tableWidget() const { return _w; }

    // The one interface of a part, made on first use.
    QAccessibleInterface *part(int row, int column) const
    {
        const auto key = qMakePair(row, column);
        if (auto it = _parts.constFind(key); it != _parts.constEnd())
            return QAccessible::accessibleInterface(*it);
        auto *made = new PvTablePartAccessible(const_cast<PvTableAccessible *>(this), _w, row, column);
        _parts.insert(key, QAccessible::registerAccessibleInterface(made));
        return made;
    }

    int loadedRows() const { return _w ? int(_w->options().rows.size()) : 0; }

    // Header row first, then the loaded rows.
    int childCount() const override { return _w && !_w->options().loading ? 1 + loadedRows() : 0; }
    QAccessibleInterface *child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        return part(index - 1, -1);
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        if (!child || child->role() != QAccessible::Row)
            return -1;
        for (auto it = _parts.constBegin(); it != _parts.constEnd(); ++it)
            if (it.key().second == -1 && QAccessible::accessibleInterface(it.value()) == child)
                return it.key().first + 1 < childCount() ? it.key().first + 1 : -1;
        return -1;
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        if (!_w)
            return nullptr;
        const QPoint local = _w->mapFromGlobal(QPoint(x, y));
        if (_w->headerWidget()->geometry().contains(local))
            return child(0);
        const auto [first, count] = _w->visibleRowRange();
        for (int r = first; r < first + count; ++r)
            if (_w->rowRect(r).contains(local))
                return child(r + 1);
        return nullptr;
    }
    QAccessibleInterface *focusChild() const override
    {
        if (_w && _w->hasFocus())
            if (const auto row = _w->focusedRow())
                return child(*row + 1);
        return nullptr;
    }

    QString text(QAccessible::Text t) const override { return QAccessibleWidget::text(t); }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.multiSelectable = _w && _w->options().selectable;
        return s;
    }

    void *interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface *>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    // Table interface
    QAccessibleInterface *caption() const override { return nullptr; }
    QAccessibleInterface *summary() const override { return nullptr; }
    QAccessibleInterface *cellAt(int row, int column) const override
    {
        if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
            return nullptr;
        return part(row, column);
    }
    int selectedCellCount() const override { return selectedRowCount() * columnCount(); }
    QList<QAccessibleInterface *> selectedCells() const override
    {
        QList<QAccessibleInterface *> out;
        for (int r : selectedRows())
            for (int c = 0; c < columnCount(); ++c)
                out << part(r, c);
        return out;
    }
    QString columnDescription(int column) const override
    {
        const auto columns = _w ? _w->visibleColumns() : QList<PvColumn>();
        return column >= 0 && column < columns.size() ? pv::tr(columns.at(column).label) : QString();
    }
    int columnCount() const override { return _w ? int(_w->visibleColumns().size()) : 0; }
    QString rowDescription(int) const override { return {}; }
    int rowCount() const override { return _w && !_w->options().loading ? loadedRows() : 0; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return int(selectedRows().size()); }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override
    {
        QList<int> out;
        for (int r = 0; r < rowCount(); ++r)
            if (_w->isSelected(r))
                out << r;
        return out;
    }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int row) const override { return _w && _w->isSelected(row); }
    bool selectRow(int row) override { return setRowSelected(row, true); }
    bool unselectRow(int row) override { return setRowSelected(row, false); }
    bool selectColumn(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent *) override {}

private:
    bool setRowSelected(int row, bool on)
    {
        if (!_w || row < 0 || row >= rowCount() || !_w->options().selectable || !_w->options().onSelectionChanged)
            return false;
        if (_w->isSelected(row) == on)
            return true;
        _w->toggleRow(row, false);
        return true;
    }

    QPointer<PvDataTable> _w;
    mutable QHash<QPair<int, int>, QAccessible::Id> _parts;
};

QAccessibleInterface *PvTablePartAccessible::parent() const
{
    if (!isCell())
        return _table;
    return _table->part(_row, -1);
}

QAccessibleInterface *PvTablePartAccessible::child(int index) const
{
    if (isCell() || index < 0 || index >= childCount())
        return nullptr;
    return _table->part(_row, index);
}

int PvTablePartAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    for (int i = 0; i < childCount(); ++i)
        if (_table->part(_row, i) == child)
            return i;
    return -1;
}

QList<QAccessibleInterface *> PvTablePartAccessible::columnHeaderCells() const
{
    if (isHeader() || !isCell())
        return {};
    return {_table->part(-1, _column)};
}

QAccessibleInterface *PvTablePartAccessible::table() const { return _table; }

} // namespace

QAccessibleInterface *pvCreateTableAccessible(QWidget *table)
{
    auto *t = qobject_cast<PvDataTable *>(table);
    return t ? new PvTableAccessible(t) : nullptr;
}

void pvNotifyTableRowFocus(QWidget *table, int row)
{
    if (!table || row < 0 || !QAccessible::isActive())
        return;
    QAccessibleEvent focus(table, QAccessible::Focus);
    focus.setChild(row + 1);
    QAccessible::updateAccessibility(&focus);
}

} // namespace pv
