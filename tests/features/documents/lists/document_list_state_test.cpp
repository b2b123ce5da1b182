#include "features/documents/lists/document_list_fixture.h"
#include "features/documents/document_type_meta.h"
#include "core/process/process_state.h"
#include "support/run_task.h"

#include <QSet>

namespace pv::documents {
namespace {

using pv::test::runTask;

class DocumentListStateTest : public DocumentListFixture
{
};

// Pages of 200 follow one another until the server has no more, or until a
// page brings nothing new; what was merged holds each id once.
TEST_F(DocumentListStateTest, MergesPagesOf200UntilNothingNewComes)
{
    struct Case
    {
        const char *name;
        int seeded;
        bool stuckServer; // answers the same 200 rows, "more" always on
        QStringList offsets;
        int rows;
    };
    const Case cases[] = {
        {"450 rows", 450, false, {"0", "200", "400"}, 450},
        {"exactly one page", 200, false, {"0"}, 200},
        {"a page of known rows ends the paging", 0, true, {"0", "200"}, 200},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        server.collection(QStringLiteral("documents")).clear();
        server.clearJournal();
        if (c.stuckServer) {
            Json rows = Json::array();
            for (qint64 id = 1; id <= 200; ++id)
                rows.push_back(Json{{"id", id}, {"document_number", "F-" + std::to_string(id)}, {"total", 10.0},
                                    {"date", "2026-03-01"}, {"document_type_id", 2}});
            server.addRoute("GET", QStringLiteral("/documents"), [rows](const StandinRequest &) {
                return StandinResponse::json(
                    200, Json{{"data", rows},
                              {"pagination", Json{{"total", 900}, {"limit", 200}, {"offset", 0}, {"has_more", true}}}});
            });
        } else {
            standinInstallDocumentListRoutes(server);
            seedInvoices(c.seeded);
        }
        auto state = listState();
        runTask(state->_load());
        EXPECT_EQ(listOffsets(), c.offsets);
        EXPECT_EQ(state->_rows.size(), c.rows);
        QSet<qint64> ids;
        for (const DocumentSummary &row : state->_rows)
            ids.insert(row.id);
        EXPECT_EQ(ids.size(), c.rows);
        EXPECT_FALSE(state->_hasMore);
        EXPECT_FALSE(state->_loading);
        EXPECT_TRUE(state->_loaded);
        // Nothing more is asked once the paging has ended.
        DocumentActionsFixture::waitFor([] { return false; }, 150);
        EXPECT_EQ(listOffsets(), c.offsets);
    }
}

// A new search while further pages are still coming: the older load stops
// at its next answer and only the newer rows are shown.
TEST_F(DocumentListStateTest, NewSearchDuringPagingDropsTheOlderPages)
{
    seedInvoices(450);
    server.addFault("GET", QStringLiteral("/documents"), StandinFault::delayed(std::chrono::milliseconds(250)));
    auto state = listState();
    bool firstDone = false;
    auto first = [](DocumentsListState *s, bool *done) -> QCoro::Task<void> {
        co_await s->_load();
        *done = true;
    }(state.get(), &firstDone);
    ASSERT_TRUE(waitFor([&] { return state->_rows.size() == 200; }));
    ASSERT_TRUE(state->_hasMore);
    state->_search = QStringLiteral("Garage");
    runTask(state->_load(true));
    ASSERT_TRUE(waitFor([&] { return firstDone; }));
    DocumentActionsFixture::waitFor([] { return false; }, 400);

    ASSERT_FALSE(state->_rows.isEmpty());
    for (const DocumentSummary &row : state->_rows)
        EXPECT_EQ(row.partyName(), QStringLiteral("Garage Lambert")) << row.id;
    // The older load asked for its second page and stopped there.
    QStringList unsearched;
    for (const StandinJournalEntry &entry : server.journalFor("GET", QStringLiteral("/documents")))
        if (entry.queryValue(QStringLiteral("search")).isEmpty())
            unsearched << entry.queryValue(QStringLiteral("offset"));
    EXPECT_EQ(unsearched, (QStringList{"0", "200"}));
    EXPECT_FALSE(state->_hasMore);
}

// The live text, the sort and the page cut work on the loaded rows only.
TEST_F(DocumentListStateTest, LiveMatchSortAndPageCutStayOnTheDevice)
{
    StandinCollection &documents = server.collection(QStringLiteral("documents"));
    const auto add = [&documents](qint64 id, const char *number, const char *party, double total, Json date, Json due) {
        documents.insert(Json{{"id", id}, {"document_number", number}, {"customer_name", party}, {"company", party},
                              {"total", total}, {"remaining", 0.0}, {"status", "paid"}, {"document_type_id", 2},
                              {"date", date}, {"due_date", due}, {"notes", Json{{"inner", "atelier bois"}}}});
    };
    add(1, "F-001", "Boulangerie Martin", 12.5, "2026-03-01", "2026-03-31");
    add(2, "F-002", "Garage Lambert", 99.0, "2026-03-01", nullptr);
    add(3, "F-003", "Martin Garage", 40.0, "2026-02-01", "2026-02-10");
    auto state = listState();
    runTask(state->_load());
    const qsizetype asked = requests("GET", QStringLiteral("/documents"));

    struct Case
    {
        const char *query;
        PvSort sort;
        QList<qint64> ids;
    };
    const Case cases[] = {
        {"12,50", {"issue_date", false}, {1}},
        {"12.50", {"issue_date", false}, {1}},
        {"martin garage", {"issue_date", false}, {3}},
        {"   ", {"issue_date", false}, {2, 1, 3}},      // equal dates by id, in the sort's direction
        {"01/03/2026", {"issue_date", true}, {1, 2}},
        {"atelier", {"amount", true}, {1, 3, 2}},       // one level inside the raw map counts
        {"", {"due_date", true}, {2, 3, 1}},             // no due date comes first
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.query);
        state->setQuery(QString::fromUtf8(c.query));
        state->setSort(c.sort);
        QList<qint64> ids;
        for (const DocumentSummary *row : state->_pageRows())
            ids << row->id;
        EXPECT_EQ(ids, c.ids);
    }
    EXPECT_EQ(requests("GET", QStringLiteral("/documents")), asked);
}

TEST_F(DocumentListStateTest, PageCutAndTotalFollowTheLoadedRows)
{
    seedInvoices(30);
    auto state = listState();
    runTask(state->_load());
    struct Case
    {
        int width;
        int page;
        int firstIndex;
        int count;
    };
    // Page 3 of 25 with 30 rows falls back to the first page; narrow windows
    // reveal page × per-page rows.
    const Case cases[] = {{1280, 1, 0, 25}, {1280, 2, 25, 5}, {1280, 3, 0, 25}, {900, 2, 0, 30}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " page " << c.page);
        state->setWindowWidth(c.width);
        state->setPage(c.page);
        const auto sorted = state->_sorted();
        const auto page = state->_pageRows();
        ASSERT_EQ(page.size(), c.count);
        EXPECT_EQ(page.first()->id, sorted[c.firstIndex]->id);
        EXPECT_EQ(state->_total(), 30);
    }
}

// Selected ids absent from a reloaded first page leave the selection; the
// trash lists only its own type.
TEST_F(DocumentListStateTest, ReloadKeepsOnlySelectedRowsStillListedAndTrashKeepsItsType)
{
    seedInvoices(5);
    auto state = listState();
    runTask(state->_load());
    state->setSelected({1, 2, 999});
    runTask(state->_load(true));
    EXPECT_EQ(state->_selected, (QSet<qint64>{1, 2}));

    StandinCollection &trash = server.collection(QStringLiteral("documents-trash"));
    trash.insert(Json{{"id", 70}, {"document_number", "F-70"}, {"document_type_id", 2}, {"total", 5.0}});
    trash.insert(Json{{"id", 71}, {"document_number", "D-71"}, {"document_type_id", 6}, {"total", 5.0}});
    state->_toggleTrash();
    EXPECT_TRUE(state->_selected.isEmpty());
    ASSERT_TRUE(waitFor([&] { return !state->_loading; }));
    ASSERT_EQ(state->_trashRows.size(), 1);
    EXPECT_EQ(state->_trashRows.first().id, 70);
    EXPECT_EQ(state->_total(), 1);
}

// The amounts excluding VAT are fetched six at a time for short lists only,
// and kept for every list of the process until the caches are reset.
TEST_F(DocumentListStateTest, AmountsExcludingVatOnlyForShortListsAndKeptAcrossLoads)
{
    struct Case
    {
        int rows;
        qsizetype details;
    };
    for (const Case c : {Case{61, 0}, Case{13, 13}}) {
        SCOPED_TRACE(c.rows);
        server.collection(QStringLiteral("documents")).clear();
        DocumentsListState::resetShopCaches();
        seedInvoices(c.rows);
        server.clearJournal();
        auto state = listState();
        runTask(state->_load());
        DocumentActionsFixture::waitFor([&] { return DocumentsListState::_htCache().size() >= c.details; }, 3000);
        DocumentActionsFixture::waitFor([] { return false; }, 100);
        EXPECT_EQ(requests("GET", QStringLiteral("/documents/{id}")), c.details);
        EXPECT_EQ(DocumentsListState::_htCache().size(), c.details);
        runTask(state->_load(true));
        DocumentActionsFixture::waitFor([] { return false; }, 100);
        EXPECT_EQ(requests("GET", QStringLiteral("/documents/{id}")), c.details);
    }
    // Sign-out and a change of company empty the cache.
    ProcessState::resetSession();
    EXPECT_TRUE(DocumentsListState::_htCache().isEmpty());
}

} // namespace
} // namespace pv::documents
