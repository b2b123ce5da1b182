#pragma once

#include "sync_fixture.h"

#include "core/store/device_identity.h"
#include "core/store/secure_store.h"
#include "offline/queue/offline_queue.h"
#include "offline/writes/offline_device_writer.h"
#include "standin_sync_commit_routes.h"

#include <QSettings>
#include <SQLiteCpp/SQLiteCpp.h>

namespace pv::test {

// The write queue of user 7 and company 1 on the stand-in's "/sync/commit",
// with the offline writer installed for the repositories.
class QueueFixture : public SyncFixture
{
protected:
    void SetUp() override
    {
        SyncFixture::SetUp();
        prefs = std::make_unique<QSettings>(dir.filePath("prefs.ini"), QSettings::IniFormat);
        SecureStore::setPreferenceStore(prefs.get());
        SecureStore::setBackend(secrets);
        SecureStore::resetRun();
        DeviceIdentity::resetRun();
        makeQueue();
        OfflineDeviceWriter::install([this]() -> std::optional<OfflineWriteContext> {
            if (!started)
                return std::nullopt;
            OfflineWriteContext context;
            context.store = store;
            context.queue = queue.get();
            context.gateway = gateway;
            context.network = &network;
            context.shopId = shop;
            context.engineReady = engine != nullptr;
            return context;
        });
    }
    void TearDown() override
    {
        queue.reset();
        SyncFixture::TearDown();
    }

    void makeQueue()
    {
        queue = std::make_unique<OfflineQueue>(*client, gateway, [this] { return store; }, [this] { return shop; },
                                               [] { return qint64(7); });
        runTask(queue->reload());
    }

    StandinSyncCommit &commits() { return StandinSyncCommit::of(server); }
    std::vector<StandinJournalEntry> commitRequests() const { return server.journalFor("POST", "/sync/commit"); }
    // The client uuids a commit request carried, in order.
    static std::vector<std::string> uuidsOf(const StandinJournalEntry &entry)
    {
        std::vector<std::string> uuids;
        const Json body = Json::parse(entry.body.toStdString());
        for (const Json &op : body["ops"])
            uuids.push_back(op["client_uuid"].get<std::string>());
        return uuids;
    }

    void goOffline() { network.markOffline(QStringLiteral("interface")); }
    void goOnline() { network.markOnline(); }

    int commit() { return runTask(queue->commit()); }

    qint64 enqueue(const QString &entity, const QString &kind, Json payload, OfflineEnqueueOptions options = {})
    {
        return runTask(queue->enqueue(entity, kind, std::move(payload), std::move(options)));
    }

    // The loaded operation of a local id (a creation) or server id.
    Json opOfLocal(qint64 localId) const
    {
        for (const Json &op : queue->ops()) {
            if (op["local_id"] == localId)
                return op;
        }
        return Json();
    }
    std::string statusOf(qint64 localId) const
    {
        const Json op = opOfLocal(localId);
        return op.is_object() ? op.value("status", std::string()) : std::string("missing");
    }

    std::optional<Json> held(const QString &table, qint64 id) { return runTask(store->getEntity(table, shop, id)); }

    std::unique_ptr<QSettings> prefs;
    std::shared_ptr<MemorySecretBackend> secrets = std::make_shared<MemorySecretBackend>();
    std::unique_ptr<OfflineQueue> queue;
    bool started = true;
};

} // namespace pv::test
