// Committing the offline write queue: 1,000 queued creations sent to the
// stand-in's "/sync/commit" in batches of 20 (each batch: the operations
// marked "sending", one request, every result applied to the encrypted store),
// beside one plain POST of the same JSON body that one batch sends. The
// stand-in runs in a child process, so that only the client's side is timed
// on this event loop.
//
//   pv_offline_commit_bench [--benchmark_...]
#include "bench_support.h"
#include "core/api/api_client.h"
#include "core/store/memory_secret_backend.h"
#include "core/store/secure_store.h"
#include "offline/crypto/offline_crypto.h"
#include "offline/gateway/offline_device_gateway.h"
#include "offline/network/network_status.h"
#include "offline/queue/offline_queue.h"
#include "offline/store/offline_store.h"
#include "offline/store/sqlite_offline_store.h"
#include "standin_server.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <exception>
#include <qcoro/qcorotask.h>

namespace {

using namespace pv;
using namespace pv::bench;

constexpr int kStandinReadyMs = 30000;

constexpr int kOperations = 1000;
constexpr qint64 kUser = 7;

Json productBody(int i)
{
    Json body = Json::object();
    body["name"] = "Porte en chêne massif " + std::to_string(i);
    body["code"] = "P-" + std::to_string(10000 + i);
    body["unit_price"] = 245.5;
    body["tax_rate"] = 21;
    body["category_id"] = 3;
    body["description"] = "Pose comprise, finition huilée, quincaillerie en laiton.";
    return body;
}

// ---- The stand-in child -------------------------------------------------------------

int serveStandin()
{
    StandinServer server;
    server.setJournalLimit(100);
    server.collection(QStringLiteral("bench-echo"));
    const qint64 user = server.addUser(Json{{"email", "bench@example.be"}}, "pw");
    if (!server.listen())
        return 1;
    std::printf("%s %s\n", server.baseUrlText().toUtf8().constData(), server.issueToken(user).toUtf8().constData());
    std::fflush(stdout);
    return QCoreApplication::exec();
}


QCoro::Task<bool> closeStore()
{
    auto closing = OfflineStore::closeCurrent();
    co_await std::move(closing);
    co_return true;
}

// The queue of one user on a temporary store, with a client on the stand-in.
struct Device
{
    Device()
    {
        SqliteOfflineStore::setBaseFolder(dir.path());
        OfflineCrypto::setBackend(keychain);
        SecureStore::setBackend(secrets);
        SecureStore::setPreferenceStore(&prefs);
        store = run(OfflineStore::open(kUser));
        client = std::make_unique<ApiClient>(standin(kStandinReadyMs).baseUrl);
        client->setToken(standin(kStandinReadyMs).token);
        gateway = std::make_shared<OfflineDeviceGateway>(
            &network, [this] { return std::optional<qint64>(shop); }, [this] { return store; });
        queue = std::make_unique<OfflineQueue>(*client, gateway, [this] { return store; }, [this] { return shop; },
                                               [] { return kUser; });
    }
    ~Device()
    {
        queue.reset();
        client.reset();
        store.reset();
        run(closeStore());
        OfflineCrypto::setBackend(nullptr);
        SecureStore::setBackend(nullptr);
        SecureStore::setPreferenceStore(nullptr);
    }

    QTemporaryDir dir;
    QSettings prefs{dir.filePath(QStringLiteral("prefs.ini")), QSettings::IniFormat};
    std::shared_ptr<MemorySecretBackend> keychain = std::make_shared<MemorySecretBackend>();
    std::shared_ptr<MemorySecretBackend> secrets = std::make_shared<MemorySecretBackend>();
    std::shared_ptr<SqliteOfflineStore> store;
    NetworkStatus network;
    std::unique_ptr<ApiClient> client;
    std::shared_ptr<OfflineDeviceGateway> gateway;
    std::unique_ptr<OfflineQueue> queue;
    qint64 shop = 1;
};

// 1,000 queued creations committed (50 requests). Queuing is not timed.
void BM_Commit1000QueuedOperations(benchmark::State &state)
{
    Device device;
    int confirmed = 0;
    double batchMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ++device.shop; // a fresh company: only its own operations are sent
        runVoid(device.queue->reload());
        for (int i = 0; i < kOperations; ++i)
            run(device.queue->enqueue(QStringLiteral("product"), QStringLiteral("create"), productBody(i)));
        state.ResumeTiming();
        QElapsedTimer timer;
        timer.start();
        confirmed = run(device.queue->commit());
        batchMs = double(timer.nsecsElapsed()) / 1e6 / (kOperations / OfflineQueue::kBatchSize);
    }
    if (confirmed != kOperations)
        state.SkipWithError("not every operation was confirmed");
    state.counters["ms_per_batch_of_20"] = batchMs;
    state.SetItemsProcessed(state.iterations() * kOperations);
}

// The body one batch sends, as one plain POST to a generic collection: the
// cost of the request alone, without the queue's bookkeeping.
void BM_PlainPostOfOneBatchBody(benchmark::State &state)
{
    Device device;
    Json ops = Json::array();
    for (int i = 0; i < OfflineQueue::kBatchSize; ++i)
        ops.push_back(Json{{"client_uuid", "00000000-0000-4000-8000-" + std::to_string(100000000000 + i)},
                           {"kind", "create"},
                           {"entity", "product"},
                           {"payload", productBody(i)}});
    const Json body{{"device_id", "bench-device"}, {"ops", ops}};
    for (auto _ : state)
        benchmark::DoNotOptimize(run(device.client->post(QStringLiteral("/bench-echo"), body)));
}

// The same batch body posted straight to "/sync/commit" under fresh client
// uuids: the server's own work on a batch, without the queue's bookkeeping.
void BM_PlainPostToSyncCommit(benchmark::State &state)
{
    Device device;
    qint64 round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Json ops = Json::array();
        for (int i = 0; i < OfflineQueue::kBatchSize; ++i)
            ops.push_back(Json{{"client_uuid", "00000000-0000-4000-9000-" + std::to_string(100000000000 + round * 100 + i)},
                               {"kind", "create"},
                               {"entity", "product"},
                               {"payload", productBody(i)}});
        ++round;
        const Json body{{"device_id", "bench-device"}, {"ops", std::move(ops)}};
        state.ResumeTiming();
        benchmark::DoNotOptimize(run(device.client->post(QStringLiteral("/sync/commit"), body)));
    }
}

BENCHMARK(BM_Commit1000QueuedOperations)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_PlainPostOfOneBatchBody)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlainPostToSyncCommit)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    return pv::bench::mainWithStandin(argc, argv, serveStandin);
}
