#include "standin_sync_routes.h"

#include "standin_server.h"
#include "standin_sync_commit_routes.h"

#include <QCryptographicHash>
#include <algorithm>

namespace pv {

namespace {

constexpr int kDefaultPerPage = 200;
constexpr int kMaxPerPage = 500;

std::optional<qint64> idOf(const Json &record)
{
    const auto it = record.find("id");
    if (it == record.end() || !it->is_number_integer())
        return std::nullopt;
    return it->get<qint64>();
}

std::optional<QDateTime> parseTime(const QString &text)
{
    QDateTime time = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!time.isValid())
        time = QDateTime::fromString(text, Qt::ISODate);
    if (!time.isValid())
        return std::nullopt;
    return time;
}

// The time a record last changed, as the server keeps it; none for a record
// that never changed since it was seeded.
std::optional<QDateTime> changedAt(const Json &record)
{
    const auto meta = record.find("sync_meta");
    if (meta != record.end() && meta->is_object()) {
        const auto at = meta->find("updated_at");
        if (at != meta->end() && at->is_string())
            return parseTime(QString::fromStdString(at->get<std::string>()));
    }
    const auto at = record.find("updated_at");
    if (at != record.end() && at->is_string())
        return parseTime(QString::fromStdString(at->get<std::string>()));
    return std::nullopt;
}

// Reads the paging parameters; a malformed value is the client's error.
struct Paging
{
    int perPage = kDefaultPerPage;
    qint64 after = 0;
    std::optional<QDateTime> since;
    QString error;
};

Paging pagingOf(const StandinRequest &request, bool textCursor)
{
    Paging paging;
    if (request.hasQueryItem(QStringLiteral("per_page"))) {
        bool ok = false;
        const int value = request.queryValue(QStringLiteral("per_page")).toInt(&ok);
        if (!ok || value < 1)
            paging.error = QStringLiteral("per_page invalide.");
        else
            paging.perPage = std::min(value, kMaxPerPage);
    }
    if (request.hasQueryItem(QStringLiteral("cursor"))) {
        QString text = request.queryValue(QStringLiteral("cursor"));
        if (textCursor) {
            if (!text.startsWith(u'f'))
                paging.error = QStringLiteral("cursor invalide.");
            text = text.mid(1);
        }
        bool ok = false;
        const qint64 value = text.toLongLong(&ok);
        if (!ok || value < 0)
            paging.error = QStringLiteral("cursor invalide.");
        else
            paging.after = value;
    }
    if (request.hasQueryItem(QStringLiteral("updated_since"))) {
        paging.since = parseTime(request.queryValue(QStringLiteral("updated_since")));
        if (!paging.since)
            paging.error = QStringLiteral("updated_since invalide.");
    }
    return paging;
}

QString hexSha1(const QByteArray &bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex());
}

} // namespace

const QStringList &StandinSync::kinds()
{
    static const QStringList list{"customers", "suppliers", "product_categories", "products", "documents",
                                  "payments", "bank_accounts", "bank_transactions", "supporting_documents"};
    return list;
}

QString StandinSync::collectionOf(const QString &kind)
{
    if (kind == QLatin1String("product_categories"))
        return QStringLiteral("product-categories");
    if (kind == QLatin1String("payments"))
        return QStringLiteral("transactions");
    if (kind == QLatin1String("bank_accounts"))
        return QStringLiteral("bank-accounts");
    if (kind == QLatin1String("bank_transactions"))
        return QStringLiteral("bank-sync/transactions");
    if (kind == QLatin1String("supporting_documents"))
        return QStringLiteral("supporting-documents");
    return kind;
}

StandinSync::StandinSync(StandinServer &server)
    : QObject(&server), _server(server)
{
}

StandinSync &StandinSync::install(StandinServer &server)
{
    if (auto *existing = server.findChild<StandinSync *>(QString(), Qt::FindDirectChildrenOnly))
        return *existing;
    auto *sync = new StandinSync(server);
    sync->installRoutes();
    installSyncCommitRoutes(server);
    return *sync;
}

void installSyncRoutes(StandinServer &server)
{
    StandinSync::install(server);
}

QDateTime StandinSync::now() const
{
    return _fixedNow ? _fixedNow->toUTC() : QDateTime::currentDateTimeUtc();
}

QString StandinSync::timeText(const QDateTime &time)
{
    return time.toUTC().toString(Qt::ISODate);
}

void StandinSync::touch(const QString &kind, qint64 id)
{
    if (!_server.hasCollection(collectionOf(kind)))
        return;
    Json *record = _server.collection(collectionOf(kind)).find(id);
    if (!record)
        return;
    const std::string at = timeText(now()).toStdString();
    (*record)["updated_at"] = at;
    if (auto meta = record->find("sync_meta"); meta != record->end() && meta->is_object())
        (*meta)["updated_at"] = at;
}

bool StandinSync::remove(const QString &kind, qint64 id)
{
    if (!_server.hasCollection(collectionOf(kind)) || !_server.collection(collectionOf(kind)).remove(id))
        return false;
    _deleted.push_back({kind, id, now()});
    return true;
}

void StandinSync::archive(const QString &kind, qint64 id)
{
    if (!_server.hasCollection(collectionOf(kind)))
        return;
    if (Json *record = _server.collection(collectionOf(kind)).find(id)) {
        (*record)["is_archived"] = true;
        _archived.push_back({kind, id, now()});
    }
}

StandinSync::File StandinSync::addFile(File file)
{
    file.id = _nextFileId++;
    if (!file.updatedAt.isValid())
        file.updatedAt = now();
    _files.push_back(file);
    if (!file.apiPath.isEmpty()) {
        const qint64 id = file.id;
        _server.addRoute("GET", file.apiPath, [this, id](const StandinRequest &) { return fileBytes(id); });
    }
    return file;
}

StandinSync::File *StandinSync::file(qint64 id)
{
    for (File &candidate : _files) {
        if (candidate.id == id)
            return &candidate;
    }
    return nullptr;
}

void StandinSync::replaceFileBytes(qint64 id, const QByteArray &bytes)
{
    if (File *found = file(id)) {
        found->bytes = bytes;
        found->updatedAt = now();
    }
}

QString StandinSync::urlOf(const File &file) const
{
    if (!file.url.isEmpty())
        return file.url;
    return _server.baseUrlText() + QStringLiteral("/sync/files/") + QString::number(file.id);
}

StandinResponse StandinSync::fileBytes(qint64 id) const
{
    for (const File &candidate : _files) {
        if (candidate.id == id && candidate.exists)
            return StandinResponse::bytes(200, "application/pdf", candidate.bytes);
    }
    return StandinResponse::message(404, QStringLiteral("Fichier introuvable."));
}

void StandinSync::installRoutes()
{
    _server.addRoute("GET", QStringLiteral("/sync/manifest"), [this](const StandinRequest &request) {
        Json answer = Json::object();
        answer["server_time"] = timeText(now()).toStdString();
        if (request.queryValue(QStringLiteral("ping")) == QLatin1String("1")) {
            answer["ok"] = true;
            return StandinResponse::json(200, answer);
        }
        Json entities = Json::object();
        for (const QString &kind : kinds()) {
            const QString name = collectionOf(kind);
            const qint64 count = _server.hasCollection(name) ? _server.collection(name).size() : 0;
            entities[kind.toStdString()] = Json{{"count", count}};
        }
        const qint64 files = std::count_if(_files.begin(), _files.end(), [](const File &f) { return f.exists; });
        entities["attachments"] = Json{{"count", files}};
        answer["entities"] = std::move(entities);
        return StandinResponse::json(200, answer);
    });

    _server.addRoute("GET", QStringLiteral("/sync/attachments"),
                     [this](const StandinRequest &request) { return attachmentsPage(request); });

    _server.addRoute("GET", QStringLiteral("/sync/files/{id}"), [this](const StandinRequest &request) {
        bool ok = false;
        const qint64 id = request.param(QStringLiteral("id")).toLongLong(&ok);
        if (!ok)
            return StandinResponse::message(404, QStringLiteral("Fichier introuvable."));
        return fileBytes(id);
    });

    _server.addRoute("GET", QStringLiteral("/sync/{kind}"), [this](const StandinRequest &request) {
        const QString kind = request.param(QStringLiteral("kind"));
        if (!kinds().contains(kind))
            return StandinResponse::message(404, QStringLiteral("Type de données inconnu."));
        return entityPage(kind, request);
    });
}

StandinResponse StandinSync::entityPage(const QString &kind, const StandinRequest &request) const
{
    const Paging paging = pagingOf(request, false);
    if (!paging.error.isEmpty())
        return StandinResponse::failure(422, paging.error);
    const bool idsOnly = request.queryValue(QStringLiteral("ids_only")) == QLatin1String("1");

    // Keyset paging on the id: a page resumes after the last id given, so that
    // records added or removed meanwhile never shift the pages.
    std::vector<std::pair<qint64, const Json *>> rows;
    const QString name = collectionOf(kind);
    if (_server.hasCollection(name)) {
        const StandinCollection &collection = _server.collection(name);
        const std::vector<Json> &records = collection.records();
        // In id order a page reads only its own records and one more (to
        // tell whether more follow), so that paging costs the page, not the table.
        const bool ordered = collection.idsAscending();
        const size_t enough = size_t(paging.perPage) + 1;
        for (size_t i = ordered ? collection.firstAbove(paging.after) : 0; i < records.size(); ++i) {
            const Json &record = records[i];
            const std::optional<qint64> id = idOf(record);
            if (!id || *id <= paging.after)
                continue;
            if (paging.since && !idsOnly) {
                const std::optional<QDateTime> at = changedAt(record);
                if (!at || *at < *paging.since)
                    continue;
            }
            rows.emplace_back(*id, &record);
            if (ordered && rows.size() >= enough)
                break;
        }
    }
    if (!std::is_sorted(rows.begin(), rows.end(), [](const auto &a, const auto &b) { return a.first < b.first; }))
        std::sort(rows.begin(), rows.end(), [](const auto &a, const auto &b) { return a.first < b.first; });

    const size_t count = std::min(rows.size(), size_t(paging.perPage));
    const bool more = rows.size() > count;
    Json answer = Json::object();
    if (idsOnly) {
        Json ids = Json::array();
        for (size_t i = 0; i < count; ++i)
            ids.push_back(rows[i].first);
        answer["ids"] = std::move(ids);
    } else {
        Json data = Json::array();
        for (size_t i = 0; i < count; ++i)
            data.push_back(*rows[i].second);
        answer["data"] = std::move(data);
        Json deleted = Json::array();
        Json archived = Json::array();
        // Removals since the given time are told once, with the first page.
        if (paging.since && paging.after == 0) {
            for (const Change &change : _deleted) {
                if (change.kind == kind && change.at >= *paging.since)
                    deleted.push_back(change.id);
            }
            for (const Change &change : _archived) {
                if (change.kind == kind && change.at >= *paging.since)
                    archived.push_back(change.id);
            }
        }
        answer["deleted_ids"] = std::move(deleted);
        answer["archived_ids"] = std::move(archived);
    }
    answer["next_cursor"] = count > 0 ? Json(rows[count - 1].first) : Json();
    answer["has_more"] = more;
    answer["server_time"] = timeText(now()).toStdString();
    return StandinResponse::json(200, answer);
}

StandinResponse StandinSync::attachmentsPage(const StandinRequest &request) const
{
    Paging paging = pagingOf(request, true);
    if (!paging.error.isEmpty())
        return StandinResponse::failure(422, paging.error);
    if (!request.hasQueryItem(QStringLiteral("per_page")))
        paging.perPage = 100;

    std::vector<const File *> rows;
    for (const File &file : _files) {
        if (file.id <= paging.after)
            continue;
        if (paging.since && file.updatedAt < *paging.since)
            continue;
        rows.push_back(&file);
    }
    const size_t count = std::min(rows.size(), size_t(paging.perPage));
    Json data = Json::array();
    for (size_t i = 0; i < count; ++i) {
        const File &file = *rows[i];
        Json item = Json::object();
        item["id"] = file.id;
        item["url"] = urlOf(file).toStdString();
        item["exists"] = file.exists;
        item["api_path"] = file.apiPath.isEmpty() ? std::string()
                                                  : (QString::fromLatin1(StandinServer::kBasePath) + file.apiPath)
                                                        .toStdString();
        item["sha1"] = file.withSha1 ? Json(hexSha1(file.bytes).toStdString()) : Json();
        item["updated_at"] = timeText(file.updatedAt).toStdString();
        item["entity"] = file.entity.toStdString();
        item["entity_id"] = file.entityId;
        item["kind"] = file.kind.toStdString();
        data.push_back(std::move(item));
    }
    Json answer = Json::object();
    answer["data"] = std::move(data);
    answer["next_cursor"] = count > 0 ? Json((QStringLiteral("f") + QString::number(rows[count - 1]->id)).toStdString())
                                      : Json();
    answer["has_more"] = rows.size() > count;
    answer["server_time"] = timeText(now()).toStdString();
    return StandinResponse::json(200, answer);
}

} // namespace pv
