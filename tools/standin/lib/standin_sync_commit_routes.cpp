#include "standin_sync_commit_routes.h"

#include "standin_server.h"
#include "standin_sync_routes.h"

#include <QPointer>
#include <QRegularExpression>
#include <QTimer>

namespace pv {

namespace {

QString textOf(const Json &value)
{
    if (value.is_string())
        return QString::fromStdString(value.get<std::string>());
    if (value.is_number_integer())
        return QString::number(value.get<qint64>());
    if (value.is_number())
        return QString::number(value.get<double>());
    return {};
}

std::optional<qint64> intOf(const Json &value)
{
    if (value.is_number_integer())
        return value.get<qint64>();
    if (value.is_number_float())
        return qint64(value.get<double>());
    if (value.is_string()) {
        bool ok = false;
        const qint64 parsed = QString::fromStdString(value.get<std::string>()).trimmed().toLongLong(&ok);
        if (ok)
            return parsed;
    }
    return std::nullopt;
}

const Json &member(const Json &object, const char *key)
{
    static const Json none;
    if (!object.is_object())
        return none;
    const auto it = object.find(key);
    return it == object.end() ? none : *it;
}

double numberOf(const Json &value)
{
    if (value.is_number())
        return value.get<double>();
    if (value.is_string()) {
        bool ok = false;
        const double parsed = QString::fromStdString(value.get<std::string>()).replace(u',', u'.').toDouble(&ok);
        return ok ? parsed : 0;
    }
    return 0;
}

std::optional<QString> changeTimeOf(const Json &record)
{
    const Json &meta = member(record, "sync_meta");
    if (meta.is_object() && member(meta, "updated_at").is_string())
        return textOf(meta["updated_at"]);
    if (member(record, "updated_at").is_string())
        return textOf(record["updated_at"]);
    return std::nullopt;
}

const QRegularExpression &numberRe()
{
    static const QRegularExpression pattern(QStringLiteral("^(.*?)(\\d+)$"));
    return pattern;
}

Json resultFor(const QString &uuid, const QString &status)
{
    Json result = Json::object();
    result["client_uuid"] = uuid.toStdString();
    result["status"] = status.toStdString();
    return result;
}

} // namespace

StandinSyncCommit::StandinSyncCommit(StandinServer &server) : QObject(&server), _server(server) {}

StandinSyncCommit &StandinSyncCommit::install(StandinServer &server)
{
    if (auto *existing = server.findChild<StandinSyncCommit *>(QString(), Qt::FindDirectChildrenOnly))
        return *existing;
    auto *commit = new StandinSyncCommit(server);
    QPointer<StandinSyncCommit> self(commit);
    server.addAsyncRoute("POST", QStringLiteral("/sync/commit"),
                         [self](const StandinRequest &request, StandinResponder respond) {
                             if (!self)
                                 return respond(StandinResponse::message(503, QStringLiteral("Indisponible.")));
                             const Json body = request.jsonObject();
                             const Json &ops = member(body, "ops");
                             if (!ops.is_array())
                                 return respond(StandinResponse::message(422, QStringLiteral("ops manquant.")));
                             Json results = Json::array();
                             for (const Json &op : ops) {
                                 Json result = self->commitOne(op);
                                 if (!result.is_null())
                                     results.push_back(std::move(result));
                             }
                             Json answer = Json::object();
                             answer["success"] = true;
                             answer["results"] = std::move(results);
                             answer["server_time"] =
                                 StandinSync::timeText(StandinSync::of(self->_server).now()).toStdString();
                             emit self->committed(int(ops.size()));
                             if (self->_hold.count() > 0) {
                                 // Network time of the remote end: real time.
                                 QTimer::singleShot(self->_hold, self.data(), [respond, answer] {
                                     respond(StandinResponse::json(200, answer));
                                 });
                                 return;
                             }
                             respond(StandinResponse::json(200, answer));
                         });
    return *commit;
}

void installSyncCommitRoutes(StandinServer &server)
{
    StandinSyncCommit::install(server);
}

QString StandinSyncCommit::collectionOf(const QString &entity)
{
    if (entity == QLatin1String("payment"))
        return QStringLiteral("transactions");
    if (entity == QLatin1String("bank_transaction"))
        return QStringLiteral("bank-sync/transactions");
    if (entity == QLatin1String("recette"))
        return QStringLiteral("recettes");
    return entity + QLatin1Char('s');
}

void StandinSyncCommit::scriptNext(const QString &status, int times, const Json &extra)
{
    _scripts.push_back({status, times, extra.is_object() ? extra : Json::object()});
}

std::optional<Json> StandinSyncCommit::resultOf(const QString &clientUuid) const
{
    const auto it = _seen.find(clientUuid);
    if (it == _seen.end())
        return std::nullopt;
    return *it;
}

std::optional<qint64> StandinSyncCommit::referenceOf(const Json &value) const
{
    if (value.is_string()) {
        const auto it = _created.find(QString::fromStdString(value.get<std::string>()));
        if (it != _created.end())
            return *it;
    }
    return std::nullopt;
}

Json StandinSyncCommit::resolved(Json payload) const
{
    if (!payload.is_object())
        return Json::object();
    for (const char *key : {"customer_id", "supplier_id", "parent_document_id", "document_id", "product_id",
                            "product_category_id", "category_id"}) {
        const auto it = payload.find(key);
        if (it == payload.end())
            continue;
        if (const std::optional<qint64> id = referenceOf(*it))
            *it = *id;
    }
    const auto lines = payload.find("lines");
    if (lines != payload.end() && lines->is_array()) {
        for (Json &line : *lines) {
            if (!line.is_object() || !line.contains("product_id"))
                continue;
            if (const std::optional<qint64> id = referenceOf(line["product_id"]))
                line["product_id"] = *id;
        }
    }
    return payload;
}

QString StandinSyncCommit::nextNumber(qint64 typeId, const QString &wanted, bool force) const
{
    qint64 best = 0;
    QString prefix;
    int width = 0;
    bool taken = false;
    const StandinCollection &documents = _server.collection(QStringLiteral("documents"));
    for (const Json &document : documents.records()) {
        if (intOf(member(document, "document_type_id")) != typeId)
            continue;
        const QString number = textOf(member(document, "document_number"));
        taken = taken || (!wanted.isEmpty() && number == wanted);
        const QRegularExpressionMatch match = numberRe().match(number.trimmed());
        if (!match.hasMatch())
            continue;
        const qint64 n = match.captured(2).toLongLong();
        if (n >= best) {
            best = n;
            prefix = match.captured(1);
            width = int(match.captured(2).size());
        }
    }
    if (!wanted.isEmpty() && !taken && !force)
        return wanted;
    if (best == 0) {
        const QRegularExpressionMatch match = numberRe().match(wanted.trimmed());
        if (match.hasMatch()) {
            prefix = match.captured(1);
            width = int(match.captured(2).size());
            best = force ? match.captured(2).toLongLong() : 0;
        }
    }
    const QString next = QString::number(best + 1);
    return prefix + (next.size() < width ? QString(width - next.size(), QLatin1Char('0')) : QString()) + next;
}

Json StandinSyncCommit::commitOne(const Json &op)
{
    const QString uuid = textOf(member(op, "client_uuid"));
    if (uuid.isEmpty()) {
        Json result = resultFor(QString(), QStringLiteral("error"));
        result["message"] = "client_uuid manquant.";
        return result;
    }
    if (const auto seen = _seen.find(uuid); seen != _seen.end()) {
        // Sent again (the device never stored the first answer): nothing is
        // applied twice.
        Json result = resultFor(uuid, QStringLiteral("duplicate"));
        result["server_id"] = member(*seen, "server_id");
        // The record as it stands now, for the device to store.
        const std::optional<qint64> id = intOf(member(*seen, "server_id"));
        const QString entity = textOf(member(op, "entity"));
        if (id && entity != QLatin1String("payment") && _server.hasCollection(collectionOf(entity))) {
            if (const Json *record = _server.collection(collectionOf(entity)).find(*id))
                result["server"] = *record;
        }
        if (member(*seen, "document_number").is_string())
            result["document_number"] = (*seen)["document_number"];
        return result;
    }
    QString forced;
    Json extra = Json::object();
    if (!_scripts.empty()) {
        Script &script = _scripts.front();
        forced = script.status;
        extra = script.extra;
        if (--script.remaining <= 0)
            _scripts.pop_front();
    }
    static const QStringList applied{"", "created", "updated", "deleted", "duplicate", "renumbered", "omit"};
    if (!applied.contains(forced)) {
        // Refused: nothing is applied and the uuid stays unknown, so that the
        // device may send it again once the user decided.
        Json result = resultFor(uuid, forced);
        for (auto it = extra.begin(); it != extra.end(); ++it)
            result[it.key()] = it.value();
        return result;
    }
    Json result = apply(op, forced);
    for (auto it = extra.begin(); it != extra.end(); ++it)
        result[it.key()] = it.value();
    const QString status = textOf(member(result, "status"));
    if (status == QLatin1String("created") || status == QLatin1String("updated")
        || status == QLatin1String("deleted")) {
        ++_applied;
        _seen.insert(uuid, result);
        if (forced == QLatin1String("duplicate") || forced == QLatin1String("created")
            || forced == QLatin1String("updated") || forced == QLatin1String("deleted"))
            result["status"] = forced.toStdString();
    }
    if (forced == QLatin1String("omit"))
        return Json();
    return result;
}

Json StandinSyncCommit::apply(const Json &op, const QString &forced)
{
    const QString uuid = textOf(member(op, "client_uuid"));
    const QString entity = textOf(member(op, "entity"));
    const QString kind = textOf(member(op, "kind"));
    const bool force = member(op, "force").is_boolean() && op["force"].get<bool>();
    Json payload = resolved(member(op, "payload"));
    StandinCollection &items = _server.collection(collectionOf(entity));
    const QString now = StandinSync::timeText(StandinSync::of(_server).now());

    if (kind == QLatin1String("create")) {
        if (!force && (entity == QLatin1String("customer") || entity == QLatin1String("supplier"))) {
            for (const Json &record : items.records()) {
                for (const char *key : {"email", "vat_number"}) {
                    const QString mine = textOf(member(payload, key)).trimmed();
                    if (!mine.isEmpty() && mine.compare(textOf(member(record, key)).trimmed(), Qt::CaseInsensitive) == 0) {
                        Json result = resultFor(uuid, QStringLiteral("duplicate_match"));
                        result["server_id"] = record["id"];
                        result["server"] = record;
                        return result;
                    }
                }
            }
        }
        if (!force && entity == QLatin1String("bank_transaction")) {
            const QString date = textOf(member(payload, "date"));
            for (const Json &record : items.records()) {
                if (numberOf(member(record, "amount")) == numberOf(member(payload, "amount"))
                    && textOf(member(record, "date")) == date
                    && intOf(member(record, "bank_account_id")) == intOf(member(payload, "bank_account_id"))) {
                    Json result = resultFor(uuid, QStringLiteral("duplicate_bank"));
                    result["server_id"] = record["id"];
                    result["server"] = record;
                    return result;
                }
            }
        }
        return createRecord(entity, op, std::move(payload), forced == QLatin1String("renumbered"));
    }

    const std::optional<qint64> id = intOf(member(op, "server_id"));
    Json *record = id ? items.find(*id) : nullptr;
    if (!record) {
        Json result = resultFor(uuid, QStringLiteral("error"));
        result["message"] = "Enregistrement introuvable.";
        return result;
    }
    const std::optional<QString> base =
        member(op, "base_updated_at").is_null() ? std::nullopt : std::optional<QString>(textOf(op["base_updated_at"]));
    const std::optional<QString> current = changeTimeOf(*record);
    if (!force && base && current && *base != *current) {
        Json result = resultFor(uuid, QStringLiteral("conflict"));
        result["server_id"] = *id;
        result["server"] = *record;
        result["message"] = "Modifié entre-temps sur le serveur.";
        return result;
    }
    if (kind == QLatin1String("delete")) {
        items.remove(*id);
        Json result = resultFor(uuid, QStringLiteral("deleted"));
        result["server_id"] = *id;
        return result;
    }
    payload.erase("id");
    for (auto it = payload.begin(); it != payload.end(); ++it)
        (*record)[it.key()] = it.value();
    (*record)["updated_at"] = now.toStdString();
    if (member(*record, "sync_meta").is_object())
        (*record)["sync_meta"]["updated_at"] = now.toStdString();
    Json result = resultFor(uuid, QStringLiteral("updated"));
    result["server_id"] = *id;
    result["server"] = *record;
    return result;
}

Json StandinSyncCommit::createRecord(const QString &entity, const Json &op, Json payload, bool renumber)
{
    const QString uuid = textOf(member(op, "client_uuid"));
    const QString now = StandinSync::timeText(StandinSync::of(_server).now());
    payload.erase("id");
    payload["updated_at"] = now.toStdString();
    Json result = resultFor(uuid, QStringLiteral("created"));

    if (entity == QLatin1String("payment")) {
        const std::optional<qint64> documentId = intOf(member(payload, "document_id"));
        Json *document = documentId ? _server.collection(QStringLiteral("documents")).find(*documentId) : nullptr;
        if (!document) {
            result["status"] = "error";
            result["message"] = "Document introuvable.";
            return result;
        }
        payload["document_id"] = *documentId;
        payload.erase("document_client_uuid");
        const Json transaction = _server.collection(collectionOf(entity)).create(payload);
        const double paid = numberOf(member(payload, "amount_paid").is_null() ? member(payload, "amount")
                                                                               : payload["amount_paid"]);
        const double remaining = numberOf(member(*document, "remaining")) - paid;
        (*document)["remaining"] = remaining;
        (*document)["updated_at"] = now.toStdString();
        _created.insert(uuid, transaction["id"].get<qint64>());
        result["server_id"] = transaction["id"];
        result["document_id"] = *documentId;
        result["server"] = Json{{"transaction", transaction}, {"totals", Json{{"remaining", remaining}}}};
        return result;
    }

    if (entity == QLatin1String("document")) {
        const std::optional<qint64> type = intOf(member(payload, "document_type_id"));
        QString wanted = textOf(member(op, "provisional_number"));
        if (wanted.isEmpty())
            wanted = textOf(member(payload, "document_number"));
        const QString number = nextNumber(type.value_or(0), wanted, renumber);
        payload["document_number"] = number.toStdString();
        if (member(payload, "status").is_null())
            payload["status"] = "draft";
        result["document_number"] = number.toStdString();
        if (!wanted.isEmpty() && wanted != number)
            result["renumbered"] = Json{{"from", wanted.toStdString()}, {"to", number.toStdString()}};
    }
    const Json record = _server.collection(collectionOf(entity)).create(payload);
    _created.insert(uuid, record["id"].get<qint64>());
    result["server_id"] = record["id"];
    result["server"] = record;
    return result;
}

} // namespace pv
