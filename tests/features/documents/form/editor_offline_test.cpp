#include "../../../offline/queue_fixture.h"

#include "data/repositories/repositories.h"
#include "features/documents/document_type_meta.h"
#include "features/documents/form/document_draft_store.h"
#include "features/documents/form/document_form_controller.h"
#include "features/documents/form/document_form_page.h"
#include "standin_document_form_routes.h"
#include "support/run_task.h"
#include "theme/pv_fonts.h"
#include "ui/components/motion.h"
#include "ui/components/toast.h"

#include <QElapsedTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace pv;
using namespace pv::documents;

namespace {

class EditorOffline : public test::QueueFixture
{
protected:
    void SetUp() override
    {
        QueueFixture::SetUp();
        installDocumentFormRoutes(server);
        DocumentDraftStore::setPreferenceStore(prefs.get());
        DocumentFormController::resetProcessWide();
        PvFonts::loadBundled();
        PvMotion::setReduced(true);
        PvToast::discardAll();
    }
    void TearDown() override
    {
        window.reset();
        PvToast::discardAll();
        DocumentDraftStore::setPreferenceStore(nullptr);
        DocumentFormController::resetProcessWide();
        QueueFixture::TearDown();
    }
    static bool waitUntil(const std::function<bool()> &done, int limitMs = 5000)
    {
        QElapsedTimer timer;
        timer.start();
        while (!done() && timer.elapsed() < limitMs)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        return done();
    }
    DocumentFormPage &openPage(Repositories &repos)
    {
        window = std::make_unique<QWidget>();
        repos.provideTo(window.get());
        DocumentFormPageOptions options;
        options.go = [this](const QString &location) { locations << location; };
        auto *page = new DocumentFormPage(DocumentTypeMeta::invoices(), repos, std::move(options), window.get());
        auto *box = new QVBoxLayout(window.get());
        box->addWidget(page);
        window->resize(1700, 1000);
        window->show();
        EXPECT_TRUE(waitUntil([page] { return !page->controller().loading; }));
        return *page;
    }
    // Document creations among every commit sent so far.
    int documentCreatesCommitted() const
    {
        int n = 0;
        for (const StandinJournalEntry &entry : commitRequests()) {
            const Json body = Json::parse(entry.body.toStdString());
            for (const Json &op : body["ops"])
                if (op.value("entity", std::string()) == "document" && op.value("kind", std::string()) == "create")
                    ++n;
        }
        return n;
    }

    std::unique_ptr<QWidget> window;
    QStringList locations;
};

} // namespace

// Without network the editor's save is kept on the device: the list is shown,
// nothing reaches "/documents", and the queue sends the document exactly once
// when the network is back.
TEST_F(EditorOffline, ASaveWithoutNetworkIsQueuedAndSentOnceOnReconnection)
{
    struct Row { const char *name; bool deviceOffline; };
    const Row rows[] = {{"device offline", true}, {"connection dropped", false}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        Repositories repos(*client);
        DocumentFormPage &page = openPage(repos);
        DocumentFormController &c = page.controller();
        c.setParty(11);
        LineDraft *line = c.lines.isEmpty() ? c.addProductLine() : c.lines.first();
        line->title.setText(QStringLiteral("Fût de 20 l"));
        line->quantity.setText(QStringLiteral("2"));
        line->unitPrice.setText(QStringLiteral("89,5"));
        c.touch();

        const size_t postsBefore = server.journalFor("POST", QStringLiteral("/documents")).size();
        const int createsBefore = documentCreatesCommitted();
        if (row.deviceOffline)
            goOffline();
        else
            server.addFault("POST", "/documents", StandinFault::dropped());
        locations.clear();
        const std::optional<qint64> saved = test::runTask(page.save());

        ASSERT_TRUE(saved.has_value());
        EXPECT_LT(*saved, 0) << "a provisional local id";
        EXPECT_EQ(locations, QStringList{QStringLiteral("/documents/invoices")});
        const size_t attempts = server.journalFor("POST", QStringLiteral("/documents")).size() - postsBefore;
        // Offline the server is not tried; a dropped connection was tried
        // (the network layer may resend once on a reused connection).
        if (row.deviceOffline) {
            EXPECT_EQ(attempts, 0u);
        } else {
            EXPECT_GE(attempts, 1u);
        }
        EXPECT_EQ(queue->pendingCount(), 1);

        server.clearFaults();
        goOnline();
        commit();
        commit(); // a second run finds nothing left to send
        EXPECT_EQ(documentCreatesCommitted() - createsBefore, 1);
        EXPECT_EQ(queue->pendingCount(), 0);
        window.reset();
    }
}
