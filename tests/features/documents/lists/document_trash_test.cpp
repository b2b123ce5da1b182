#include "features/documents/document_type_meta.h"
#include "features/documents/lists/document_list_fixture.h"
#include "support/run_task.h"

namespace pv::documents {
namespace {

using pv::test::runTask;

class DocumentTrashTest : public DocumentListFixture
{
protected:
    // Five invoices, the first `refused` of which the server will not move.
    std::unique_ptr<DocumentsListState> selectedInvoices(int refused, const char *flag)
    {
        server.collection(QStringLiteral("documents")).clear();
        seedInvoices(5);
        for (qint64 id = 1; id <= 5; ++id) {
            Json *record = server.collection(QStringLiteral("documents")).find(id);
            (*record)["can_delete"] = true;
            (*record)[flag] = id <= refused;
        }
        auto state = listState();
        runTask(state->_load());
        state->setSelected({1, 2, 3, 4, 5});
        return state;
    }
};

// A bulk deletion says success only when every document went, a warning
// when some did and an error when none did; the selection empties and the
// list reloads in every case.
TEST_F(DocumentTrashTest, BulkDeleteReportsAllPartOrNone)
{
    struct Case
    {
        int refused;
        QString text;
        PvToastType type;
    };
    const Case cases[] = {{0, QStringLiteral("5 document(s) supprimé(s)"), PvToastType::success},
                          {2, QStringLiteral("3 document(s) supprimé(s)"), PvToastType::warning},
                          {5, QStringLiteral("0 document(s) supprimé(s)"), PvToastType::error}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.refused);
        server.collection(QStringLiteral("documents-trash")).clear();
        auto state = selectedInvoices(c.refused, "delete_refused");
        PvToast::discardAll();
        server.clearJournal();
        runTask(state->_bulkDelete());
        EXPECT_EQ(requests("DELETE", QStringLiteral("/documents/{id}")), 5);
        ASSERT_FALSE(toasts().isEmpty());
        EXPECT_EQ(toasts().last(), c.text);
        EXPECT_EQ(toastTypes().last(), c.type);
        EXPECT_TRUE(state->_selected.isEmpty());
        EXPECT_FALSE(state->_busy);
        EXPECT_EQ(server.collection(QStringLiteral("documents-trash")).size(), 5 - c.refused);
        ASSERT_TRUE(waitFor([&] { return state->_rows.size() == c.refused; }));
    }
}

// A locked row stops the whole deletion before any confirmation or request.
TEST_F(DocumentTrashTest, LockedRowStopsTheBulkDeletion)
{
    auto state = selectedInvoices(0, "delete_refused");
    state->_rows[2].canDelete = false;
    server.clearJournal();
    runTask(state->_bulkDelete());
    EXPECT_EQ(confirmations, 0);
    EXPECT_EQ(requests("DELETE", QStringLiteral("/documents/{id}")), 0);
    ASSERT_FALSE(toastTypes().isEmpty());
    EXPECT_EQ(toastTypes().last(), PvToastType::warning);
    EXPECT_EQ(state->_selected.size(), 5);
}

TEST_F(DocumentTrashTest, BulkRestoreReportsAllPartOrNone)
{
    struct Case
    {
        int refused;
        QString text;
        PvToastType type;
    };
    const Case cases[] = {{0, QStringLiteral("3 document(s) restauré(s)"), PvToastType::success},
                          {1, QStringLiteral("2 document(s) restauré(s)"), PvToastType::warning},
                          {3, QStringLiteral("0 document(s) restauré(s)"), PvToastType::error}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.refused);
        server.collection(QStringLiteral("documents")).clear();
        StandinCollection &trash = server.collection(QStringLiteral("documents-trash"));
        trash.clear();
        for (qint64 id = 1; id <= 3; ++id)
            trash.insert(Json{{"id", id}, {"document_number", "F-" + std::to_string(id)}, {"document_type_id", 2},
                              {"total", 10.0}, {"restore_refused", id <= c.refused}});
        auto state = listState();
        state->_trash = true;
        runTask(state->_load());
        ASSERT_EQ(state->_trashRows.size(), 3);
        state->setSelected({1, 2, 3});
        PvToast::discardAll();
        runTask(state->_bulkRestore());
        EXPECT_EQ(requests("POST", QStringLiteral("/documents/{id}/restore")) % 3, 0);
        ASSERT_FALSE(toasts().isEmpty());
        EXPECT_EQ(toasts().last(), c.text);
        EXPECT_EQ(toastTypes().last(), c.type);
        EXPECT_TRUE(state->_selected.isEmpty());
        EXPECT_EQ(trash.size(), c.refused);
        server.clearJournal();
    }
}

// Deleting for good: protected rows stay, per-document refusals come back
// in the server's answer and the trash reloads.
TEST_F(DocumentTrashTest, ForceDeleteSparesProtectedRowsAndReportsRefusals)
{
    StandinCollection &trash = server.collection(QStringLiteral("documents-trash"));
    trash.insert(Json{{"id", 11}, {"document_number", "F-11"}, {"document_type_id", 2}});
    trash.insert(Json{{"id", 12}, {"document_number", "F-12"}, {"document_type_id", 2},
                      {"can_force_delete", false}, {"lock_reason", "Envoyé via Peppol"}});
    auto state = listState();
    state->_trash = true;
    runTask(state->_load());
    state->setSelected({11, 12});
    runTask(state->_bulkForceDelete());
    EXPECT_TRUE(toasts().contains(QStringLiteral("1 document(s) protégé(s) resteront dans la corbeille.")));
    EXPECT_TRUE(toasts().contains(QStringLiteral("1 document(s) supprimé(s) définitivement.")));
    const auto sent = server.journalFor("POST", QStringLiteral("/document-actions/force-delete"));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(Json::parse(sent.front().body.toStdString())["ids"], Json::array({11}));
    ASSERT_TRUE(waitFor([&] { return state->_trashRows.size() == 1; }));
    EXPECT_TRUE(state->_selected.isEmpty());

    // Only protected rows: a warning with the reason, and no request.
    PvToast::discardAll();
    state->setSelected({12});
    runTask(state->_bulkForceDelete());
    ASSERT_FALSE(toasts().isEmpty());
    EXPECT_EQ(toasts().last(), QStringLiteral("Envoyé via Peppol"));
    EXPECT_EQ(server.journalFor("POST", QStringLiteral("/document-actions/force-delete")).size(), 1u);
}

} // namespace
} // namespace pv::documents
