#include "ui/components/component_test_support.h"

#include "core/i18n/pv_i18n.h"
#include "ui/accessibility/pv_accessible.h"
#include "ui/components/popover.h"
#include "ui/components/window_shortcuts.h"
#include "ui/views/table/data_table.h"

#include <QAccessible>
#include <QScrollBar>
#include <QSet>

namespace pv {
namespace {

// A table of `rows` numbered rows, selectable, that counts its opens.
class KeyboardTableTest : public test::WindowTest
{
protected:
    void SetUp() override
    {
        test::WindowTest::SetUp();
        pvEnsureAccessibility();
    }

    PvDataTable *makeTable(int rows, QWidget *parent = nullptr)
    {
        PvDataTableOptions o;
        PvColumn number;
        number.label = QStringLiteral("Client");
        number.text = [](const QVariant &row) { return QStringLiteral("Client %1").arg(row.toInt()); };
        PvColumn amount;
        amount.label = QStringLiteral("Montant");
        amount.numeric = true;
        amount.width = 120;
        amount.text = [](const QVariant &row) { return QString::number(row.toInt() * 10); };
        o.columns = {number, amount};
        for (int i = 0; i < rows; ++i)
            o.rows << i;
        o.selectable = true;
        o.onSelectionChanged = [this](const PvKeySet &s) {
            selection = s;
            if (table)
                table->setSelected(s);
        };
        o.onRowTap = [this](const QVariant &row) { opened << row.toInt(); };
        auto *t = new PvDataTable(o, parent ? parent : window.get());
        t->setGeometry(10, 10, 900, 600);
        t->show();
        settle();
        return t;
    }

    void press(Qt::Key k, Qt::KeyboardModifiers mods = {})
    {
        QTest::keyClick(table, k, mods);
        settle();
    }

    QSet<int> selectedRows() const
    {
        QSet<int> out;
        for (const QVariant &v : selection.values())
            out.insert(v.toInt());
        return out;
    }

    static QSet<int> range(int from, int to)
    {
        QSet<int> out;
        for (int i = from; i <= to; ++i)
            out.insert(i);
        return out;
    }

    PvDataTable *table = nullptr;
    PvKeySet selection;
    QList<int> opened;
};

TEST_F(KeyboardTableTest, KeysMoveTheFocusedRowExtendTheSelectionAndOpen)
{
    table = makeTable(1000);
    table->setFocus();
    settle();
    ASSERT_TRUE(table->hasFocus());
    ASSERT_EQ(table->focusedRow(), std::optional<int>(0));
    const int page = table->pageRowCount();
    ASSERT_GT(page, 1);

    struct Step
    {
        const char *what;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        int times;
        int focused;
        QSet<int> selected;
    };
    const std::vector<Step> steps = {
        {"Down x5", Qt::Key_Down, {}, 5, 5, {}},
        {"PageDown", Qt::Key_PageDown, {}, 1, 5 + page, {}},
        {"End", Qt::Key_End, {}, 1, 999, {}},
        {"Shift+Up x3", Qt::Key_Up, Qt::ShiftModifier, 3, 996, range(996, 999)},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.what);
        for (int i = 0; i < step.times; ++i)
            press(step.key, step.mods);
        EXPECT_EQ(table->focusedRow(), std::optional<int>(step.focused));
        EXPECT_EQ(selectedRows(), step.selected);
        // The focused row is scrolled into view.
        const QRect rows = table->rowsWidget()->geometry();
        EXPECT_TRUE(rows.contains(table->rowRect(step.focused))) << "row out of view";
    }
    press(Qt::Key_Enter);
    EXPECT_EQ(opened, QList<int>{996});
}

TEST_F(KeyboardTableTest, SpaceHomeAndPageUpWorkFromTheFocusedRow)
{
    table = makeTable(300);
    table->setFocus();
    settle();
    const int page = table->pageRowCount();
    struct Step
    {
        const char *what;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        int focused;
        QSet<int> selected;
    };
    const std::vector<Step> steps = {
        {"Down", Qt::Key_Down, {}, 1, {}},
        {"Space selects", Qt::Key_Space, {}, 1, {1}},
        {"Shift+PageDown extends", Qt::Key_PageDown, Qt::ShiftModifier, 1 + page, range(1, 1 + page)},
        {"Shift+PageUp shrinks back", Qt::Key_PageUp, Qt::ShiftModifier, 1, {1}},
        {"Home", Qt::Key_Home, {}, 0, {1}},
        {"Up at the top stays", Qt::Key_Up, {}, 0, {1}},
        {"Space on another row adds it", Qt::Key_Space, {}, 0, {0, 1}},
        {"Space again removes it", Qt::Key_Space, {}, 0, {1}},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.what);
        press(step.key, step.mods);
        EXPECT_EQ(table->focusedRow(), std::optional<int>(step.focused));
        EXPECT_EQ(selectedRows(), step.selected);
    }
    EXPECT_TRUE(opened.isEmpty());
}

// Shift+F10 and the Menu key open the focused row's menu, as a right click
// opens the menu of the row under the pointer; F10 alone is left to others.
TEST_F(KeyboardTableTest, ShiftF10AndTheMenuKeyOpenTheFocusedRowsMenu)
{
    table = makeTable(50);
    QList<int> tapped;
    PvDataTableOptions o = table->options();
    o.rowMenu = [&tapped](const QVariant &row) {
        PvMenuItem item;
        item.label = QStringLiteral("Dupliquer");
        item.onTap = [&tapped, at = row.toInt()] { tapped << at; };
        return PvMenuEntries{item};
    };
    table->setOptions(o);
    table->setFocus();
    settle();
    press(Qt::Key_Down);
    press(Qt::Key_Down);
    ASSERT_EQ(table->focusedRow(), std::optional<int>(2));

    struct Case
    {
        const char *what;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        bool opens;
    };
    const std::vector<Case> cases = {
        {"F10 alone", Qt::Key_F10, {}, false},
        {"Ctrl+Shift+F10", Qt::Key_F10, Qt::ShiftModifier | Qt::ControlModifier, false},
        {"Shift+F10", Qt::Key_F10, Qt::ShiftModifier, true},
        {"Menu key", Qt::Key_Menu, {}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        tapped.clear();
        press(c.key, c.mods);
        if (!c.opens) {
            EXPECT_EQ(top(), nullptr);
            continue;
        }
        ASSERT_NE(top(), nullptr);
        const auto rows = top()->findChildren<PvMenuRow *>();
        ASSERT_EQ(rows.size(), 1);
        EXPECT_EQ(rows[0]->item().label, QStringLiteral("Dupliquer"));
        rows[0]->tap();
        settle();
        EXPECT_EQ(top(), nullptr);
        EXPECT_EQ(tapped, QList<int>{2});
    }
}

TEST_F(KeyboardTableTest, TheFocusFollowsItsRowWhenRowsAreReplacedOrLoadedLater)
{
    table = makeTable(50);
    table->setFocus();
    settle();
    press(Qt::Key_End);
    ASSERT_EQ(table->focusedRow(), std::optional<int>(49));

    // The next page arrives: the focus stays on row 49, and goes on into the new rows.
    QVariantList more = table->options().rows;
    for (int i = 50; i < 100; ++i)
        more << i;
    table->setRows(more);
    settle();
    EXPECT_EQ(table->focusedRow(), std::optional<int>(49));
    press(Qt::Key_Down);
    EXPECT_EQ(table->focusedRow(), std::optional<int>(50));

    // Rows put before it: the focus keeps its row, at its new place.
    QVariantList shifted{-2, -1};
    shifted << more;
    table->setRows(shifted);
    settle();
    EXPECT_EQ(table->focusedRow(), std::optional<int>(52));

    // Its row gone: the focus stays at its place, inside the rows left.
    table->setRows({1, 2, 3});
    settle();
    EXPECT_EQ(table->focusedRow(), std::optional<int>(2));
    table->setRows({});
    settle();
    EXPECT_EQ(table->focusedRow(), std::nullopt);
}

TEST_F(KeyboardTableTest, OneShortcutOwnerPerWindowServesEveryTable)
{
    table = makeTable(6);
    PvDataTable *other = makeTable(3);
    other->move(10, 620);
    PvWindowShortcuts *owner = PvWindowShortcuts::of(window.get());
    ASSERT_NE(owner, nullptr);
    EXPECT_EQ(window->findChildren<PvWindowShortcuts *>().size(), 1);
    EXPECT_EQ(owner->handlerCount(QKeySequence::SelectAll), 2);
    delete other;
    EXPECT_EQ(owner->handlerCount(QKeySequence::SelectAll), 1);

    table->setFocus();
    settle();
    press(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(selectedRows(), range(0, 5));
}

TEST_F(KeyboardTableTest, TheScreenReaderSeesRowsCellsHeadersAndTheSelection)
{
    table = makeTable(1000);
    table->setFocus();
    settle();
    press(Qt::Key_End);
    press(Qt::Key_Up, Qt::ShiftModifier);

    QAccessibleInterface *a = QAccessible::queryAccessibleInterface(table);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->role(), QAccessible::Table);
    QAccessibleTableInterface *grid = a->tableInterface();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->rowCount(), 1000);
    EXPECT_EQ(grid->columnCount(), 2);
    EXPECT_EQ(grid->selectedRows(), (QList<int>{998, 999}));
    EXPECT_TRUE(grid->isRowSelected(999));
    EXPECT_FALSE(grid->isRowSelected(5));

    // Header row first, then one row per loaded row, each with its cells.
    EXPECT_EQ(a->childCount(), 1001);
    QAccessibleInterface *header = a->child(0);
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->role(), QAccessible::Row);
    ASSERT_EQ(header->childCount(), 2);
    struct Cell
    {
        int row, column;
        QString text;
        QAccessible::Role role;
    };
    const std::vector<Cell> cells = {
        {-1, 0, pv::tr(QStringLiteral("Client")), QAccessible::ColumnHeader},
        {-1, 1, pv::tr(QStringLiteral("Montant")), QAccessible::ColumnHeader},
        {3, 0, QStringLiteral("Client 3"), QAccessible::Cell},
        {998, 1, QStringLiteral("9980"), QAccessible::Cell},
    };
    for (const Cell &c : cells) {
        SCOPED_TRACE(c.text.toStdString());
        QAccessibleInterface *row = a->child(c.row + 1);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(a->indexOfChild(row), c.row + 1);
        QAccessibleInterface *cell = row->child(c.column);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->role(), c.role);
        EXPECT_EQ(cell->text(QAccessible::Name), c.text);
        EXPECT_EQ(cell->parent(), row);
        if (c.row >= 0) {
            EXPECT_EQ(grid->cellAt(c.row, c.column), cell);
            QAccessibleTableCellInterface *info = cell->tableCellInterface();
            ASSERT_NE(info, nullptr);
            EXPECT_EQ(info->rowIndex(), c.row);
            EXPECT_EQ(info->columnIndex(), c.column);
            EXPECT_EQ(info->isSelected(), c.row >= 998);
            ASSERT_EQ(info->columnHeaderCells().size(), 1);
            EXPECT_EQ(info->columnHeaderCells().first()->text(QAccessible::Name), cells[size_t(c.column)].text);
        }
    }
    // The focused row is the table's focus child and says it is focused.
    QAccessibleInterface *focused = a->focusChild();
    ASSERT_NE(focused, nullptr);
    EXPECT_EQ(a->indexOfChild(focused), 999);
    EXPECT_TRUE(focused->child(0)->state().focused);

    // Selecting from the screen reader goes through the owner.
    EXPECT_TRUE(grid->selectRow(5));
    settle();
    EXPECT_TRUE(selectedRows().contains(5));
    EXPECT_TRUE(grid->unselectRow(998));
    settle();
    EXPECT_FALSE(selectedRows().contains(998));
}

} // namespace
} // namespace pv
