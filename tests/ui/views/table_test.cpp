#include "ui/components/component_test_support.h"

#include "ui/components/button.h"
#include "ui/components/overlay_host.h"
#include "ui/views/table/column_widths.h"
#include "ui/views/table/data_table.h"
#include "ui/views/table/row_menu.h"

#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace pv::test {
namespace {

PvColumn col(const QString &label, std::optional<qreal> width = {}, const QString &id = {})
{
    PvColumn c;
    c.label = label;
    c.id = id;
    c.width = width;
    c.text = [label](const QVariant &row) { return label + QLatin1Char(' ') + row.toString(); };
    return c;
}

QStringList ids(const std::vector<std::pair<int, bool>> &order, const QStringList &names, bool visibleOnly = false)
{
    QStringList out;
    for (const auto &[i, visible] : order)
        if (visible || !visibleOnly)
            out << names.at(i);
    return out;
}

// ---- Column order, widths and keys (no widgets) -----------------------------------

TEST(TableColumns, PresetPlacesUnknownColumnsAfterTheirNearestKnownPredecessor)
{
    const QStringList names{QStringLiteral("a"), QStringLiteral("x"), QStringLiteral("b"), QStringLiteral("y")};
    PvColumnPreset preset;
    preset.columns = {{QStringLiteral("b"), true}, {QStringLiteral("a"), true}, {QStringLiteral("gone"), true}};
    const auto order = pvOrderIndices(names, {true, true, true, true}, {true, true, true, true}, preset);
    EXPECT_EQ(ids(order, names), (QStringList{"b", "y", "a", "x"}));

    // Without a preset (or an empty one) the declaration order and defaults stay.
    const auto plain = pvOrderIndices(names, {true, true, true, true}, {true, false, true, true}, std::nullopt);
    EXPECT_EQ(ids(plain, names, true), (QStringList{"a", "b", "y"}));
    EXPECT_EQ(pvOrderIndices(names, {true, true, true, true}, {true, false, true, true}, PvColumnPreset{}), plain);

    // An unknown column before every known one goes first.
    PvColumnPreset onlyB;
    onlyB.columns = {{QStringLiteral("b"), false}};
    EXPECT_EQ(ids(pvOrderIndices(names, {true, true, true, true}, {true, true, true, true}, onlyB), names),
              (QStringList{"a", "x", "b", "y"}));
}

TEST(TableColumns, MainColumnsStayVisibleWhateverThePresetSays)
{
    QList<PvColumn> columns{col("Nom"), col("Statut")};
    columns[0].id = QStringLiteral("name");
    columns[0].hideable = false;
    columns[1].id = QStringLiteral("status");
    columns[1].visibleByDefault = false;
    PvColumnPreset preset;
    preset.columns = {{QStringLiteral("name"), false}};
    const auto visible = pvApplyColumnPreset(columns, preset);
    ASSERT_EQ(visible.size(), 1);
    EXPECT_EQ(visible.at(0).id, QStringLiteral("name"));
}

TEST(TableColumns, IdentifiersFollowIdThenSortKeyThenLabelThenPosition)
{
    PvColumn c = col(QString());
    EXPECT_EQ(c.resizeId(0), QStringLiteral("#0"));
    EXPECT_EQ(c.resizeId(1), QStringLiteral("#1"));
    c.label = QStringLiteral("Client");
    EXPECT_EQ(c.presetId(), QStringLiteral("Client"));
    c.sortKey = QStringLiteral("name");
    EXPECT_EQ(c.presetId(), QStringLiteral("name"));
    EXPECT_EQ(c.effectiveSortKey(), QStringLiteral("name"));
    c.id = QStringLiteral("customer");
    EXPECT_EQ(c.resizeId(3), QStringLiteral("customer"));
}

TEST(TableColumns, MinimumWidthAndTrailingGap)
{
    PvTableLayoutInput in;
    in.visible = {col("A", 100), col("B", 120), col("C", 140)};
    in.selectable = true;
    in.hasActions = true;
    in.actionsWidth = 160;
    in.available = 500;
    const auto layout = pvLayoutColumns(in);
    EXPECT_EQ(layout.minWidth, 72 + 360 + 160);
    EXPECT_TRUE(layout.scrolls);
    EXPECT_EQ(layout.width, 592);
    EXPECT_TRUE(layout.hasGap);
    EXPECT_EQ(layout.gap, 592 - 16 - 40 - 360 - 160);

    // A flexible column counts 120, or its own minimum; it takes the free width.
    in.visible = {col("A", 100), col("Flex")};
    in.selectable = false;
    in.hasActions = false;
    in.available = 1000;
    const auto flex = pvLayoutColumns(in);
    EXPECT_EQ(flex.minWidth, 32 + 100 + 120);
    EXPECT_FALSE(flex.hasGap);
    EXPECT_EQ(flex.widths.at(1), 1000 - 16 - 100);
}

TEST(TableColumns, StoredWidthsApplyOnlyWithAKeyAndNeverBelowTheResizeMinimum)
{
    PvTableLayoutInput in;
    PvColumn status = col("Statut", 100, QStringLiteral("status"));
    in.visible = {status};
    in.storedWidths = {{QStringLiteral("status"), 40}};
    EXPECT_EQ(pvEffectiveWidth(status, 0, in), 100);
    in.hasTableKey = true;
    EXPECT_EQ(pvEffectiveWidth(status, 0, in), 72);
    status.resizeMinWidth = 90;
    EXPECT_EQ(pvEffectiveWidth(status, 0, in), 90);
    in.storedWidths = {{QStringLiteral("status"), 250}};
    EXPECT_EQ(pvEffectiveWidth(status, 0, in), 250);
}

class WidthStoreTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        settings = std::make_unique<QSettings>(dir.filePath(QStringLiteral("prefs.ini")), QSettings::IniFormat);
        PvColumnWidthStore::setPreferenceStore(settings.get());
    }
    QTemporaryDir dir;
    std::unique_ptr<QSettings> settings;
};

TEST_F(WidthStoreTest, ReadsNumbersOnlyAndKeepsDamagedValuesInRange)
{
    settings->setValue(QStringLiteral("pv.table.colwidths.u7.suppliers"),
                       QStringLiteral(R"({"a":"wide","b":150,"huge":1e9,"neg":-20,"ref":132.5})"));
    const auto widths = PvColumnWidthStore::load(QStringLiteral("u7.suppliers"));
    EXPECT_FALSE(widths.contains(QStringLiteral("a")));
    EXPECT_EQ(widths.value(QStringLiteral("b")), 150);
    EXPECT_EQ(widths.value(QStringLiteral("ref")), 132.5);
    EXPECT_EQ(widths.value(QStringLiteral("huge")), 900);
    EXPECT_EQ(widths.value(QStringLiteral("neg")), 0); // raised to the column's minimum when used

    settings->setValue(QStringLiteral("pv.table.colwidths.bad"), QStringLiteral("not json"));
    EXPECT_TRUE(PvColumnWidthStore::load(QStringLiteral("bad")).isEmpty());

    PvColumnWidthStore::save(QStringLiteral("u7.suppliers"), {});
    EXPECT_FALSE(settings->contains(QStringLiteral("pv.table.colwidths.u7.suppliers")));
}

// ---- The widget ---------------------------------------------------------------

class DataTableTest : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        settings = std::make_unique<QSettings>(dir.filePath(QStringLiteral("prefs.ini")), QSettings::IniFormat);
        PvColumnWidthStore::setPreferenceStore(settings.get());
    }
    void TearDown() override
    {
        WindowTest::TearDown();
    }

    // A selectable table whose owner applies every selection it is told.
    PvDataTable *selectableTable(int rows)
    {
        PvDataTableOptions o;
        o.columns = {col("Numéro", 120, "number"), col("Client", std::nullopt, "customer")};
        for (int i = 0; i < rows; ++i)
            o.rows << i;
        o.selectable = true;
        o.onSelectionChanged = [this](const PvKeySet &s) {
            lastSelection = s;
            table->setSelected(s);
        };
        return place(new PvDataTable(o));
    }
    PvDataTable *place(PvDataTable *t)
    {
        table = t;
        t->setParent(window.get());
        t->setGeometry(10, 10, 900, 600);
        t->show();
        settle();
        return t;
    }
    void clickRow(int index, Qt::KeyboardModifiers mods = {})
    {
        const QRect r = table->rowRect(index);
        const QPoint inRows = table->rowsWidget()->mapFrom(table, QPoint(r.left() + 300, r.center().y()));
        QTest::mouseClick(table->rowsWidget(), Qt::LeftButton, mods, inRows);
        settle();
    }
    QSet<int> selectedRows() const
    {
        QSet<int> out;
        for (const QVariant &v : lastSelection.values())
            out.insert(v.toInt());
        return out;
    }

    QTemporaryDir dir;
    std::unique_ptr<QSettings> settings;
    PvDataTable *table = nullptr;
    PvKeySet lastSelection;
};

TEST_F(DataTableTest, ShiftClickAddsTheRangeFromTheAnchorAndKeepsEarlierRows)
{
    selectableTable(10);
    clickRow(8, Qt::ControlModifier);
    clickRow(2, Qt::ControlModifier);
    EXPECT_EQ(selectedRows(), (QSet<int>{8, 2}));
    clickRow(5, Qt::ShiftModifier);
    EXPECT_EQ(selectedRows(), (QSet<int>{2, 3, 4, 5, 8}));
    EXPECT_EQ(table->anchor(), 5);
    // Upwards from the new anchor, nothing removed.
    clickRow(0, Qt::ShiftModifier);
    EXPECT_EQ(selectedRows(), (QSet<int>{0, 1, 2, 3, 4, 5, 8}));
    // A Command/Control click on a selected row removes it.
    clickRow(3, Qt::ControlModifier);
    EXPECT_FALSE(selectedRows().contains(3));
}

TEST_F(DataTableTest, ShiftClickWithoutAnEarlierToggleTogglesOnlyTheRow)
{
    selectableTable(10);
    clickRow(4, Qt::ShiftModifier);
    EXPECT_EQ(selectedRows(), (QSet<int>{4}));
}

TEST_F(DataTableTest, APlainClickOpensTheRowAndNeverSelects)
{
    selectableTable(5);
    QVariant opened;
    auto o = table->options();
    o.onRowTap = [&](const QVariant &row) { opened = row; };
    table->setOptions(o);
    settle();
    clickRow(3);
    EXPECT_EQ(opened.toInt(), 3);
    EXPECT_TRUE(lastSelection.isEmpty());
}

TEST_F(DataTableTest, HeaderCheckboxFollowsTheSelectionAndSelectsAll)
{
    selectableTable(10);
    EXPECT_EQ(table->headerCheckState(), std::optional<bool>(false));
    table->setSelected(PvKeySet{0, 1, 2});
    EXPECT_EQ(table->headerCheckState(), std::nullopt);
    const QPoint box = table->headerWidget()->mapFrom(table, table->headerCheckboxRect().center());
    QTest::mouseClick(table->headerWidget(), Qt::LeftButton, {}, box);
    settle();
    EXPECT_EQ(lastSelection.size(), 10);
    EXPECT_EQ(table->headerCheckState(), std::optional<bool>(true));
    QTest::mouseClick(table->headerWidget(), Qt::LeftButton, {}, box);
    settle();
    EXPECT_TRUE(lastSelection.isEmpty());
}

TEST_F(DataTableTest, CommandAAnswersOnlyOutsideTextFields)
{
    auto *search = new QLineEdit(QStringLiteral("facture"), window.get());
    search->move(10, 650);
    search->show();
    selectableTable(6);
    table->setFocus();
    settle();
    QTest::keyClick(table, Qt::Key_A, Qt::ControlModifier);
    settle();
    EXPECT_EQ(lastSelection.size(), 6);

    table->setSelected({});
    lastSelection = {};
    search->setFocus();
    settle();
    QTest::keyClick(search, Qt::Key_A, Qt::ControlModifier);
    settle();
    EXPECT_TRUE(lastSelection.isEmpty());
    EXPECT_EQ(search->selectedText(), search->text()); // the field kept its own shortcut
}

TEST_F(DataTableTest, SortClicksReportTheColumnKeyAndFlipTheDirection)
{
    PvDataTableOptions o;
    o.columns = {col("Nom"), col("Prix", 100)};
    o.columns[0].sortable = true;
    o.columns[0].sortKey = QStringLiteral("name");
    o.columns[1].sortable = true;
    o.columns[1].numeric = true;
    o.rows = {1, 2};
    std::optional<PvSort> asked;
    o.onSort = [&](const PvSort &s) { asked = s; };
    o.sort = PvSort{QStringLiteral("name"), true};
    place(new PvDataTable(o));
    table->clickHeader(0);
    EXPECT_EQ(asked, (PvSort{QStringLiteral("name"), false}));
    table->clickHeader(1);
    EXPECT_EQ(asked, (PvSort{QStringLiteral("Prix"), true}));
}

TEST_F(DataTableTest, LoadingAndEmptyStatesReplaceTheRows)
{
    PvDataTableOptions o;
    o.columns = {col("A", 100)};
    o.rows = {1, 2, 3};
    o.loading = true;
    o.skeletonRows = 4;
    place(new PvDataTable(o));
    EXPECT_EQ(table->visibleRowRange(), (std::pair<int, int>{0, 0}));
    EXPECT_EQ(table->emptyWidget(), nullptr);
    table->setRows({});
    table->setLoading(false);
    settle();
    ASSERT_NE(table->emptyWidget(), nullptr);
    EXPECT_TRUE(table->emptyWidget()->isVisible());
    EXPECT_EQ(table->headerCheckState(), std::optional<bool>(false));
}

TEST_F(DataTableTest, ThousandsOfRowsBuildWidgetsOnlyForTheRowsOnScreen)
{
    PvDataTableOptions o;
    o.columns = {col("Numéro", 120)};
    PvColumn badge = col("Statut", 140);
    int built = 0;
    badge.widget = [&built](const QVariant &row) {
        ++built;
        return new QLabel(row.toString());
    };
    o.columns << badge;
    for (int i = 0; i < 5000; ++i)
        o.rows << i;
    place(new PvDataTable(o));
    const auto [first, count] = table->visibleRowRange();
    EXPECT_EQ(first, 0);
    EXPECT_LE(count, 13);
    EXPECT_EQ(table->liveRowWidgetCount(), count);
    EXPECT_EQ(built, count);
    table->verticalBar()->setValue(49 * 4000);
    settle();
    EXPECT_EQ(table->visibleRowRange().first, 4000);
    EXPECT_EQ(table->liveRowWidgetCount(), table->visibleRowRange().second);
    EXPECT_LE(built, 2 * count + 1);
}

TEST_F(DataTableTest, ColumnOrderAndWidthsAreRestoredPerTableKey)
{
    const auto make = [&](const QString &key, std::optional<PvColumnPreset> preset) {
        PvDataTableOptions o;
        o.columns = {col("Numéro", 120, "number"), col("Client", std::nullopt, "customer"), col("Statut", 110, "status")};
        o.rows = {1, 2};
        o.tableKey = key;
        o.preset = std::move(preset);
        return place(new PvDataTable(o));
    };
    PvColumnPreset order;
    order.columns = {{QStringLiteral("status"), true}, {QStringLiteral("number"), true}, {QStringLiteral("customer"), true}};

    auto *first = make(QStringLiteral("u7.invoices"), order);
    EXPECT_EQ(first->visibleColumns().at(0).id, QStringLiteral("status"));
    // Drag the number column's handle 80 px wider, then the status column past the minimum.
    const QRect handle = first->resizeHandleRect(1);
    const QPoint start = first->headerWidget()->mapFrom(first, handle.center());
    QTest::mousePress(first->headerWidget(), Qt::LeftButton, {}, start);
    QMouseEvent move(QEvent::MouseMove, QPointF(start + QPoint(80, 0)), first->headerWidget()->mapToGlobal(QPointF(start + QPoint(80, 0))),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(first->headerWidget(), &move);
    QTest::mouseRelease(first->headerWidget(), Qt::LeftButton, {}, start + QPoint(80, 0));
    first->beginResize(0);
    first->dragResize(-500);
    first->endResize();
    EXPECT_EQ(first->storedWidths().value(QStringLiteral("number")), 200);
    EXPECT_EQ(first->storedWidths().value(QStringLiteral("status")), 72);
    delete first;

    // The same key restores both; another key keeps its own widths.
    auto *again = make(QStringLiteral("u7.invoices"), order);
    EXPECT_EQ(again->visibleColumns().at(1).id, QStringLiteral("number"));
    EXPECT_EQ(again->columnsLayout().widths.at(0), 72);
    EXPECT_EQ(again->columnsLayout().widths.at(1), 200);
    auto *other = make(QStringLiteral("u8.invoices"), std::nullopt);
    EXPECT_EQ(other->visibleColumns().at(0).id, QStringLiteral("number"));
    EXPECT_EQ(other->columnsLayout().widths.at(0), 120);

    // Changing the key of a live table drops the old widths at once.
    again->setTableKey(QStringLiteral("u8.invoices"));
    EXPECT_TRUE(again->storedWidths().isEmpty());
    EXPECT_EQ(again->columnsLayout().widths.at(1), 120);

    // Far right stops at 900; a double click on the only resized column removes the key.
    other->beginResize(0);
    other->dragResize(5000);
    other->endResize();
    EXPECT_EQ(other->storedWidths().value(QStringLiteral("number")), 900);
    other->resetWidth(0);
    EXPECT_FALSE(settings->contains(QStringLiteral("pv.table.colwidths.u8.invoices")));
}

TEST(RowMenu, ComposesOpenButtonsAndDropdownGroupsWithEachLabelOnce)
{
    int opened = 0, edited = 0, removed = 0;
    const QList<PvRowMenuButton> buttons{{QStringLiteral("Modifier"), std::nullopt, [&] { ++edited; }},
                                         {QStringLiteral("Envoyer"), std::nullopt, nullptr},
                                         {QString(), std::nullopt, [] {}}};
    PvMenuItem again{.label = QStringLiteral("Modifier")};
    PvMenuItem del{.label = QStringLiteral("Supprimer"), .onTap = [&] { ++removed; }};
    const PvMenuEntries group{again, PvMenuDivider{}, del};
    const auto menu = pvComposeRowMenu([&] { ++opened; }, buttons, {group});
    ASSERT_EQ(menu.size(), 4u);
    EXPECT_EQ(std::get<PvMenuItem>(menu[0]).label, QStringLiteral("Ouvrir"));
    EXPECT_EQ(std::get<PvMenuItem>(menu[1]).label, QStringLiteral("Modifier"));
    EXPECT_TRUE(std::holds_alternative<PvMenuDivider>(menu[2]));
    EXPECT_EQ(std::get<PvMenuItem>(menu[3]).label, QStringLiteral("Supprimer"));
    // A dropdown's entries keep their own look.
    EXPECT_FALSE(std::get<PvMenuItem>(menu[3]).danger);
    std::get<PvMenuItem>(menu[3]).onTap();
    EXPECT_EQ(removed, 1);
    std::get<PvMenuItem>(menu[0]).onTap();
    std::get<PvMenuItem>(menu[1]).onTap();
    EXPECT_EQ(opened + edited, 2);

    const auto danger = pvComposeRowMenu(nullptr,
                                         {{QStringLiteral("Supprimer définitivement"), std::nullopt, [] {}},
                                          {QStringLiteral("Tout supprimer"), std::nullopt, [] {}}},
                                         {});
    EXPECT_TRUE(std::get<PvMenuItem>(danger[0]).danger);
    EXPECT_FALSE(std::get<PvMenuItem>(danger[1]).danger);
    EXPECT_FALSE(pvMenuHasItem(pvComposeRowMenu(nullptr, {{QStringLiteral("Envoyer"), std::nullopt, nullptr}}, {})));
}

TEST_F(DataTableTest, RowMenuIsBuiltFromTheRowsOwnButtons)
{
    PvDataTableOptions o;
    o.columns = {col("A", 100)};
    o.rows = {7};
    int edited = 0;
    o.rowActions = [&edited](const QVariant &) {
        auto *box = new QWidget;
        auto *lay = new QVBoxLayout(box);
        PvIconButtonOptions io;
        io.tooltip = QStringLiteral("Modifier");
        lay->addWidget(new PvIconButton(PvIconData{0xE3C9}, [&edited] { ++edited; }, io));
        lay->addWidget(new PvButton(QStringLiteral("Envoyer"), nullptr));
        return QList<QWidget *>{box};
    };
    place(new PvDataTable(o));
    const auto menu = table->rowMenuEntries(0);
    ASSERT_EQ(menu.size(), 1u);
    EXPECT_EQ(std::get<PvMenuItem>(menu[0]).label, QStringLiteral("Modifier"));
    std::get<PvMenuItem>(menu[0]).onTap();
    EXPECT_EQ(edited, 1);
}

// A dropdown among the actions lends its entries as a group after the
// buttons; a disabled one lends nothing, and a label is never repeated.
TEST_F(DataTableTest, RowMenuTakesEnabledDropdownEntriesAsGroups)
{
    PvDataTableOptions o;
    o.columns = {col("A", 100)};
    o.rows = {7};
    int exported = 0;
    o.rowActions = [&exported](const QVariant &) {
        auto *box = new QWidget;
        auto *lay = new QHBoxLayout(box);
        PvIconButtonOptions io;
        io.tooltip = QStringLiteral("Dupliquer");
        lay->addWidget(new PvIconButton(PvIconData{0xE14D}, [] {}, io));
        const auto face = [](PvDropdownMenu *, std::function<void()>) { return new QLabel(QStringLiteral("...")); };
        lay->addWidget(new PvDropdownMenu(face, [&exported] {
            PvMenuItem dup;
            dup.label = QStringLiteral("Dupliquer");
            dup.onTap = [] {};
            PvMenuItem pdf;
            pdf.label = QStringLiteral("Exporter en PDF");
            pdf.onTap = [&exported] { ++exported; };
            return PvMenuEntries{PvMenuDivider{}, dup, pdf};
        }));
        lay->addWidget(new PvDropdownMenu(face, [] {
            PvMenuItem hidden;
            hidden.label = QStringLiteral("Archiver");
            hidden.onTap = [] {};
            return PvMenuEntries{hidden};
        }, {}, false));
        return QList<QWidget *>{box};
    };
    place(new PvDataTable(o));
    const auto menu = table->rowMenuEntries(0);
    ASSERT_EQ(menu.size(), 3u);
    EXPECT_EQ(std::get<PvMenuItem>(menu[0]).label, QStringLiteral("Dupliquer"));
    EXPECT_TRUE(std::holds_alternative<PvMenuDivider>(menu[1]));
    EXPECT_EQ(std::get<PvMenuItem>(menu[2]).label, QStringLiteral("Exporter en PDF"));
    std::get<PvMenuItem>(menu[2]).onTap();
    EXPECT_EQ(exported, 1);
}

} // namespace
} // namespace pv::test
