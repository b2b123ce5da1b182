#include "features/common/demo/demo_handle_registry.h"
#include "features/common/demo/demo_target_registry.h"
#include "features/common/list_columns/list_columns_button.h"
#include "features/common/list_columns/list_presets.h"
#include "features/documents/document_type_meta.h"
#include "features/documents/lists/document_list_fixture.h"
#include "features/documents/lists/documents_list_cells.h"
#include "features/documents/lists/documents_list_columns.h"
#include "features/documents/lists/documents_list_page.h"
#include "features/documents/lists/documents_mobile_list.h"
#include "features/documents/lists/documents_phone_chrome.h"
#include "support/run_task.h"
#include "theme/pv_fonts.h"
#include "theme/pv_theme_host.h"
#include "ui/components/button.h"
#include "ui/components/label.h"
#include "ui/components/motion.h"
#include "ui/views/table/column_options.h"
#include "ui/views/table/data_table.h"

#include "features/common/documents/doc_formats.h"

#include <QMetaObject>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

namespace pv::documents {
namespace {

using pv::test::runTask;

class DocumentsListTableTest : public DocumentListFixture
{
protected:
    void SetUp() override
    {
        DocumentListFixture::SetUp();
        PvMotion::setReduced(true);
        PvFonts::loadBundled();
    }
    void TearDown() override
    {
        PvThemeHost::instance().apply(false);
        DocumentListFixture::TearDown();
    }

    DocumentsListPage *open(const DocumentTypeMeta &type, int width, int height)
    {
        window->resize(width, height);
        auto *page = new DocumentsListPage(type, {}, [this](const QString &path) { went << path; }, window.get());
        page->setGeometry(0, 0, width, height);
        page->show();
        EXPECT_TRUE(waitFor([page] { return page->state()._loaded && !page->state()._hasMore; }));
        waitFor([] { return false; }, 250);
        return page;
    }
    bool loadState(DocumentsListState &state)
    {
        state.start();
        return waitFor([&state] { return state._loaded && !state._hasMore && !state._loading; });
    }
    void shoot(QWidget *what, const QString &name)
    {
        QCoreApplication::processEvents();
        EXPECT_TRUE(what->grab().save(shot(name))) << name.toStdString();
    }
    QStringList visibleIds(const PvDataTable &table) const
    {
        QStringList out;
        for (const PvColumn &c : table.visibleColumns())
            out << c.presetId();
        return out;
    }
    QStringList went;
};

// Each type has its own columns; only the first ones show until the user
// picks more in the column chooser.
TEST_F(DocumentsListTableTest, ColumnsPerTypeAndTheirDefaults)
{
    struct Case
    {
        const DocumentTypeMeta *type;
        int columns;
        QStringList shown;
        QString statusHeader;
        bool statusSortable;
        qreal actionsWidth;
    };
    const Case cases[] = {
        {&DocumentTypeMeta::invoices(), 13,
         {"document_number", "tiers", "issue_date", "due_date", "amount", "status"}, "Statut", true, 212},
        {&DocumentTypeMeta::receipts(), 13,
         {"document_number", "tiers", "issue_date", "due_date", "amount", "status"}, "Statut", true, 212},
        {&DocumentTypeMeta::purchases(), 11, {"document_number", "tiers", "issue_date", "amount", "status"}, "", false, 180},
        {&DocumentTypeMeta::estimates(), 12, {"document_number", "tiers", "issue_date", "amount", "status"}, "", false, 212},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type->slug().toStdString());
        auto state = listState(*c.type);
        const QList<PvColumn> columns = documentsTableColumns(*state, window.get(), {});
        EXPECT_EQ(columns.size(), c.columns);
        QStringList defaults;
        for (const PvColumn &col : columns) {
            if (col.visibleByDefault)
                defaults << col.presetId();
            if (col.id == u"status") {
                EXPECT_EQ(col.label, c.statusHeader);
                EXPECT_EQ(col.sortable, c.statusSortable);
            }
            if (col.id == u"document_number") {
                EXPECT_FALSE(col.hideable);
            }
        }
        EXPECT_EQ(defaults, c.shown);
        const bool purchases = c.type->id() == 7;
        EXPECT_EQ(columns.last().id, QStringLiteral("nature"));
        EXPECT_EQ(std::any_of(columns.begin(), columns.end(), [](const PvColumn &col) { return col.id == u"party_vat"; }),
                  !purchases);
        const QList<PvColumnOption> options = documentsColumnOptions(*state);
        EXPECT_EQ(options.size(), c.columns);
        EXPECT_EQ(documentsTableOptions(*state, window.get(), {}).actionsWidth, c.actionsWidth);
    }
}

// The footer tells the shown range and sums every visible row, the amount
// excluding VAT only once every row has it.
TEST_F(DocumentsListTableTest, FooterRangeAndSums)
{
    struct Case
    {
        const char *name;
        int seeded;
        int windowWidth;
        int page;
        QString range;
        bool withHt;
    };
    const Case cases[] = {
        {"second page of 25 over 30 rows", 30, 1280, 2, "Affichage 26-30 sur 30 Documents · ", true},
        {"progressive display, 50 revealed of 120", 120, 900, 2, "Affichage 1-50 sur 120 Documents · ", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        server.collection(QStringLiteral("documents")).clear();
        DocumentsListState::resetShopCaches();
        seedInvoices(c.seeded);
        auto state = listState();
        state->setWindowWidth(c.windowWidth);
        ASSERT_TRUE(loadState(*state));
        if (c.withHt) {
            ASSERT_TRUE(waitFor([&] { return documentsHtSum(*state).has_value(); }));
        }
        state->setPage(c.page);
        double ttc = 0;
        for (const DocumentSummary &row : state->_rows)
            ttc += row.total;
        const QString text = documentsFooterText(*state);
        EXPECT_TRUE(text.startsWith(c.range)) << text.toStdString();
        EXPECT_TRUE(text.endsWith(fmtWebMoney(ttc))) << text.toStdString();
        EXPECT_EQ(text.contains(QStringLiteral(" HT · ")), c.withHt) << text.toStdString();
        EXPECT_EQ(documentsHtSum(*state).has_value(), c.withHt);
    }
    // Nothing visible, no footer.
    auto empty = listState();
    empty->setQuery(QStringLiteral("zzz-nothing-matches"));
    EXPECT_TRUE(documentsFooterText(*empty).isEmpty());
}

// The number cell shows "ID: {id}" only when the row has neither badge nor
// tag; a detected-payment slot alone does not count as a badge.
TEST_F(DocumentsListTableTest, NumberCellShowsTheIdOnlyWithoutBadges)
{
    struct Case
    {
        const char *name;
        Json extra;
        bool withSlot;
        int badges;
        bool showsId;
    };
    const Case cases[] = {
        {"plain row", Json::object(), false, 0, true},
        {"plain row with the detected slot", Json::object(), true, 0, true},
        {"reminded row", Json{{"activity", Json{{"reminder_count", 2}}}}, false, 1, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Json map{{"id", 77}, {"document_number", "F-77"}, {"document_type_id", 2}, {"total", 10.0}};
        for (auto it = c.extra.begin(); it != c.extra.end(); ++it)
            map[it.key()] = it.value();
        QWidget *slot = c.withSlot ? new QWidget : nullptr;
        DocumentNumberCell cell(DocumentSummary::fromJson(map), DocumentTypeMeta::invoices(), {}, nullptr, slot);
        EXPECT_EQ(cell.badgeCount(), c.badges);
        EXPECT_EQ(cell.showsId(), c.showsId);
        bool idShown = false;
        for (const PvLabel *label : cell.findChildren<PvLabel *>())
            idShown = idShown || label->text() == u"ID: 77";
        EXPECT_EQ(idShown, c.showsId);
    }
}

// An empty list tells why: the criteria when filtered (on phones only the
// search and the filter panel count), else how to start.
TEST_F(DocumentsListTableTest, EmptyListMessages)
{
    struct Case
    {
        const char *name;
        const DocumentTypeMeta *type;
        QString search;
        QString source;
        bool phone;
        QString message;
        const char *button;
    };
    const QString criteria = QStringLiteral("Aucun document ne correspond à vos critères.");
    const Case cases[] = {
        {"invoices, nothing chosen", &DocumentTypeMeta::invoices(), {}, QStringLiteral("all"), false,
         QStringLiteral("Créez votre première facture pour commencer."), "emptyCreate"},
        {"estimates, nothing chosen", &DocumentTypeMeta::estimates(), {}, QStringLiteral("all"), false,
         QStringLiteral("Créez votre premier devis pour commencer."), "emptyCreate"},
        {"delivery notes", &DocumentTypeMeta::deliveryNotes(), {}, QStringLiteral("all"), false,
         QStringLiteral("Un bon de livraison se crée depuis un bon de commande avec « Livrer »."), "emptyOrders"},
        {"delivery notes with a search", &DocumentTypeMeta::deliveryNotes(), QStringLiteral("martin"),
         QStringLiteral("all"), false, criteria, "emptyOrders"},
        {"a source tab on the table", &DocumentTypeMeta::invoices(), {}, QStringLiteral("peppol"), false, criteria,
         "emptyCreate"},
        {"a source tab does not count on phones", &DocumentTypeMeta::invoices(), {}, QStringLiteral("peppol"), true,
         QStringLiteral("Créez votre première facture pour commencer."), "emptyCreate"},
        {"a search on phones offers no button", &DocumentTypeMeta::invoices(), QStringLiteral("x"),
         QStringLiteral("all"), true, criteria, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto state = listState(*c.type);
        state->_search = c.search;
        state->_filters.source = c.source;
        EXPECT_EQ(documentsEmptyMessage(*state, c.phone), c.message);
        std::unique_ptr<QWidget> view(documentsEmptyView(*state, [this](const QString &path) { went << path; }, c.phone));
        QWidget *button = c.button ? view->findChild<QWidget *>(QString::fromLatin1(c.button)) : nullptr;
        if (c.button) {
            ASSERT_NE(button, nullptr);
        } else {
            EXPECT_EQ(view->findChild<QWidget *>(QStringLiteral("emptyCreate")), nullptr);
        }
    }
}

// The page: the column chooser's choice changes the table, print follows
// the selection, a row tap opens the document, and the tours reach the list
// through its handle while it is shown.
TEST_F(DocumentsListTableTest, ColumnsChoicePrintAndTourHandle)
{
    seedInvoices(40);
    DocumentsListPage *page = open(DocumentTypeMeta::invoices(), 1280, 800);
    PvDataTable *table = page->table();
    EXPECT_EQ(visibleIds(*table),
              (QStringList{"document_number", "tiers", "issue_date", "due_date", "amount", "status"}));
    PvColumnPreset preset;
    for (const char *id : {"document_number", "tiers", "amount", "total_ht", "status", "remaining"})
        preset.columns << PvColumnPrefItem{QString::fromLatin1(id), QByteArray(id) != "remaining"};
    runTask(ListPresets::instance().save(page, documentsPresetKey(DocumentTypeMeta::invoices()), preset));
    const QStringList chosen = visibleIds(*table);
    EXPECT_TRUE(chosen.contains(QStringLiteral("total_ht"))) << chosen.join(',').toStdString();
    EXPECT_FALSE(chosen.contains(QStringLiteral("remaining")));
    EXPECT_LT(chosen.indexOf(QStringLiteral("amount")), chosen.indexOf(QStringLiteral("total_ht")));
    EXPECT_EQ(chosen.size(), 7); // the dates the choice omits keep their default
    runTask(ListPresets::instance().reset(page, documentsPresetKey(DocumentTypeMeta::invoices())));
    EXPECT_EQ(visibleIds(*table).size(), 6);

    EXPECT_FALSE(page->printButton()->isEnabled());
    page->state().setSelected({page->state()._pageRows().first()->id});
    EXPECT_TRUE(page->printButton()->isEnabled());
    page->state().setSelected({});

    // Only the first row carries the tours' targets (rows rebuilt above are gone first).
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QStringList rowTargets;
    for (const demo::PvDemoTarget *target : table->findChildren<demo::PvDemoTarget *>())
        rowTargets << target->id();
    rowTargets.sort();
    EXPECT_EQ(rowTargets, (QStringList{"documents.row.actions", "documents.row.menu"}));

    table->clickRow(0, Qt::NoModifier);
    ASSERT_FALSE(went.isEmpty());
    EXPECT_EQ(went.last(), DocumentTypeMeta::invoices().showPath(page->state()._pageRows().first()->id));

    QObject *handle = demo::DemoHandleRegistry::find(QStringLiteral("documents.list"));
    ASSERT_NE(handle, nullptr);
    int picked = 0;
    ASSERT_TRUE(QMetaObject::invokeMethod(handle, "selectFirst", Q_RETURN_ARG(int, picked), Q_ARG(int, 2)));
    EXPECT_EQ(picked, 2);
    int count = 0;
    ASSERT_TRUE(QMetaObject::invokeMethod(handle, "selectedCount", Q_RETURN_ARG(int, count)));
    EXPECT_EQ(count, 2);
    ASSERT_TRUE(QMetaObject::invokeMethod(handle, "setTrash", Q_ARG(bool, true)));
    EXPECT_TRUE(page->state()._trash);
    EXPECT_TRUE(page->state()._selected.isEmpty());
    delete page;
    EXPECT_EQ(demo::DemoHandleRegistry::find(QStringLiteral("documents.list")), nullptr);
}

// Phones: a long press starts the selection, taps then toggle, the header
// and the action bar come and go with it.
TEST_F(DocumentsListTableTest, PhoneSelectionByTouch)
{
    seedInvoices(12);
    DocumentsListPage *page = open(DocumentTypeMeta::invoices(), 390, 844);
    ASSERT_TRUE(page->phoneLayout());
    QList<QWidget *> cards = page->mobileList()->findChildren<QWidget *>(QStringLiteral("documentCard"));
    ASSERT_GE(cards.size(), 3);
    const QPoint middle = cards.at(0)->rect().center() + QPoint(60, 0);
    QPointer<QWidget> pressed = cards.at(0);
    QTest::mousePress(pressed, Qt::LeftButton, {}, middle);
    waitFor([] { return false; }, 650);
    // The list is rebuilt with the selection: the pressed card may be gone.
    if (pressed)
        QTest::mouseRelease(pressed, Qt::LeftButton, {}, middle);
    ASSERT_TRUE(waitFor([&] { return page->selectionBar() != nullptr; }));
    EXPECT_TRUE(went.isEmpty()); // a long press never opens the document
    EXPECT_EQ(page->state()._selected.size(), 1);
    QStringList ids;
    for (const PvSelectionAction &a : documentsSelectionActions(page->state(), false))
        ids << a.id;
    EXPECT_EQ(ids, (QStringList{"print", "export", "email", "paid", "download", "delete"}));

    // Cards are rebuilt with the selection: tap the second one now shown.
    cards = page->mobileList()->findChildren<QWidget *>(QStringLiteral("documentCard"));
    QTest::mouseClick(cards.at(1), Qt::LeftButton, {}, cards.at(1)->rect().center() + QPoint(60, 0));
    EXPECT_EQ(page->state()._selected.size(), 2);
    EXPECT_TRUE(went.isEmpty());
    shoot(window.get(), QStringLiteral("doclist_selection_light_phone"));

    page->state().setSelected({});
    EXPECT_EQ(page->selectionBar(), nullptr);
    EXPECT_EQ(page->selectionHeader(), nullptr);
    cards = page->mobileList()->findChildren<QWidget *>(QStringLiteral("documentCard"));
    QTest::mouseClick(cards.at(0), Qt::LeftButton, {}, cards.at(0)->rect().center() + QPoint(60, 0));
    ASSERT_EQ(went.size(), 1);
    EXPECT_TRUE(went.first().startsWith(QStringLiteral("/documents/invoices/")));
    delete page;

    // Which actions a phone offers, and which stay usable offline.
    struct Case
    {
        const DocumentTypeMeta *type;
        bool offline;
        QStringList offered;
        QStringList usable;
    };
    const Case cases[] = {
        {&DocumentTypeMeta::purchases(), false, {"print", "export", "paid", "download", "delete"},
         {"print", "export", "paid", "download", "delete"}},
        {&DocumentTypeMeta::estimates(), false, {"print", "export", "email", "download", "delete"},
         {"print", "export", "email", "download", "delete"}},
        {&DocumentTypeMeta::invoices(), true, {"print", "export", "email", "paid", "download", "delete"},
         {"export", "download"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type->slug().toStdString() + (c.offline ? " offline" : ""));
        auto state = listState(*c.type);
        QStringList offered, usable;
        for (const PvSelectionAction &a : documentsSelectionActions(*state, c.offline)) {
            offered << a.id;
            if (a.onTap)
                usable << a.id;
            EXPECT_EQ(a.danger, a.id == u"delete");
        }
        EXPECT_EQ(offered, c.offered);
        EXPECT_EQ(usable, c.usable);
    }
}

TEST_F(DocumentsListTableTest, ScreensWithBadgesAndTheColumnChooser)
{
    seedInvoices(60);
    struct Shot
    {
        bool dark;
        int width;
        int height;
        const char *suffix;
    };
    const Shot shots[] = {{false, 1280, 800, "light_wide"}, {true, 1280, 800, "dark_wide"},
                          {false, 390, 844, "light_phone"}, {true, 390, 844, "dark_phone"}};
    for (const Shot &s : shots) {
        SCOPED_TRACE(s.suffix);
        PvThemeHost::instance().apply(s.dark);
        DocumentsListPage *page = open(DocumentTypeMeta::invoices(), s.width, s.height);
        if (!page->phoneLayout()) {
            // Scroll to the table's head: the badges are the point of this picture.
            auto *scroll = page->findChild<QScrollArea *>();
            scroll->verticalScrollBar()->setValue(page->table()->mapTo(scroll->widget(), QPoint()).y() - 12);
            waitFor([] { return false; }, 150);
        }
        shoot(window.get(), QStringLiteral("doclist_badges_%1").arg(QLatin1String(s.suffix)));
        if (page->phoneLayout() && s.dark) {
            const QList<const DocumentSummary *> rows = page->state()._pageRows();
            page->state()._enterSelection(rows.at(0)->id);
            page->state()._enterSelection(rows.at(1)->id);
            waitFor([] { return false; }, 150);
            shoot(window.get(), QStringLiteral("doclist_selection_dark_phone"));
        }
        if (!page->phoneLayout()) {
            page->columnsButton()->open();
            ASSERT_TRUE(waitFor([&] { return window->findChild<PvColumnOptionsBody *>() != nullptr; }));
            waitFor([] { return false; }, 300);
            shoot(window.get(), QStringLiteral("doclist_columns_%1").arg(QLatin1String(s.suffix)));
            PvOverlayEntry::popFrom(window->findChild<PvColumnOptionsBody *>(), std::nullopt);
            waitFor([&] { return window->findChild<PvColumnOptionsBody *>() == nullptr; });
        }
        delete page;
    }
}

} // namespace
} // namespace pv::documents
