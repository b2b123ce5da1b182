#pragma once

#include "core/json.h"
#include "standin_request.h"

#include <QByteArray>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace pv {

class StandinServer;

// The synchronisation endpoints of the stand-in, over its collections:
// - GET "/sync/manifest": the number of records of each kind and of files
//   (with "ping" = 1 only a short answer: it serves as the reachability probe);
// - GET "/sync/{kind}": records by id in pages ("per_page", "cursor" = the last
//   id of the previous page, "next_cursor", "has_more"), only those changed
//   since "updated_since" when given (with the ids deleted and archived since
//   then on the first page), or only their ids with "ids_only" = 1;
// - GET "/sync/attachments": the file items in pages, with text cursors;
// - GET "/sync/files/{id}": the bytes of one file (and the file's own API
//   path, when it has one).
// Every answer carries "server_time". Faults are scripted on the server.
class StandinSync : public QObject
{
    Q_OBJECT
public:
    // A file that "/sync/attachments" lists.
    struct File
    {
        qint64 id = 0;
        QString entity;          // "document", ...
        qint64 entityId = 0;
        QString kind;            // "pdf", ...
        QByteArray bytes;
        QString apiPath;         // relative API path that also serves it ("/documents/7/pdf"), or empty
        QString url;             // absolute address when not the stand-in's own "/sync/files/{id}"
        bool exists = true;
        bool withSha1 = true;
        QDateTime updatedAt;
    };

    // Installs the routes on `server` (once; later calls return the same object).
    static StandinSync &install(StandinServer &server);
    // The routes of a server, installed when missing.
    static StandinSync &of(StandinServer &server) { return install(server); }

    // The nine record kinds, in the order of a synchronisation run.
    static const QStringList &kinds();
    // The collection that holds a kind ("payments" -> "transactions").
    static QString collectionOf(const QString &kind);

    // The server's time: the wall clock unless fixed.
    QDateTime now() const;
    void setNow(std::optional<QDateTime> fixed) { _fixedNow = std::move(fixed); }
    static QString timeText(const QDateTime &time);

    // Changes that incremental passes report.
    void touch(const QString &kind, qint64 id);    // "updated_at" becomes now
    bool remove(const QString &kind, qint64 id);   // gone, and listed in "deleted_ids"
    void archive(const QString &kind, qint64 id);  // "is_archived" true, listed in "archived_ids"

    // Files; `addFile` gives the file its id and time and returns it as stored.
    File addFile(File file);
    File *file(qint64 id);
    void replaceFileBytes(qint64 id, const QByteArray &bytes);
    const std::vector<File> &files() const { return _files; }
    // The address "/sync/attachments" gives for a file.
    QString urlOf(const File &file) const;

private:
    explicit StandinSync(StandinServer &server);
    void installRoutes();
    StandinResponse entityPage(const QString &kind, const StandinRequest &request) const;
    StandinResponse attachmentsPage(const StandinRequest &request) const;
    StandinResponse fileBytes(qint64 id) const;

    struct Change
    {
        QString kind;
        qint64 id = 0;
        QDateTime at;
    };

    StandinServer &_server;
    std::optional<QDateTime> _fixedNow;
    std::vector<Change> _deleted;
    std::vector<Change> _archived;
    std::vector<File> _files;
    qint64 _nextFileId = 1;
};

// Installs the synchronisation routes on a server (see StandinSync).
void installSyncRoutes(StandinServer &server);

} // namespace pv
