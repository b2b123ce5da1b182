#pragma once

#include "core/json.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <chrono>
#include <deque>
#include <optional>

namespace pv {

class StandinServer;

// POST "/sync/commit" of the stand-in: applies queued offline writes in order
// to the collections ("document" -> "documents", "payment" -> "transactions",
// ...) and answers one result per operation.
// - Idempotent by client uuid: an operation seen before is not applied again
//   and answers "duplicate" with the server id it got the first time.
// - A client uuid given in place of an id (a record created offline in the
//   same or an earlier commit) is resolved to that record's id.
// - A document keeps its provisional number unless another document of its
//   type holds it; then it gets the next free number and the answer carries
//   "renumbered" {"from", "to"}.
// - An update or deletion whose "base_updated_at" differs from the record's
//   change time answers "conflict" with the record as "server", unless forced.
// - A customer or supplier with the e-mail or VAT number of an existing one
//   answers "duplicate_match", a bank movement with the amount, date and
//   account of an existing one "duplicate_bank", unless forced.
// Tests script any result kind for the next operations (`scriptNext`) and
// can hold the answer after the operations were applied (`holdAnswers`).
class StandinSyncCommit : public QObject
{
    Q_OBJECT
public:
    static StandinSyncCommit &install(StandinServer &server);
    static StandinSyncCommit &of(StandinServer &server) { return install(server); }

    // The collection that keeps an entity's records.
    static QString collectionOf(const QString &entity);

    // The next `times` operations answer `status`:
    // - "created", "updated", "deleted", "duplicate": applied as usual, with
    //   that status in the answer;
    // - "renumbered": applied with a new number even when the provisional one
    //   is free;
    // - "omit": applied, but left out of the answer;
    // - anything else ("conflict", "duplicate_match", "duplicate_bank",
    //   "refused", ...): not applied; `extra` members join the result.
    void scriptNext(const QString &status, int times = 1, const Json &extra = Json::object());
    void clearScripts() { _scripts.clear(); }
    // Answers `delay` (real time) after the operations were applied.
    void holdAnswers(std::chrono::milliseconds delay) { _hold = delay; }

    // Operations applied (not counting repeats of a known client uuid).
    int appliedCount() const { return _applied; }
    // The result first given for a client uuid, or none.
    std::optional<Json> resultOf(const QString &clientUuid) const;

signals:
    // A commit request was applied; its answer may still be held.
    void committed(int operations);

private:
    explicit StandinSyncCommit(StandinServer &server);
    Json commitOne(const Json &op);
    Json apply(const Json &op, const QString &forced);
    Json createRecord(const QString &entity, const Json &op, Json payload, bool renumber);
    Json resolved(Json payload) const;
    std::optional<qint64> referenceOf(const Json &value) const;
    QString nextNumber(qint64 typeId, const QString &wanted, bool force) const;

    struct Script
    {
        QString status;
        int remaining = 1;
        Json extra;
    };

    StandinServer &_server;
    QHash<QString, Json> _seen;       // client uuid -> first result
    QHash<QString, qint64> _created;  // client uuid -> id of the record it created
    std::deque<Script> _scripts;
    std::chrono::milliseconds _hold{0};
    int _applied = 0;
};

// Installs "/sync/commit" on a server (see StandinSyncCommit).
void installSyncCommitRoutes(StandinServer &server);

} // namespace pv
