#include "sync_fixture.h"

#include <QSignalSpy>
#include <QTimeZone>

using namespace std::chrono_literals;

namespace pv::test {
namespace {

class SyncEngineTest : public SyncFixture
{
protected:
    void SetUp() override
    {
        SyncFixture::SetUp();
        seed("customers", 450);
        seed("suppliers", 3);
        seed("product_categories", 2);
        seed("products", 5);
        seed("documents", 120);
        seed("payments", 4);
        seed("bank_accounts", 1);
        seed("bank_transactions", 6);
        seed("supporting_documents", 2);
        pdf = routes().addFile({0, "document", 1, "pdf", "%PDF facture 1", "/documents/1/pdf"});
        logo = routes().addFile({0, "shop", 1, "logo", "PNG", {}});
    }

    QString query(const StandinJournalEntry &entry, const char *name) const
    {
        return entry.queryValue(QString::fromLatin1(name));
    }
    Json state(const QString &entity) { return runTask(store->syncState(shop, entity)).value_or(Json::object()); }

    StandinSync::File pdf;
    StandinSync::File logo;
};

TEST_F(SyncEngineTest, AFirstRunCopiesEveryKindAndTheFilesPageByPage)
{
    QSignalSpy changes(engine.get(), &SyncEngine::changed);
    int started = 0;
    std::optional<bool> finished;
    engine->onStarted = [&](SyncEngine &) { ++started; };
    engine->onFinished = [&](SyncEngine &, bool ok) { finished = ok; };
    sync();

    EXPECT_EQ(engine->phase(), SyncPhase::done);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(finished, true);
    EXPECT_GT(changes.count(), 10);
    expectConverged();

    // Pages of 200 (50 for documents), each resuming after the previous cursor.
    const auto customers = requests("/sync/customers");
    std::vector<QString> cursors;
    for (const auto &entry : customers) {
        if (query(entry, "ids_only") == "1") {
            EXPECT_EQ(query(entry, "per_page"), "500");
            continue;
        }
        EXPECT_EQ(query(entry, "per_page"), "200");
        EXPECT_TRUE(query(entry, "updated_since").isEmpty());
        cursors.push_back(query(entry, "cursor"));
    }
    EXPECT_EQ(cursors, (std::vector<QString>{"", "200", "400"}));
    EXPECT_EQ(query(requests("/sync/documents").front(), "per_page"), "50");

    for (const QString &key : OfflineEntity::allKeys()) {
        const Json row = state(key);
        EXPECT_TRUE(row["cursor"].is_null()) << key.toStdString();
        EXPECT_EQ(row["done"], 1) << key.toStdString();
        EXPECT_FALSE(row["server_time"].is_null()) << key.toStdString();
        EXPECT_EQ(row["updated_since"], row["server_time"]) << key.toStdString();
        EXPECT_FALSE(row["last_full_at"].is_null()) << key.toStdString();
    }
    EXPECT_EQ(state("customers")["fetched"], 450);

    const SyncProgress &progress = engine->progress().at("customers");
    EXPECT_TRUE(progress.done);
    EXPECT_EQ(progress.total, 450);
    EXPECT_EQ(progress.fetched, 450);
    EXPECT_EQ(progress.label(), "Clients");
    EXPECT_EQ(engine->fetchedItems(), 593);
    EXPECT_EQ(engine->totalItems(), 593);
    EXPECT_DOUBLE_EQ(engine->overallRatio(), 1.0);
    EXPECT_TRUE(engine->isFullSyncDone());
    EXPECT_TRUE(engine->lastFullAt().has_value());
    EXPECT_EQ(engine->lastIncrementalAt(), engine->lastFullAt());
    EXPECT_FALSE(engine->currentEntity().has_value());

    // Files: encrypted on the device, under the URL's key and the API path's.
    EXPECT_EQ(runTask(store->getFile(shop, "/sync/files/" + QString::number(pdf.id))), QByteArray("%PDF facture 1"));
    EXPECT_EQ(runTask(store->getFile(shop, "/documents/1/pdf")), QByteArray("%PDF facture 1"));
    EXPECT_EQ(runTask(store->getFile(shop, "/sync/files/" + QString::number(logo.id))), QByteArray("PNG"));
    EXPECT_EQ(runTask(store->filesCount(shop)), 3);
    EXPECT_EQ(engine->progress().at("attachments").fetched, 2);
    const Json meta = *runTask(store->fileMeta(shop, "/documents/1/pdf"));
    EXPECT_EQ(meta["entity"], "document");
    EXPECT_EQ(meta["entity_id"], 1);
    EXPECT_EQ(meta["kind"], "pdf");

    const std::vector<Json> log = runTask(store->logs(shop, 5, QStringLiteral("sync")));
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log[0]["message"], "Synchronisation terminée");
    EXPECT_EQ(Json::parse(log[0]["data"].get<std::string>()), Json({{"items", 593}, {"files", 2}}));

    // Read back through the client while offline: the lists come from the device.
    network.markOffline(QStringLiteral("interface"));
    const Json list = runTask(client->get("/customers", ApiGetOptions().withQuery(Json{{"per_page", 500}})));
    EXPECT_EQ(list["total"], 450);
    EXPECT_EQ(runTask(client->getBytes("/documents/1/pdf")), QByteArray("%PDF facture 1"));
}

TEST_F(SyncEngineTest, ASecondStartDuringARunSharesItAndProgressStartsAtZero)
{
    auto first = engine->start();
    auto second = engine->start(true);
    EXPECT_TRUE(engine->isRunning());
    EXPECT_EQ(engine->phase(), SyncPhase::running);
    runWithClock(std::move(first), clock);
    runWithClock(std::move(second), clock);
    EXPECT_EQ(requests("/sync/manifest").size(), 1u);
    EXPECT_EQ(engine->phase(), SyncPhase::done);
}

TEST_F(SyncEngineTest, OverallRatioAndProgressOfAnEngineThatOnlySawTheManifest)
{
    server.addFault("GET", "/sync/customers", StandinFault::dropped());
    sync();
    EXPECT_EQ(engine->phase(), SyncPhase::waitingNetwork);
    EXPECT_DOUBLE_EQ(engine->overallRatio(), 0.0);
    EXPECT_EQ(engine->totalItems(), 593);
    EXPECT_EQ(engine->fetchedItems(), 0);
    EXPECT_FALSE(engine->isFullSyncDone());

    SyncProgress empty;
    empty.entity = "suppliers";
    EXPECT_EQ(empty.ratio(), 0.0);
    empty.done = true;
    EXPECT_EQ(empty.ratio(), 1.0);
    empty.total = 4;
    empty.fetched = 9;
    EXPECT_EQ(empty.ratio(), 1.0);
    EXPECT_EQ(OfflineEntity::label("attachments"), "Fichiers (PDF)");
    EXPECT_EQ(OfflineEntity::label("unknown_kind"), "unknown_kind");
}

// A paused run keeps what it stored and where it stood; the next normal run
// resumes there and completes the interrupted full pass.
TEST_F(SyncEngineTest, PauseBetweenPagesThenResumeFromTheSavedCursor)
{
    QObject::connect(&server, &StandinServer::requestRecorded, engine.get(), [this](const StandinJournalEntry &entry) {
        if (entry.path == "/sync/customers" && entry.queryValue("cursor") == "200")
            engine->pause();
    });
    sync(true);
    EXPECT_EQ(engine->phase(), SyncPhase::paused);
    const Json interrupted = state("customers");
    EXPECT_EQ(interrupted["cursor"], 400);
    EXPECT_EQ(interrupted["done"], 0);
    EXPECT_EQ(interrupted["fetched"], 400);
    EXPECT_EQ(runTask(store->countEntities("customers", shop)), 400);
    EXPECT_FALSE(engine->lastFullAt().has_value());
    EXPECT_TRUE(requests("/sync/suppliers").empty());

    QObject::disconnect(&server, nullptr, engine.get(), nullptr);
    server.clearJournal();
    sync();
    EXPECT_EQ(engine->phase(), SyncPhase::done);
    const auto resumed = requests("/sync/customers");
    ASSERT_FALSE(resumed.empty());
    EXPECT_EQ(query(resumed.front(), "cursor"), "400");
    EXPECT_TRUE(query(resumed.front(), "updated_since").isEmpty());
    EXPECT_TRUE(engine->lastFullAt().has_value());
    expectConverged();
}

TEST_F(SyncEngineTest, AFullRunResetsEveryKindBeforeItsFirstPage)
{
    sync();
    Json seen;
    QObject::connect(&server, &StandinServer::requestRecorded, engine.get(), [&](const StandinJournalEntry &entry) {
        if (entry.path == "/sync/customers" && seen.is_null())
            seen = *runTask(store->syncState(shop, "documents"));
    });
    server.clearJournal();
    sync(true);
    EXPECT_TRUE(seen["cursor"].is_null());
    EXPECT_EQ(seen["done"], 0);
    EXPECT_EQ(seen["fetched"], 0);
    EXPECT_EQ(seen["total"], 120);
    EXPECT_TRUE(query(requests("/sync/customers").front(), "updated_since").isEmpty());
    EXPECT_EQ(engine->phase(), SyncPhase::done);
}

TEST_F(SyncEngineTest, IncrementalPassesBringChangesDeletionsAndArchivesWithAMargin)
{
    routes().setNow(QDateTime(QDate(2026, 1, 15), QTime(10, 0), Qt::UTC));
    sync();
    EXPECT_EQ(state("customers")["updated_since"], "2026-01-15T10:00:00Z");

    routes().setNow(QDateTime(QDate(2026, 1, 15), QTime(11, 0), Qt::UTC));
    kind("customers").find(3)->operator[]("name") = "Renamed";
    routes().touch("customers", 3);
    routes().remove("customers", 5);
    routes().archive("customers", 7);
    routes().archive("customers", 9);
    routes().touch("customers", 9);
    kind("customers").insert(Json{{"id", 1000}, {"name", "New"}, {"updated_at", "2026-01-15T11:00:00Z"}});
    routes().remove("customers", 999999); // unknown: nothing to tell
    server.clearJournal();
    sync();

    const auto pages = requests("/sync/customers");
    ASSERT_FALSE(pages.empty());
    EXPECT_EQ(query(pages.front(), "updated_since"), "2026-01-15T09:59:00Z");
    EXPECT_EQ(runTask(store->getEntity("customers", shop, 3))->value("name", ""), "Renamed");
    EXPECT_FALSE(runTask(store->getEntity("customers", shop, 5)).has_value());
    EXPECT_EQ(runTask(store->getEntity("customers", shop, 7))->value("is_archived", false), true);
    EXPECT_TRUE(runTask(store->getEntity("customers", shop, 1000)).has_value());
    EXPECT_EQ(state("customers")["updated_since"], "2026-01-15T11:00:00Z");
    // Incremental pages do not count as fetched: the count is what the device holds.
    EXPECT_EQ(engine->progress().at("customers").fetched, 450);
    expectConverged();
}

TEST_F(SyncEngineTest, MarginOfUpdatedSince)
{
    const QString local = QDateTime(QDate(2026, 3, 29), QTime(3, 30), QTimeZone::systemTimeZone())
                              .toString("yyyy-MM-ddTHH:mm:ss");
    const QString expected = QDateTime(QDate(2026, 3, 29), QTime(3, 30), QTimeZone::systemTimeZone())
                                 .toUTC().addSecs(-60).toString(Qt::ISODate);
    EXPECT_EQ(SyncEngine::withMargin(local), expected);
    EXPECT_EQ(SyncEngine::withMargin("2026-01-15T10:00:30Z"), "2026-01-15T09:59:30Z");
    EXPECT_EQ(SyncEngine::withMargin("2026-01-15T10:00:00.250+02:00"), "2026-01-15T07:59:00Z");
    EXPECT_EQ(SyncEngine::withMargin("yesterday"), "yesterday");
}

TEST_F(SyncEngineTest, AServerErrorOnOneKindIsLoggedAndTheRunGoesOn)
{
    server.addFault("GET", "/sync/payments", StandinFault::answer(500, Json{{"message", "Base indisponible"}}));
    std::optional<bool> finished;
    engine->onFinished = [&](SyncEngine &, bool ok) { finished = ok; };
    sync();
    EXPECT_EQ(engine->phase(), SyncPhase::done);
    EXPECT_EQ(finished, true);
    EXPECT_EQ(engine->progress().at("payments").error, QStringLiteral("Base indisponible"));
    EXPECT_EQ(runTask(store->countEntities("payments", shop)), 0);
    EXPECT_EQ(runTask(store->countEntities("bank_accounts", shop)), 1);
    const std::vector<Json> log = runTask(store->logs(shop, 10));
    bool logged = false;
    for (const Json &line : log)
        logged = logged || (line["level"] == "error" && line["message"] == "Paiements : Base indisponible");
    EXPECT_TRUE(logged);
}

TEST_F(SyncEngineTest, AManifestRefusedByTheServerEndsTheRunInError)
{
    server.addFault("GET", "/sync/manifest", StandinFault::answer(403, Json{{"message", "Accès refusé"}}));
    std::optional<bool> finished;
    engine->onFinished = [&](SyncEngine &, bool ok) { finished = ok; };
    sync();
    EXPECT_EQ(engine->phase(), SyncPhase::error);
    EXPECT_EQ(engine->lastError(), QStringLiteral("Accès refusé"));
    EXPECT_EQ(finished, false);
    EXPECT_EQ(runTask(store->logs(shop, 1))[0]["message"], "Synchronisation : Accès refusé");
}

TEST_F(SyncEngineTest, WithoutNetworkTheRunWaitsAndKeepsWhatItHas)
{
    // Offline before the run: the manifest is not even sent.
    network.markOffline(QStringLiteral("interface"));
    sync();
    EXPECT_EQ(engine->phase(), SyncPhase::waitingNetwork);
    EXPECT_TRUE(requests("/sync/manifest").empty());
    EXPECT_TRUE(runTask(store->logs(shop, 5)).empty());

    // A connection lost in the middle of documents: earlier kinds stay done.
    network.markOnline();
    QObject::connect(&server, &StandinServer::requestRecorded, engine.get(), [this](const StandinJournalEntry &entry) {
        if (entry.path == "/sync/documents" && entry.queryValue("cursor") == "50")
            server.addFault("GET", "/sync/documents", StandinFault::dropped().times(1));
    });
    sync();
    EXPECT_EQ(engine->phase(), SyncPhase::waitingNetwork);
    EXPECT_EQ(state("customers")["done"], 1);
    EXPECT_EQ(state("documents")["cursor"], 50);
    EXPECT_EQ(runTask(store->countEntities("documents", shop)), 50);
    EXPECT_TRUE(engine->progress().at("customers").done);
}

TEST_F(SyncEngineTest, AnswersFromTheDeviceAreNeverStored)
{
    server.addRoute("GET", "/sync/suppliers", [](const StandinRequest &) {
        return StandinResponse::json(200, Json{{"data", {{{"id", 77}}}}, {"_offline", true}});
    });
    sync();
    EXPECT_EQ(engine->phase(), SyncPhase::waitingNetwork);
    EXPECT_EQ(runTask(store->countEntities("suppliers", shop)), 0);
    EXPECT_EQ(state("customers")["done"], 1);
}

TEST_F(SyncEngineTest, ReconciliationRemovesWhatTheServerNoLongerHasButNeverProvisionalRecords)
{
    sync();
    // Gone from the server without a deletion record, and a local provisional creation.
    kind("products").remove(2);
    runTask(store->putEntities("products", shop, {Json{{"id", -3}, {"name", "offline"}}, Json{{"id", 0}}}));
    sync();
    EXPECT_FALSE(runTask(store->getEntity("products", shop, 2)).has_value());
    EXPECT_TRUE(runTask(store->getEntity("products", shop, -3)).has_value());
    EXPECT_TRUE(runTask(store->getEntity("products", shop, 0)).has_value());
    EXPECT_EQ(engine->progress().at("products").fetched, 6);

    // A reconciliation answered by the device deletes nothing.
    kind("products").remove(3);
    server.addRoute("GET", "/sync/products", [this](const StandinRequest &request) {
        if (request.queryValue("ids_only") == "1")
            return StandinResponse::json(200, Json{{"ids", Json::array()}, {"_offline", true}});
        return StandinResponse::json(200, Json{{"data", Json::array()}, {"has_more", false},
                                               {"server_time", StandinSync::timeText(routes().now()).toStdString()}});
    });
    sync();
    EXPECT_TRUE(runTask(store->getEntity("products", shop, 3)).has_value());
}

TEST_F(SyncEngineTest, HasMoreWithoutACursorEndsThePass)
{
    server.addRoute("GET", "/sync/suppliers", [](const StandinRequest &request) {
        if (request.queryValue("ids_only") == "1")
            return StandinResponse::json(200, Json{{"ids", {1}}});
        return StandinResponse::json(200, Json{{"data", {{{"id", 1}}}}, {"has_more", true}, {"next_cursor", "abc"}});
    });
    sync();
    EXPECT_EQ(requests("/sync/suppliers").size(), 2u);
    EXPECT_EQ(state("suppliers")["done"], 1);
    EXPECT_TRUE(state("suppliers")["server_time"].is_null());
    EXPECT_TRUE(engine->progress().at("suppliers").done);
}

TEST_F(SyncEngineTest, AnIncrementalOnlyRunSkipsKindsThatNeverCompleted)
{
    server.addFault("GET", "/sync/documents", StandinFault::answer(500, Json{{"message", "x"}}).times(1));
    sync();
    EXPECT_NE(state("documents").value("done", 0), 1);
    server.clearJournal();
    sync(false, true);
    EXPECT_TRUE(requests("/sync/documents").empty());
    EXPECT_FALSE(requests("/sync/customers").empty());
    EXPECT_FALSE(requests("/sync/attachments").empty());
    EXPECT_FALSE(engine->isFullSyncDone());
}

TEST_F(SyncEngineTest, FilesAreDownloadedOnlyWhenTheirDigestOrTimeChanged)
{
    auto noDigest = routes().addFile({0, "document", 2, "pdf", "v1", {}, {}, true, false});
    routes().addFile({0, "document", 3, "pdf", "gone", {}, {}, false});
    sync();
    // The first file comes through its own API path, the others through "/sync/files".
    const auto downloads = [&] { return requests("/sync/files/{id}").size(); };
    EXPECT_EQ(requests("/documents/1/pdf").size(), 1u);
    EXPECT_EQ(downloads(), 2u);
    EXPECT_EQ(engine->progress().at("attachments").fetched, 3) << "a missing file is not counted";

    // A full pass counts every file but downloads none that are unchanged.
    server.clearJournal();
    sync(true);
    EXPECT_EQ(downloads(), 0u);
    EXPECT_EQ(engine->progress().at("attachments").fetched, 3);

    routes().setNow(QDateTime::currentDateTimeUtc().addSecs(3600));
    routes().replaceFileBytes(pdf.id, "%PDF facture 1 v2");
    routes().replaceFileBytes(noDigest.id, "v2");
    server.clearJournal();
    sync();
    EXPECT_EQ(requests("/documents/1/pdf").size(), 1u);
    EXPECT_EQ(downloads(), 1u);
    EXPECT_EQ(runTask(store->getFile(shop, "/documents/1/pdf")), QByteArray("%PDF facture 1 v2"));
    EXPECT_EQ(runTask(store->getFile(shop, "/sync/files/" + QString::number(noDigest.id))), QByteArray("v2"));
}

TEST_F(SyncEngineTest, AFailedDownloadSkipsTheFileAndAListErrorMarksOnlyTheAttachments)
{
    server.addFault("GET", "/sync/files/{id}", StandinFault::answer(404).times(1));
    sync();
    EXPECT_EQ(engine->phase(), SyncPhase::done);
    EXPECT_EQ(runTask(store->filesCount(shop)), 2);

    server.addFault("GET", "/sync/attachments", StandinFault::answer(500, Json{{"message", "Stockage indisponible"}}));
    const size_t logged = runTask(store->logs(shop, 100)).size();
    sync();
    EXPECT_EQ(engine->phase(), SyncPhase::done);
    EXPECT_EQ(engine->progress().at("attachments").error, QStringLiteral("Stockage indisponible"));
    EXPECT_EQ(runTask(store->logs(shop, 100)).size(), logged + 1) << "only the final line";
}

// The bearer token goes with a direct download only over https to the
// configured host or one of its subdomains.
TEST_F(SyncEngineTest, TheTokenGoesOnlyOverHttpsToTheServersOwnHost)
{
    struct Case
    {
        const char *url;
        const char *host;
        bool carries;
    };
    const std::vector<Case> cases{
        {"https://api.pelvaro.be/f/1", "api.pelvaro.be", true},
        {"https://files.api.pelvaro.be/f/1", "api.pelvaro.be", true},
        {"https://API.Pelvaro.be/f/1", "api.pelvaro.be", true},
        {"http://api.pelvaro.be/f/1", "api.pelvaro.be", false},
        {"https://evilapi.pelvaro.be/f/1", "api.pelvaro.be", false},
        {"https://api.pelvaro.be.evil.com/f/1", "api.pelvaro.be", false},
        {"https://pelvaro.be/f/1", "api.pelvaro.be", false},
        {"https://api.pelvaro.be/f/1", "", false},
        {"ftp://api.pelvaro.be/f/1", "api.pelvaro.be", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(SyncEngine::mayCarryToken(QUrl(c.url), c.host), c.carries);
    }

    // A file on another host over plain http is fetched without the token.
    const QString foreign = "http://localhost:" + QString::number(server.port()) + "/api/mobile/sync/files/";
    StandinSync::File file{0, "document", 4, "pdf", "foreign", {}, {}};
    file = routes().addFile(file);
    routes().file(file.id)->url = foreign + QString::number(file.id);
    sync();
    bool reached = false;
    for (const auto &entry : requests("/sync/files/{id}")) {
        if (entry.segments.last() != QString::number(file.id))
            continue;
        reached = true;
        EXPECT_FALSE(entry.hasHeader("Authorization"));
    }
    EXPECT_TRUE(reached);
    EXPECT_EQ(engine->phase(), SyncPhase::done);
}

TEST_F(SyncEngineTest, LoadStateRebuildsProgressFromTheStore)
{
    sync();
    SyncEngine again(*client, [this] { return store; }, [this] { return shop; });
    EXPECT_EQ(again.phase(), SyncPhase::idle);
    runTask(again.loadState());
    EXPECT_EQ(again.phase(), SyncPhase::done);
    EXPECT_TRUE(again.isFullSyncDone());
    EXPECT_EQ(again.progress().at("customers").fetched, 450);
    EXPECT_EQ(again.progress().at("attachments").fetched, 3);
    EXPECT_TRUE(again.lastFullAt().has_value());

    // Another company has nothing yet.
    shop = 2;
    runTask(again.loadState());
    EXPECT_FALSE(again.isFullSyncDone());
    EXPECT_TRUE(again.lastFullAt().has_value()) << "times never move back";
}

} // namespace
} // namespace pv::test
