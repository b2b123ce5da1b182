#include "core/permissions/shop_permissions.h"
#include "offline/export/local_export_engine.h"
#include "offline/export/local_pdf_fixtures.h"
#include "offline/offline_fixture.h"
#include "core/api/api_exception.h"
#include "core/codecs/zip_codec.h"
#include "support/standin_fixture.h"

#include <QBuffer>
#include <QImage>
#include <QProcess>
#include <QTest>
#include <QTemporaryDir>

namespace pv::test {

constexpr qint64 kShop = 42;

// A real store and the role answered by the stand-in over loopback.
class LocalExportEngineTest : public OfflineFixture, protected StandinFixture
{
protected:
    void SetUp() override
    {
        OfflineFixture::SetUp();
        startStandin(StandinAccess::Public);
        serve("GET", "/shop-roles/me", Json{{"data", Json{{"permissions", rights()}, {"unrestricted", false}}}});
        runTask(ShopPermissions::instance().load(*client));
        ASSERT_TRUE(ShopPermissions::instance().loaded());
        openStore();
        runTask(store->putKv(kShop, QStringLiteral("/shop"), belgianShop()));
    }
    virtual Json rights() const { return Json{{"invoices", {"view"}}, {"credit_notes", Json::array()}}; }

    void TearDown() override
    {
        ShopPermissions::instance().reset();
        OfflineFixture::TearDown();
    }

    LocalExportEngine engine(std::optional<QDateTime> asOf = QDateTime(QDate(2025, 1, 5), QTime(14, 7)))
    {
        return LocalExportEngine(sources(asOf));
    }

    LocalExportSources sources(std::optional<QDateTime> asOf = QDateTime(QDate(2025, 1, 5), QTime(14, 7)))
    {
        LocalExportSources s;
        s.store = store;
        s.shopId = kShop;
        s.online = [] { return false; };
        s.dataAsOf = [asOf] { return asOf; };
        s.provisionalDocuments = [] { return std::vector<Json>(); };
        return s;
    }

    void putDocuments(std::vector<Json> docs) { runTask(store->putEntities(QStringLiteral("documents"), kShop, docs)); }

    static Json invoice(qint64 id, const char *number, const char *date, const char *company = "Brasserie du Parc")
    {
        Json doc = belgianInvoice();
        doc["id"] = id;
        doc["type_slug"] = "invoices";
        doc["document_number"] = number;
        doc["date"] = date;
        doc["company"] = company;
        doc["sync_meta"] = Json{{"updated_at", "2024-05-06T10:00:00"}};
        return doc;
    }

    // Python's zipfile reads the archive back: its integrity test and names.
    static QStringList pythonZipNames(const QByteArray &zip)
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("out.zip"));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(zip);
        f.close();
        QProcess py;
        py.start(QStringLiteral("python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import sys,zipfile\nz=zipfile.ZipFile(sys.argv[1])\nassert z.testzip() is None\n"
                                 "sys.stdout.buffer.write('\\n'.join(z.namelist()).encode('utf-8'))"),
                  path});
        EXPECT_TRUE(py.waitForFinished(30000));
        EXPECT_EQ(py.exitCode(), 0) << py.readAllStandardError().toStdString();
        return QString::fromUtf8(py.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
};

template<typename E, typename T>
bool raises(QCoro::Task<T> task)
{
    try {
        runTask(std::move(task), std::chrono::seconds(60));
    } catch (const E &) {
        return true;
    } catch (...) {
        return false;
    }
    return false;
}

TEST_F(LocalExportEngineTest, DocumentsZipHasUniqueFlatNamesAndReusesFreshServerPdfs)
{
    putDocuments({invoice(1, "F-1", "15-01-2024"), invoice(2, "F-1", "15-01-2024"), invoice(3, "F-1", "15-01-2024"),
                  invoice(4, "../../etc/F:2", "2024/../01"), invoice(5, "F-5", "2024-02-01"),
                  invoice(6, "F-6", "2024-02-02"),
                  [] { Json d = invoice(7, "NC-7", "2024-02-03"); d["type_slug"] = "credit-notes"; return d; }()});
    // A fresh server copy of #5 and a stale one of #6.
    runTask(store->putFile(kShop, QStringLiteral("pdf-5"), QByteArray("%PDF-server-copy"), QStringLiteral("document_pdf"),
                           OfflineFileMeta().withEntity("document").withEntityId(5).withUpdatedAt("2024-06-01T00:00:00")));
    runTask(store->putFile(kShop, QStringLiteral("pdf-6"), QByteArray("%PDF-stale-copy"), QStringLiteral("document_pdf"),
                           OfflineFileMeta().withEntity("document").withEntityId(6).withUpdatedAt("2024-01-01T00:00:00")));
    std::vector<std::pair<double, QString>> progress;
    auto e = engine();
    const LocalExportFile file = runTask(
        e.documentsZip({1, 2, 3, 4, 5, 6, 7, 99}, [] { return false; },
                       [&](double f, QString label) { progress.emplace_back(f, label); }, QStringLiteral("invoices")),
        std::chrono::seconds(120));
    EXPECT_EQ(file.mimeType, QStringLiteral("application/zip"));
    EXPECT_TRUE(file.fileName.startsWith(QStringLiteral("invoices-pdf-")));
    const QStringList names = pythonZipNames(file.bytes);
    EXPECT_EQ(names, (QStringList{"20240115_F-1_Brasserie du Parc.pdf", "20240115_F-1_Brasserie du Parc (2).pdf",
                                  "20240115_F-1_Brasserie du Parc (3).pdf", "202401_----etc-F-2_Brasserie du Parc.pdf",
                                  "20240201_F-5_Brasserie du Parc.pdf", "20240202_F-6_Brasserie du Parc.pdf"}));
    for (const QString &n : names) {
        SCOPED_TRACE(n.toStdString());
        EXPECT_FALSE(n.contains(QLatin1Char('/')));
        EXPECT_FALSE(n.contains(QStringLiteral("..")));
    }
    const auto reread = codecs::readZip(file.bytes);
    ASSERT_NE(reread.find(names[4]), nullptr);
    EXPECT_EQ(*reread.find(names[4]), QByteArray("%PDF-server-copy"));
    ASSERT_NE(reread.find(names[5]), nullptr);
    EXPECT_TRUE(reread.find(names[5])->startsWith("%PDF-1.4")) << "the stale copy is rendered again";
    EXPECT_TRUE(file.notes.contains(QStringLiteral("5 PDF générés sur l'appareil (documents modifiés hors ligne ou sans copie serveur).")))
        << file.notes.join(" | ").toStdString();
    EXPECT_TRUE(file.notes.contains(QStringLiteral("Non inclus : #7, #99."))) << file.notes.join(" | ").toStdString();
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back(), (std::pair<double, QString>{1.0, QStringLiteral("Compression…")}));
}

TEST_F(LocalExportEngineTest, CancelAndRefusalsGiveNoFile)
{
    putDocuments({invoice(1, "F-1", "2024-01-15")});
    auto e = engine();
    EXPECT_TRUE(raises<LocalExportCancelled>(e.documentsZip({1}, [] { return true; }, nullptr, QStringLiteral("invoices"))));
    EXPECT_TRUE(raises<LocalExportDenied>(e.documentsZip({}, [] { return false; }, nullptr, QStringLiteral("invoices"))));
    EXPECT_TRUE(raises<LocalExportDenied>(e.documentsZip({77}, [] { return false; }, nullptr, QStringLiteral("invoices"))));
    EXPECT_TRUE(raises<LocalExportDenied>(e.documentPdf(77)));
    LocalExportEngine closed{LocalExportSources{}};
    EXPECT_TRUE(raises<LocalExportDenied>(closed.documentPdf(1)));
}

TEST_F(LocalExportEngineTest, DocumentPdfRendersTheStoredInvoice)
{
    Json doc = invoice(1, "F/2024:001", "2024-01-15");
    doc["offline"] = true;
    putDocuments({doc});
    auto e = engine();
    const LocalExportFile file = runTask(e.documentPdf(1), std::chrono::seconds(60));
    EXPECT_EQ(file.fileName, QStringLiteral("F-2024-001.pdf"));
    EXPECT_TRUE(file.bytes.startsWith("%PDF-1.4"));
    EXPECT_EQ(file.notes, QStringList{QStringLiteral("PDF généré sur l'appareil (document modifié ou créé hors ligne).")});
}

TEST_F(LocalExportEngineTest, DocumentsCsvRowsAndCells)
{
    Json a = invoice(1, "=SUM(A1)", "15-01-2024", "Zuriru \"&\" Fils");
    a["total"] = "1 234,56";
    a["remaining"] = "12,5";
    a["status"] = "=open";
    Json b = invoice(2, "F-2", "2024-02-01");
    b["total"] = 100;
    Json hidden = invoice(3, "NC-3", "2024-02-01");
    hidden["type_slug"] = "credit-notes";
    putDocuments({a, b, hidden});
    auto e = engine(std::nullopt);
    const LocalExportFile file = runTask(e.documentsCsv({2, 1, 3}, QStringLiteral("invoices")));
    const QString text = QString::fromUtf8(file.bytes.mid(3));
    EXPECT_TRUE(file.bytes.startsWith("\xEF\xBB\xBF"));
    const QStringList lines = text.split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 4); // header, two rows, the empty tail after the last line feed
    EXPECT_EQ(lines[0], QStringLiteral("Numéro;Type;Date;Échéance;Tiers;Total;Payé;\"Reste dû\";Statut"));
    EXPECT_EQ(lines[1], QStringLiteral("F-2;invoices;2024-02-01;2024-06-05;\"Brasserie du Parc\";100,00;0,00;100,00;"));
    EXPECT_EQ(lines[2],
              QStringLiteral("'=SUM(A1);invoices;2024-01-15;2024-06-05;\"Zuriru \"\"&\"\" Fils\";1234,56;1222,06;12,50;=open"));
    EXPECT_TRUE(lines[3].isEmpty());
    EXPECT_TRUE(file.notes.contains(QStringLiteral("Cet appareil n'a jamais été synchronisé complètement.")));
}

TEST_F(LocalExportEngineTest, ServerExportsComeBackOfflineUnlessTooLarge)
{
    auto e = engine();
    const Json query{{"year", 2024}, {"format", "xlsx"}};
    runTask(e.rememberServerExport(QStringLiteral("/reports/export"), query, QByteArray("PK-report"),
                                   QStringLiteral("rapport.xlsx"), QStringLiteral("application/vnd.ms-excel")));
    const auto back = runTask(e.lastServerExport(QStringLiteral("/reports/export"), Json{{"format", "xlsx"}, {"year", 2024}}));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->bytes, QByteArray("PK-report"));
    EXPECT_EQ(back->fileName, QStringLiteral("rapport.xlsx"));
    EXPECT_EQ(back->mimeType, QStringLiteral("application/vnd.ms-excel"));
    ASSERT_EQ(back->notes.size(), 1);
    EXPECT_TRUE(back->notes[0].startsWith(QStringLiteral("Copie du dernier export téléchargé (")));

    struct Row
    {
        const char *name;
        qint64 size;
        bool kept;
    };
    for (const Row &row : {Row{"at the limit", LocalExportEngine::kMaxRememberedBytes, true},
                           Row{"one byte over", LocalExportEngine::kMaxRememberedBytes + 1, false},
                           Row{"empty", 0, false}}) {
        SCOPED_TRACE(row.name);
        const QString path = QStringLiteral("/exports/") + QString::fromLatin1(row.name).replace(' ', '-');
        runTask(e.rememberServerExport(path, std::nullopt, QByteArray(row.size, 'x'), std::nullopt, std::nullopt));
        const auto got = runTask(e.lastServerExport(path, std::nullopt));
        EXPECT_EQ(got.has_value(), row.kept);
        if (got) {
            EXPECT_EQ(got->fileName, QStringLiteral("export"));
            EXPECT_EQ(got->mimeType, QStringLiteral("application/octet-stream"));
        }
    }
}

TEST_F(LocalExportEngineTest, DownloadedExportComesBackWhenTheConnectionDrops)
{
    const auto engines = [this] { return std::make_unique<LocalExportEngine>(sources()); };
    LocalExportEngine::installDownloadHooks(engines);
    serveWith("GET", "/reports/export", [](const StandinRequest &) {
        return StandinResponse::bytes(200, "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet", "PK-report")
            .withHeader("Content-Disposition", "attachment; filename=\"rapport-2024.xlsx\"");
    });
    serveWith("GET", "/big/export", [](const StandinRequest &) {
        return StandinResponse::bytes(200, "application/zip", QByteArray(LocalExportEngine::kMaxRememberedBytes + 1, 'z'));
    });
    const Json query{{"year", 2024}};
    const auto stored = [&](const QString &path) {
        auto e = engine();
        return runTask(e.lastServerExport(path, query));
    };
    const ApiDownload online = run(client->getDownload(QStringLiteral("/reports/export"), query));
    EXPECT_EQ(online.bytes, QByteArray("PK-report"));
    // The copy is kept in the background.
    for (int i = 0; i < 200 && !stored(QStringLiteral("/reports/export")); ++i)
        QTest::qWait(10);
    (void)run(client->getDownload(QStringLiteral("/big/export"), query));
    QTest::qWait(50);

    server.addFault("GET", "/reports/export", StandinFault::dropped());
    server.addFault("GET", "/big/export", StandinFault::dropped());
    const ApiDownload offline = run(client->getDownload(QStringLiteral("/reports/export"), query));
    EXPECT_EQ(offline.bytes, QByteArray("PK-report"));
    EXPECT_EQ(offline.fileName, QStringLiteral("rapport-2024.xlsx"));
    EXPECT_EQ(offline.contentType,
              QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"));
    EXPECT_TRUE(offline.storedAt.has_value());
    const auto note = stored(QStringLiteral("/reports/export"));
    ASSERT_TRUE(note.has_value());
    EXPECT_TRUE(note->notes.value(0).startsWith(QStringLiteral("Copie du dernier export téléchargé (")));

    EXPECT_FALSE(stored(QStringLiteral("/big/export")).has_value()) << "over the limit: not kept";
    EXPECT_ANY_THROW(run(client->getDownload(QStringLiteral("/big/export"), query)));

    server.addFault("GET", "/busy/export", StandinFault::answer(503));
    const ApiDownload busy = run(client->getDownload(QStringLiteral("/busy/export"), query));
    EXPECT_TRUE(busy.busy);
    EXPECT_FALSE(stored(QStringLiteral("/busy/export")).has_value());
    ApiClient::exportStore = nullptr;
    ApiClient::exportLookup = nullptr;
}

TEST_F(LocalExportEngineTest, LogoIsFetchedOnceWithoutApiHeadersAndWithinItsCap)
{
    QImage png(40, 20, QImage::Format_RGB32);
    png.fill(Qt::darkMagenta);
    QByteArray pngBytes;
    QBuffer buffer(&pngBytes);
    buffer.open(QIODevice::WriteOnly);
    png.save(&buffer, "PNG");
    serveWith("GET", "/logo.png", [pngBytes](const StandinRequest &) { return StandinResponse::bytes(200, "image/png", pngBytes); });
    serveWith("GET", "/huge.png", [](const StandinRequest &) {
        return StandinResponse::bytes(200, "image/png", QByteArray(LocalExportEngine::kMaxLogoBytes + 1024, 'x'));
    });
    struct Row
    {
        const char *name;
        QString path;
        bool kept;
    };
    const std::vector<Row> rows{{"png", QStringLiteral("/logo.png"), true},
                                {"missing", QStringLiteral("/absent.png"), false},
                                {"over the cap", QStringLiteral("/huge.png"), false}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const QString url = server.baseUrlText() + row.path;
        Json shop = belgianShop();
        shop["logo_url"] = url.toStdString();
        runTask(store->putKv(kShop, QStringLiteral("/shop"), shop));
        putDocuments({invoice(1, "F-1", "2024-01-15"), invoice(2, "F-2", "2024-01-16")});
        LocalExportSources s = sources();
        s.online = [] { return true; };
        LocalExportEngine e(s);
        const size_t before = count("GET", row.path);
        const LocalExportFile file = runTask(e.documentsZip({1, 2}, [] { return false; }, nullptr, QStringLiteral("invoices")),
                                             std::chrono::seconds(60));
        EXPECT_FALSE(file.bytes.isEmpty());
        EXPECT_EQ(count("GET", row.path) - before, 1u) << "one look-up per engine";
        for (const auto &[name, value] : last().headers)
            EXPECT_NE(name.toLower(), QByteArray("authorization"));
        for (int i = 0; i < 50 && row.kept && !runTask(store->getFile(kShop, QStringLiteral("logo|") + row.path)); ++i)
            QTest::qWait(10);
        EXPECT_EQ(runTask(store->getFile(kShop, QStringLiteral("logo|") + row.path)).has_value(), row.kept);
    }
}

TEST(LocalExportEngine, FallbackErrorsAndEntryNames)
{
    struct Row
    {
        const char *name;
        std::exception_ptr error;
        bool fallback;
    };
    const std::vector<Row> rows{
        {"503", std::make_exception_ptr(ApiException(503, "busy")), true},
        {"no answer", std::make_exception_ptr(ApiException(0, "x")), true},
        {"network code", std::make_exception_ptr(ApiException(400, "x", QStringLiteral("NETWORK"))), true},
        {"404", std::make_exception_ptr(ApiException(404, "missing")), false},
        {"422 with a code", std::make_exception_ptr(ApiException(422, "bad", QStringLiteral("invalid"))), false},
        {"other", std::make_exception_ptr(std::logic_error("no")), false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(LocalExportEngine::isFallbackError(row.error), row.fallback);
    }
    const QDate today(2025, 3, 4);
    EXPECT_EQ(LocalExportEngine::zipEntryName(Json{{"date", "15-01-2024"}, {"document_number", "F/2024/7"},
                                                   {"company", "Zuriru & Fils"}}, today),
              QStringLiteral("20240115_F-2024-7_Zuriru  Fils.pdf"));
    EXPECT_EQ(LocalExportEngine::zipEntryName(Json{{"id", 57}}, today), QStringLiteral("20250304_document-57.pdf"));
    QSet<QString> used;
    EXPECT_EQ(LocalExportEngine::uniqueEntryName("a.pdf", used), QStringLiteral("a.pdf"));
    EXPECT_EQ(LocalExportEngine::uniqueEntryName("a.pdf", used), QStringLiteral("a (2).pdf"));
    EXPECT_EQ(LocalExportEngine::uniqueEntryName("a.pdf", used), QStringLiteral("a (3).pdf"));
}

} // namespace pv::test

namespace pv::test {

class DataExportTest : public LocalExportEngineTest
{
protected:
    // A role with reports, invoices and customers, without the bank.
    Json rights() const override
    {
        return Json{{"invoices", {"view"}}, {"reports", {"view"}}, {"customers", {"view"}}, {"purchases", {"view"}}};
    }
};

TEST_F(DataExportTest, SectionFoldersReadMeLastAndNotes)
{
    Json early = invoice(1, "F-1", "2024-01-31T18:00:00");
    early["sync_meta"] = Json{{"amount_ht", 100}, {"amount_tax", 21}, {"amount_ttc", 121}};
    Json late = invoice(2, "F-2", "2024-02-01");
    Json undated = invoice(3, "F-3", "");
    undated["date"] = nullptr;
    Json purchase = invoice(4, "A-4", "2024-01-10");
    purchase["type_slug"] = "purchases";
    purchase["sync_meta"] = Json{{"amount_ht", 50}, {"amount_tax", 10.5}, {"amount_ttc", 60.5}};
    putDocuments({early, late, undated, purchase});
    runTask(store->putEntities(QStringLiteral("customers"), kShop,
                               {Json{{"id", 1}, {"name", "=cmd"}, {"city", "Gent"}}}));
    auto e = engine();
    std::vector<double> fractions;
    const LocalExportFile file = runTask(
        e.dataExport([] { return false; }, [&](double f, QString) { fractions.push_back(f); },
                     {"documents_sales", "documents_purchases", "bank_transactions", "customers", "reports", "payroll"},
                     QDate(2024, 1, 1), QDate(2024, 1, 31)),
        std::chrono::seconds(120));
    const QStringList names = pythonZipNames(file.bytes);
    EXPECT_EQ(names, (QStringList{"01-Ventes/PDF/20240131_F-1_Brasserie du Parc.pdf",
                                  QStringLiteral("01-Ventes/PDF/%1_F-3_Brasserie du Parc.pdf")
                                      .arg(QDate::currentDate().toString("yyyyMMdd")),
                                  "02-Achats/PDF/20240110_A-4_Brasserie du Parc.pdf", "01-Ventes/01-Ventes.csv",
                                  "01-Ventes/01-Ventes.xlsx", "02-Achats/02-Achats.csv", "02-Achats/02-Achats.xlsx",
                                  "06-Clients/customers.csv", "06-Clients/customers.xlsx",
                                  "08-Recapitulatifs/synthese-mensuelle.csv", "LISEZMOI.txt"}));
    EXPECT_TRUE(file.notes.contains(QStringLiteral("Section exclue (droits de votre rôle) : bank_transactions.")));
    EXPECT_TRUE(file.notes.contains(QStringLiteral("Section non disponible hors ligne : payroll (à exporter en ligne).")));
    const auto zip = codecs::readZip(file.bytes);
    const QString readme = QString::fromUtf8(*zip.find(QStringLiteral("LISEZMOI.txt")));
    EXPECT_TRUE(readme.contains(QStringLiteral("Période : 01/01/2024 → 31/01/2024\r\n")));
    EXPECT_TRUE(readme.contains(QStringLiteral("01-Ventes : 2 document(s)\r\n")));
    EXPECT_TRUE(readme.contains(QStringLiteral("08-Recapitulatifs : synthèse de 1 mois")));
    EXPECT_TRUE(readme.contains(QStringLiteral("• Section exclue (droits de votre rôle) : bank_transactions.")));
    const QString summary = QString::fromUtf8(zip.find(QStringLiteral("08-Recapitulatifs/synthese-mensuelle.csv"))->mid(3));
    EXPECT_EQ(summary, QStringLiteral("Mois;Ventes HT;TVA ventes;Ventes TTC;Achats HT;TVA achats;Achats TTC\r\n"
                                      "2024-01;100,00;21,00;121,00;50,00;10,50;60,50\r\n"));
    const QString customers = QString::fromUtf8(zip.find(QStringLiteral("06-Clients/customers.csv"))->mid(3));
    EXPECT_TRUE(customers.contains(QStringLiteral("\r\n'=cmd;;;;;;;Gent;\r\n"))) << customers.toStdString();
    ASSERT_FALSE(fractions.empty());
    EXPECT_EQ(fractions.back(), 1.0);
    EXPECT_TRUE(std::is_sorted(fractions.begin(), fractions.end()));
}

TEST_F(DataExportTest, CancelGivesNoFile)
{
    putDocuments({invoice(1, "F-1", "2024-01-31")});
    auto e = engine();
    EXPECT_TRUE(raises<LocalExportCancelled>(
        e.dataExport([] { return true; }, nullptr, {"documents_sales"}, std::nullopt, std::nullopt)));
}

} // namespace pv::test
