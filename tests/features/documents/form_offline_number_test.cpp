#include "../../offline/queue_fixture.h"

#include "data/repositories/documents_repository.h"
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

TEST_F(FormOfflineNumber, ADocumentCreatedOfflineOpensFromTheDevice)
{
    Repositories repos(*client);
    goOffline();
    const Json body{{"document_type_id", 2},
                    {"customer_id", 11},
                    {"date", "2026-01-14"},
                    {"object", "Fûts hors ligne"},
                    {"lines", Json::array({Json{{"title", "Fût de 20 l"}, {"quantity", 2}, {"unit_price", 89.5},
                                                {"tax_rate", 21}}})}};
    const ApiAck ack = test::runTask(repos.documents->create(body));
    ASSERT_TRUE(ack.isOffline());
    const qint64 local = ack.raw["id"].get<qint64>();
    ASSERT_LT(local, 0);

    DocumentFormController form(DocumentTypeMeta::invoices(), local, std::nullopt);
    test::runTask(form.load(&repos));
    EXPECT_EQ(count("GET", "/documents/{id}/edit"), 0u);
    EXPECT_EQ(form.number.text(), QString::fromStdString(ack.raw["document_number"].get<std::string>()));
    EXPECT_EQ(form.partyId, 11);
    ASSERT_FALSE(form.lines.isEmpty());
    EXPECT_EQ(form.lines[0]->qty(), 2);
    EXPECT_EQ(form.lines[0]->price(), 89.5);
    EXPECT_EQ(form.deliveryOptionsAvailable, std::nullopt) << "no server answer says the options are missing";
    form.dispose();
}
