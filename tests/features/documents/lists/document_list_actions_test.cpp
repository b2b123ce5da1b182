#include "core/codecs/xlsx_reader.h"
#include "core/permissions/shop_permissions.h"
#include "core/store/memory_secret_backend.h"
#include "data/models/api_ack.h"
#include "features/documents/document_type_meta.h"
#include "features/documents/lists/document_list_actions.h"
#include "features/documents/lists/document_list_export_engines.h"
#include "features/documents/lists/document_list_fixture.h"
#include "offline/crypto/offline_crypto.h"
#include "offline/export/local_export_engine.h"
#include "offline/export/local_pdf_fixtures.h"
#include "offline/store/offline_store.h"
#include "offline/store/sqlite_offline_store.h"
#include "support/run_task.h"

namespace pv::documents {
namespace {

using pv::test::runTask;
constexpr qint64 kShop = 42;

// The list's files over the stand-in, with a real encrypted offline store
// holding a copy of the invoices for the exports made on the device.
class DocumentListActionsTest : public DocumentListFixture
{
protected:
    void SetUp() override
    {
        DocumentListFixture::SetUp();
        ASSERT_TRUE(folder.isValid());
        SqliteOfflineStore::setBaseFolder(folder.path());
        OfflineCrypto::setBackend(keychain);
        store = runTask(OfflineStore::open(7));
        runTask(store->putKv(kShop, QStringLiteral("/shop"), pv::test::belgianShop()));
        std::vector<Json> copies;
        for (qint64 id : {501, 502}) {
            Json invoice = pv::test::belgianInvoice();
            invoice["id"] = id;
            invoice["type_slug"] = "invoices";
            invoice["document_number"] = "F-2024-0" + std::to_string(id);
            copies.push_back(invoice);
        }
        runTask(store->putEntities(QStringLiteral("documents"), kShop, copies));
        server.addRoute("GET", QStringLiteral("/shop-roles/me"), [](const StandinRequest &) {
            return StandinResponse::json(
                200, Json{{"data", Json{{"permissions", Json{{"invoices", {"view"}}}}, {"unrestricted", false}}}});
        });
        runTask(ShopPermissions::instance().load(*client));
        std::shared_ptr<SqliteOfflineStore> kept = store;
        listExportEngines() = [kept] {
            LocalExportSources s;
            s.store = kept;
            s.shopId = kShop;
            s.online = [] { return true; };
            s.dataAsOf = [] { return std::optional<QDateTime>(QDateTime(QDate(2025, 1, 5), QTime(14, 7))); };
            s.provisionalDocuments = [] { return std::vector<Json>(); };
            return std::make_unique<LocalExportEngine>(s);
        };
        listExportOffline() = [] { return false; };
        LocalExportEngine::setAlwaysLocal(false);
    }
    void TearDown() override
    {
        LocalExportEngine::setAlwaysLocal(false);
        ShopPermissions::instance().reset();
        DocumentListFixture::TearDown();
        runTask(OfflineStore::closeCurrent());
        store.reset();
    }

    QByteArray savedFile(const QString &suffix) const
    {
        for (const QString &name : *savedNames) {
            if (name.endsWith(suffix)) {
                QFile file(saves.filePath(name));
                if (file.open(QIODevice::ReadOnly))
                    return file.readAll();
            }
        }
        return {};
    }
    // Runs `task`, then lets the toasts and the device's dialog settle.
    void settle(QCoro::Task<void> task)
    {
        runTask(std::move(task));
        waitFor([] { return false; }, 150);
    }

    QTemporaryDir folder;
    std::shared_ptr<MemorySecretBackend> keychain = std::make_shared<MemorySecretBackend>();
    std::shared_ptr<SqliteOfflineStore> store;
};

// At most 50 documents per ZIP: 51 are refused before any request.
TEST_F(DocumentListActionsTest, ZipRefusesMoreThanFiftyBeforeAnyRequest)
{
    struct Case
    {
        int count;
        qsizetype requests;
        bool warned;
    };
    for (const Case c : {Case{51, 0, true}, Case{50, 1, false}}) {
        SCOPED_TRACE(c.count);
        server.clearJournal();
        PvToast::discardAll();
        savedNames->clear();
        QList<qint64> ids;
        for (int i = 1; i <= c.count; ++i)
            ids << i;
        settle(DocumentListActions::downloadZip(window.get(), ids, QStringLiteral("invoices"), QStringLiteral("xml")));
        EXPECT_EQ(requests("GET", QStringLiteral("/document-actions/zip")), c.requests);
        EXPECT_EQ(toasts().contains(QStringLiteral("Sélectionnez au maximum 50 documents à la fois.")), c.warned);
        if (!c.warned) {
            const auto zip = server.journalFor("GET", QStringLiteral("/document-actions/zip"));
            ASSERT_EQ(zip.size(), 1u);
            EXPECT_EQ(zip.front().queryValue(QStringLiteral("format")), QStringLiteral("xml"));
            EXPECT_EQ(zip.front().queryValue(QStringLiteral("ids")).split(QLatin1Char(',')).size(), 50);
            ASSERT_EQ(savedNames->size(), 1);
            EXPECT_EQ(savedNames->first(), QStringLiteral("invoices-xml-") + DocumentListActions::_stamp() +
                                               QStringLiteral(".zip"));
        }
    }
}

// A CSV the server cannot make falls back to the device's copy only when the
// failure is the server's or the network's; a refusal is reported.
TEST_F(DocumentListActionsTest, CsvFallsBackToTheDeviceOnlyWhenTheServerFails)
{
    struct Case
    {
        int status;
        bool device;
        PvToastType last;
    };
    for (const Case c : {Case{503, true, PvToastType::success}, Case{403, false, PvToastType::error},
                         Case{200, false, PvToastType::success}}) {
        SCOPED_TRACE(c.status);
        server.clearFaults();
        server.clearJournal();
        PvToast::discardAll();
        savedNames->clear();
        if (c.status != 200)
            server.addFault("POST", QStringLiteral("/document-actions/bulk-export-csv"),
                            StandinFault::answer(c.status, Json{{"message", "Refusé par le serveur."}}));
        settle(DocumentListActions::exportCsv(window.get(), {501, 502}, QStringLiteral("invoices")));
        EXPECT_EQ(requests("POST", QStringLiteral("/document-actions/bulk-export-csv")), 1);
        const QStringList shown = toasts();
        EXPECT_EQ(shown.contains(QStringLiteral("Le serveur n'a pas répondu : génération sur cet appareil.")),
                  c.device);
        ASSERT_FALSE(toastTypes().isEmpty());
        EXPECT_EQ(toastTypes().last(), c.last);
        const QByteArray csv = savedFile(QStringLiteral(".csv"));
        if (c.device) {
            // The device's file names the invoices of its copy.
            EXPECT_TRUE(csv.contains("F-2024-0501")) << csv.toStdString();
            EXPECT_TRUE(csv.contains("F-2024-0502"));
        } else if (c.status == 403) {
            EXPECT_TRUE(csv.isEmpty());
            EXPECT_TRUE(shown.contains(QStringLiteral("Refusé par le serveur."))) << shown.join('|').toStdString();
        }
    }
}

// "Always on this device" skips the server for a ZIP of PDFs, not for XML.
TEST_F(DocumentListActionsTest, AlwaysOnDeviceSkipsTheServerForPdfZips)
{
    LocalExportEngine::setAlwaysLocal(true);
    struct Case
    {
        const char *format;
        qsizetype requests;
        bool preparing;
    };
    for (const Case c : {Case{"pdf", 0, false}, Case{"xml", 1, true}}) {
        SCOPED_TRACE(c.format);
        server.clearJournal();
        PvToast::discardAll();
        savedNames->clear();
        settle(DocumentListActions::downloadZip(window.get(), {501, 502}, QStringLiteral("invoices"),
                                                QString::fromLatin1(c.format)));
        EXPECT_EQ(requests("GET", QStringLiteral("/document-actions/zip")), c.requests);
        EXPECT_EQ(toasts().contains(QStringLiteral("Préparation du téléchargement...")), c.preparing);
        ASSERT_EQ(savedNames->size(), 1);
        EXPECT_TRUE(savedNames->first().endsWith(QStringLiteral(".zip")));
        // The device's archive holds the PDFs of its copy; the server's is empty here.
        EXPECT_EQ(savedFile(QStringLiteral(".zip")).contains("F-2024-0501"), c.requests == 0);
    }
}

// One toast for a batch deletion: what went through, what was refused.
TEST_F(DocumentListActionsTest, BatchReportCountsDeletionsAndRefusals)
{
    struct Case
    {
        const char *name;
        Json raw;
        bool success;
        QString message;
        qint64 requested;
        QString text;
        PvToastType type;
    };
    const Json twoFailed{{"data", Json{{"failed", Json::array({Json{{"number", "F-9"}, {"reason", "Peppol"}},
                                                               Json{{"number", "F-8"}, {"reason", "TVA"}}})}}}};
    const Case cases[] = {
        {"all through", Json::object(), true, QString(), 4, QStringLiteral("4 document(s) supprimé(s) définitivement."),
         PvToastType::success},
        {"two refused", twoFailed, true, QString(), 5,
         QStringLiteral("3 document(s) supprimé(s) définitivement. 2 refusé(s). F-9 : Peppol"), PvToastType::warning},
        {"refused without data", Json::object(), false, QStringLiteral("Corbeille verrouillée"), 3,
         QStringLiteral("Corbeille verrouillée"), PvToastType::error},
        {"refused blank", Json::object(), false, QStringLiteral("  "), 3, QStringLiteral("L'action a échoué."),
         PvToastType::error},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PvToast::discardAll();
        ApiAck ack;
        ack.success = c.success;
        ack.message = c.message;
        ack.raw = c.raw;
        DocumentListActions::_batchToast(window.get(), ack, c.requested);
        ASSERT_EQ(toasts().size(), 1);
        EXPECT_EQ(toasts().first(), c.text);
        EXPECT_EQ(toastTypes().first(), c.type);
    }
}

TEST_F(DocumentListActionsTest, ExcelSheetCarriesTheRowsAndTheirTotals)
{
    QList<DocumentSummary> rows;
    for (int i = 0; i < 3; ++i) {
        DocumentSummary row;
        row.id = i + 1;
        row.documentNumber = QStringLiteral("F-%1").arg(i + 1);
        row.customerName = QStringLiteral("Brasserie du Lac");
        row.total = 100.0 + i;
        row.remaining = 10.0;
        rows << row;
    }
    const QByteArray bytes =
        DocumentListActions::xlsxOf(rows, QStringLiteral("Une feuille au nom bien trop long pour Excel"));
    ASSERT_FALSE(bytes.isEmpty());
    // The sheet's name is cut to the 31 characters a workbook allows.
    EXPECT_TRUE(bytes.contains("Une feuille au nom bien trop lo\""));
    const codecs::TextTable table = codecs::parseXlsx(bytes);
    ASSERT_EQ(table.size(), 5u); // header, three rows, totals
    EXPECT_EQ(table[0].first(), QStringLiteral("Numéro"));
    EXPECT_EQ(table[2][0], QStringLiteral("F-2"));
    EXPECT_EQ(table[2][1], QStringLiteral("Brasserie du Lac"));
    EXPECT_EQ(table[4][5], QStringLiteral("Total"));
    EXPECT_DOUBLE_EQ(table[4][6].toDouble(), 303.0);
    EXPECT_DOUBLE_EQ(table[4][7].toDouble(), 30.0);
}

} // namespace
} // namespace pv::documents
