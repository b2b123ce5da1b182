// Offline synchronisation: a full run of the sync engine against the stand-in
// on loopback (20,000 documents and 50,000 customers), beside a raw SQLite
// insert of the same encrypted blobs in one transaction; the per-record
// encryption of the store beside a plain OpenSSL AES-GCM loop. The stand-in
// runs in a child process, so that the client's memory and event loop are
// measured alone.
//
//   pv_offline_sync_bench [--benchmark_...]
#include "bench_support.h"
#include "core/api/api_client.h"
#include "core/store/memory_secret_backend.h"
#include "offline/crypto/offline_crypto.h"
#include "offline/store/offline_store.h"
#include "offline/store/sqlite_offline_store.h"
#include "offline/sync/sync_engine.h"
#include "standin_server.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <SQLiteCpp/SQLiteCpp.h>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <malloc.h>
#include <exception>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <qcoro/qcorotask.h>

namespace {

using namespace pv;
using namespace pv::bench;

constexpr int kStandinReadyMs = 120000;

constexpr int kDocuments = 20000;
constexpr int kCustomers = 50000;
constexpr qint64 kShop = 1;

// ---- The data ---------------------------------------------------------------------

Json customerRecord(int id)
{
    Json c = Json::object();
    c["id"] = id;
    c["company"] = "Menuiserie " + std::to_string(id);
    c["first_name"] = "Jan";
    c["last_name"] = "Peeters " + std::to_string(id % 977);
    c["email"] = "contact" + std::to_string(id) + "@example.be";
    c["phone"] = "+32 470 12 34 " + std::to_string(10 + id % 89);
    c["vat_number"] = "BE0" + std::to_string(400000000 + id);
    c["street"] = "Rue de la Station " + std::to_string(id % 200);
    c["zip"] = "1000";
    c["city"] = "Bruxelles";
    c["country_id"] = 21;
    c["language"] = "fr";
    c["payment_terms"] = 30;
    c["archived"] = false;
    c["updated_at"] = "2026-01-10T08:00:00Z";
    return c;
}

Json documentRecord(int id)
{
    Json d = Json::object();
    d["id"] = id;
    d["document_type_id"] = 2;
    d["document_number"] = "F-2025-" + std::to_string(100000 + id);
    d["date"] = "2025-" + std::string(id % 12 < 9 ? "0" : "") + std::to_string(id % 12 + 1) + "-15";
    d["due_date"] = "2025-12-31";
    d["status"] = "Envoyée";
    d["status_key"] = "sent";
    d["customer_id"] = 1 + id % kCustomers;
    d["customer"] = Json{{"id", 1 + id % kCustomers}, {"company", "Menuiserie " + std::to_string(1 + id % kCustomers)}};
    Json lines = Json::array();
    for (int i = 0; i < 4; ++i)
        lines.push_back(Json{{"id", id * 10 + i}, {"label", "Porte en chêne massif, pose comprise"}, {"quantity", 1 + i},
                             {"unit_price", 245.5}, {"vat_rate", 21}, {"total_excl", 245.5 * (1 + i)}});
    d["detail"] = Json{{"lines", lines}, {"notes", "Merci pour votre confiance."}};
    d["total"] = 2970.55;
    d["remaining"] = id % 3 == 0 ? 0.0 : 2970.55;
    d["structured_communication"] = "+++090/9337/55493+++";
    d["sync_meta"] = Json{{"updated_at", "2026-01-10T08:00:00Z"}, {"date_iso", d["date"]}};
    return d;
}

// ---- The stand-in child ---------------------------------------------------------------

int serveStandin()
{
    StandinServer server;
    const qint64 user = server.addUser(Json{{"email", "bench@example.be"}}, "pw");
    StandinCollection &customers = server.collection(QStringLiteral("customers"));
    for (int i = 1; i <= kCustomers; ++i)
        customers.create(customerRecord(i));
    StandinCollection &documents = server.collection(QStringLiteral("documents"));
    for (int i = 1; i <= kDocuments; ++i)
        documents.create(documentRecord(i));
    if (!server.listen())
        return 1;
    std::printf("%s %s\n", server.baseUrlText().toUtf8().constData(), server.issueToken(user).toUtf8().constData());
    std::fflush(stdout);
    return QCoreApplication::exec();
}


// A memory figure of /proc/self/status in MiB ("VmHWM": the peak since the
// last reset, "VmRSS": resident now).
double statusMiB(const QByteArray &field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field + ':'))
            return line.mid(field.size() + 1).trimmed().split(' ').first().toDouble() / 1024.0;
    }
    return -1;
}

double peakMiB() { return statusMiB("VmHWM"); }
double residentMiB() { return statusMiB("VmRSS"); }

// Returns freed memory to the system and restarts the peak from what is
// resident now, so that the next peak is the measured run's alone.
void resetPeak()
{
    malloc_trim(0);
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

// The longest gap of the event loop, seen by a 2 ms timer.
class StallMeter : public QObject
{
public:
    StallMeter()
    {
        _timer.setTimerType(Qt::PreciseTimer);
        _timer.setInterval(2);
        QObject::connect(&_timer, &QTimer::timeout, this, [this] {
            const qint64 now = _clock.nsecsElapsed();
            longestMs = std::max(longestMs, double(now - _last) / 1e6 - 2.0);
            _last = now;
        });
        _clock.start();
        _last = 0;
        _timer.start();
    }
    double longestMs = 0;

private:
    QTimer _timer;
    QElapsedTimer _clock;
    qint64 _last = 0;
};

std::vector<QByteArray> &plainTexts()
{
    static std::vector<QByteArray> texts;
    if (texts.empty()) {
        texts.reserve(kDocuments + kCustomers);
        for (int i = 1; i <= kCustomers; ++i)
            texts.push_back(QByteArray::fromStdString(customerRecord(i).dump()));
        for (int i = 1; i <= kDocuments; ++i)
            texts.push_back(QByteArray::fromStdString(documentRecord(i).dump()));
    }
    return texts;
}

QByteArray &deviceKey()
{
    static QByteArray key;
    if (key.isEmpty()) {
        OfflineCrypto::setBackend(std::make_shared<MemorySecretBackend>());
        key = run(OfflineCrypto::key());
    }
    return key;
}

// ---- Benchmarks --------------------------------------------------------------------------

void BM_FullSync(benchmark::State &state)
{
    Standin &server = standin(kStandinReadyMs);
    if (server.baseUrl.isEmpty()) {
        state.SkipWithError("the stand-in did not start");
        return;
    }
    deviceKey();
    QTemporaryDir dir;
    SqliteOfflineStore::setBaseFolder(dir.path());
    ApiClient client(server.baseUrl);
    client.setToken(server.token);
    for (auto _ : state) {
        state.PauseTiming();
        runVoid(OfflineStore::wipeUser(1));
        std::shared_ptr<SqliteOfflineStore> store = run(OfflineStore::open(1));
        SyncEngine engine(client, [store] { return store; }, [] { return kShop; });
        resetPeak();
        const double residentBefore = residentMiB();
        StallMeter stalls;
        state.ResumeTiming();

        QElapsedTimer elapsed;
        elapsed.start();
        runVoid(engine.start(true));
        const double seconds = double(elapsed.nsecsElapsed()) / 1e9;
        const double peakGrowth = peakMiB() - residentBefore;

        state.PauseTiming();
        const qint64 stored = run(store->countEntities(QStringLiteral("customers"), kShop))
                              + run(store->countEntities(QStringLiteral("documents"), kShop));
        if (engine.phase() != SyncPhase::done || stored != kDocuments + kCustomers)
            state.SkipWithError("the synchronisation did not complete");
        // The engine waits 16 ms between two pages by design (650 pages here);
        // its own time is the wall time less the part of those pauses it
        // spent with nothing else to do.
        const double pages = kCustomers / 200.0 + kDocuments / 50.0;
        const double idle = double(engine.idlePauses().count()) / 1e9;
        state.counters["records_per_s"] = double(stored) / seconds;
        state.counters["records_per_s_without_page_gaps"] = double(stored) / (seconds - pages * 0.016);
        state.counters["engine_records_per_s"] = double(stored) / (seconds - idle);
        state.counters["idle_pauses_s"] = idle;
        state.counters["longest_stall_ms"] = stalls.longestMs;
        state.counters["peak_rss_mib"] = peakMiB();
        state.counters["peak_growth_mib"] = peakGrowth;
        state.counters["db_mib"] = double(run(store->dbBytes())) / (1024.0 * 1024.0);
        runVoid(OfflineStore::closeCurrent());
        state.ResumeTiming();
    }
}

void BM_RawSqliteInsertOfTheSameBlobs(benchmark::State &state)
{
    const QByteArray &key = deviceKey();
    std::vector<QByteArray> blobs;
    blobs.reserve(plainTexts().size());
    for (const QByteArray &text : plainTexts())
        blobs.push_back(OfflineCrypto::_enc(key, text));
    QTemporaryDir dir;
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::string path = (dir.path() + QStringLiteral("/raw%1.db").arg(round++)).toStdString();
        SQLite::Database db(path, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        db.exec("PRAGMA journal_mode=WAL");
        db.exec("CREATE TABLE entities (entity TEXT NOT NULL, shop_id INTEGER NOT NULL, id INTEGER NOT NULL, "
                "updated_at TEXT, sort_key TEXT, type_key TEXT, blob BLOB NOT NULL, PRIMARY KEY (entity, shop_id, id))");
        db.exec("CREATE INDEX ix_entities_sort ON entities (entity, shop_id, sort_key, id)");
        state.ResumeTiming();

        SQLite::Transaction transaction(db);
        SQLite::Statement insert(db, "INSERT OR REPLACE INTO entities (entity, shop_id, id, updated_at, sort_key, "
                                     "type_key, blob) VALUES (?, ?, ?, ?, ?, ?, ?)");
        for (size_t i = 0; i < blobs.size(); ++i) {
            const bool customer = i < size_t(kCustomers);
            insert.reset();
            insert.bind(1, customer ? "customers" : "documents");
            insert.bind(2, static_cast<int64_t>(kShop));
            insert.bind(3, static_cast<int64_t>(customer ? i + 1 : i + 1 - kCustomers));
            insert.bind(4, "2026-01-10T08:00:00Z");
            insert.bind(5, customer ? "menuiserie" : "2025-01-15");
            if (customer)
                insert.bind(6);
            else
                insert.bind(6, "2");
            insert.bind(7, blobs[i].constData(), int(blobs[i].size()));
            insert.exec();
        }
        transaction.commit();
    }
    state.SetItemsProcessed(state.iterations() * qint64(blobs.size()));
    state.counters["records_per_s"] = benchmark::Counter(double(blobs.size()), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_EncryptPerRecord_Store(benchmark::State &state)
{
    const QByteArray &key = deviceKey();
    const std::vector<QByteArray> &texts = plainTexts();
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(OfflineCrypto::_enc(key, texts[i]));
        i = (i + 1) % texts.size();
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_EncryptPerRecord_PlainOpenSslLoop(benchmark::State &state)
{
    const QByteArray &key = deviceKey();
    const std::vector<QByteArray> &texts = plainTexts();
    EVP_CIPHER *cipher = EVP_CIPHER_fetch(nullptr, "AES-256-GCM", nullptr);
    EVP_CIPHER_CTX *ctx = EVP_CIPHER_CTX_new();
    EVP_EncryptInit_ex2(ctx, cipher, reinterpret_cast<const unsigned char *>(key.constData()), nullptr, nullptr);
    std::vector<unsigned char> out(1 << 16);
    unsigned char nonce[12];
    unsigned char tag[16];
    size_t i = 0;
    for (auto _ : state) {
        const QByteArray &text = texts[i];
        RAND_bytes(nonce, 12);
        int len = 0;
        int tail = 0;
        EVP_EncryptInit_ex2(ctx, nullptr, nullptr, nonce, nullptr);
        EVP_EncryptUpdate(ctx, out.data(), &len, reinterpret_cast<const unsigned char *>(text.constData()), int(text.size()));
        EVP_EncryptFinal_ex(ctx, out.data() + len, &tail);
        EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_GET_TAG, 16, tag);
        benchmark::DoNotOptimize(out.data());
        benchmark::DoNotOptimize(tag);
        i = (i + 1) % texts.size();
    }
    EVP_CIPHER_CTX_free(ctx);
    EVP_CIPHER_free(cipher);
    state.SetItemsProcessed(state.iterations());
}

// A page of the sync as the store encrypts it: JSON text and one worker job.
void BM_EncryptPage_JsonBatchOnAWorker(benchmark::State &state)
{
    deviceKey();
    std::vector<Json> page;
    for (int i = 1; i <= 200; ++i)
        page.push_back(customerRecord(i));
    for (auto _ : state)
        benchmark::DoNotOptimize(run(OfflineCrypto::encryptJsonBatch(page)));
    state.SetItemsProcessed(state.iterations() * 200);
}

// The full sync first: its peak must not include the others' data.
BENCHMARK(BM_FullSync)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_RawSqliteInsertOfTheSameBlobs)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_EncryptPerRecord_Store);
BENCHMARK(BM_EncryptPerRecord_PlainOpenSslLoop);
BENCHMARK(BM_EncryptPage_JsonBatchOnAWorker)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    return pv::bench::mainWithStandin(argc, argv, serveStandin);
}
