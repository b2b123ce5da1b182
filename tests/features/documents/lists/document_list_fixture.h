#pragma once

#include "features/documents/actions/document_actions_fixture.h"
#include "features/documents/lists/documents_list_state.h"
#include "standin_doclist_routes.h"
#include "standin_fault.h"
#include "ui/files/save_files.h"

#include <QFile>
#include <QTemporaryDir>

namespace pv::documents {

// A signed-in window over the stand-in's document lists: `count` invoices
// seeded, the saves of the page written into a temporary folder.
class DocumentListFixture : public DocumentActionsFixture
{
protected:
    void SetUp() override
    {
        DocumentActionsFixture::SetUp();
        standinInstallDocumentListRoutes(server);
        server.collection(QStringLiteral("documents")).clear();
        DocumentsListState::resetShopCaches();
        ASSERT_TRUE(saves.isValid());
        const QString folder = saves.path();
        auto saved = savedNames;
        pvSetSaveDialog([folder, saved](PvSaveRequest request) -> QCoro::Task<std::optional<QString>> {
            saved->append(request.suggestedName);
            co_return std::optional<QString>(folder + QLatin1Char('/') + request.suggestedName);
        });
    }
    void TearDown() override
    {
        pvSetSaveDialog(nullptr);
        DocumentsListState::resetShopCaches();
        DocumentActionsFixture::TearDown();
    }

    void seedInvoices(int count, qint64 firstId = 1)
    {
        standinSeedDocumentListInvoices(server, firstId, count);
    }

    std::unique_ptr<DocumentsListState> listState(const DocumentTypeMeta &type = DocumentTypeMeta::invoices())
    {
        return std::make_unique<DocumentsListState>(type, window.get());
    }

    // The offsets of the list requests, in order.
    QStringList listOffsets() const
    {
        QStringList out;
        for (const StandinJournalEntry &entry : server.journalFor("GET", QStringLiteral("/documents")))
            out << entry.queryValue(QStringLiteral("offset"));
        return out;
    }
    qsizetype requests(const QByteArray &method, const QString &pattern) const
    {
        return qsizetype(server.journalFor(method, pattern).size());
    }
    QList<PvToastType> toastTypes() const
    {
        QList<PvToastType> out;
        for (const auto &toast : PvToast::list())
            out << toast->options.type;
        return out;
    }

    QTemporaryDir saves;
    std::shared_ptr<QStringList> savedNames = std::make_shared<QStringList>();
};

} // namespace pv::documents
