#pragma once

#include "core/json.h"
#include "standin_account_routes.h"
#include "standin_collection.h"
#include "standin_fault.h"
#include "standin_http_parser.h"
#include "standin_journal.h"
#include "standin_path.h"
#include "standin_request.h"

#include <QObject>
#include <QStringList>
#include <QUrl>
#include <chrono>
#include <map>
#include <memory>
#include <vector>

class QTcpServer;

namespace pv {

class StandinConnection;

enum class StandinAccess {
    Token,  // a valid bearer token is required (401 otherwise)
    Public, // answered without token; a valid token, when sent, is still taken
};

// The local stand-in of the mobile API: an HTTP/1.1 server on 127.0.0.1 that
// serves routes under "/api/mobile", generic JSON collections, sign-in with
// bearer tokens, and records every request. Tests script faults on it.
class StandinServer : public QObject
{
    Q_OBJECT
public:
    static constexpr const char *kBasePath = "/api/mobile";

    explicit StandinServer(QObject *parent = nullptr);
    ~StandinServer() override;

    // Listens on 127.0.0.1; port 0 takes any free port.
    bool listen(quint16 port = 0);
    void close();
    bool isListening() const;
    quint16 port() const;
    // "http://127.0.0.1:N/api/mobile"
    QUrl baseUrl() const;
    QString baseUrlText() const { return baseUrl().toString(); }

    // Limits for every connection accepted after the call.
    void setMaxHeaderBytes(qsizetype bytes) { _limits.maxHeaderBytes = bytes; }
    void setMaxBodyBytes(qint64 bytes) { _limits.maxBodyBytes = bytes; }
    void setIdleTimeout(std::chrono::milliseconds timeout) { _idleTimeout = timeout; }

    // Routes, relative to the base path ("/customers/{id}/notes"). Among the
    // routes that match, literal segments beat {captures}; between equals the
    // route added last wins, so later code can replace a built-in answer.
    void addRoute(const QByteArray &method, const QString &pattern, StandinHandler handler,
                  StandinAccess access = StandinAccess::Token);
    void addAsyncRoute(const QByteArray &method, const QString &pattern, StandinAsyncHandler handler,
                       StandinAccess access = StandinAccess::Token);

    // Generic collections: GET /<name> (paged list), GET /<name>/<id>,
    // POST /<name>, PUT and PATCH /<name>/<id> (merge), DELETE /<name>/<id>.
    // A name may hold several segments ("shop/beneficiaries"). Explicit routes
    // take precedence over these.
    StandinCollection &collection(const QString &name); // created when missing
    bool hasCollection(const QString &name) const;
    void removeCollection(const QString &name);

    // Accounts. `user` is the map that "/login" and "/me" answer; the password
    // is kept only as a salted digest.
    qint64 addUser(const Json &user, const QString &password);
    Json *user(qint64 id);
    // A fresh bearer token for the user, as a login would give.
    QString issueToken(qint64 userId);
    void revokeToken(const QString &token);
    // The user of a valid token; 0 when the token is unknown.
    qint64 userIdForToken(const QString &token) const;
    // The user whose e-mail (compared without case) and password match; 0 otherwise.
    qint64 checkCredentials(const QString &email, const QString &password) const;
    // Sign-up, reset and activation state of the account routes.
    StandinAccountState &accounts() { return *_accountState; }
    // Pages served outside the API base (the web application's own pages),
    // matched on the exact path; answered without token.
    void addWebRoute(const QByteArray &method, const QString &path, StandinHandler handler);
    // The same for an answer that comes later (a slow file, for instance).
    void addWebAsyncRoute(const QByteArray &method, const QString &path, StandinAsyncHandler handler);
    // The user whose e-mail matches (without case); 0 when none.
    qint64 userIdByEmail(const QString &email) const;
    // Replaces the password of a user.
    void setPassword(qint64 userId, const QString &password);
    // Two-factor sign-in for the user: "/login" then also wants "code" equal
    // to `code`, or one of `recoveryCodes` as "recovery_code", each good once.
    void requireTwoFactor(qint64 userId, const QString &code, const QStringList &recoveryCodes);

    // Journal of every request received, in order of arrival.
    const std::vector<StandinJournalEntry> &journal() const { return _journal; }
    // Entries whose method ("*" for any) and relative path match the pattern.
    std::vector<StandinJournalEntry> journalFor(const QByteArray &method, const QString &pattern) const;
    void clearJournal() { _journal.clear(); }
    // Keeps only the newest entries (0: all); for a long-running stand-in.
    void setJournalLimit(qsizetype maxEntries) { _journalLimit = maxEntries; }

    // Scripted faults, checked in the order added before any route; a fault
    // with a count is forgotten once used up. Method "*" matches any method.
    void addFault(const QByteArray &method, const QString &pattern, const StandinFault &fault);
    void clearFaults() { _faults.clear(); }

    // The generic paged list answer of a collection (search, equality filters,
    // page and per_page), for routes that extend a collection's list.
    static StandinResponse listPage(const StandinCollection &items, const StandinRequest &request);

signals:
    void requestRecorded(const pv::StandinJournalEntry &entry);

private:
    struct Route
    {
        QByteArray method;
        StandinPathPattern pattern;
        StandinAsyncHandler handler;
        StandinAccess access;
        quint64 order;
    };
    struct Fault
    {
        QByteArray method;
        StandinPathPattern pattern;
        StandinFault fault;
    };
    struct Account
    {
        Json user;
        QByteArray salt;
        QByteArray digest;
    };
    void accept();
    void dispatch(StandinConnection *connection, quint64 exchange, StandinHttpParser::Request raw);
    void route(StandinRequest request, bool underBase, const QString &bodyError, const StandinResponder &respond);
    StandinResponse serveCollection(StandinCollection &items, bool itemPath, const StandinRequest &request);
    bool authenticate(StandinRequest &request, bool required);
    void installBuiltInRoutes();

    QTcpServer *_server;
    StandinHttpParser::Limits _limits;
    std::chrono::milliseconds _idleTimeout{30000};
    std::vector<Route> _routes;
    quint64 _routeOrder = 0;
    std::map<QString, std::unique_ptr<StandinCollection>> _collections;
    struct TwoFactor
    {
        QString code;
        QStringList recoveryCodes;
    };
    QString checkTwoFactor(qint64 userId, const Json &body);
    std::map<qint64, Account> _accounts;
    std::map<qint64, TwoFactor> _twoFactor;
    std::unique_ptr<StandinAccountState> _accountState;
    std::vector<std::pair<QByteArray, std::pair<QString, StandinAsyncHandler>>> _webRoutes;
    qint64 _nextUserId = 1;
    QHash<QString, qint64> _tokens;
    std::vector<StandinJournalEntry> _journal;
    qsizetype _journalLimit = 0;
    std::vector<Fault> _faults;
};

} // namespace pv
