#include "ui/views/table/data_table.h"

#include "core/async/detach.h"
#include "core/i18n/pv_i18n.h"
#include "theme/pv_fixed_colors.h"
#include "theme/pv_radius.h"
#include "theme/pv_space.h"
#include "theme/pv_text.h"
#include "theme/pv_theme.h"
#include "ui/accessibility/pv_table_accessible.h"
#include "ui/components/empty_state.h"
#include "ui/components/overlay_host.h"
#include "ui/components/paint_utils.h"
#include "ui/components/toggles.h"
#include "ui/components/window_shortcuts.h"
#include "ui/views/table/column_widths.h"
#include "ui/views/table/row_menu.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextEdit>
#include <QTimer>
#include <QToolTip>
#include <cmath>

namespace pv {

namespace {

constexpr qreal kPad = PvTableColumnsLayout::kPadding;
constexpr qreal kMaxContent = 16000; // the most height a table asks of its page

// Checkbox looks painted from the real control once per theme and state, so
// that rows draw boxes without a widget each.
QPixmap checkboxPixmap(std::optional<bool> state, bool tristate, qreal dpr)
{
    static QHash<QString, QPixmap> cache;
    const bool dark = PvTheme::of().isDark;
    const QString key = QStringLiteral("%1/%2/%3/%4")
                            .arg(dark)
                            .arg(state ? (*state ? 1 : 0) : 2)
                            .arg(tristate)
                            .arg(dpr);
    auto it = cache.constFind(key);
    if (it != cache.constEnd())
        return *it;
    PvCheckboxOptions o;
    o.size = 16;
    o.tristate = tristate;
    PvCheckbox box(state, [](std::optional<bool>) {}, o); // drawn as an active box
    box.resize(16, 16);
    QPixmap pm(QSize(16, 16) * dpr);
    pm.setDevicePixelRatio(dpr);
    pm.fill(Qt::transparent);
    box.render(&pm, QPoint(), QRegion(), QWidget::DrawChildren);
    cache.insert(key, pm);
    return pm;
}

bool inTextField(QWidget *w)
{
    for (; w; w = w->parentWidget())
        if (qobject_cast<QLineEdit *>(w) || qobject_cast<QTextEdit *>(w) || qobject_cast<QPlainTextEdit *>(w)
            || qobject_cast<QAbstractSpinBox *>(w))
            return true;
    return false;
}

QColor cardBorder(const PvTheme &t) { return t.isDark ? t.border : pvAlpha(t.border, 0.7); }

} // namespace

// ---- Header -------------------------------------------------------------------

class PvDataTableHeader : public QWidget
{
public:
    explicit PvDataTableHeader(PvDataTable *table) : QWidget(table), _t(table)
    {
        setMouseTracking(true);
        setAttribute(Qt::WA_Hover);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        _t->paintHeader(p);
    }

    int columnAt(QPoint pos, bool *onHandle) const
    {
        *onHandle = false;
        const qreal x = pos.x() + _t->_hbar->value();
        for (int i = 0; i < _t->_visible.size(); ++i) {
            const qreal left = _t->_layout.columnLeft(i);
            const qreal right = left + _t->_layout.widths.at(i);
            if (x >= left && x < right) {
                *onHandle = !_t->_o.tableKey.isEmpty() && x >= right - PvDataTable::kHandleWidth;
                return i;
            }
        }
        return -1;
    }

    void mouseMoveEvent(QMouseEvent *e) override
    {
        if (_t->_resize) {
            _t->dragResize(e->position().x() - _dragX);
            _dragX = e->position().x();
            return;
        }
        bool handle = false;
        const int col = columnAt(e->pos(), &handle);
        const int h = handle ? col : -1;
        if (h != _t->_hoveredHandle || col != _t->_hoveredHeader) {
            _t->_hoveredHandle = h;
            _t->_hoveredHeader = handle ? -1 : col;
            update();
        }
        const bool clickable = !handle && col >= 0 && _t->_visible.at(col).sortable && _t->_o.onSort;
        setCursor(handle ? Qt::SplitHCursor : clickable ? Qt::PointingHandCursor : Qt::ArrowCursor);
    }

    void leaveEvent(QEvent *) override
    {
        if (!_t->_resize) {
            _t->_hoveredHandle = -1;
            _t->_hoveredHeader = -1;
            update();
        }
    }

    void mousePressEvent(QMouseEvent *e) override
    {
        if (e->button() != Qt::LeftButton)
            return;
        if (_t->_o.selectable && _t->headerCheckboxRect().adjusted(-12, -12, 12, 12).contains(mapTo(_t, e->pos()))) {
            const auto state = _t->headerCheckState();
            // Checked selects all; coming back indeterminate selects all unless all were.
            if (state == std::optional<bool>(true))
                _t->clearSelection();
            else
                _t->selectAll();
            return;
        }
        bool handle = false;
        const int col = columnAt(e->pos(), &handle);
        if (handle) {
            _t->beginResize(col);
            _dragX = e->position().x();
            return;
        }
        _pressed = col;
    }

    void mouseReleaseEvent(QMouseEvent *e) override
    {
        if (_t->_resize) {
            _t->endResize();
            return;
        }
        bool handle = false;
        const int col = columnAt(e->pos(), &handle);
        if (e->button() == Qt::LeftButton && col >= 0 && col == _pressed && !handle)
            _t->clickHeader(col);
        _pressed = -1;
    }

    void mouseDoubleClickEvent(QMouseEvent *e) override
    {
        bool handle = false;
        const int col = columnAt(e->pos(), &handle);
        if (handle)
            _t->resetWidth(col);
    }

    bool event(QEvent *e) override
    {
        if (e->type() == QEvent::ToolTip) {
            auto *help = static_cast<QHelpEvent *>(e);
            bool handle = false;
            columnAt(help->pos(), &handle);
            if (handle)
                QToolTip::showText(help->globalPos(),
                                   pv::tr(QStringLiteral(
                                       "Glisser pour redimensionner · double-clic : largeur automatique")),
                                   this);
            else
                QToolTip::hideText();
            return true;
        }
        return QWidget::event(e);
    }

private:
    PvDataTable *_t;
    int _pressed = -1;
    qreal _dragX = 0;
};

// ---- Rows ---------------------------------------------------------------------

class PvDataTableRows : public QWidget
{
public:
    explicit PvDataTableRows(PvDataTable *table) : QWidget(table), _t(table)
    {
        setMouseTracking(true);
        setAttribute(Qt::WA_OpaquePaintEvent, false);
    }

    int rowAt(QPoint pos) const
    {
        if (_t->_o.loading || _t->_o.rows.isEmpty())
            return -1;
        const int index = int((pos.y() + _t->_vbar->value()) / _t->_o.rowHeight);
        return index >= 0 && index < _t->_o.rows.size() ? index : -1;
    }

protected:
    void paintEvent(QPaintEvent *e) override
    {
        QPainter p(this);
        _t->paintRows(p, e->rect());
    }

    void mouseMoveEvent(QMouseEvent *e) override { _t->setHoveredRow(rowAt(e->pos())); }
    void leaveEvent(QEvent *) override
    {
        // Moving onto the row's own action buttons keeps the row hovered.
        if (!rect().contains(mapFromGlobal(QCursor::pos())))
            _t->setHoveredRow(-1);
    }

    void mousePressEvent(QMouseEvent *e) override { _pressed = e->button() == Qt::LeftButton ? rowAt(e->pos()) : -1; }

    void mouseReleaseEvent(QMouseEvent *e) override
    {
        const int row = rowAt(e->pos());
        if (e->button() != Qt::LeftButton || row < 0 || row != _pressed)
            return;
        _pressed = -1;
        if (_t->_o.selectable && _t->rowCheckboxRect(row).adjusted(-12, -12, 12, 12).contains(mapTo(_t, e->pos()))) {
            _t->toggleRow(row, e->modifiers() & Qt::ShiftModifier);
            return;
        }
        _t->clickRow(row, e->modifiers());
    }

    void contextMenuEvent(QContextMenuEvent *e) override
    {
        const int row = rowAt(e->pos());
        if (row >= 0)
            _t->openRowMenu(row, e->globalPos());
    }

private:
    PvDataTable *_t;
    int _pressed = -1;
};

// ---- Table --------------------------------------------------------------------

PvDataTable::PvDataTable(PvDataTableOptions options, QWidget *parent)
    : QWidget(parent), _o(std::move(options)), _header(new PvDataTableHeader(this)), _rows(new PvDataTableRows(this)),
      _vbar(new QScrollBar(Qt::Vertical, this)), _hbar(new QScrollBar(Qt::Horizontal, this))
{
    setAttribute(Qt::WA_Hover);
    // Tab reaches the table: its rows are driven from the keyboard.
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    _vbar->hide();
    _hbar->hide();
    connect(_vbar, &QScrollBar::valueChanged, this, [this] {
        _rows->update();
        syncWidgets();
    });
    connect(_hbar, &QScrollBar::valueChanged, this, [this] {
        _header->update();
        _rows->update();
        syncWidgets();
    });
    if (_o.footer) {
        _footer = _o.footer;
        _footer->setParent(this);
        _divider = new QWidget(this);
        _divider->setAutoFillBackground(false);
        _divider->setFixedHeight(1);
    }
    loadWidths();
    rebuild();
}

PvDataTable::~PvDataTable()
{
    if (_shortcutOwner)
        _shortcutOwner->remove(this);
}

void PvDataTable::showEvent(QShowEvent *event)
{
    // The table answers Ctrl+A (or Cmd+A) wherever the keyboard focus is in
    // its window, through the window's one shortcut owner; a table moved to
    // another window registers there.
    if (auto *shortcuts = PvWindowShortcuts::of(this); shortcuts != _shortcutOwner) {
        if (_shortcutOwner)
            _shortcutOwner->remove(this);
        _shortcutOwner = shortcuts;
        shortcuts->add(this, QKeySequence::SelectAll, [this] {
            if (!handlesSelectAll())
                return false;
            selectAll();
            return true;
        });
    }
    QWidget::showEvent(event);
}

QWidget *PvDataTable::rowsWidget() const { return _rows; }
QWidget *PvDataTable::headerWidget() const { return _header; }
std::optional<QString> PvDataTable::resizing() const
{
    return _resize ? std::optional<QString>(_resize->id) : std::nullopt;
}

void PvDataTable::setRows(QVariantList rows)
{
    _o.rows = std::move(rows);
    if (_anchor && *_anchor >= _o.rows.size())
        _anchor.reset();
    _hovered = -1;
    refindFocus();
    rebuild();
}

void PvDataTable::setSelected(PvKeySet selected)
{
    _o.selected = std::move(selected);
    _header->update();
    _rows->update();
}

void PvDataTable::setSort(std::optional<PvSort> sort)
{
    _o.sort = std::move(sort);
    _header->update();
}

void PvDataTable::setLoading(bool loading)
{
    _o.loading = loading;
    rebuild();
}

void PvDataTable::setPreset(std::optional<PvColumnPreset> preset)
{
    _o.preset = std::move(preset);
    rebuild();
}

void PvDataTable::setColumns(QList<PvColumn> columns)
{
    _o.columns = std::move(columns);
    rebuild();
}

void PvDataTable::setTableKey(const QString &tableKey)
{
    if (tableKey == _o.tableKey)
        return;
    _o.tableKey = tableKey;
    // The old key's widths go at once; the new key's come from the preferences.
    _stored.clear();
    loadWidths();
    rebuild();
}

void PvDataTable::setOptions(PvDataTableOptions options)
{
    const QString key = options.tableKey;
    options.tableKey = _o.tableKey;
    QWidget *footer = options.footer;
    _o = std::move(options);
    if (footer != _footer.data()) {
        delete _footer.data();
        delete _divider;
        _divider = nullptr;
        _footer = footer;
        if (footer) {
            footer->setParent(this);
            footer->show();
            _divider = new QWidget(this);
            _divider->setFixedHeight(1);
            _divider->show();
        }
    }
    if (_anchor && *_anchor >= _o.rows.size())
        _anchor.reset();
    refindFocus();
    if (key != _o.tableKey)
        setTableKey(key);
    else
        rebuild();
}

QVariant PvDataTable::keyOf(const QVariant &row) const
{
    if (_o.rowKey) {
        const QVariant k = _o.rowKey(row);
        if (k.isValid())
            return k;
    }
    return row;
}

bool PvDataTable::isSelected(int rowIndex) const
{
    return _o.selectable && rowIndex >= 0 && rowIndex < _o.rows.size() && _o.selected.contains(keyOf(_o.rows.at(rowIndex)));
}

std::optional<bool> PvDataTable::headerCheckState() const
{
    if (_o.rows.isEmpty())
        return false;
    int selected = 0;
    for (const QVariant &row : _o.rows)
        if (_o.selected.contains(keyOf(row)))
            ++selected;
    if (selected == 0)
        return false;
    if (selected == _o.rows.size())
        return true;
    return std::nullopt;
}

int PvDataTable::rowCount() const { return int(_o.rows.size()); }

// ---- Gestures -----------------------------------------------------------------

void PvDataTable::toggleRow(int index, bool shift)
{
    if (!_o.selectable || index < 0 || index >= _o.rows.size())
        return;
    _extending = false;
    placeFocus(index);
    if (!_o.onSelectionChanged) {
        _anchor = index;
        return;
    }
    PvKeySet next = _o.selected;
    if (shift && _anchor && *_anchor < _o.rows.size()) {
        const int from = std::min(*_anchor, index);
        const int to = std::max(*_anchor, index);
        for (int i = from; i <= to; ++i)
            next.insert(keyOf(_o.rows.at(i)));
    } else {
        const QVariant key = keyOf(_o.rows.at(index));
        if (!next.remove(key))
            next.insert(key);
    }
    _anchor = index;
    auto fn = _o.onSelectionChanged;
    fn(next);
}

void PvDataTable::selectAll()
{
    if (!_o.onSelectionChanged)
        return;
    PvKeySet all;
    for (const QVariant &row : _o.rows)
        all.insert(keyOf(row));
    auto fn = _o.onSelectionChanged;
    fn(all);
}

void PvDataTable::clearSelection()
{
    if (!_o.onSelectionChanged)
        return;
    auto fn = _o.onSelectionChanged;
    fn(PvKeySet());
}

void PvDataTable::clickRow(int index, Qt::KeyboardModifiers modifiers)
{
    if (index < 0 || index >= _o.rows.size())
        return;
    const bool modified = modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::MetaModifier);
    placeFocus(index);
    if (_o.selectable && modified) {
        toggleRow(index, modifiers & Qt::ShiftModifier);
        return;
    }
    if (_o.onRowTap) {
        auto fn = _o.onRowTap;
        fn(_o.rows.at(index));
    }
}

void PvDataTable::clickHeader(int column)
{
    if (column < 0 || column >= _visible.size() || !_o.onSort)
        return;
    const PvColumn &c = _visible.at(column);
    if (!c.sortable)
        return;
    const QString key = c.effectiveSortKey();
    PvSort next{key, true};
    if (_o.sort && _o.sort->key == key)
        next.ascending = !_o.sort->ascending;
    auto fn = _o.onSort;
    fn(next);
}

PvMenuEntries PvDataTable::composeRowMenu(int index, QWidget **holder)
{
    *holder = nullptr;
    if (index < 0 || index >= _o.rows.size())
        return {};
    const QVariant row = _o.rows.at(index);
    if (_o.rowMenu)
        return _o.rowMenu(row);
    if (!_o.rowActions && !_o.onRowTap)
        return {};
    std::function<void()> open;
    if (_o.onRowTap)
        open = [fn = _o.onRowTap, row] { fn(row); };
    PvRowActionScan scan;
    if (_o.rowActions) {
        // The row's buttons are built once more for the menu; its items press
        // these copies, which live in a hidden holder as long as the menu.
        *holder = new QWidget(this);
        (*holder)->hide();
        const QList<QWidget *> built = _o.rowActions(row);
        for (QWidget *w : built)
            if (w)
                w->setParent(*holder);
        scan = pvScanRowActions(built);
    }
    return pvComposeRowMenu(open, scan.buttons, scan.groups);
}

PvMenuEntries PvDataTable::rowMenuEntries(int index)
{
    QWidget *holder = nullptr;
    PvMenuEntries entries = composeRowMenu(index, &holder);
    if (holder)
        holder->deleteLater(); // its buttons stay pressable until the event loop turns
    return entries;
}

void PvDataTable::openRowMenu(int index, QPoint globalPos)
{
    QWidget *holder = nullptr;
    PvMenuEntries entries = composeRowMenu(index, &holder);
    if (!pvMenuHasItem(entries)) {
        delete holder;
        return;
    }
    auto run = [](QWidget *context, QPoint pos, PvMenuEntries e, qreal width,
                  QPointer<QWidget> owned) -> QCoro::Task<void> {
        auto menu = showPvContextMenu(context, pos, std::move(e), width);
        co_await std::move(menu);
        if (owned)
            owned->deleteLater();
    };
    detach(run(this, globalPos, std::move(entries), _o.menuWidth, QPointer<QWidget>(holder)),
           QStringLiteral("row menu"));
}

// ---- Resizing -----------------------------------------------------------------

void PvDataTable::beginResize(int column)
{
    if (_o.tableKey.isEmpty() || column < 0 || column >= _visible.size())
        return;
    const PvColumn &c = _visible.at(column);
    const QString id = c.resizeId(column);
    qreal start = PvColumn::kFlexibleMinimum;
    if (_stored.contains(id))
        start = _stored.value(id);
    else if (_measured.contains(id))
        start = _measured.value(id);
    else if (c.width)
        start = *c.width;
    else if (c.minWidth)
        start = *c.minWidth;
    _resize = Resize{id, start, 0};
    _header->update();
}

void PvDataTable::dragResize(qreal dx)
{
    if (!_resize)
        return;
    _resize->distance += dx;
    qreal minimum = PvColumn::kDefaultResizeMin;
    for (int i = 0; i < _visible.size(); ++i)
        if (_visible.at(i).resizeId(i) == _resize->id)
            minimum = _visible.at(i).resizeMin();
    _stored.insert(_resize->id, std::clamp(_resize->start + _resize->distance, minimum, PvColumn::kResizeMax));
    rebuild();
}

void PvDataTable::endResize()
{
    if (!_resize)
        return;
    _resize.reset();
    saveWidths();
    _header->update();
}

void PvDataTable::resetWidth(int column)
{
    if (_o.tableKey.isEmpty() || column < 0 || column >= _visible.size())
        return;
    _stored.remove(_visible.at(column).resizeId(column));
    saveWidths();
    rebuild();
}

void PvDataTable::loadWidths()
{
    if (_o.tableKey.isEmpty())
        return;
    const auto loaded = PvColumnWidthStore::load(_o.tableKey);
    if (!loaded.isEmpty())
        _stored = loaded;
}

void PvDataTable::saveWidths() { PvColumnWidthStore::save(_o.tableKey, _stored); }

// ---- Layout -------------------------------------------------------------------

QRect PvDataTable::bodyRect() const
{
    QRect r = rect();
    if (_o.framed)
        r.adjust(1, 1, -1, -1);
    if (_footer)
        r.setBottom(r.bottom() - _footer->sizeHint().height() - 1);
    return r;
}

qreal PvDataTable::contentHeight() const
{
    if (_o.loading)
        return std::max(0, _o.skeletonRows) * _o.rowHeight;
    if (_o.rows.isEmpty())
        return (_empty ? _empty->sizeHint().height() : 120) + 80;
    return std::min(kMaxContent, _o.rows.size() * _o.rowHeight);
}

void PvDataTable::ensureEmpty()
{
    const bool want = !_o.loading && _o.rows.isEmpty();
    if (!want) {
        if (_empty) {
            _empty->hide();
            _empty->deleteLater();
            _empty = nullptr;
        }
        return;
    }
    if (_empty)
        return;
    QWidget *content = _o.empty ? _o.empty() : nullptr;
    if (!content)
        content = new PvEmptyState(PvIconData{0xE156}, _o.emptyTitle);
    auto *holder = new QWidget(_rows);
    auto *lay = new QHBoxLayout(holder);
    lay->setContentsMargins(PvSpace::s4, PvSpace::s10, PvSpace::s4, PvSpace::s10);
    lay->addWidget(content);
    holder->show();
    _empty = holder;
}

void PvDataTable::rebuild()
{
    _visible = pvApplyColumnPreset(_o.columns, _o.preset);
    // Row widgets hold cells of the old columns.
    dropLive(_live.keys());
    ensureEmpty();
    relayout();
    updateGeometry();
}

void PvDataTable::relayout()
{
    const QRect body = bodyRect();
    PvTableLayoutInput in;
    in.visible = _visible;
    in.storedWidths = _stored;
    in.hasTableKey = !_o.tableKey.isEmpty();
    in.selectable = _o.selectable;
    in.hasActions = bool(_o.rowActions);
    in.actionsWidth = _o.actionsWidth;
    in.minWidth = _o.minWidth;
    in.available = body.width();
    _layout = pvLayoutColumns(in);
    if (in.hasTableKey)
        for (int i = 0; i < _visible.size(); ++i)
            _measured.insert(_visible.at(i).resizeId(i), _layout.widths.at(i));

    const int barH = _hbar->sizeHint().height();
    const int barW = _vbar->sizeHint().width();
    const bool hscroll = _layout.scrolls;
    int rowsH = body.height() - int(_o.headerHeight) - (hscroll ? barH : 0);
    const bool vscroll = !_o.loading && contentHeight() > rowsH + 0.5 && !_o.rows.isEmpty();
    const int rowsW = body.width() - (vscroll ? barW : 0);

    _header->setGeometry(body.left(), body.top(), rowsW, int(_o.headerHeight));
    _rows->setGeometry(body.left(), body.top() + int(_o.headerHeight), rowsW, std::max(0, rowsH));
    _hbar->setVisible(hscroll);
    if (hscroll) {
        _hbar->setGeometry(body.left(), body.top() + int(_o.headerHeight) + rowsH, rowsW, barH);
        _hbar->setRange(0, int(std::ceil(_layout.width - rowsW)));
        _hbar->setPageStep(rowsW);
        _hbar->setSingleStep(40);
    } else {
        _hbar->setValue(0);
    }
    _vbar->setVisible(vscroll);
    if (vscroll) {
        _vbar->setGeometry(body.left() + rowsW, body.top() + int(_o.headerHeight), barW, std::max(0, rowsH));
        _vbar->setRange(0, int(std::ceil(_o.rows.size() * _o.rowHeight - rowsH)));
        _vbar->setPageStep(std::max(1, rowsH));
        _vbar->setSingleStep(int(_o.rowHeight));
    } else {
        _vbar->setValue(0);
    }
    if (_empty)
        _empty->setGeometry(0, 0, rowsW, std::max(0, rowsH));
    if (_footer) {
        const int fh = _footer->sizeHint().height();
        const QRect frame = _o.framed ? rect().adjusted(1, 1, -1, -1) : rect();
        _divider->setGeometry(frame.left(), body.bottom() + 1, frame.width(), 1);
        _footer->setGeometry(frame.left(), body.bottom() + 2, frame.width(), fh);
    }
    _header->update();
    _rows->update();
    syncWidgets();
}

QSize PvDataTable::sizeHint() const
{
    const int frame = _o.framed ? 2 : 0;
    int h = frame + int(_o.headerHeight) + int(std::ceil(contentHeight()));
    if (_layout.scrolls)
        h += _hbar->sizeHint().height();
    if (_footer)
        h += _footer->sizeHint().height() + 1;
    return QSize(int(std::ceil(_layout.minWidth)) + frame, h);
}

QSize PvDataTable::minimumSizeHint() const
{
    const int frame = _o.framed ? 2 : 0;
    int h = frame + int(_o.headerHeight) + int(_o.rowHeight * 2);
    if (_footer)
        h += _footer->minimumSizeHint().height() + 1;
    return QSize(200, h);
}

void PvDataTable::resizeEvent(QResizeEvent *) { relayout(); }

void PvDataTable::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::PaletteChange) {
        _header->update();
        _rows->update();
        update();
    }
    QWidget::changeEvent(event);
}

void PvDataTable::wheelEvent(QWheelEvent *event)
{
    const QPoint d = event->angleDelta();
    const bool sideways = std::abs(d.x()) > std::abs(d.y()) || (event->modifiers() & Qt::ShiftModifier);
    QScrollBar *bar = sideways ? _hbar : _vbar;
    if (!bar->isVisible()) {
        event->ignore();
        return;
    }
    const int delta = sideways ? (d.x() ? d.x() : d.y()) : d.y();
    bar->setValue(bar->value() - delta * int(_o.rowHeight) / 120);
    event->accept();
}

QRect PvDataTable::rowRect(int index) const
{
    const QRect rows = _rows->geometry();
    return QRect(rows.left(), rows.top() + int(index * _o.rowHeight) - _vbar->value(), rows.width(), int(_o.rowHeight));
}

QRect PvDataTable::headerCellRect(int column) const
{
    if (column < 0 || column >= _layout.widths.size())
        return {};
    const QRect h = _header->geometry();
    const int x = int(_layout.columnLeft(column)) - _hbar->value();
    return QRect(h.left() + x, h.top(), int(_layout.widths.at(column)), h.height());
}

QRect PvDataTable::resizeHandleRect(int column) const
{
    const QRect cell = headerCellRect(column);
    if (cell.isEmpty() || _o.tableKey.isEmpty())
        return {};
    return QRect(cell.right() + 1 - int(kHandleWidth), cell.top(), int(kHandleWidth), cell.height());
}

QRect PvDataTable::headerCheckboxRect() const
{
    if (!_o.selectable)
        return {};
    const QRect h = _header->geometry();
    const int x = h.left() + int(kPad) + 12 - _hbar->value();
    return QRect(x, h.top() + int(_o.headerHeight / 2) - 8, 16, 16);
}

QRect PvDataTable::rowCheckboxRect(int index) const
{
    if (!_o.selectable)
        return {};
    const QRect r = rowRect(index);
    return QRect(r.left() + int(kPad) + 12 - _hbar->value(), r.top() + int(_o.rowHeight / 2) - 8, 16, 16);
}

std::pair<int, int> PvDataTable::visibleRowRange() const
{
    if (_o.loading || _o.rows.isEmpty() || _rows->height() <= 0)
        return {0, 0};
    const int first = std::clamp(int(_vbar->value() / _o.rowHeight), 0, int(_o.rows.size()) - 1);
    const int last = std::clamp(int((_vbar->value() + _rows->height() - 1) / _o.rowHeight), 0, int(_o.rows.size()) - 1);
    return {first, last - first + 1};
}

int PvDataTable::liveRowWidgetCount() const { return int(_live.size()); }

void PvDataTable::dropLive(const QList<int> &rows)
{
    // Later, not now: a row's own button may be running the very call that
    // replaced the rows.
    for (int row : rows) {
        const Live live = _live.take(row);
        for (QWidget *w : live.cells)
            if (w) {
                w->hide();
                w->deleteLater();
            }
        if (live.actions) {
            live.actions->hide();
            live.actions->deleteLater();
        }
    }
}

void PvDataTable::setHoveredRow(int index)
{
    if (index == _hovered)
        return;
    const int old = _hovered;
    _hovered = index;
    const auto rowArea = [this](int i) {
        return QRect(0, int(i * _o.rowHeight) - _vbar->value(), _rows->width(), int(_o.rowHeight));
    };
    if (old >= 0)
        _rows->update(rowArea(old));
    if (index >= 0)
        _rows->update(rowArea(index));
    if (_o.rowActions && !_o.actionsAlwaysVisible)
        syncWidgets();
    _rows->setCursor(index >= 0 && _o.onRowTap ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void PvDataTable::syncWidgets()
{
    bool anyWidgetColumn = false;
    for (const PvColumn &c : _visible)
        anyWidgetColumn = anyWidgetColumn || bool(c.widget);
    const bool actions = bool(_o.rowActions);
    if ((!anyWidgetColumn && !actions) || _o.loading) {
        dropLive(_live.keys());
        return;
    }
    const auto [first, count] = visibleRowRange();
    // Rows that left the screen give their widgets back.
    QList<int> gone;
    for (auto it = _live.cbegin(); it != _live.cend(); ++it)
        if (it.key() < first || it.key() >= first + count)
            gone << it.key();
    dropLive(gone);
    const qreal hx = _hbar->value();
    for (int i = first; i < first + count; ++i) {
        Live &live = _live[i];
        const QVariant &row = _o.rows.at(i);
        const int top = int(i * _o.rowHeight) - _vbar->value();
        if (anyWidgetColumn) {
            if (live.cells.isEmpty()) {
                for (const PvColumn &c : _visible) {
                    QWidget *w = c.widget ? c.widget(row) : nullptr;
                    if (w) {
                        w->setParent(_rows);
                        w->show();
                    }
                    live.cells << w;
                }
            }
            for (int c = 0; c < live.cells.size(); ++c) {
                QWidget *w = live.cells.at(c);
                if (!w)
                    continue;
                const qreal left = _layout.columnLeft(c) - hx + kPad;
                const qreal width = _layout.widths.at(c) - kPad - (_o.tableKey.isEmpty() ? kPad : 0);
                const QSize hint = w->sizeHint();
                const int h = std::min(int(_o.rowHeight) - 12, std::max(hint.height(), 1));
                const int wdt = std::min(int(width), std::max(hint.width(), 1));
                int x = int(left);
                if (_visible.at(c).cellAlignment() & Qt::AlignRight)
                    x = int(left + width - wdt);
                else if (_visible.at(c).cellAlignment() & Qt::AlignHCenter)
                    x = int(left + (width - wdt) / 2);
                w->setGeometry(x, top + (int(_o.rowHeight) - h) / 2, wdt, h);
            }
        }
        const bool wantActions = actions && (_o.actionsAlwaysVisible || i == _hovered);
        if (wantActions && !live.actions) {
            auto *box = new QWidget(_rows);
            auto *lay = new QHBoxLayout(box);
            lay->setContentsMargins(PvSpace::none, PvSpace::none, PvSpace::s2, PvSpace::none);
            lay->setSpacing(PvSpace::s1_5);
            lay->addStretch();
            for (QWidget *w : _o.rowActions(row))
                if (w)
                    lay->addWidget(w);
            box->show();
            live.actions = box;
        } else if (!wantActions && live.actions) {
            live.actions->hide();
            live.actions->deleteLater();
            live.actions = nullptr;
        }
        if (live.actions)
            live.actions->setGeometry(int(_layout.actionsLeft() - hx), top, int(_layout.actionsWidth),
                                      int(_o.rowHeight));
    }
}

// ---- Keyboard -----------------------------------------------------------------

bool PvDataTable::handlesSelectAll() const
{
    if (!_o.selectable || _o.rows.isEmpty() || !isVisible() || !window()->isActiveWindow())
        return false;
    // An overlay above the page (a dialog, a menu) owns the keyboard.
    if (auto *host = PvOverlayHost::of(this); host && host->top() && !host->top()->isAncestorOf(this))
        return false;
    QWidget *focus = QApplication::focusWidget();
    if (focus && focus->window() != window())
        return false;
    return !inTextField(focus);
}

std::optional<int> PvDataTable::focusedRow() const
{
    return _focused >= 0 && _focused < _o.rows.size() ? std::optional<int>(_focused) : std::nullopt;
}

int PvDataTable::pageRowCount() const
{
    // Inside a scrolling page the table may be taller than what shows.
    const QRect seen = _rows->visibleRegion().boundingRect();
    const int height = seen.isEmpty() ? _rows->height() : seen.height();
    return std::max(1, int(height / _o.rowHeight));
}

QString PvDataTable::cellText(int rowIndex, int column) const
{
    if (rowIndex < 0 || rowIndex >= _o.rows.size() || column < 0 || column >= _visible.size())
        return {};
    const PvColumn &c = _visible.at(column);
    return c.text ? c.text(_o.rows.at(rowIndex)) : QString();
}

void PvDataTable::updateRow(int index)
{
    if (index >= 0)
        _rows->update(QRect(0, int(index * _o.rowHeight) - _vbar->value(), _rows->width(), int(_o.rowHeight)));
}

void PvDataTable::placeFocus(int index)
{
    if (_o.rows.isEmpty() || _o.loading)
        return;
    index = std::clamp(index, 0, int(_o.rows.size()) - 1);
    const int old = _focused;
    _focused = index;
    _focusedKey = keyOf(_o.rows.at(index));
    updateRow(old);
    updateRow(index);
    if (old != index && hasFocus())
        pvNotifyTableRowFocus(this, index);
}

void PvDataTable::setFocusedRow(int index, bool extend)
{
    if (_o.rows.isEmpty() || _o.loading)
        return;
    const int old = _focused;
    placeFocus(index);
    index = _focused;
    if (!extend || !_o.selectable || !_o.onSelectionChanged) {
        // A plain move starts the next Shift range here.
        _extending = false;
        _anchor = index;
        return;
    }
    // The range runs from the anchor to the focused row, over the selection
    // that stood when the range began.
    if (!_extending) {
        _rangeBase = _o.selected;
        _extending = true;
        if (!_anchor || *_anchor >= _o.rows.size())
            _anchor = old >= 0 && old < _o.rows.size() ? old : index;
    }
    PvKeySet next = _rangeBase;
    for (int i = std::min(*_anchor, index); i <= std::max(*_anchor, index); ++i)
        next.insert(keyOf(_o.rows.at(i)));
    auto fn = _o.onSelectionChanged;
    fn(next);
}

void PvDataTable::refindFocus()
{
    _extending = false;
    if (_o.rows.isEmpty()) {
        _focused = -1;
        return;
    }
    if (_focused < 0)
        return;
    const QString wanted = PvKeySet::hashKey(_focusedKey);
    for (int i = 0; i < _o.rows.size(); ++i)
        if (PvKeySet::hashKey(keyOf(_o.rows.at(i))) == wanted) {
            _focused = i;
            return;
        }
    // The row left: the focus stays at its place.
    _focused = std::min(_focused, int(_o.rows.size()) - 1);
    _focusedKey = keyOf(_o.rows.at(_focused));
}

void PvDataTable::ensureRowVisible(int index)
{
    if (index < 0)
        return;
    const int top = int(index * _o.rowHeight);
    const int bottom = top + int(_o.rowHeight);
    if (_vbar->isVisible()) {
        if (top < _vbar->value())
            _vbar->setValue(top);
        else if (bottom > _vbar->value() + _rows->height())
            _vbar->setValue(bottom - _rows->height());
    }
    // A table inside a scrolling page brings the row into the page's view.
    for (QWidget *p = parentWidget(); p; p = p->parentWidget())
        if (auto *area = qobject_cast<QAbstractScrollArea *>(p)) {
            if (auto *scroll = qobject_cast<QScrollArea *>(area)) {
                const QRect r = rowRect(index);
                const QPoint c = mapTo(scroll->widget(), r.center());
                scroll->ensureVisible(c.x(), c.y(), 0, int(_o.rowHeight));
            }
            break;
        }
}

void PvDataTable::keyPressEvent(QKeyEvent *event)
{
    if (_o.loading || _o.rows.isEmpty()) {
        QWidget::keyPressEvent(event);
        return;
    }
    const int last = int(_o.rows.size()) - 1;
    const int at = focusedRow().value_or(-1);
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    std::optional<int> to;
    switch (event->key()) {
    case Qt::Key_Down: to = at + 1; break;
    case Qt::Key_Up: to = std::max(0, at - 1); break;
    case Qt::Key_Home: to = 0; break;
    case Qt::Key_End: to = last; break;
    case Qt::Key_PageDown: to = std::max(0, at) + pageRowCount(); break;
    case Qt::Key_PageUp: to = std::max(0, at) - pageRowCount(); break;
    case Qt::Key_Space:
        if (_o.selectable && at >= 0 && !event->isAutoRepeat()) {
            toggleRow(at, false);
            event->accept();
            return;
        }
        break;
    case Qt::Key_Menu:
    case Qt::Key_F10:
        // The keyboard's way to the row menu: the Menu key, or Shift+F10.
        if (at >= 0 && !event->isAutoRepeat()
            && (event->key() == Qt::Key_Menu || event->modifiers() == Qt::ShiftModifier)) {
            const QRect row = rowRect(at);
            openRowMenu(at, mapToGlobal(QPoint(row.left() + row.width() / 2, row.bottom())));
            event->accept();
            return;
        }
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (at >= 0 && _o.onRowTap && !event->isAutoRepeat()) {
            auto fn = _o.onRowTap;
            fn(_o.rows.at(at));
            event->accept();
            return;
        }
        break;
    default:
        break;
    }
    if (!to) {
        QWidget::keyPressEvent(event);
        return;
    }
    setFocusedRow(std::clamp(*to, 0, last), shift);
    ensureRowVisible(_focused);
    event->accept();
}

void PvDataTable::focusInEvent(QFocusEvent *event)
{
    // The keyboard starts on the first row in view.
    if (_focused < 0 && !_o.rows.isEmpty() && !_o.loading)
        placeFocus(visibleRowRange().first);
    updateRow(_focused);
    if (_focused >= 0)
        pvNotifyTableRowFocus(this, _focused);
    QWidget::focusInEvent(event);
}

void PvDataTable::focusOutEvent(QFocusEvent *event)
{
    updateRow(_focused);
    QWidget::focusOutEvent(event);
}

// ---- Painting -----------------------------------------------------------------

void PvDataTable::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const PvTheme &t = PvTheme::of(this);
    if (_o.framed) {
        const QRectF card = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        const QPainterPath path = pvRoundedPath(card, PvRadius::rXl);
        p.fillPath(path, t.surface);
        p.setPen(QPen(cardBorder(t), 1));
        p.drawPath(path);
    }
    if (_divider) {
        p.fillRect(_divider->geometry(), t.divider);
    }
}

void PvDataTable::paintHeader(QPainter &p)
{
    const PvTheme &t = PvTheme::of(this);
    const QRectF box(0, 0, _header->width(), _header->height());
    p.setRenderHint(QPainter::Antialiasing);
    if (_o.framed) {
        // The card's rounded top corners clip the header's fill.
        QPainterPath clip = pvRoundedPath(QRectF(0, 0, box.width(), box.height() + PvRadius::rXl), PvRadius::rXl - 1);
        p.setClipPath(clip);
    }
    p.fillRect(box, t.tableHeaderFill);
    p.fillRect(QRectF(0, box.height() - 1, box.width(), 1), t.divider);
    p.translate(-_hbar->value(), 0);
    if (_o.selectable) {
        const QPixmap pm = checkboxPixmap(headerCheckState(), true, devicePixelRatioF());
        p.drawPixmap(QPointF(kPad + 12, box.height() / 2 - 8), pm);
    }
    const PvTextStyle base = PvText::upper(t.tableHeaderText, 11, 0.05, 700);
    const bool resizable = !_o.tableKey.isEmpty();
    for (int i = 0; i < _visible.size(); ++i) {
        const PvColumn &c = _visible.at(i);
        const qreal left = _layout.columnLeft(i);
        const qreal w = _layout.widths.at(i);
        const QRectF cell(left + kPad, 0, std::max<qreal>(0, w - kPad - (resizable ? 0 : kPad)), box.height());
        const bool sorted = _o.sort && _o.sort->key == c.effectiveSortKey();
        const bool hovered = _hoveredHeader == i;
        PvTextStyle style = base.withColor(sorted ? t.text : t.tableHeaderText);
        const QString text = pv::tr(c.label).toUpper();
        qreal iconW = c.sortable ? (sorted ? 12 : 14) + 4 : 0;
        QRectF textBox = cell.adjusted(0, 0, -iconW - (resizable ? 4 : 0), 0);
        const Qt::Alignment align = c.numeric ? (Qt::AlignRight | Qt::AlignVCenter) : (c.alignment & ~Qt::AlignVertical_Mask) | Qt::AlignVCenter;
        pvDrawText(p, textBox, style, text, align, 2);
        if (c.sortable) {
            const qreal tw = std::min(pvTextWidth(style, text), textBox.width());
            qreal ix = (align & Qt::AlignRight) ? textBox.right() + 4 : textBox.left() + tw + 4;
            if (align & Qt::AlignHCenter)
                ix = textBox.center().x() + tw / 2 + 4;
            const qreal size = sorted ? 12 : 14;
            const PvIconData icon = sorted ? (_o.sort->ascending ? PvIconData{0xE5D8} : PvIconData{0xE5DB})
                                           : PvIconData{0xE5D7};
            pvPaintIcon(p, QRectF(ix, box.height() / 2 - size / 2, size, size), icon, size,
                        sorted || hovered ? t.text : t.textFaint);
        }
        if (resizable) {
            const bool active = _resize && _resize->id == c.resizeId(i);
            const bool hot = _hoveredHandle == i;
            const qreal barW = active ? 2 : 1;
            const qreal barH = box.height() / 2;
            const QRectF bar(left + w - kHandleWidth / 2 - barW / 2, (box.height() - barH) / 2, barW, barH);
            p.fillRect(bar, active || hot ? (active ? t.accent : t.borderStrong) : t.divider);
        }
    }
    if (_o.rowActions) {
        const QRectF a(_layout.actionsLeft(), 0, _layout.actionsWidth - 8, box.height());
        pvDrawText(p, a, base, pv::tr(_o.actionsLabel).toUpper(), Qt::AlignRight | Qt::AlignVCenter, 1);
    }
}

void PvDataTable::paintRows(QPainter &p, const QRect &dirty)
{
    const PvTheme &t = PvTheme::of(this);
    const qreal rh = _o.rowHeight;
    const int width = _rows->width();
    const qreal vy = _vbar->value();
    const qreal hx = _hbar->value();
    const bool hasFooter = bool(_footer);

    if (_o.framed && !hasFooter && _o.rows.size() * rh - vy <= _rows->height() + 1) {
        // The last row meets the card's rounded bottom corners.
        QPainterPath clip = pvRoundedPath(QRectF(0, -PvRadius::rXl, width, _rows->height() + PvRadius::rXl),
                                          PvRadius::rXl - 1);
        p.setClipPath(clip);
        p.setClipRect(dirty, Qt::IntersectClip);
    }

    if (_o.loading) {
        p.setRenderHint(QPainter::Antialiasing);
        for (int i = 0; i < _o.skeletonRows; ++i) {
            const qreal top = i * rh;
            if (top > dirty.bottom() || top + rh < dirty.top())
                continue;
            p.fillRect(QRectF(0, top + rh - 1, width, 1), t.divider);
            if (_o.selectable)
                p.fillPath(pvRoundedPath(QRectF(kPad + 12 - hx, top + rh / 2 - 8, 16, 16), 4), t.skeletonBase);
            static const qreal widths[3] = {90, 120, 150};
            for (int c = 0; c < _visible.size(); ++c) {
                const qreal left = _layout.columnLeft(c) + kPad - hx;
                const qreal avail = _layout.widths.at(c) - 2 * kPad;
                const qreal bw = std::min(avail, _visible.at(c).numeric ? 70.0 : widths[i % 3]);
                const qreal x = _visible.at(c).numeric ? left + avail - bw : left;
                p.fillPath(pvRoundedPath(QRectF(x, top + rh / 2 - 6, std::max<qreal>(0, bw), 12), 8), t.skeletonBase);
            }
        }
        return;
    }
    if (_o.rows.isEmpty())
        return;

    const int first = std::max(0, int((dirty.top() + vy) / rh));
    const int last = std::min(int(_o.rows.size()) - 1, int((dirty.bottom() + vy) / rh));
    const PvTextStyle style = PvText::sans(13, t.text, {.weight = 400, .height = 18.0 / 13});
    const QFont font = style.font();
    const QFontMetricsF fm(font);
    p.setFont(font);
    const bool resizable = !_o.tableKey.isEmpty();
    const qreal dpr = devicePixelRatioF();
    const QPixmap boxOn = _o.selectable ? checkboxPixmap(true, false, dpr) : QPixmap();
    const QPixmap boxOff = _o.selectable ? checkboxPixmap(false, false, dpr) : QPixmap();
    PvCellContext ctx;
    ctx.theme = &t;

    for (int i = first; i <= last; ++i) {
        const QVariant &row = _o.rows.at(i);
        const qreal top = i * rh - vy;
        const QRectF rowBox(0, top, width, rh);
        const bool selected = isSelected(i);
        QColor fill;
        if (selected)
            fill = t.accentSoft;
        else if (i == _hovered)
            fill = t.hover;
        else if (_o.rowColor)
            fill = _o.rowColor(row, i).value_or(QColor());
        if (fill.isValid())
            p.fillRect(rowBox, fill);
        if (i < _o.rows.size() - 1 || hasFooter)
            p.fillRect(QRectF(0, top + rh - 1, width, 1), t.divider);
        if (_o.selectable)
            p.drawPixmap(QPointF(kPad + 12 - hx, top + rh / 2 - 8), selected ? boxOn : boxOff);

        ctx.selected = selected;
        ctx.hovered = i == _hovered;
        ctx.rowIndex = i;
        p.setPen(t.text);
        for (int c = 0; c < _visible.size(); ++c) {
            const PvColumn &col = _visible.at(c);
            if (col.widget)
                continue;
            const qreal left = _layout.columnLeft(c) - hx + kPad;
            if (left > width)
                break;
            const qreal w = _layout.widths.at(c) - kPad - (resizable ? 0 : kPad);
            if (left + w < 0)
                continue;
            const QRectF cell(left, top + 6, std::max<qreal>(0, w), rh - 12);
            if (col.paint) {
                p.save();
                p.setClipRect(cell, Qt::IntersectClip);
                col.paint(p, cell, row, ctx);
                p.restore();
                p.setFont(font);
                p.setPen(t.text);
            } else if (col.text) {
                const QString text = fm.elidedText(col.text(row), Qt::ElideRight, cell.width());
                p.drawText(cell, int(col.cellAlignment()) | Qt::TextSingleLine, text);
            }
        }
        if (i == _focused && hasFocus()) {
            // The keyboard's row: the theme's focus ring, inside the row.
            pvPaintFocusRing(p, rowBox.adjusted(1, 1, -1, -1), PvRadius::rBase, t.focusRing, fill.isValid() ? fill : t.surface);
            p.setFont(font);
            p.setPen(t.text);
        }
    }
}

} // namespace pv
