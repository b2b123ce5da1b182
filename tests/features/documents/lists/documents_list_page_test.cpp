#include "features/documents/document_type_meta.h"
#include "features/documents/lists/document_list_fixture.h"
#include "features/documents/lists/documents_filter_panel.h"
#include "features/documents/lists/documents_list_kpis.h"
#include "features/documents/lists/documents_list_page.h"
#include "features/documents/lists/documents_mobile_list.h"
#include "features/documents/lists/documents_navigator.h"
#include "support/run_task.h"
#include "theme/pv_theme_host.h"
#include "ui/components/motion.h"
#include "ui/components/text_field.h"
#include "ui/views/cards/summary_cards.h"
#include "ui/views/table/data_table.h"

#include <QVBoxLayout>

namespace pv::documents {
namespace {

class DocumentsListPageTest : public DocumentListFixture
{
protected:
    void SetUp() override
    {
        DocumentListFixture::SetUp();
        PvMotion::setReduced(true);
        seedInvoices(240);
        StandinCollection &trash = server.collection(QStringLiteral("documents-trash"));
        trash.insert(Json{{"id", 9001}, {"document_number", "F2026-9001"}, {"document_type_id", 2},
                          {"company", "Boulangerie Martin"}, {"date", "2026-03-02"},
                          {"deleted_at", "2026-12-10T09:30:00Z"}, {"total", 242.0}});
        trash.insert(Json{{"id", 9002}, {"document_number", "F2026-9002"}, {"document_type_id", 2},
                          {"company", "Garage Lambert"}, {"date", "2026-04-12"},
                          {"deleted_at", "2026-12-11T15:05:00Z"}, {"total", 1210.0}, {"can_force_delete", false},
                          {"lock_reason", "Envoyé via Peppol : conservation obligatoire."}});
    }
    void TearDown() override
    {
        PvThemeHost::instance().apply(false);
        DocumentListFixture::TearDown();
    }

    DocumentsListPage *open(const DocumentTypeMeta &type, int width, int height)
    {
        window->resize(width, height);
        auto *page = new DocumentsListPage(type, {}, {}, window.get());
        page->setGeometry(0, 0, width, height);
        page->show();
        EXPECT_TRUE(waitFor([page] { return page->state()._loaded && !page->state()._hasMore; }));
        waitFor([] { return false; }, 250);
        return page;
    }
    void shoot(QWidget *what, const QString &name)
    {
        QCoreApplication::processEvents();
        EXPECT_TRUE(what->grab().save(shot(name))) << name.toStdString();
    }
};

// Invoices show five key figures, delivery notes three; the figures come
// from every loaded row, not from the page on screen.
TEST_F(DocumentsListPageTest, KeyFiguresPerTypeAtWideWidth)
{
    struct Case
    {
        const DocumentTypeMeta *type;
        int tiles;
    };
    for (const Case c : {Case{&DocumentTypeMeta::invoices(), 5}, Case{&DocumentTypeMeta::deliveryNotes(), 3}}) {
        SCOPED_TRACE(c.type->slug().toStdString());
        DocumentsListPage *page = open(*c.type, 1280, 900);
        ASSERT_NE(page->kpis(), nullptr);
        EXPECT_EQ(page->kpis()->tileCount(), c.tiles);
        EXPECT_FALSE(page->phoneLayout());
        delete page;
    }
    DocumentsListPage *page = open(DocumentTypeMeta::invoices(), 1280, 900);
    EXPECT_EQ(page->state()._rows.size(), 240);
    EXPECT_EQ(page->table()->options().rows.size(), 25);
    double total = 0;
    for (const DocumentSummary &row : page->state()._rows)
        total += row.total;
    const DocumentListFigures figures = DocumentListFigures::of(page->state());
    EXPECT_NEAR(figures.ttc, total, 0.001);
    EXPECT_EQ(figures.visibleCount, 240);
    // Every fifth seeded invoice is paid; the others still owe something.
    EXPECT_EQ(figures.paidCount, 48);
    EXPECT_EQ(figures.paidCount + figures.pendingCount + figures.overdueCount, 240);
}

TEST_F(DocumentsListPageTest, ScreensInBothThemesAndWidths)
{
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
        EXPECT_EQ(page->phoneLayout(), s.width < 768);
        if (page->phoneLayout()) {
            EXPECT_GT(page->mobileList()->cardCount(), 0);
        }
        shoot(window.get(), QStringLiteral("doclist_%1").arg(QLatin1String(s.suffix)));

        page->openFilters();
        ASSERT_TRUE(waitFor([&] { return window->findChild<DocumentsFilterPanel *>() != nullptr; }));
        waitFor([] { return false; }, 300);
        shoot(window.get(), QStringLiteral("doclist_filters_%1").arg(QLatin1String(s.suffix)));
        PvOverlayEntry::popFrom(window->findChild<DocumentsFilterPanel *>(), std::nullopt);
        waitFor([&] { return window->findChild<DocumentsFilterPanel *>() == nullptr; });

        page->state()._toggleTrash();
        ASSERT_TRUE(waitFor([&] { return !page->state()._loading && page->state()._trashRows.size() == 2; }));
        waitFor([] { return false; }, 250);
        shoot(window.get(), QStringLiteral("doclist_trash_%1").arg(QLatin1String(s.suffix)));
        delete page;
    }
}

// A filter applied from the panel reaches the server only when the query changes.
TEST_F(DocumentsListPageTest, FilterPanelAppliesStatusesLocallyAndAmountsOnTheServer)
{
    DocumentsListPage *page = open(DocumentTypeMeta::invoices(), 1280, 900);
    const qsizetype before = requests("GET", QStringLiteral("/documents"));
    DocumentsFilterPanel panel(page->state()._filters, false);
    panel.toggleStatus(QStringLiteral("overdue"));
    page->state().setFilters(*panel.result());
    EXPECT_EQ(requests("GET", QStringLiteral("/documents")), before);
    for (const DocumentSummary *row : page->state()._visible())
        EXPECT_TRUE(row->status == u"overdue" || row->remaining > 0.009);

    panel.minField()->setText(QStringLiteral("abc"));
    EXPECT_FALSE(panel.result().has_value()); // never sent as 0
    panel.minField()->setText(QStringLiteral("1 000,50"));
    page->state().setFilters(*panel.result());
    ASSERT_TRUE(waitFor([&] { return requests("GET", QStringLiteral("/documents")) > before; }));
    const auto sent = server.journalFor("GET", QStringLiteral("/documents"));
    EXPECT_EQ(sent.back().queryValue(QStringLiteral("amount_min")), QStringLiteral("1000.5"));

    // The period control reloads with the dates and shows them back.
    page->state()._onDateRange(QDate(2026, 1, 1), QDate(2026, 3, 31), QStringLiteral("custom"));
    ASSERT_TRUE(waitFor([&] { return server.journalFor("GET", QStringLiteral("/documents")).back()
                                         .queryValue(QStringLiteral("end_date")) == QStringLiteral("2026-03-31"); }));
    EXPECT_EQ(server.journalFor("GET", QStringLiteral("/documents")).back().queryValue(QStringLiteral("start_date")),
              QStringLiteral("2026-01-01"));
    ASSERT_TRUE(waitFor([&] { return !page->state()._loading; }));
    for (const DocumentSummary &row : page->state()._rows)
        EXPECT_LE(row.date->date(), QDate(2026, 3, 31));
    delete page;
}

TEST(DocumentsNavigatorTest, PathsLeadToTheirPagesAndKeys)
{
    struct Case
    {
        const char *path;
        std::optional<QString> key;
    };
    const Case cases[] = {
        {"/documents", QStringLiteral("documents-list-invoices-")},
        {"/documents/purchases", QStringLiteral("documents-list-purchases-")},
        {"/documents/invoices/create", QStringLiteral("documents-create-invoices")},
        {"/documents/invoices/12/edit", QStringLiteral("documents-edit-invoices-12")},
        {"/documents/invoices/abc/edit", QStringLiteral("documents-edit-invoices-abc")},
        {"/documents/invoices/12/pdf", QStringLiteral("documents-show-invoices-12")},
        {"/documents//invoices/12", QStringLiteral("documents-show-invoices-12")},
        {"/peppol/outbox", QStringLiteral("peppol-outbox")},
        {"/peppol/anything", QStringLiteral("peppol-inbox")},
        {"/customers/3", std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        const auto route = DocumentsNavigator::resolve(QString::fromLatin1(c.path));
        EXPECT_EQ(route ? std::optional<QString>(DocumentsPages::keyOf(*route)) : std::nullopt, c.key);
    }
    EXPECT_FALSE(DocumentsNavigator::resolve(QStringLiteral("/documents/invoices/abc/edit"))->documentId());
    EXPECT_NE(DocumentsPages::listKey(QStringLiteral("invoices"), QStringLiteral("paid")),
              DocumentsPages::listKey(QStringLiteral("invoices"), QStringLiteral("sent")));
}

} // namespace
} // namespace pv::documents
