#include "offline/writes/offline_device_writer.h"
#include "core/process/process_state.h"

#include "core/clock.h"
#include "core/i18n/pv_i18n.h"
#include "core/json/json_helpers.h"
#include "data/models/json_writers.h"
#include "data/models/server_color_defaults.h"
#include "offline/gateway/offline_device_gateway.h"
#include "offline/network/network_status.h"
#include "offline/queue/offline_queue.h"
#include "offline/store/offline_values.h"
#include "offline/store/sqlite_offline_store.h"

#include <charconv>

namespace pv {

using offline::localNowText;
using offline::member;
using offline::textOf;

namespace {

OfflineDeviceWriter::Source &installedSource()
{
    static OfflineDeviceWriter::Source source;
    return source;
}

const ProcessReset installedSourceReset("OfflineDeviceWriter", [] { OfflineDeviceWriter::install(nullptr); });

std::string stdText(const QString &text)
{
    return text.toStdString();
}

// "Missing or none".
bool absent(const Json &value)
{
    return value.is_null();
}

const Json &either(const Json &body, const char *first, const char *second)
{
    const Json &value = member(body, first);
    return absent(value) ? member(body, second) : value;
}

Json intOrNull(const Json &value)
{
    return jsonOrNull(asIntOrNull(value));
}

// A number as the line totals read it: a number, or a text trimmed with its
// commas read as points. None otherwise.
std::optional<double> lineNumber(const Json &value)
{
    if (value.is_number())
        return value.get<double>();
    if (!value.is_string())
        return std::nullopt;
    std::string text = QString::fromStdString(value.get<std::string>()).trimmed().replace(u',', u'.').toStdString();
    if (!text.empty() && text.front() == '+')
        text.erase(0, 1);
    double parsed = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return parsed;
}

Json objectLines(const Json &lines)
{
    Json kept = Json::array();
    if (!lines.is_array())
        return kept;
    for (const Json &line : lines) {
        if (line.is_object())
            kept.push_back(line);
    }
    return kept;
}

QString joinedName(const Json &record)
{
    return (textOf(member(record, "first_name")) + QLatin1Char(' ') + textOf(member(record, "last_name"))).trimmed();
}

// What a customer or supplier shows in its lists while it waits to go up.
Json localParty(const Json &body, Json name)
{
    Json local = Json::object();
    local["name"] = std::move(name);
    for (const char *key : {"company", "email", "phone", "vat_number", "city"})
        local[key] = member(body, key);
    return local;
}

QString todayText()
{
    return Clock::instance().now().toLocalTime().date().toString(Qt::ISODate);
}

Json dateIso(const Json &date)
{
    if (absent(date))
        return Json();
    const QString text = textOf(date);
    return stdText(text.size() < 10 ? text : text.left(10));
}

ApiAck ack(bool success, QString message, Json raw)
{
    ApiAck answer;
    answer.success = success;
    answer.message = std::move(message);
    answer.raw = std::move(raw);
    return answer;
}

} // namespace

// ---- The offline mode's state ---------------------------------------------------------

bool OfflineWriteContext::attached() const
{
    return store && queue && gateway && engineReady && shopId != 0;
}

bool OfflineWriteContext::offline() const
{
    return network && network->isOffline();
}

void OfflineDeviceWriter::install(Source source)
{
    installedSource() = std::move(source);
    if (!installedSource()) {
        OfflineWrites::install(nullptr, nullptr);
        return;
    }
    OfflineWrites::install(
        []() -> std::shared_ptr<OfflineWriter> {
            const Source &current = installedSource();
            const std::optional<OfflineWriteContext> context = current ? current() : std::nullopt;
            if (!context || !context->attached() || !context->offline())
                return nullptr;
            return std::make_shared<OfflineDeviceWriter>(current);
        },
        [](const ApiException &) -> std::shared_ptr<OfflineWriter> {
            // The failure's code was checked by OfflineWrites; the network
            // status may not have caught up with it yet.
            const Source &current = installedSource();
            const std::optional<OfflineWriteContext> context = current ? current() : std::nullopt;
            if (!context || !context->attached())
                return nullptr;
            return std::make_shared<OfflineDeviceWriter>(current);
        });
}

bool OfflineDeviceWriter::installed()
{
    return bool(installedSource());
}

std::optional<OfflineWriteContext> OfflineDeviceWriter::installedContext()
{
    const Source &current = installedSource();
    return current ? current() : std::nullopt;
}

bool isAppOffline()
{
    const OfflineDeviceWriter::Source &current = installedSource();
    const std::optional<OfflineWriteContext> context = current ? current() : std::nullopt;
    return context && context->offline();
}

OfflineDeviceWriter::OfflineDeviceWriter(Source source) : _source(std::move(source)) {}

OfflineWriteContext OfflineDeviceWriter::_context() const
{
    std::optional<OfflineWriteContext> context = _source ? _source() : std::nullopt;
    // The offline mode stopped or switched user in the middle of a write.
    if (!context || !context->store || !context->queue)
        throw OfflineStoreError("mode hors ligne indisponible");
    return *context;
}

QString OfflineDeviceWriter::offlineCreatedMessage()
{
    return pv::tr("Enregistré hors ligne : sera envoyé à la reconnexion.");
}

ApiAck OfflineDeviceWriter::_ack(qint64 id, QString message, Json data, std::optional<QString> number)
{
    Json raw = Json::object();
    raw["id"] = id;
    raw["offline"] = true;
    raw["provisional"] = true;
    if (number)
        raw["document_number"] = stdText(*number);
    raw["data"] = std::move(data);
    return ack(true, std::move(message), std::move(raw));
}

// ---- Helpers --------------------------------------------------------------------------------

Json OfflineDeviceWriter::totals(const Json &lines)
{
    double ht = 0;
    double tax = 0;
    if (lines.is_array()) {
        for (const Json &line : lines) {
            if (!line.is_object())
                continue;
            const double quantity = lineNumber(member(line, "quantity")).value_or(1);
            const double price = lineNumber(either(line, "unit_price", "price")).value_or(0);
            const double discount = lineNumber(either(line, "discount", "discount_percent")).value_or(0);
            const Json &rateValue = absent(member(line, "tax_rate")) ? either(line, "vat_rate", "tax")
                                                                     : member(line, "tax_rate");
            const double rate = lineNumber(rateValue).value_or(0);
            const double net = quantity * price * (1 - discount / 100);
            ht += net;
            tax += net * rate / 100;
        }
    }
    return Json{{"ht", ht}, {"tax", tax}, {"ttc", ht + tax}};
}

std::optional<QString> OfflineDeviceWriter::updatedAtOf(const std::optional<Json> &record)
{
    if (!record || !record->is_object())
        return std::nullopt;
    const Json &meta = member(*record, "sync_meta");
    if (meta.is_object() && meta.contains("updated_at"))
        return textOf(meta["updated_at"]);
    const Json &at = member(*record, "updated_at");
    if (absent(at))
        return std::nullopt;
    return textOf(at);
}

std::optional<QString> OfflineDeviceWriter::_uuidOfLocal(const QString &entity, qint64 localId) const
{
    const OfflineWriteContext context = _context();
    for (const Json &op : context.queue->ops()) {
        if (textOf(member(op, "entity")) == entity && textOf(member(op, "kind")) == QLatin1String("create")
            && asIntOrNull(member(op, "local_id")) == localId)
            return textOf(member(op, "client_uuid"));
    }
    return std::nullopt;
}

QCoro::Task<Json> OfflineDeviceWriter::_partySnapshot(Json body)
{
    const OfflineWriteContext context = _context();
    const std::optional<qint64> customerId = asIntOrNull(member(body, "customer_id"));
    const std::optional<qint64> supplierId = asIntOrNull(member(body, "supplier_id"));
    std::optional<Json> party;
    if (customerId) {
        auto reading = context.store->getEntity(QStringLiteral("customers"), context.shopId, *customerId);
        party = co_await std::move(reading);
    }
    if (!party && supplierId) {
        auto reading = context.store->getEntity(QStringLiteral("suppliers"), context.shopId, *supplierId);
        party = co_await std::move(reading);
    }
    if (!party) {
        // A party created offline itself is only among the provisional records.
        const OfflineWriteContext now = _context();
        for (const char *table : {"customers", "suppliers"}) {
            const auto list = now.gateway->provisional.find(QString::fromLatin1(table));
            if (list == now.gateway->provisional.end())
                continue;
            for (const Json &record : list->second) {
                const std::optional<qint64> id = asIntOrNull(member(record, "id"));
                if (id && ((customerId && *id == *customerId) || (supplierId && *id == *supplierId)))
                    party = record;
            }
        }
    }
    if (!party)
        co_return Json{{"name", ""}, {"company", nullptr}};
    const Json &name = member(*party, "name");
    co_return Json{{"name", absent(name) ? Json(stdText(joinedName(*party))) : name}, {"company", member(*party, "company")}};
}

// ---- Documents --------------------------------------------------------------------------------

QCoro::Task<ApiAck> OfflineDeviceWriter::createDocument(Json body)
{
    const std::optional<qint64> type = asIntOrNull(member(body, "document_type_id"));
    QString number;
    if (type) {
        const OfflineWriteContext context = _context();
        const QString typeText = QString::number(*type);
        auto numbering = context.queue->provisionalNumber(typeText, QString());
        number = co_await std::move(numbering);
    }
    auto snapshotting = _partySnapshot(body);
    const Json party = co_await std::move(snapshotting);
    const Json lines = objectLines(member(body, "lines"));
    const Json sums = totals(lines);

    const OfflineWriteContext context = _context();
    Json document = Json::object();
    document["document_number"] = number.isEmpty() ? std::string("Provisoire") : stdText(number);
    document["document_type_id"] = jsonOrNull(type);
    document["type_id"] = jsonOrNull(type);
    document["customer_id"] = intOrNull(member(body, "customer_id"));
    document["supplier_id"] = intOrNull(member(body, "supplier_id"));
    document["shop_id"] = context.shopId;
    document["date"] = member(body, "date");
    document["due_date"] = member(body, "due_date");
    document["status"] = "Provisoire";
    document["status_color"] = kServerPendingStatusInk;
    document["status_background"] = kServerPendingStatusFill;
    document["total"] = sums["ttc"];
    document["amount_ttc"] = sums["ttc"];
    document["remaining"] = sums["ttc"];
    document["amount_ht"] = sums["ht"];
    document["amount_tax"] = sums["tax"];
    document["customer_name"] = party["name"];
    document["company"] = party["company"];
    document["party_kind"] = absent(member(body, "supplier_id")) ? "customer" : "supplier";
    document["can_edit"] = true;
    document["can_delete"] = true;
    document["notes"] = member(body, "notes");
    document["lines"] = lines;
    document["items"] = lines;
    document["transactions"] = Json::array();
    document["files"] = Json::object();
    document["peppol"] = Json::object();
    document["sync_meta"] = Json{{"date_iso", dateIso(member(body, "date"))}};
    document["created_offline_at"] = stdText(localNowText());
    document["detail"] = document;

    OfflineEnqueueOptions options;
    options.localSnapshot = document;
    if (!number.isEmpty())
        options.provisionalNumber = number;
    auto queuing = context.queue->enqueue(QStringLiteral("document"), QStringLiteral("create"), body, options);
    const qint64 localId = co_await std::move(queuing);

    const QString message =
        number.isEmpty() ? offlineCreatedMessage()
                         : pv::tr("Document {number} enregistré hors ligne (provisoire, à valider à la reconnexion).",
                                  {{"number", number}});
    Json data = document;
    data["id"] = localId;
    co_return _ack(localId, message, std::move(data), number);
}

QCoro::Task<ApiAck> OfflineDeviceWriter::updateDocument(qint64 id, Json body)
{
    if (id < 0) {
        auto amending = _amendCreate(QStringLiteral("document"), id, std::move(body));
        co_return co_await std::move(amending);
    }
    const OfflineWriteContext context = _context();
    auto reading = context.store->getEntity(QStringLiteral("documents"), context.shopId, id);
    const std::optional<Json> stored = co_await std::move(reading);
    Json snapshot = body.is_object() ? body : Json::object();
    if (member(body, "lines").is_array()) {
        const Json lines = objectLines(body["lines"]);
        const Json sums = totals(lines);
        snapshot["lines"] = lines;
        snapshot["items"] = lines;
        snapshot["amount_ht"] = sums["ht"];
        snapshot["amount_tax"] = sums["tax"];
        snapshot["total"] = sums["ttc"];
    }
    OfflineEnqueueOptions options;
    options.serverId = id;
    options.baseUpdatedAt = updatedAtOf(stored);
    options.localSnapshot = std::move(snapshot);
    const OfflineWriteContext now = _context();
    auto queuing = now.queue->enqueue(QStringLiteral("document"), QStringLiteral("update"), body, options);
    co_await std::move(queuing);
    co_return ack(true, pv::tr("Modification enregistrée hors ligne : sera envoyée à la reconnexion."),
                  Json{{"id", id}, {"offline", true}});
}

QCoro::Task<ApiAck> OfflineDeviceWriter::deleteDocument(qint64 id)
{
    auto deleting = _delete(QStringLiteral("document"), QStringLiteral("documents"), id);
    co_return co_await std::move(deleting);
}

QCoro::Task<ApiAck> OfflineDeviceWriter::addPayment(qint64 documentId, Json body)
{
    std::optional<QString> documentUuid;
    if (documentId < 0)
        documentUuid = _uuidOfLocal(QStringLiteral("document"), documentId);

    Json payment = body.is_object() ? body : Json::object();
    payment["document_id"] = documentId;
    payment["date"] = absent(member(body, "date")) ? Json(stdText(todayText())) : body["date"];

    Json payload = body.is_object() ? body : Json::object();
    if (documentId < 0) {
        payload["document_id"] = documentUuid ? Json(stdText(*documentUuid)) : Json();
        if (documentUuid)
            payload["document_client_uuid"] = stdText(*documentUuid);
    } else {
        payload["document_id"] = documentId;
    }

    const OfflineWriteContext context = _context();
    OfflineEnqueueOptions options;
    options.localSnapshot = payment;
    auto queuing = context.queue->enqueue(QStringLiteral("payment"), QStringLiteral("create"), payload, options);
    const qint64 localId = co_await std::move(queuing);

    const OfflineWriteContext now = _context();
    auto reading = now.store->getEntity(QStringLiteral("documents"), now.shopId, documentId);
    std::optional<Json> document = co_await std::move(reading);
    if (document && document->is_object()) {
        const double paid = asDouble(either(body, "amount_paid", "amount"), 0);
        const double remaining = asDouble(member(*document, "remaining"), 0) - paid;
        const Json &detail = member(*document, "detail");
        const Json &source = detail.is_object() ? member(detail, "transactions") : member(*document, "transactions");
        Json transactions = objectLines(source);
        Json provisional = payment;
        provisional["id"] = localId;
        provisional["offline"] = Json{{"provisional", true}};
        transactions.push_back(std::move(provisional));
        if (detail.is_object()) {
            Json changed = detail;
            changed["transactions"] = transactions;
            changed["remaining"] = remaining;
            (*document)["detail"] = std::move(changed);
        }
        (*document)["remaining"] = remaining;
        (*document)["transactions"] = std::move(transactions);
        (*document)["offline"] = Json{{"pending_payment", true}};
        std::vector<Json> records{std::move(*document)};
        auto writing = now.store->putEntities(QStringLiteral("documents"), now.shopId, std::move(records));
        co_await std::move(writing);
    }
    co_return _ack(localId, pv::tr("Paiement enregistré hors ligne : sera envoyé à la reconnexion."), payment);
}

// ---- Parties, products, bank ------------------------------------------------------------------

QCoro::Task<ApiAck> OfflineDeviceWriter::createCustomer(Json body)
{
    Json local = localParty(body, absent(member(body, "name")) ? Json(stdText(joinedName(body))) : body["name"]);
    auto creating = _createSimple(QStringLiteral("customer"), std::move(body), std::move(local));
    co_return co_await std::move(creating);
}

QCoro::Task<ApiAck> OfflineDeviceWriter::createSupplier(Json body)
{
    Json local = localParty(body, either(body, "name", "company"));
    auto creating = _createSimple(QStringLiteral("supplier"), std::move(body), std::move(local));
    co_return co_await std::move(creating);
}

QCoro::Task<ApiAck> OfflineDeviceWriter::createProduct(Json body)
{
    Json local = Json::object();
    local["name"] = member(body, "name");
    local["code"] = either(body, "code", "sku");
    local["price"] = either(body, "price", "unit_price");
    local["tax_rate"] = member(body, "tax_rate");
    local["category_id"] = member(body, "category_id");
    auto creating = _createSimple(QStringLiteral("product"), std::move(body), std::move(local));
    co_return co_await std::move(creating);
}

QCoro::Task<ApiAck> OfflineDeviceWriter::createBankTransaction(Json body)
{
    Json local = Json::object();
    local["amount"] = member(body, "amount");
    local["booking_date"] = either(body, "date", "booking_date");
    local["value_date"] = either(body, "date", "value_date");
    local["date"] = either(body, "date", "booking_date");
    const Json &counterparty = member(body, "counterparty");
    local["counterparty_name"] = absent(counterparty) ? either(body, "counterparty_name", "label") : counterparty;
    local["remittance_information"] = either(body, "communication", "remittance_information");
    local["bank_account_id"] = either(body, "bank_account_id", "account_id");
    local["is_manual"] = true;
    local["status"] = "provisoire";
    auto creating = _createSimple(QStringLiteral("bank_transaction"), std::move(body), std::move(local));
    co_return co_await std::move(creating);
}

QCoro::Task<ApiAck> OfflineDeviceWriter::updateCustomer(qint64 id, Json body)
{
    auto updating = _updateSimple(QStringLiteral("customer"), QStringLiteral("customers"), id, std::move(body));
    co_return co_await std::move(updating);
}

QCoro::Task<ApiAck> OfflineDeviceWriter::updateSupplier(qint64 id, Json body)
{
    auto updating = _updateSimple(QStringLiteral("supplier"), QStringLiteral("suppliers"), id, std::move(body));
    co_return co_await std::move(updating);
}

QCoro::Task<ApiAck> OfflineDeviceWriter::updateProduct(qint64 id, Json body)
{
    auto updating = _updateSimple(QStringLiteral("product"), QStringLiteral("products"), id, std::move(body));
    co_return co_await std::move(updating);
}

QCoro::Task<ApiAck> OfflineDeviceWriter::deleteCustomer(qint64 id)
{
    auto deleting = _delete(QStringLiteral("customer"), QStringLiteral("customers"), id);
    co_return co_await std::move(deleting);
}

QCoro::Task<ApiAck> OfflineDeviceWriter::deleteSupplier(qint64 id)
{
    auto deleting = _delete(QStringLiteral("supplier"), QStringLiteral("suppliers"), id);
    co_return co_await std::move(deleting);
}

QCoro::Task<ApiAck> OfflineDeviceWriter::deleteProduct(qint64 id)
{
    auto deleting = _delete(QStringLiteral("product"), QStringLiteral("products"), id);
    co_return co_await std::move(deleting);
}

// ---- Shared steps -------------------------------------------------------------------------------

// A creation that a running commit is sending may be applied by the server at
// any moment: its fate is known only once that commit has stored the answer.
QCoro::Task<void> OfflineDeviceWriter::_settled(QString entity, qint64 localId)
{
    const OfflineWriteContext context = _context();
    const std::optional<QString> uuid = _uuidOfLocal(entity, localId);
    const std::optional<Json> op = uuid ? context.queue->opOf(*uuid) : std::nullopt;
    if (!op || textOf(member(*op, "status")) == QLatin1String("done") || !context.queue->busy())
        co_return;
    QPointer<OfflineQueue> queue = context.queue;
    auto waiting = queue->idle();
    co_await std::move(waiting);
}

QCoro::Task<ApiAck> OfflineDeviceWriter::_createSimple(QString entity, Json body, Json localFields)
{
    const OfflineWriteContext context = _context();
    Json local = body.is_object() ? body : Json::object();
    for (auto it = localFields.begin(); it != localFields.end(); ++it)
        local[it.key()] = it.value();
    local["shop_id"] = context.shopId;
    local["created_offline_at"] = stdText(localNowText());
    OfflineEnqueueOptions options;
    options.localSnapshot = local;
    auto queuing = context.queue->enqueue(entity, QStringLiteral("create"), body, options);
    const qint64 localId = co_await std::move(queuing);
    local["id"] = localId;
    co_return _ack(localId, offlineCreatedMessage(), std::move(local));
}

QCoro::Task<ApiAck> OfflineDeviceWriter::_updateSimple(QString entity, QString table, qint64 id, Json body)
{
    if (id < 0) {
        auto amending = _amendCreate(entity, id, std::move(body));
        co_return co_await std::move(amending);
    }
    const OfflineWriteContext context = _context();
    auto reading = context.store->getEntity(table, context.shopId, id);
    const std::optional<Json> stored = co_await std::move(reading);
    OfflineEnqueueOptions options;
    options.serverId = id;
    options.baseUpdatedAt = updatedAtOf(stored);
    options.localSnapshot = body.is_object() ? body : Json::object();
    const OfflineWriteContext now = _context();
    auto queuing = now.queue->enqueue(entity, QStringLiteral("update"), body, options);
    co_await std::move(queuing);
    co_return ack(true, pv::tr("Modification enregistrée hors ligne : sera envoyée à la reconnexion."),
                  Json{{"id", id}, {"offline", true}});
}

QCoro::Task<ApiAck> OfflineDeviceWriter::_delete(QString entity, QString table, qint64 id)
{
    if (id < 0) {
        auto settling = _settled(entity, id);
        co_await std::move(settling);
    }
    const OfflineWriteContext context = _context();
    if (id < 0) {
        if (const std::optional<QString> uuid = _uuidOfLocal(entity, id)) {
            const std::optional<Json> op = context.queue->opOf(*uuid);
            const std::optional<qint64> serverId = op ? asIntOrNull(member(*op, "server_id")) : std::nullopt;
            if (op && textOf(member(*op, "status")) == QLatin1String("done") && serverId) {
                // The server already holds the record: dropping the creation
                // would no longer undo it, so its deletion is queued instead.
                auto deleting = _delete(entity, table, *serverId);
                co_return co_await std::move(deleting);
            }
            auto removing = context.queue->remove(*uuid);
            co_await std::move(removing);
        }
        co_return ack(true, pv::tr("Création hors ligne annulée."), Json::object());
    }
    auto reading = context.store->getEntity(table, context.shopId, id);
    const std::optional<Json> stored = co_await std::move(reading);
    OfflineEnqueueOptions options;
    options.serverId = id;
    options.baseUpdatedAt = updatedAtOf(stored);
    const OfflineWriteContext now = _context();
    auto queuing = now.queue->enqueue(entity, QStringLiteral("delete"), Json::object(), options);
    co_await std::move(queuing);
    co_return ack(true, pv::tr("Suppression enregistrée hors ligne : sera envoyée à la reconnexion."),
                  Json{{"id", id}, {"offline", true}});
}

QCoro::Task<ApiAck> OfflineDeviceWriter::_amendCreate(QString entity, qint64 localId, Json body)
{
    {
        auto settling = _settled(entity, localId);
        co_await std::move(settling);
    }
    const OfflineWriteContext context = _context();
    const std::optional<QString> uuid = _uuidOfLocal(entity, localId);
    const std::optional<Json> op = uuid ? context.queue->opOf(*uuid) : std::nullopt;
    if (!op)
        co_return ack(false, pv::tr("Création hors ligne introuvable."), Json::object());

    const std::optional<qint64> serverId = asIntOrNull(member(*op, "server_id"));
    if (textOf(member(*op, "status")) == QLatin1String("done") && serverId) {
        // The server already created the record (a screen still showed the
        // provisional one): sending the creation again would make a second
        // record, so the change goes to the server's record as an update.
        const std::optional<QString> table = OfflineQueue::entityTable(entity);
        if (entity == QLatin1String("document")) {
            auto updating = updateDocument(*serverId, std::move(body));
            co_return co_await std::move(updating);
        }
        auto updating = _updateSimple(entity, table.value_or(QString()), *serverId, std::move(body));
        co_return co_await std::move(updating);
    }

    Json payload = member(*op, "payload").is_object() ? member(*op, "payload") : Json::object();
    const Json local = member(payload, "_local").is_object() ? payload["_local"] : Json::object();
    Json changed = payload;
    if (body.is_object()) {
        for (auto it = body.begin(); it != body.end(); ++it)
            changed[it.key()] = it.value();
    }
    changed.erase("_local");
    const bool withLines = member(changed, "lines").is_array();
    const Json lines = objectLines(member(changed, "lines"));

    Json snapshot = local;
    if (body.is_object()) {
        for (auto it = body.begin(); it != body.end(); ++it)
            snapshot[it.key()] = it.value();
    }
    if (withLines) {
        const Json sums = totals(lines);
        snapshot["lines"] = lines;
        snapshot["items"] = lines;
        snapshot["total"] = sums["ttc"];
        snapshot["amount_ttc"] = sums["ttc"];
        snapshot["remaining"] = sums["ttc"];
    }
    if (entity == QLatin1String("document")) {
        Json detail = snapshot;
        detail.erase("detail");
        snapshot["detail"] = std::move(detail);
    }

    Json row = Json::object();
    row["client_uuid"] = stdText(*uuid);
    row["shop_id"] = absent(member(*op, "shop_id")) ? Json(context.shopId) : (*op)["shop_id"];
    row["user_id"] = member(*op, "user_id");
    row["seq"] = member(*op, "seq");
    row["provisional_number"] = member(*op, "provisional_number");
    row["created_at"] = absent(member(*op, "created_at")) ? Json(stdText(localNowText())) : (*op)["created_at"];
    row["entity"] = stdText(entity);
    row["kind"] = "create";
    row["local_id"] = localId;
    row["server_id"] = nullptr;
    row["base_updated_at"] = nullptr;
    row["status"] = "pending";
    changed["_local"] = std::move(snapshot);
    auto rewriting = context.queue->rewrite(std::move(row), std::move(changed));
    co_await std::move(rewriting);
    co_return ack(true, pv::tr("Modification enregistrée hors ligne."), Json{{"id", localId}, {"offline", true}});
}

} // namespace pv
