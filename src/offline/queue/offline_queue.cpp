#include "offline/queue/offline_queue.h"

#include "core/api/api_client.h"
#include "core/api/api_exception.h"
#include "core/async/exception_text.h"
#include "core/i18n/pv_i18n.h"
#include "core/json/json_bounds.h"
#include "core/async_failure_log.h"
#include "core/store/device_identity.h"
#include "core/json/json_helpers.h"
#include "data/models/json_writers.h"
#include "offline/crypto/offline_crypto.h"
#include "offline/gateway/offline_device_gateway.h"
#include "offline/network/network_status.h"
#include "offline/queue/ops_ledger.h"
#include "offline/store/sealed_rows.h"
#include "offline/store/offline_values.h"
#include "offline/store/sqlite_offline_store.h"

#include <QRegularExpression>
#include <QUuid>
#include <map>
#include <set>

namespace pv {

using offline::localNowText;
using offline::member;
using offline::textOf;

namespace {

std::string s(const QString &text)
{
    return text.toStdString();
}

QString statusOf(const Json &op)
{
    return textOf(member(op, "status"));
}

bool isNetworkCode(const std::optional<QString> &code)
{
    return code && (*code == QLatin1String("OFFLINE") || *code == QLatin1String("NETWORK"));
}

// A text of a log line: a missing value reads "null".
QString logText(const Json &value)
{
    return value.is_null() ? QStringLiteral("null") : textOf(value);
}

// A reference to a provisional record: a negative integer (or a number or a
// numeric text that reads as one).
std::optional<qint64> localRef(const Json &value)
{
    const std::optional<qint64> id = asIntOrNull(value);
    if (id && *id < 0)
        return id;
    return std::nullopt;
}

const QRegularExpression &numberRe()
{
    static const QRegularExpression pattern(QStringLiteral("^(.*?)(\\d+)$"));
    return pattern;
}

} // namespace

OfflineQueue::OfflineQueue(ApiClient &api, std::shared_ptr<OfflineDeviceGateway> gateway, StoreFn store, IdFn company,
                           IdFn user, QObject *parent)
    : QObject(parent), _api(api), _gateway(std::move(gateway)), _store(std::move(store)), _company(std::move(company)),
      _user(std::move(user)), _ledger(std::make_unique<OpsLedger>())
{
}

OfflineQueue::~OfflineQueue() = default;

QString OfflineQueue::unreadableMessage()
{
    return pv::tr("Opération illisible sur cet appareil : elle ne peut pas être envoyée. Supprimez-la puis refaites la modification.");
}

// ---- Counts ---------------------------------------------------------------------------

int OfflineQueue::pendingCount() const
{
    int count = 0;
    for (const Json &op : _ops) {
        const QString status = statusOf(op);
        if (status == QLatin1String("pending") || status == QLatin1String("sending"))
            ++count;
    }
    return count;
}

int OfflineQueue::errorCount() const
{
    int count = 0;
    for (const Json &op : _ops)
        count += statusOf(op) == QLatin1String("error") ? 1 : 0;
    return count;
}

int OfflineQueue::conflictCount() const
{
    int count = 0;
    for (const Json &op : _ops) {
        const QString status = statusOf(op);
        if (status == QLatin1String("conflict") || status == QLatin1String("duplicate"))
            ++count;
    }
    return count;
}

std::optional<Json> OfflineQueue::opOf(const QString &clientUuid) const
{
    for (const Json &op : _ops) {
        if (textOf(member(op, "client_uuid")) == clientUuid)
            return op;
    }
    return std::nullopt;
}

std::optional<QString> OfflineQueue::entityTable(const QString &entity)
{
    static const std::map<QString, QString> tables{
        {"document", "documents"}, {"customer", "customers"}, {"supplier", "suppliers"},
        {"product", "products"},   {"payment", "payments"},   {"bank_transaction", "bank_transactions"},
    };
    const auto it = tables.find(entity);
    if (it == tables.end())
        return std::nullopt;
    return it->second;
}

std::shared_ptr<SqliteOfflineStore> OfflineQueue::_requireStore() const
{
    std::shared_ptr<SqliteOfflineStore> store = _store ? _store() : nullptr;
    if (!store)
        throw OfflineStoreError("base hors ligne fermée");
    return store;
}

void OfflineQueue::_setBusy(bool busy)
{
    if (_busy == busy)
        return;
    _busy = busy;
    emit changed();
}

QCoro::Task<void> OfflineQueue::_log(std::shared_ptr<SqliteOfflineStore> store, qint64 shop, QString level,
                                     QString message, QString kind, Json data)
{
    // A diagnostic line never costs the write it describes.
    try {
        auto logging = store->log(shop, level, message, kind, data);
        co_await std::move(logging);
    } catch (...) {
        pv::log::asyncFailure(QStringLiteral("offline_queue: OfflineQueue::_log"));
    }
}

// ---- Loading ----------------------------------------------------------------------------

QCoro::Task<void> OfflineQueue::reload()
{
    std::shared_ptr<SqliteOfflineStore> store = _store ? _store() : nullptr;
    if (!store) {
        _ops.clear();
        rebuildProvisional();
        emit changed();
        co_return;
    }
    const qint64 shop = _company ? _company() : 0;
    auto reading = store->ops(shop);
    std::vector<Json> rows = co_await std::move(reading);
    if (!_busy) {
        // No run is in flight, so "sending" was left by a run that never
        // ended (the process stopped). The server keys operations by client
        // uuid, so sending it again cannot apply it twice.
        for (Json &row : rows) {
            if (statusOf(row) != QLatin1String("sending"))
                continue;
            const QString uuid = textOf(member(row, "client_uuid"));
            Json values{{"status", "pending"}};
            auto updating = store->updateOp(uuid, values);
            co_await std::move(updating);
            row["status"] = "pending";
        }
    }
    _ops = std::move(rows);
    rebuildProvisional();
    emit changed();
}

void OfflineQueue::rebuildProvisional()
{
    if (!_gateway)
        return;
    _gateway->provisional.clear();
    for (const Json &op : _ops) {
        if (statusOf(op) == QLatin1String("done") || textOf(member(op, "kind")) != QLatin1String("create"))
            continue;
        const Json &payload = member(op, "payload");
        const Json &local = member(payload, "_local");
        const std::optional<QString> table = entityTable(textOf(member(op, "entity")));
        if (!local.is_object() || !table)
            continue;
        Json record = local;
        record["id"] = member(op, "local_id");
        Json marker = Json::object();
        marker["provisional"] = true;
        marker["client_uuid"] = member(op, "client_uuid");
        marker["status"] = member(op, "status");
        marker["message"] = member(op, "message");
        marker["provisional_number"] = member(op, "provisional_number");
        record["offline"] = std::move(marker);
        _gateway->provisional[*table].push_back(std::move(record));
    }
}

// ---- Queuing -----------------------------------------------------------------------------

QCoro::Task<qint64> OfflineQueue::enqueue(QString entity, QString kind, Json payload, OfflineEnqueueOptions options)
{
    auto queuing = _enqueue(std::move(entity), std::move(kind), std::move(payload), std::move(options), std::nullopt);
    co_return co_await std::move(queuing);
}

QCoro::Task<qint64> OfflineQueue::_enqueue(QString entity, QString kind, Json payload, OfflineEnqueueOptions options,
                                           std::optional<QString> replacing)
{
    std::shared_ptr<SqliteOfflineStore> store = _requireStore();
    const qint64 shop = _company ? _company() : 0;
    const qint64 user = _user ? _user() : store->userId();
    const QString uuid = QUuid::createUuid().toString(QUuid::WithoutBraces);

    Json stored = payload.is_object() ? payload : Json::object();
    if (options.localSnapshot)
        stored["_local"] = *options.localSnapshot;

    // A value under a key that will not survive a restart could never be sent.
    if (store->health() == OfflineStoreHealth::foreignKey)
        throw OfflineStoreError("base hors ligne chiffrée avec une autre clé");
    {
        auto checking = OfflineCrypto::requirePersistentKey();
        co_await std::move(checking);
    }
    auto encrypting = OfflineCrypto::encryptJson(stored);
    const QByteArray blob = co_await std::move(encrypting);

    Json row = Json::object();
    row["client_uuid"] = s(uuid);
    row["shop_id"] = shop;
    row["user_id"] = user;
    row["entity"] = s(entity);
    row["kind"] = s(kind);
    row["local_id"] = jsonOrNull(options.serverId);
    row["server_id"] = jsonOrNull(options.serverId);
    row["base_updated_at"] = jsonOrNull(options.baseUpdatedAt);
    row["provisional_number"] = jsonOrNull(options.provisionalNumber);
    row["status"] = "pending";
    row["created_at"] = s(localNowText());
    row["attempts"] = 0;
    // Number and insert in one transaction: overlapping queuings never share
    // a "seq" or a local id.
    const qint64 seq = _ledger->insertNext(store, row, blob, replacing);
    const qint64 localId = kind == QLatin1String("create") ? -seq : options.serverId.value_or(0);

    QString line = QStringLiteral("Hors ligne : ") + kind + QLatin1Char(' ') + entity;
    if (options.provisionalNumber)
        line += QStringLiteral(" (") + *options.provisionalNumber + QLatin1Char(')');
    line += QStringLiteral(" mis en attente");
    Json data{{"client_uuid", s(uuid)}};
    auto logging = _log(store, shop, QStringLiteral("info"), line, QStringLiteral("queue"), data);
    co_await std::move(logging);

    const std::optional<QString> table = entityTable(entity);
    if (table && options.serverId
        && ((kind == QLatin1String("update") && options.localSnapshot) || kind == QLatin1String("delete"))) {
        auto reading = store->getEntity(*table, shop, *options.serverId);
        std::optional<Json> held = co_await std::move(reading);
        if (held && held->is_object()) {
            Json record = *held;
            Json marker = Json::object();
            if (kind == QLatin1String("update")) {
                if (options.localSnapshot->is_object()) {
                    for (auto it = options.localSnapshot->begin(); it != options.localSnapshot->end(); ++it)
                        record[it.key()] = it.value();
                }
                marker["pending_update"] = true;
            } else {
                marker["pending_delete"] = true;
            }
            marker["client_uuid"] = s(uuid);
            record["offline"] = std::move(marker);
            std::vector<Json> records{std::move(record)};
            auto writing = store->putEntities(*table, shop, std::move(records));
            co_await std::move(writing);
        }
    }

    auto reloading = reload();
    co_await std::move(reloading);
    co_return localId;
}

QCoro::Task<QString> OfflineQueue::provisionalNumber(QString documentTypeId, std::optional<QString> fallbackPrefix)
{
    qint64 best = 0;
    std::optional<QString> prefix;
    int width = 0;
    auto consider = [&](const QString &candidate) {
        const QRegularExpressionMatch match = numberRe().match(candidate.trimmed());
        if (!match.hasMatch())
            return;
        const QString digits = match.captured(2);
        bool ok = false;
        qint64 n = digits.toLongLong(&ok);
        if (!ok)
            n = 0;
        if (n < best)
            return;
        best = n;
        prefix = match.captured(1);
        width = int(digits.size());
    };

    std::shared_ptr<SqliteOfflineStore> store = _requireStore();
    const qint64 shop = _company ? _company() : 0;
    auto reading = store->allEntities(QStringLiteral("documents"), shop);
    const OfflineRecords documents = co_await std::move(reading);
    if (documents) {
        for (const Json &document : *documents) {
            Json type = member(document, "document_type_id");
            if (type.is_null())
                type = member(document, "type_id");
            if (textOf(type) != documentTypeId)
                continue;
            const QString number = textOf(member(document, "document_number"));
            if (!number.isEmpty())
                consider(number);
        }
    }
    for (const Json &op : _ops) {
        if (statusOf(op) == QLatin1String("done") || textOf(member(op, "entity")) != QLatin1String("document"))
            continue;
        if (textOf(member(member(op, "payload"), "document_type_id")) != documentTypeId)
            continue;
        const QString number = textOf(member(op, "provisional_number"));
        if (!number.isEmpty())
            consider(number);
    }
    const QString next = QString::number(best + 1);
    const QString padded = next.size() < width ? QString(width - next.size(), QLatin1Char('0')) + next : next;
    co_return prefix.value_or(fallbackPrefix.value_or(QString())) + padded;
}

// ---- References --------------------------------------------------------------------------

Json OfflineQueue::resolveRefs(const Json &payload) const
{
    auto replacement = [this](const Json &value) -> std::optional<QString> {
        const std::optional<qint64> local = localRef(value);
        if (!local)
            return std::nullopt;
        for (const Json &op : _ops) {
            if (textOf(member(op, "kind")) == QLatin1String("create") && asIntOrNull(member(op, "local_id")) == *local)
                return textOf(member(op, "client_uuid"));
        }
        return std::nullopt;
    };
    if (!payload.is_object())
        return payload;
    Json copy = payload;
    for (const char *key : {"customer_id", "supplier_id", "parent_document_id", "document_id", "product_id",
                            "product_category_id", "category_id"}) {
        const auto it = copy.find(key);
        if (it == copy.end())
            continue;
        if (const std::optional<QString> uuid = replacement(*it))
            *it = s(*uuid);
    }
    const auto lines = copy.find("lines");
    if (lines != copy.end() && lines->is_array()) {
        Json rebuilt = Json::array();
        for (const Json &line : *lines) {
            Json kept = line;
            if (kept.is_object()) {
                const auto product = kept.find("product_id");
                if (product != kept.end()) {
                    if (const std::optional<QString> uuid = replacement(*product))
                        *product = s(*uuid);
                }
            }
            rebuilt.push_back(std::move(kept));
        }
        *lines = std::move(rebuilt);
    }
    return copy;
}

// ---- Commit ------------------------------------------------------------------------------

QCoro::Task<int> OfflineQueue::commit()
{
    if (_busy)
        co_return 0;
    NetworkStatus *network = _gateway ? _gateway->network() : nullptr;
    if (network && network->isOffline())
        co_return 0;
    _setBusy(true);
    _running = SharedTask<int>(_run());
    const SharedTask<int> running = _running;
    co_return co_await running.wait();
}

QCoro::Task<void> OfflineQueue::idle()
{
    if (!_running.isPending())
        co_return;
    const SharedTask<int> running = _running;
    auto waiting = running.wait();
    co_await std::move(waiting);
}

QCoro::Task<int> OfflineQueue::_run()
{
    int count = 0;
    std::exception_ptr failure;
    try {
        auto running = _commit();
        count = co_await std::move(running);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        // The operations already updated keep their state; the rest wait
        // for the next run. The line tells the sync page why it stopped.
        if (std::shared_ptr<SqliteOfflineStore> store = _store ? _store() : nullptr) {
            auto logging = _log(store, _company ? _company() : 0, QStringLiteral("error"),
                                QStringLiteral("Envoi interrompu : ")
                                    + exceptionText(failure, QStringLiteral("erreur inconnue")), QStringLiteral("queue"),
                                Json::object());
            co_await std::move(logging);
        }
    }
    _pendingRecords.clear();
    _setBusy(false);
    try {
        auto reloading = reload();
        co_await std::move(reloading);
    } catch (...) {
        pv::log::asyncFailure(QStringLiteral("offline_queue: OfflineQueue::_run"));
    }
    co_return count;
}

QCoro::Task<int> OfflineQueue::_commit()
{
    std::shared_ptr<SqliteOfflineStore> store = _requireStore();
    const qint64 shop = _company ? _company() : 0;
    int count = 0;
    {
        auto reloading = reload();
        co_await std::move(reloading);
    }
    std::vector<Json> taken;
    for (const Json &op : _ops) {
        if (statusOf(op) != QLatin1String("pending"))
            continue;
        if (!member(op, "payload").is_object()) {
            // Sending it would send an empty body in place of the user's
            // change. While the key is missing the payload may come back;
            // otherwise the operation is kept, marked, for the user to remove.
            if (store->health() == OfflineStoreHealth::ok) {
                const QString uuid = textOf(member(op, "client_uuid"));
                Json values{{"status", "error"}, {"message", s(unreadableMessage())}};
                auto updating = store->updateOp(uuid, values);
                co_await std::move(updating);
                Json data{{"client_uuid", s(uuid)}};
                auto logging = _log(store, shop, QStringLiteral("error"),
                                    QStringLiteral("Opération illisible : ") + textOf(member(op, "entity")),
                                    QStringLiteral("queue"), data);
                co_await std::move(logging);
            }
            continue;
        }
        taken.push_back(op);
    }
    if (taken.empty())
        co_return 0;

    auto identifying = DeviceIdentity::id();
    const QString deviceId = co_await std::move(identifying);

    for (size_t start = 0; start < taken.size(); start += kBatchSize) {
        const size_t end = std::min(taken.size(), start + size_t(kBatchSize));
        std::vector<Json> batch(taken.begin() + qsizetype(start), taken.begin() + qsizetype(end));
        auto sending = _sendBatch(store, shop, std::move(batch), deviceId, &count);
        const bool goOn = co_await std::move(sending);
        if (!goOn)
            break;
    }
    co_return count;
}

QCoro::Task<bool> OfflineQueue::_sendBatch(std::shared_ptr<SqliteOfflineStore> store, qint64 shop,
                                           std::vector<Json> batch, QString deviceId, int *count)
{
    Json ops = Json::array();
    std::vector<OpUpdate> marks;
    for (const Json &op : batch) {
        const QString uuid = textOf(member(op, "client_uuid"));
        OpUpdate mark;
        mark.clientUuid = uuid;
        mark.values = Json{{"status", "sending"}, {"attempts", asInt(member(op, "attempts"), 0) + 1}};
        marks.push_back(std::move(mark));

        Json sent = Json::object();
        sent["client_uuid"] = s(uuid);
        sent["kind"] = member(op, "kind");
        sent["entity"] = member(op, "entity");
        if (!member(op, "server_id").is_null())
            sent["server_id"] = member(op, "server_id");
        Json payload = member(op, "payload");
        const bool forced = member(payload, "_force").is_boolean() && member(payload, "_force").get<bool>();
        payload.erase("_local");
        payload.erase("_force");
        sent["payload"] = resolveRefs(payload);
        if (!member(op, "base_updated_at").is_null())
            sent["base_updated_at"] = member(op, "base_updated_at");
        if (!member(op, "provisional_number").is_null())
            sent["provisional_number"] = member(op, "provisional_number");
        if (forced)
            sent["force"] = true;
        ops.push_back(std::move(sent));
    }
    Json body = Json::object();
    body["device_id"] = s(deviceId);
    body["ops"] = std::move(ops);
    // The whole batch in one step, without waiting for the disk: a mark lost
    // to a power cut leaves the batch "pending", and a batch left "sending"
    // goes back to "pending" at the next load; either way it is sent again
    // under the same client uuids, which the server recognises.
    {
        auto marking = _flush(store, std::move(marks), false);
        co_await std::move(marking);
    }

    Json answer;
    std::optional<ApiException> failure;
    try {
        auto posting = _api.post(QStringLiteral("/sync/commit"), body);
        answer = co_await std::move(posting);
    } catch (const ApiException &error) {
        failure = error;
    }
    if (failure) {
        const bool waits = isNetworkCode(failure->code());
        std::vector<OpUpdate> failed;
        for (const Json &op : batch) {
            OpUpdate update;
            update.clientUuid = textOf(member(op, "client_uuid"));
            update.values = Json{{"status", waits ? "pending" : "error"}, {"message", s(failure->message())}};
            failed.push_back(std::move(update));
        }
        auto flushing = _flush(store, std::move(failed));
        co_await std::move(flushing);
        co_return !waits;
    }

    std::set<QString> answered;
    std::vector<OpUpdate> updates;
    const Json results = asMapList(member(answer, "results"));
    for (const Json &result : results) {
        const QString uuid = textOf(member(result, "client_uuid"));
        if (uuid.isEmpty())
            continue;
        std::optional<Json> op;
        for (const Json &candidate : batch) {
            if (textOf(member(candidate, "client_uuid")) == uuid)
                op = candidate;
        }
        answered.insert(uuid);
        auto applying = _apply(store, shop, result, op, count, &updates);
        co_await std::move(applying);
    }
    for (const Json &op : batch) {
        const QString uuid = textOf(member(op, "client_uuid"));
        if (answered.count(uuid))
            continue;
        OpUpdate update;
        update.clientUuid = uuid;
        update.values = Json{{"status", "pending"}};
        updates.push_back(std::move(update));
    }
    // The batch's server records and results in one durable step. Stopped
    // before it, the batch stays "sending", goes back to "pending" at the
    // next load and is sent again under the same client uuids: the server
    // answers "duplicate" and sends its records again.
    std::vector<SealedRows> records;
    {
        auto sealing = _sealRecords(store, shop);
        records = co_await std::move(sealing);
    }
    auto flushing = _flush(store, std::move(updates), true, std::move(records));
    co_await std::move(flushing);
    co_return true;
}

QCoro::Task<void> OfflineQueue::_flush(std::shared_ptr<SqliteOfflineStore> store, std::vector<OpUpdate> updates,
                                      bool durable, std::vector<SealedRows> records)
{
    std::vector<Json> results;
    for (const OpUpdate &update : updates) {
        if (update.result)
            results.push_back(*update.result);
    }
    if (!results.empty()) {
        if (store->health() == OfflineStoreHealth::foreignKey)
            throw OfflineStoreError("base hors ligne chiffrée avec une autre clé");
        {
            auto checking = OfflineCrypto::requirePersistentKey();
            co_await std::move(checking);
        }
        // A batch's results are small: below the byte budget they are
        // encrypted here, which costs less than a hop to a worker and back.
        std::vector<QByteArray> texts;
        qsizetype bytes = 0;
        for (const Json &result : results) {
            texts.push_back(QByteArray::fromStdString(boundedJsonText(result)));
            bytes += texts.back().size();
        }
        QList<QByteArray> blobs;
        if (bytes < OfflineCrypto::kWorkerBytes) {
            auto keying = OfflineCrypto::key();
            const QByteArray key = co_await std::move(keying);
            for (const QByteArray &text : texts)
                blobs.append(OfflineCrypto::_enc(key, text));
        } else {
            auto encrypting = OfflineCrypto::encryptJsonBatch(std::move(results));
            blobs = co_await std::move(encrypting);
        }
        qsizetype next = 0;
        for (OpUpdate &update : updates) {
            if (update.result && next < blobs.size())
                update.resultBlob = blobs[next++];
        }
    }
    _ledger->updateAll(store, updates, durable ? OpsLedger::Sync::Durable : OpsLedger::Sync::Relaxed, records);
    for (const SealedRows &rows : records)
        store->entitiesWritten(rows.entity, rows.shopId);
}

QCoro::Task<void> OfflineQueue::_apply(std::shared_ptr<SqliteOfflineStore> store, qint64 shop, Json result,
                                       std::optional<Json> op, int *count, std::vector<OpUpdate> *updates)
{
    // The row's update joins the batch's; the steps after it run now.
    auto record = [&](Json values) {
        OpUpdate update;
        update.clientUuid = textOf(member(result, "client_uuid"));
        update.values = std::move(values);
        update.result = result;
        updates->push_back(std::move(update));
    };
    const QString uuid = textOf(member(result, "client_uuid"));
    const QString status = member(result, "status").is_null() ? QStringLiteral("error")
                                                              : textOf(member(result, "status"));
    const std::optional<qint64> serverId = asIntOrNull(member(result, "server_id"));
    const Json &messageValue = member(result, "message");
    const std::optional<QString> message = asTextOrNull(messageValue);
    const QString entity = op ? textOf(member(*op, "entity")) : QString();
    Json logData{{"client_uuid", s(uuid)}};

    const bool confirmed = status == QLatin1String("created") || status == QLatin1String("updated")
                           || status == QLatin1String("deleted") || status == QLatin1String("duplicate");
    if (confirmed) {
        Json values{{"status", "done"},
                    {"server_id", jsonOrNull(serverId)},
                    {"sent_at", s(localNowText())},
                    {"message", jsonOrNull(message)}};
        record(std::move(values));
        ++*count;

        const Json &renumbering = member(result, "renumbered");
        if (renumbering.is_object() && op) {
            QString from = textOf(member(renumbering, "from"));
            if (member(renumbering, "from").is_null())
                from = textOf(member(*op, "provisional_number"));
            QString to = textOf(member(renumbering, "to"));
            if (member(renumbering, "to").is_null())
                to = textOf(member(result, "document_number"));
            RenumberEvent event;
            event.entity = entity;
            const Json &server = member(result, "server");
            if (server.is_object())
                event.typeSlug = asTextOrNull(member(server, "type_slug"));
            event.from = from;
            event.to = to;
            event.serverId = serverId.value_or(0);
            _renumbers.push_back(event);
            Json data{{"client_uuid", s(uuid)}, {"server_id", jsonOrNull(serverId)}};
            auto logging = _log(store, shop, QStringLiteral("warn"),
                                QStringLiteral("Document renuméroté par le serveur : ") + from
                                    + QStringLiteral(" → ") + to,
                                QStringLiteral("renumber"), data);
            co_await std::move(logging);
            if (onNotice)
                onNotice(pv::tr("Document {from} validé sous le numéro {to}", {{"from", from}, {"to", to}}), true);
            emit renumbered(event);
        } else if (op && textOf(member(*op, "kind")) == QLatin1String("create") && entity == QLatin1String("document")) {
            QString number = textOf(member(result, "document_number"));
            if (member(result, "document_number").is_null())
                number = textOf(member(*op, "provisional_number"));
            Json data{{"client_uuid", s(uuid)}, {"server_id", jsonOrNull(serverId)}};
            auto logging = _log(store, shop, QStringLiteral("info"),
                                QStringLiteral("Document ") + number + QStringLiteral(" validé par le serveur"),
                                QStringLiteral("queue"), data);
            co_await std::move(logging);
        }
        if (op && entityTable(entity)) {
            auto local = _applyLocal(store, shop, result, *op, serverId);
            co_await std::move(local);
        }
        co_return;
    }

    if (status == QLatin1String("conflict")) {
        Json values{{"status", "conflict"},
                    {"message", s(message.value_or(pv::tr("Modifié entre-temps sur le serveur")))}};
        record(std::move(values));
        const QString line = QStringLiteral("Conflit sur ") + (op ? entity : QStringLiteral("null"))
                             + QStringLiteral(" #") + (op ? logText(member(*op, "server_id")) : QStringLiteral("null"));
        auto logging = _log(store, shop, QStringLiteral("warn"), line, QStringLiteral("queue"), logData);
        co_await std::move(logging);
        co_return;
    }
    if (status == QLatin1String("duplicate_match") || status == QLatin1String("duplicate_bank")) {
        Json values{{"status", "duplicate"},
                    {"server_id", jsonOrNull(serverId)},
                    {"message", s(message.value_or(pv::tr("Doublon possible détecté")))}};
        record(std::move(values));
        const QString line = QStringLiteral("Doublon possible : ") + (op ? entity : QStringLiteral("null"))
                             + QStringLiteral(" (serveur #")
                             + (serverId ? QString::number(*serverId) : QStringLiteral("null")) + QLatin1Char(')');
        auto logging = _log(store, shop, QStringLiteral("warn"), line, QStringLiteral("queue"), logData);
        co_await std::move(logging);
        co_return;
    }
    Json values{{"status", "error"}, {"message", s(message.value_or(pv::tr("Erreur serveur")))}};
    record(std::move(values));
    const QString line = QStringLiteral("Échec : ") + (op ? entity : QStringLiteral("null")) + QStringLiteral(" : ")
                         + logText(messageValue);
    auto logging = _log(store, shop, QStringLiteral("error"), line, QStringLiteral("queue"), logData);
    co_await std::move(logging);
}

QCoro::Task<std::vector<SealedRows>> OfflineQueue::_sealRecords(std::shared_ptr<SqliteOfflineStore> store,
                                                                 qint64 shop)
{
    std::map<QString, std::vector<Json>> pending;
    pending.swap(_pendingRecords);
    std::vector<SealedRows> sealed;
    for (auto &[table, records] : pending) {
        auto sealing = store->sealEntities(table, shop, std::move(records));
        SealedRows rows = co_await std::move(sealing);
        if (!rows.rows.empty())
            sealed.push_back(std::move(rows));
    }
    co_return sealed;
}

QCoro::Task<void> OfflineQueue::_flushRecords(std::shared_ptr<SqliteOfflineStore> store, qint64 shop)
{
    std::map<QString, std::vector<Json>> pending;
    pending.swap(_pendingRecords);
    for (auto &[table, records] : pending) {
        auto writing = store->putEntities(table, shop, std::move(records));
        co_await std::move(writing);
    }
}

QCoro::Task<void> OfflineQueue::_applyLocal(std::shared_ptr<SqliteOfflineStore> store, qint64 shop, Json result,
                                            Json op, std::optional<qint64> serverId)
{
    const QString entity = textOf(member(op, "entity"));
    const QString table = *entityTable(entity);
    const Json &server = member(result, "server");

    if (entity != QLatin1String("payment") && server.is_object() && !member(server, "id").is_null()) {
        // The common case: kept and stored with the batch's other records.
        Json record = server;
        if (table == QLatin1String("documents"))
            record["detail"] = server;
        _pendingRecords[table].push_back(std::move(record));
        co_return;
    }
    // The steps below read the store: the batch's records go first.
    {
        auto flushing = _flushRecords(store, shop);
        co_await std::move(flushing);
    }

    if (entity == QLatin1String("payment") && server.is_object()) {
        const Json &transaction = member(server, "transaction");
        if (transaction.is_object() && !member(transaction, "id").is_null()) {
            std::vector<Json> records{transaction};
            auto writing = store->putEntities(QStringLiteral("payments"), shop, std::move(records));
            co_await std::move(writing);
        }
        const Json &totals = member(server, "totals");
        std::optional<qint64> documentId = asIntOrNull(member(result, "document_id"));
        if (!documentId)
            documentId = asIntOrNull(member(member(op, "payload"), "document_id"));
        if (!totals.is_object() || !documentId)
            co_return;
        auto reading = store->getEntity(QStringLiteral("documents"), shop, *documentId);
        std::optional<Json> document = co_await std::move(reading);
        if (!document || !document->is_object())
            co_return;
        document->erase("offline");
        (*document)["remaining"] = member(totals, "remaining");
        if (member(*document, "detail").is_object())
            (*document)["detail"]["remaining"] = member(totals, "remaining");
        std::vector<Json> records{std::move(*document)};
        auto writing = store->putEntities(QStringLiteral("documents"), shop, std::move(records));
        co_await std::move(writing);
        co_return;
    }
    if (textOf(member(op, "kind")) == QLatin1String("delete") && serverId) {
        auto deleting = store->deleteEntities(table, shop, QList<qint64>{*serverId});
        co_await std::move(deleting);
        co_return;
    }
    if (serverId) {
        auto reading = store->getEntity(table, shop, *serverId);
        std::optional<Json> held = co_await std::move(reading);
        if (held && held->is_object() && held->contains("offline")) {
            held->erase("offline");
            std::vector<Json> records{std::move(*held)};
            auto writing = store->putEntities(table, shop, std::move(records));
            co_await std::move(writing);
        }
    }
}

// ---- The user's decisions --------------------------------------------------------------

QCoro::Task<void> OfflineQueue::remove(QString clientUuid)
{
    std::shared_ptr<SqliteOfflineStore> store = _requireStore();
    {
        auto deleting = store->deleteOp(clientUuid);
        co_await std::move(deleting);
    }
    auto reloading = reload();
    co_await std::move(reloading);
}

QCoro::Task<void> OfflineQueue::retry(QString clientUuid)
{
    std::shared_ptr<SqliteOfflineStore> store = _requireStore();
    {
        Json values{{"status", "pending"}, {"message", nullptr}};
        auto updating = store->updateOp(clientUuid, values);
        co_await std::move(updating);
    }
    auto reloading = reload();
    co_await std::move(reloading);
}

QCoro::Task<void> OfflineQueue::resolveDuplicate(QString clientUuid, bool createAnyway)
{
    std::shared_ptr<SqliteOfflineStore> store = _requireStore();
    const std::optional<Json> op = opOf(clientUuid);
    if (!createAnyway || !op) {
        auto removing = remove(clientUuid);
        co_await std::move(removing);
        co_return;
    }
    Json payload = member(*op, "payload").is_object() ? member(*op, "payload") : Json::object();
    OfflineEnqueueOptions options;
    if (member(payload, "_local").is_object())
        options.localSnapshot = payload["_local"];
    payload.erase("_local");
    payload["_force"] = true;
    if (const std::optional<qint64> serverId = asIntOrNull(member(*op, "server_id")))
        options.serverId = serverId;
    options.provisionalNumber = asTextOrNull(member(*op, "provisional_number"));
    const QString entity = member(*op, "entity").is_null() ? QStringLiteral("document") : textOf(member(*op, "entity"));
    const QString kind = member(*op, "kind").is_null() ? QStringLiteral("create") : textOf(member(*op, "kind"));
    // The old operation goes in the transaction that inserts the new one: a
    // crash in between can neither lose the write nor send it twice.
    auto queuing = _enqueue(entity, kind, std::move(payload), std::move(options), clientUuid);
    co_await std::move(queuing);
}

QCoro::Task<void> OfflineQueue::resolveConflict(QString clientUuid, bool keepMine)
{
    std::shared_ptr<SqliteOfflineStore> store = _requireStore();
    const qint64 shop = _company ? _company() : 0;
    const std::optional<Json> op = opOf(clientUuid);
    Json data{{"client_uuid", s(clientUuid)}};
    if (!keepMine || !op) {
        {
            auto deleting = store->deleteOp(clientUuid);
            co_await std::move(deleting);
        }
        auto logging = _log(store, shop, QStringLiteral("info"), QStringLiteral("Conflit : version du serveur conservée"),
                            QStringLiteral("queue"), data);
        co_await std::move(logging);
    } else {
        Json row = Json::object();
        for (const char *key : {"client_uuid", "shop_id", "user_id", "seq", "entity", "kind", "local_id", "server_id",
                                "base_updated_at", "provisional_number", "created_at", "attempts"}) {
            if (!member(*op, key).is_null())
                row[key] = member(*op, key);
        }
        row["status"] = "pending";
        row["message"] = nullptr;
        Json payload = member(*op, "payload").is_object() ? member(*op, "payload") : Json::object();
        payload["_force"] = true;
        {
            auto writing = store->insertOp(row, payload);
            co_await std::move(writing);
        }
        auto logging = _log(store, shop, QStringLiteral("info"), QStringLiteral("Conflit : ma version renvoyée"),
                            QStringLiteral("queue"), data);
        co_await std::move(logging);
    }
    auto reloading = reload();
    co_await std::move(reloading);
}

QCoro::Task<void> OfflineQueue::rewrite(Json row, Json payload)
{
    std::shared_ptr<SqliteOfflineStore> store = _requireStore();
    {
        auto writing = store->insertOp(row, payload);
        co_await std::move(writing);
    }
    auto reloading = reload();
    co_await std::move(reloading);
}

} // namespace pv
