#include "../../offline/queue_fixture.h"

#include "data/repositories/repositories.h"
#include "features/documents/document_type_meta.h"
#include "features/documents/form/document_draft_store.h"
#include "features/documents/form/document_form_controller.h"
#include "standin_document_form_routes.h"
#include "support/run_task.h"

#include <gtest/gtest.h>

using namespace pv;
using namespace pv::documents;

namespace {

class FormOfflineNumber : public test::QueueFixture
{
protected:
    void SetUp() override
    {
        QueueFixture::SetUp();
        installDocumentFormRoutes(server);
        DocumentDraftStore::setPreferenceStore(prefs.get());
        DocumentFormController::resetProcessWide();
    }
    void TearDown() override
    {
        DocumentDraftStore::setPreferenceStore(nullptr);
        DocumentFormController::resetProcessWide();
        QueueFixture::TearDown();
    }
};

} // namespace

TEST_F(FormOfflineNumber, ANewDocumentOfflineTakesTheQueuesNextProvisionalNumber)
{
    enqueue(QStringLiteral("document"), QStringLiteral("create"),
            Json{{"document_type_id", 2}, {"customer_id", 11}},
            OfflineEnqueueOptions().withProvisionalNumber(QStringLiteral("F-2026-0007")));
    Repositories repos(*client);
    struct Row { const char *name; bool offline; const char *number; bool provisional; };
    const Row rows[] = {{"online", false, "F-2026-0001", false}, {"offline", true, "F-2026-0008", true}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        if (row.offline)
            goOffline();
        DocumentFormController form(DocumentTypeMeta::invoices(), std::nullopt, std::nullopt);
        test::runTask(form.load(&repos));
        EXPECT_EQ(form.number.text(), QString::fromLatin1(row.number));
        EXPECT_EQ(form.numberIsProvisional, row.provisional);
        EXPECT_FALSE(form.lines.isEmpty()) << "the form opens offline";
        form.dispose();
    }
    EXPECT_EQ(count("GET", "/documents/next-number/{type}"), 1u) << "offline, the server is not asked";
}
