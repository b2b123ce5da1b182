#pragma once

#include "core/i18n/pv_i18n.h"
#include "ui/components/popover.h"
#include "ui/views/table/pv_column.h"
#include "ui/views/table/row_keys.h"

#include <QColor>
#include <QHash>
#include <QPointer>
#include <QVariantList>
#include <QWidget>
#include <functional>
#include <optional>

class QScrollBar;

namespace pv {

class PvDataTableHeader;
class PvDataTableRows;
class PvWindowShortcuts;

struct PvDataTableOptions
{
    QList<PvColumn> columns;
    QVariantList rows; // one page
    std::function<QVariant(const QVariant &row)> rowKey;
    bool selectable = false;
    PvKeySet selected;
    std::function<void(const PvKeySet &)> onSelectionChanged;
    // Trailing buttons of a row, built for the rows on screen only; also the
    // source of the automatic row menu.
    std::function<QList<QWidget *>(const QVariant &row)> rowActions;
    bool actionsAlwaysVisible = false;
    QString actionsLabel = PV_TR_NOOP(QStringLiteral("Actions")); // French source text
    qreal actionsWidth = 160;
    std::function<void(const QVariant &row)> onRowTap;
    std::optional<PvSort> sort;
    std::function<void(const PvSort &)> onSort;
    bool loading = false;
    int skeletonRows = 6;
    std::function<QWidget *()> empty;
    QString emptyTitle = PV_TR_NOOP(QStringLiteral("Aucun résultat")); // French source text
    qreal rowHeight = 49;
    qreal headerHeight = 40;
    std::optional<qreal> minWidth;
    bool framed = true;
    QWidget *footer = nullptr;
    std::function<std::optional<QColor>(const QVariant &row, int index)> rowColor;
    // Column widths dragged by the user are kept under this key (resizing is
    // offered only with a key).
    QString tableKey;
    std::optional<PvColumnPreset> preset;
    std::function<PvMenuEntries(const QVariant &row)> rowMenu;
    qreal menuWidth = 240;
};

// The table of the desktop list screens. The owner keeps the rows, the
// selection, the sort and the page; the table paints them, reports gestures
// through the callbacks and shows a new selection or sort only when the owner
// sets it. It keeps the widths the user dragged (per table key), the anchor
// of Shift-click ranges and its scroll positions.
//
// Rows are painted, never turned into widgets: only the rows on screen cost
// work, so a page of thousands of rows scrolls smoothly. Every row is
// `rowHeight` high; longer cell texts are cut with an ellipsis.
class PvDataTable : public QWidget
{
    Q_OBJECT
public:
    explicit PvDataTable(PvDataTableOptions options, QWidget *parent = nullptr);
    ~PvDataTable() override;

    const PvDataTableOptions &options() const { return _o; }

    // The owner's new values.
    void setRows(QVariantList rows);
    void setSelected(PvKeySet selected);
    void setSort(std::optional<PvSort> sort);
    void setLoading(bool loading);
    void setPreset(std::optional<PvColumnPreset> preset);
    void setColumns(QList<PvColumn> columns);
    void setTableKey(const QString &tableKey);
    void setOptions(PvDataTableOptions options);

    // ---- State and geometry, for the owner and tests ------------------------
    QList<PvColumn> visibleColumns() const { return _visible; }
    const PvTableColumnsLayout &columnsLayout() const { return _layout; }
    const QHash<QString, qreal> &storedWidths() const { return _stored; }
    const QHash<QString, qreal> &measuredWidths() const { return _measured; }
    std::optional<int> anchor() const { return _anchor; }
    QVariant keyOf(const QVariant &row) const;
    bool isSelected(int rowIndex) const;
    // Header checkbox state: true all, false none, none some.
    std::optional<bool> headerCheckState() const;

    // Where row `index` and the header cell of visible column `column` are,
    // in the table's coordinates (the row may be scrolled out of view).
    QRect rowRect(int index) const;
    QRect headerCellRect(int column) const;
    QRect resizeHandleRect(int column) const;
    QRect headerCheckboxRect() const;
    QRect rowCheckboxRect(int index) const;
    // Rows painted on screen now: first index and count.
    std::pair<int, int> visibleRowRange() const;
    // Number of rows whose cell widgets or actions exist now.
    int liveRowWidgetCount() const;
    QScrollBar *verticalBar() const { return _vbar; }
    QScrollBar *horizontalBar() const { return _hbar; }
    QWidget *rowsWidget() const;
    QWidget *headerWidget() const;
    QWidget *emptyWidget() const { return _empty; }
    // Whether a width of the dragged column is being resized.
    std::optional<QString> resizing() const;

    // ---- Gestures, as the pointer and the keyboard make them -----------------
    // Toggles a row under the selection rules (Shift extends from the anchor).
    void toggleRow(int index, bool shift);
    void selectAll();
    void clearSelection();
    // A click on a row with the keyboard modifiers held.
    void clickRow(int index, Qt::KeyboardModifiers modifiers);
    // A click on the header of visible column `column`.
    void clickHeader(int column);
    // The entries of the row menu of row `index` (empty: no menu).
    PvMenuEntries rowMenuEntries(int index);
    // Opens the row menu at a global position; nothing when it has no item.
    void openRowMenu(int index, QPoint globalPos);
    // ---- Keyboard --------------------------------------------------------------
    // The row the keyboard stands on: Up/Down/Home/End/PageUp/PageDown move
    // it, Shift extends the selection from the anchor, Space toggles the row,
    // Enter opens it. It follows its row (by key) when the rows are replaced.
    std::optional<int> focusedRow() const;
    void setFocusedRow(int index, bool extend = false);
    // Rows one PageUp/PageDown moves by: those the table shows at once.
    int pageRowCount() const;
    // The text a cell reads out: its column's text (empty for painted-only cells).
    QString cellText(int rowIndex, int column) const;

    // Resizing, as the handle's drag and double click do.
    void beginResize(int column);
    void dragResize(qreal dx);
    void endResize();
    void resetWidth(int column);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    static constexpr qreal kHandleWidth = 10;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    friend class PvDataTableHeader;
    friend class PvDataTableRows;

    PvMenuEntries composeRowMenu(int index, QWidget **holder);
    void rebuild();     // columns, stored widths and layout changed
    void relayout();    // geometry of the parts
    void syncWidgets(); // cell widgets and actions of the rows on screen
    void dropLive(const QList<int> &rows);
    void loadWidths();
    void saveWidths();
    int rowCount() const;
    QRect bodyRect() const; // header and rows area, inside the frame
    qreal contentHeight() const;
    bool handlesSelectAll() const;
    void setHoveredRow(int index);
    void ensureRowVisible(int index);
    void placeFocus(int index); // moves the keyboard's row, anchor and selection untouched
    void updateRow(int index);
    void refindFocus();
    void ensureEmpty();
    void paintRows(QPainter &p, const QRect &dirty);
    void paintHeader(QPainter &p);

    PvDataTableOptions _o;
    QList<PvColumn> _visible;
    PvTableColumnsLayout _layout;
    QHash<QString, qreal> _stored;
    QHash<QString, qreal> _measured;
    std::optional<int> _anchor;
    int _hovered = -1;
    int _focused = -1;
    QVariant _focusedKey;
    PvKeySet _rangeBase; // the selection a Shift range started from
    bool _extending = false;
    QPointer<PvWindowShortcuts> _shortcutOwner;
    int _hoveredHeader = -1;
    int _hoveredHandle = -1;

    struct Resize
    {
        QString id;
        qreal start = 0;
        qreal distance = 0;
    };
    std::optional<Resize> _resize;

    PvDataTableHeader *_header;
    PvDataTableRows *_rows;
    QScrollBar *_vbar;
    QScrollBar *_hbar;
    QWidget *_divider = nullptr;
    QPointer<QWidget> _footer;
    QPointer<QWidget> _empty;

    // Widgets of the rows on screen: row index to its cell widgets and actions.
    struct Live
    {
        QList<QWidget *> cells; // per visible column, null for painted cells
        QWidget *actions = nullptr;
    };
    QHash<int, Live> _live;
    bool _syncQueued = false;
};

} // namespace pv
