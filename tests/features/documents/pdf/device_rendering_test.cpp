#include "core/permissions/shop_permissions.h"
#include "core/store/memory_secret_backend.h"
#include "features/documents/actions/document_actions_fixture.h"
#include "features/documents/pdf/document_pdf.h"
#include "features/documents/pdf/local_pdf_wiring.h"
#include "features/documents/pdf/pdf_action_lock.h"
#include "features/documents/viewer/document_pdf_viewer.h"
#include "features/documents/viewer/pdf_zoom_state.h"
#include "offline/crypto/offline_crypto.h"
#include "offline/export/local_export_engine.h"
#include "offline/export/local_pdf_fixtures.h"
#include "offline/store/offline_store.h"
#include "offline/store/sqlite_offline_store.h"
#include "standin_fault.h"

#include <QBuffer>
#include <QPdfDocument>
#include <QTemporaryDir>

namespace pv::documents {
namespace {

constexpr qint64 kShop = 42;

QString allText(const QByteArray &pdf)
{
    QBuffer buffer;
    buffer.setData(pdf);
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument document;
    document.load(&buffer);
    QString text;
    for (int i = 0; i < document.pageCount(); ++i)
        text += document.getAllText(i).text();
    return text;
}

// The documents' PDF routines over the real local export engine: a real
// encrypted store holding a Belgian invoice, the role read from the stand-in.
class DeviceRenderingTest : public DocumentActionsFixture
{
protected:
    void SetUp() override
    {
        DocumentActionsFixture::SetUp();
        ASSERT_TRUE(folder.isValid());
        SqliteOfflineStore::setBaseFolder(folder.path());
        OfflineCrypto::setBackend(keychain);
        store = pv::test::runTask(OfflineStore::open(7));
        pv::test::runTask(store->putKv(kShop, QStringLiteral("/shop"), pv::test::belgianShop()));
        Json invoice = pv::test::belgianInvoice();
        invoice["type_slug"] = "invoices";
        pv::test::runTask(store->putEntities(QStringLiteral("documents"), kShop, {invoice}));
        server.addRoute("GET", QStringLiteral("/shop-roles/me"), [](const StandinRequest &) {
            return StandinResponse::json(
                200, Json{{"data", Json{{"permissions", Json{{"invoices", {"view"}}}}, {"unrestricted", false}}}});
        });
        pv::test::runTask(ShopPermissions::instance().load(*client));
        DocumentPdfCache::clear();
        std::shared_ptr<SqliteOfflineStore> kept = store;
        installLocalPdfHooks([kept] {
            LocalExportSources s;
            s.store = kept;
            s.shopId = kShop;
            s.online = [] { return false; };
            s.dataAsOf = [] { return std::optional<QDateTime>(QDateTime(QDate(2025, 1, 5), QTime(14, 7))); };
            s.provisionalDocuments = [] { return std::vector<Json>(); };
            return std::make_unique<LocalExportEngine>(s);
        });
    }
    void TearDown() override
    {
        DocumentPdfCache::clear();
        ShopPermissions::instance().reset();
        LocalPdfHooks::render = nullptr;
        LocalPdfHooks::serverUnreachable = nullptr;
        ProvisionalPdf::canRender = nullptr;
        DocumentActionsFixture::TearDown();
        pv::test::runTask(OfflineStore::closeCurrent());
        store.reset();
    }
    DocumentActionTarget stored(qint64 id, bool provisional, const QString &media)
    {
        DocumentActionTarget t = seeded(Meta::invoices());
        t.id = id;
        t.number = QStringLiteral("F-2024-0042");
        t.isProvisional = provisional;
        if (!media.isEmpty())
            t.pdfUrl = server.baseUrlText() + QStringLiteral("/media/documents/") + media;
        return t;
    }

    QTemporaryDir folder;
    std::shared_ptr<MemorySecretBackend> keychain = std::make_shared<MemorySecretBackend>();
    std::shared_ptr<SqliteOfflineStore> store;
};

TEST_F(DeviceRenderingTest, ProvisionalAndUnreachableDocumentsRenderOnTheDevice)
{
    EXPECT_TRUE(ProvisionalPdf::available());
    struct Row
    {
        const char *name;
        qint64 id;
        bool provisional;
        QString media;
        bool dropConnection;
        int mediaStatus;
        bool device;   // the bytes are the device's rendering
        bool loaded;
        size_t downloads;
        QString toast;
    };
    const Row rows[] = {
        {"provisional never asks the server", 501, true, QStringLiteral("1-serveur.pdf"), false, 200, true, true, 0,
         QString()},
        {"server unreachable", 501, false, QStringLiteral("1-serveur.pdf"), true, 200, true, true, 1, QString()},
        {"server says 404", 501, false, QStringLiteral("1-serveur.pdf"), false, 404, false, false, 1,
         QStringLiteral("Téléchargement impossible.")},
        {"server PDF", 501, false, QStringLiteral("1-serveur.pdf"), false, 200, false, true, 1, QString()},
        {"not on this device", 999, true, QString(), false, 200, false, false, 0,
         QString::fromUtf8("Ce document n'est pas disponible sur cet appareil.")},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        server.clearJournal();
        server.clearFaults();
        DocumentPdfCache::clear();
        PvToast::discardAll();
        actions->mediaStatus = row.mediaStatus;
        if (row.dropConnection) {
            StandinFault drop;
            drop.drop = true;
            server.addFault("GET", QStringLiteral("/media/documents/{name}"), drop);
        }
        const auto bytes = pv::test::runTask(loadDocumentPdf(window.get(), stored(row.id, row.provisional, row.media)));
        ASSERT_EQ(bytes.has_value(), row.loaded);
        if (bytes) {
            const QString text = allText(*bytes);
            EXPECT_EQ(text.contains(QStringLiteral("F-2024-0042")), row.device) << text.left(200).toStdString();
            EXPECT_EQ(text.contains(QStringLiteral("Total TTC")), row.device);
        }
        // Qt's network layer sends a request again once when the connection drops.
        if (row.dropConnection) {
            EXPECT_GE(requests("GET", QStringLiteral("/media/documents/{name}")), row.downloads);
        } else {
            EXPECT_EQ(requests("GET", QStringLiteral("/media/documents/{name}")), row.downloads);
        }
        // The device's note is shown with its rendering; failures say why.
        if (!row.toast.isEmpty()) {
            EXPECT_TRUE(toasts().contains(row.toast)) << toasts().join(QLatin1Char('|')).toStdString();
        }
    }
}

TEST_F(DeviceRenderingTest, TheViewerShowsTheDevicePdfWhenTheServerIsGone)
{
    StandinFault drop;
    drop.drop = true;
    server.addFault("GET", QStringLiteral("/media/documents/{name}"), drop);
    auto *viewer = new DocumentPdfViewer({.target = stored(501, false, QStringLiteral("2-serveur.pdf")),
                                          .pdfUrl = server.baseUrlText() + QStringLiteral("/media/documents/2-serveur.pdf"),
                                          .height = 500},
                                         window.get());
    viewer->resize(900, 560);
    viewer->show();
    ASSERT_TRUE(waitFor([viewer] { return viewer->zoomState()->loaded; }, 20000));
    EXPECT_FALSE(viewer->zoomState()->isFailed);
    // The device's own one-page invoice, not the server's two pages.
    EXPECT_EQ(viewer->zoomState()->pageCount, 1);
    EXPECT_EQ(viewer->pageText(), QStringLiteral("1 / 1"));
}

} // namespace
} // namespace pv::documents
