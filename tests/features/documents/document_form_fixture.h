#pragma once

#include "data/repositories/repositories.h"
#include "features/documents/document_type_meta.h"
#include "features/documents/form/document_draft_store.h"
#include "features/documents/form/document_form_controller.h"
#include "standin_document_form_routes.h"
#include "support/fake_clock.h"
#include "support/run_task.h"
#include "support/signed_in_session.h"

#include <QElapsedTimer>

#include <functional>
#include <memory>

namespace pv::test {

// A signed-in client on the stand-in with the editor's routes and data, the
// repositories over it, the editor's preferences in a temporary file and a
// clock that only moves when the test says so.
class DocumentFormFixture : public SignedInFixture
{
protected:
    void SetUp() override
    {
        SignedInFixture::SetUp();
        form = installDocumentFormRoutes(server);
        documents::DocumentDraftStore::setPreferenceStore(prefs.get());
        documents::DocumentFormController::resetProcessWide();
        signIn();
        repos = std::make_unique<Repositories>(*client);
    }
    void TearDown() override
    {
        controllers.clear();
        repos.reset();
        retired.clear();
        documents::DocumentDraftStore::setPreferenceStore(nullptr);
        documents::DocumentFormController::resetProcessWide();
        SignedInFixture::TearDown();
    }

    documents::DocumentFormController &open(const documents::DocumentTypeMeta &type,
                                            std::optional<qint64> id = std::nullopt,
                                            std::optional<qint64> duplicateOf = std::nullopt)
    {
        controllers.push_back(std::make_unique<documents::DocumentFormController>(type, id, duplicateOf));
        return *controllers.back();
    }
    documents::DocumentFormController &loaded(const documents::DocumentTypeMeta &type,
                                              std::optional<qint64> id = std::nullopt)
    {
        auto &c = open(type, id);
        runTask(c.load(repos.get()));
        return c;
    }

    // A new registry with empty caches; the old one stays alive for the
    // requests that forms opened on it may still have running.
    void freshRepositories()
    {
        retired.push_back(std::move(repos));
        repos = std::make_unique<Repositories>(*client);
    }

    // Runs the event loop until `done` holds (real time, bounded).
    static bool waitUntil(const std::function<bool()> &done, int limitMs = 5000)
    {
        QElapsedTimer timer;
        timer.start();
        while (!done() && timer.elapsed() < limitMs)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        return done();
    }

    FakeClock clock{QDateTime(QDate(2026, 1, 15), QTime(9, 0), Qt::UTC)};
    std::shared_ptr<StandinDocumentForm> form;
    std::unique_ptr<Repositories> repos;
    std::vector<std::unique_ptr<Repositories>> retired;
    std::vector<std::unique_ptr<documents::DocumentFormController>> controllers;
};

} // namespace pv::test
