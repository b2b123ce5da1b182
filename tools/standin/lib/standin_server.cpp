#include "standin_server.h"

#include "standin_connection.h"
#include "standin_multipart.h"

#include "core/json/json_bounds.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QHostAddress>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <cmath>

namespace pv {
namespace {

// Shared by the copies of one responder: answers once, and answers 500 when
// the last copy goes away unanswered so that the client is never left waiting.
struct ResponderState
{
    QPointer<StandinConnection> connection;
    quint64 exchange = 0;
    bool answered = false;

    ~ResponderState()
    {
        if (!answered && connection)
            connection->respond(exchange, StandinResponse::message(500, QStringLiteral("Aucune réponse du gestionnaire.")));
    }
};

StandinResponder makeResponder(StandinConnection *connection, quint64 exchange)
{
    auto state = std::make_shared<ResponderState>();
    state->connection = connection;
    state->exchange = exchange;
    return [state](StandinResponse response) {
        if (state->answered)
            return;
        state->answered = true;
        if (state->connection)
            state->connection->respond(state->exchange, response);
    };
}

QString randomHex(int bytes)
{
    QByteArray raw(bytes, Qt::Uninitialized);
    QRandomGenerator::system()->generate(raw.begin(), raw.end());
    return QString::fromLatin1(raw.toHex());
}

QByteArray digestOf(const QByteArray &salt, const QString &password)
{
    return QCryptographicHash::hash(salt + password.toUtf8(), QCryptographicHash::Sha256);
}

bool sameBytes(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size())
        return false;
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= uchar(a[i]) ^ uchar(b[i]);
    return diff == 0;
}

bool methodMatches(const QByteArray &wanted, const QByteArray &method)
{
    return wanted == "*" || wanted.compare(method, Qt::CaseInsensitive) == 0;
}

std::optional<qint64> parseId(const QString &text)
{
    bool ok = false;
    const qint64 id = text.toLongLong(&ok);
    if (!ok || text.startsWith(u'+') || text.trimmed() != text)
        return std::nullopt;
    return id;
}

int positiveInt(const QString &text, int fallback, int max)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < 1)
        return fallback;
    return std::min(value, max);
}

// Text of a scalar for the list filters; none for maps, lists and null.
std::optional<QString> scalarText(const Json &value)
{
    if (value.is_string())
        return QString::fromStdString(value.get<std::string>());
    if (value.is_boolean())
        return value.get<bool>() ? QStringLiteral("1") : QStringLiteral("0");
    if (value.is_number())
        return QString::fromStdString(value.dump());
    return std::nullopt;
}

bool filterMatches(const Json &value, const QString &wanted)
{
    const auto text = scalarText(value);
    if (!text)
        return false;
    if (value.is_boolean()) {
        const QString w = wanted.toLower();
        return (value.get<bool>() && (w == u"1" || w == u"true")) || (!value.get<bool>() && (w == u"0" || w == u"false"));
    }
    return *text == wanted;
}

bool containsText(const Json &record, const QString &needle)
{
    for (const auto &[key, value] : record.items()) {
        if (value.is_string() && QString::fromStdString(value.get<std::string>()).contains(needle, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

} // namespace

StandinServer::StandinServer(QObject *parent)
    : QObject(parent)
    , _server(new QTcpServer(this))
    , _accountState(std::make_unique<StandinAccountState>())
{
    connect(_server, &QTcpServer::newConnection, this, &StandinServer::accept);
    installBuiltInRoutes();
}

StandinServer::~StandinServer()
{
    // Connections go first, so that answers still pending (delayed faults,
    // asynchronous handlers) find no connection to write to.
    _server->close();
    qDeleteAll(findChildren<StandinConnection *>(Qt::FindDirectChildrenOnly));
}

bool StandinServer::listen(quint16 port)
{
    return _server->listen(QHostAddress::LocalHost, port);
}

void StandinServer::close()
{
    _server->close();
}

bool StandinServer::isListening() const
{
    return _server->isListening();
}

quint16 StandinServer::port() const
{
    return _server->serverPort();
}

QUrl StandinServer::baseUrl() const
{
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(QStringLiteral("127.0.0.1"));
    url.setPort(port());
    url.setPath(QString::fromLatin1(kBasePath));
    return url;
}

void StandinServer::accept()
{
    while (QTcpSocket *socket = _server->nextPendingConnection()) {
        new StandinConnection(socket, _limits, _idleTimeout,
                              [this](StandinConnection *connection, quint64 exchange, StandinHttpParser::Request raw) {
                                  dispatch(connection, exchange, std::move(raw));
                              },
                              this);
    }
}

void StandinServer::addRoute(const QByteArray &method, const QString &pattern, StandinHandler handler,
                             StandinAccess access)
{
    addAsyncRoute(method, pattern,
                  [handler = std::move(handler)](const StandinRequest &request, StandinResponder respond) {
                      respond(handler(request));
                  },
                  access);
}

void StandinServer::addAsyncRoute(const QByteArray &method, const QString &pattern, StandinAsyncHandler handler,
                                  StandinAccess access)
{
    _routes.push_back({method.toUpper(), StandinPathPattern(pattern), std::move(handler), access, ++_routeOrder});
}

StandinCollection &StandinServer::collection(const QString &name)
{
    const QString key = standinPathSegments(name.toUtf8()).join(u'/');
    auto &slot = _collections[key];
    if (!slot)
        slot = std::make_unique<StandinCollection>(key);
    return *slot;
}

bool StandinServer::hasCollection(const QString &name) const
{
    return _collections.count(standinPathSegments(name.toUtf8()).join(u'/')) > 0;
}

void StandinServer::removeCollection(const QString &name)
{
    _collections.erase(standinPathSegments(name.toUtf8()).join(u'/'));
}

qint64 StandinServer::addUser(const Json &user, const QString &password)
{
    qint64 id = 0;
    if (user.is_object() && user.contains("id") && user["id"].is_number_integer())
        id = user["id"].get<qint64>();
    if (id <= 0)
        id = _nextUserId;
    _nextUserId = std::max(_nextUserId, id + 1);
    Json stored = Json::object();
    stored["id"] = id;
    if (user.is_object()) {
        for (const auto &[key, value] : user.items()) {
            if (key != "id")
                stored[key] = value;
        }
    }
    Account account;
    account.user = stored;
    account.salt = QByteArray::fromHex(randomHex(16).toLatin1());
    account.digest = digestOf(account.salt, password);
    _accounts[id] = std::move(account);
    return id;
}

qint64 StandinServer::userIdByEmail(const QString &email) const
{
    const QString wanted = email.trimmed();
    for (const auto &[id, account] : _accounts) {
        const Json &mail = account.user.contains("email") ? account.user["email"] : Json();
        if (mail.is_string()
            && QString::fromStdString(mail.get<std::string>()).compare(wanted, Qt::CaseInsensitive) == 0)
            return id;
    }
    return 0;
}

void StandinServer::setPassword(qint64 userId, const QString &password)
{
    const auto it = _accounts.find(userId);
    if (it != _accounts.end())
        it->second.digest = digestOf(it->second.salt, password);
}

void StandinServer::addWebRoute(const QByteArray &method, const QString &path, StandinHandler handler)
{
    addWebAsyncRoute(method, path, [handler = std::move(handler)](const StandinRequest &request,
                                                                   StandinResponder respond) {
        respond(handler(request));
    });
}

void StandinServer::addWebAsyncRoute(const QByteArray &method, const QString &path, StandinAsyncHandler handler)
{
    _webRoutes.push_back({method.toUpper(), {path, std::move(handler)}});
}

Json *StandinServer::user(qint64 id)
{
    const auto it = _accounts.find(id);
    return it == _accounts.end() ? nullptr : &it->second.user;
}

QString StandinServer::issueToken(qint64 userId)
{
    const QString token = QString::number(userId) + u'|' + randomHex(20);
    _tokens.insert(token, userId);
    return token;
}

void StandinServer::revokeToken(const QString &token)
{
    _tokens.remove(token);
}

qint64 StandinServer::userIdForToken(const QString &token) const
{
    const qint64 id = _tokens.value(token, 0);
    return _accounts.count(id) ? id : 0;
}

qint64 StandinServer::checkCredentials(const QString &email, const QString &password) const
{
    const QString wanted = email.trimmed();
    for (const auto &[id, account] : _accounts) {
        const Json &mail = account.user.contains("email") ? account.user["email"] : Json();
        if (!mail.is_string())
            continue;
        if (QString::fromStdString(mail.get<std::string>()).compare(wanted, Qt::CaseInsensitive) != 0)
            continue;
        return sameBytes(digestOf(account.salt, password), account.digest) ? id : 0;
    }
    return 0;
}

std::vector<StandinJournalEntry> StandinServer::journalFor(const QByteArray &method, const QString &pattern) const
{
    const StandinPathPattern matcher(pattern);
    std::vector<StandinJournalEntry> entries;
    for (const auto &entry : _journal) {
        if (entry.underBasePath && methodMatches(method, entry.method) && matcher.matches(entry.segments))
            entries.push_back(entry);
    }
    return entries;
}

void StandinServer::addFault(const QByteArray &method, const QString &pattern, const StandinFault &fault)
{
    _faults.push_back({method, StandinPathPattern(pattern), fault});
}

void StandinServer::dispatch(StandinConnection *connection, quint64 exchange, StandinHttpParser::Request raw)
{
    StandinRequest request;
    request.method = raw.method;
    request.target = raw.target;
    request.headers = std::move(raw.headers);
    request.body = std::move(raw.body);

    const qsizetype question = request.target.indexOf('?');
    const QByteArray fullPath = question < 0 ? request.target : request.target.left(question);
    request.rawQuery = question < 0 ? QByteArray() : request.target.mid(question + 1);
    request.query = standinFormItems(request.rawQuery);

    const QByteArray base(kBasePath);
    const bool underBase = fullPath == base || fullPath.startsWith(base + '/');
    request.path = underBase ? fullPath.mid(base.size()) : fullPath;
    if (request.path.isEmpty())
        request.path = "/";
    request.segments = standinPathSegments(request.path);

    // Bodies are decoded before the journal entry is written, so that the
    // parts of an upload are recorded too; a body that does not decode is
    // refused once the route and the token have been checked.
    QString bodyError;
    const QByteArray contentType = request.header("Content-Type");
    const QByteArray mediaType = contentType.left(contentType.indexOf(';')).trimmed().toLower();
    if (mediaType == "multipart/form-data") {
        const QByteArray boundary = standinMultipartBoundary(contentType);
        auto parts = standinParseMultipart(boundary, request.body);
        if (parts)
            request.parts = std::move(*parts);
        else
            bodyError = QStringLiteral("Corps multipart invalide.");
    } else if (mediaType == "application/x-www-form-urlencoded") {
        request.form = standinFormItems(request.body);
    } else if (!request.body.isEmpty() && (mediaType.isEmpty() || mediaType.contains("json"))) {
        // Bounded like every outside JSON: a body nested thousands deep is
        // refused before a value is built from it.
        std::optional<Json> parsed =
            parseOutsideJson(std::string_view(request.body.constData(), size_t(request.body.size())));
        if (!parsed)
            bodyError = QStringLiteral("Le corps de la requête n'est pas un JSON valide.");
        else
            request.json = std::move(*parsed);
    }

    StandinJournalEntry entry;
    entry.method = request.method;
    entry.target = request.target;
    entry.path = request.path;
    entry.underBasePath = underBase;
    entry.segments = request.segments;
    entry.rawQuery = request.rawQuery;
    entry.query = request.query;
    entry.headers = request.headers;
    entry.body = request.body;
    entry.parts = request.parts;
    entry.receivedAt = QDateTime::currentDateTimeUtc();
    _journal.push_back(entry);
    if (_journalLimit > 0 && qsizetype(_journal.size()) > _journalLimit)
        _journal.erase(_journal.begin(), _journal.end() - _journalLimit);
    emit requestRecorded(entry);

    StandinResponder respond = makeResponder(connection, exchange);

    std::optional<StandinFault> fault;
    if (underBase) {
        for (auto it = _faults.begin(); it != _faults.end(); ++it) {
            if (it->fault.remaining == 0 || !methodMatches(it->method, request.method)
                || !it->pattern.matches(request.segments) || !it->fault.matchesBody(request.json))
                continue;
            fault = it->fault;
            if (it->fault.remaining > 0 && --it->fault.remaining == 0)
                _faults.erase(it);
            break;
        }
    }

    QPointer<StandinConnection> target(connection);
    auto proceed = [this, target, exchange, fault, underBase, request = std::move(request), bodyError, respond]() mutable {
        if (fault && fault->drop) {
            if (target)
                target->drop(exchange);
            return;
        }
        if (fault && fault->status > 0) {
            StandinResponse response;
            response.status = fault->status;
            response.contentType = fault->contentType;
            response.headers = fault->headers;
            response.body = fault->body;
            respond(response);
            return;
        }
        route(std::move(request), underBase, bodyError, respond);
    };
    if (fault && fault->delay.count() > 0)
        // Network time of the remote end: real time, not the application's clock.
        QTimer::singleShot(fault->delay, this, std::move(proceed));
    else
        proceed();
}

bool StandinServer::authenticate(StandinRequest &request, bool required)
{
    const QByteArray authorization = request.header("Authorization");
    if (authorization.size() > 7 && authorization.left(7).compare("Bearer ", Qt::CaseInsensitive) == 0) {
        const QString token = QString::fromUtf8(authorization.mid(7).trimmed());
        if (const qint64 id = userIdForToken(token)) {
            request.token = token;
            request.userId = id;
            return true;
        }
    }
    return !required;
}

void StandinServer::route(StandinRequest request, bool underBase, const QString &bodyError,
                          const StandinResponder &respond)
{
    if (!underBase) {
        for (auto it = _webRoutes.rbegin(); it != _webRoutes.rend(); ++it) {
            if (it->first == request.method.toUpper() && it->second.first == QString::fromUtf8(request.path)) {
                it->second.second(request, respond);
                return;
            }
        }
        respond(StandinResponse::message(404, QStringLiteral("Ressource introuvable.")));
        return;
    }

    const QByteArray method = request.method.toUpper();
    const Route *best = nullptr;
    bool pathKnown = false;
    for (const Route &candidate : _routes) {
        if (!candidate.pattern.matches(request.segments))
            continue;
        pathKnown = true;
        if (candidate.method != method)
            continue;
        if (!best || candidate.pattern.moreSpecificThan(best->pattern)
            || (!best->pattern.moreSpecificThan(candidate.pattern) && candidate.order > best->order))
            best = &candidate;
    }

    if (!best) {
        // Methods that no explicit route serves fall back to the collections.
        StandinCollection *items = nullptr;
        bool itemPath = false;
        for (qsizetype k = request.segments.size(); k >= 1 && !items; --k) {
            if (k < request.segments.size() - 1)
                break;
            const auto found = _collections.find(request.segments.mid(0, k).join(u'/'));
            if (found != _collections.end()) {
                items = found->second.get();
                itemPath = k < request.segments.size();
            }
        }
        if (!items) {
            if (pathKnown)
                respond(StandinResponse::message(405, QStringLiteral("Méthode non autorisée.")));
            else
                respond(StandinResponse::message(404, QStringLiteral("Ressource introuvable.")));
            return;
        }
        if (!authenticate(request, true)) {
            respond(StandinResponse::message(401, QStringLiteral("Unauthenticated.")));
            return;
        }
        if (!bodyError.isEmpty()) {
            respond(StandinResponse::failure(400, bodyError));
            return;
        }
        respond(serveCollection(*items, itemPath, request));
        return;
    }

    if (!authenticate(request, best->access == StandinAccess::Token)) {
        respond(StandinResponse::message(401, QStringLiteral("Unauthenticated.")));
        return;
    }
    if (!bodyError.isEmpty()) {
        respond(StandinResponse::failure(400, bodyError));
        return;
    }
    best->pattern.matches(request.segments, &request.params);
    try {
        best->handler(request, respond);
    } catch (const std::exception &error) {
        qWarning().noquote() << "standin: handler of" << best->pattern.text() << "failed:" << error.what();
        respond(StandinResponse::message(500, QStringLiteral("Erreur interne du serveur.")));
    } catch (...) {
        qWarning().noquote() << "standin: handler of" << best->pattern.text() << "failed";
        respond(StandinResponse::message(500, QStringLiteral("Erreur interne du serveur.")));
    }
}

StandinResponse StandinServer::serveCollection(StandinCollection &items, bool itemPath,
                                               const StandinRequest &request)
{
    const QByteArray method = request.method.toUpper();
    if (!itemPath) {
        if (method == "GET")
            return listPage(items, request);
        if (method == "POST") {
            if (!request.json || !request.json->is_object())
                return StandinResponse::failure(422, QStringLiteral("Le corps doit être un objet JSON."));
            Json answer = Json::object();
            answer["success"] = true;
            answer["message"] = "Enregistrement créé.";
            answer["data"] = items.create(*request.json);
            return StandinResponse::json(201, answer);
        }
        return StandinResponse::message(405, QStringLiteral("Méthode non autorisée."));
    }

    const auto id = parseId(request.segments.last());
    if (!id)
        return StandinResponse::message(404, QStringLiteral("Ressource introuvable."));
    if (method == "GET") {
        const Json *record = items.find(*id);
        if (!record)
            return StandinResponse::message(404, QStringLiteral("Ressource introuvable."));
        Json answer = Json::object();
        answer["data"] = *record;
        return StandinResponse::json(200, answer);
    }
    if (method == "PUT" || method == "PATCH") {
        if (!request.json || !request.json->is_object())
            return StandinResponse::failure(422, QStringLiteral("Le corps doit être un objet JSON."));
        const auto updated = items.update(*id, *request.json);
        if (!updated)
            return StandinResponse::message(404, QStringLiteral("Ressource introuvable."));
        Json answer = Json::object();
        answer["success"] = true;
        answer["message"] = "Enregistrement mis à jour.";
        answer["data"] = *updated;
        return StandinResponse::json(200, answer);
    }
    if (method == "DELETE") {
        if (!items.remove(*id))
            return StandinResponse::message(404, QStringLiteral("Ressource introuvable."));
        Json answer = Json::object();
        answer["success"] = true;
        answer["message"] = "Enregistrement supprimé.";
        return StandinResponse::json(200, answer);
    }
    return StandinResponse::message(405, QStringLiteral("Méthode non autorisée."));
}

StandinResponse StandinServer::listPage(const StandinCollection &items, const StandinRequest &request)
{
    const int perPage = positiveInt(request.queryValue(QStringLiteral("per_page")), 20, 1000);
    const int page = positiveInt(request.queryValue(QStringLiteral("page")), 1, 1000000);
    const QString search = request.queryValue(QStringLiteral("search"), request.queryValue(QStringLiteral("q")));

    // A query item filters by equality when some record of the collection has
    // a field of that name; other items (paging, sorting) are ignored here, and
    // so are empty values and "all".
    QList<QPair<std::string, QString>> filters;
    for (const auto &[key, wanted] : request.query) {
        if (wanted.isEmpty() || wanted == u"all")
            continue;
        const std::string field = key.toStdString();
        for (const Json &record : items.records()) {
            if (record.contains(field)) {
                filters.append({field, wanted});
                break;
            }
        }
    }

    std::vector<const Json *> rows;
    for (const Json &record : items.records()) {
        bool keep = search.isEmpty() || containsText(record, search);
        for (const auto &[field, wanted] : filters) {
            if (!keep)
                break;
            keep = record.contains(field) && filterMatches(record[field], wanted);
        }
        if (keep)
            rows.push_back(&record);
    }

    const qint64 total = qint64(rows.size());
    const qint64 lastPage = std::max<qint64>(1, (total + perPage - 1) / perPage);
    const qint64 first = qint64(page - 1) * perPage;
    Json data = Json::array();
    for (qint64 i = first; i < total && i < first + perPage; ++i)
        data.push_back(*rows[size_t(i)]);
    Json meta = Json::object();
    meta["current_page"] = page;
    meta["last_page"] = lastPage;
    meta["per_page"] = perPage;
    meta["total"] = total;
    Json answer = Json::object();
    answer["data"] = std::move(data);
    answer["meta"] = std::move(meta);
    return StandinResponse::json(200, answer);
}

} // namespace pv
