#pragma once

#include "core/json.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace pv {

using StandinHeaders = QList<QPair<QByteArray, QByteArray>>;
using StandinQueryItems = QList<QPair<QString, QString>>;

// Case-insensitive look-up of a header; the first occurrence wins.
QByteArray standinHeaderValue(const StandinHeaders &headers, const QByteArray &name);

// One part of a multipart/form-data body.
struct StandinPart
{
    QString name;
    QString fileName; // empty when the part is a plain field
    bool hasFileName = false;
    QByteArray contentType;
    StandinHeaders headers;
    QByteArray body;
};

// A request as the handlers see it. Paths are relative to the API base path
// ("/customers/3" for "/api/mobile/customers/3").
struct StandinRequest
{
    QByteArray method;         // upper case, as sent
    QByteArray target;         // request target as sent, query included
    QByteArray path;           // relative path as sent (still percent-encoded), no query
    QStringList segments;      // path segments, each percent-decoded
    QByteArray rawQuery;       // query text as sent, without "?"
    StandinQueryItems query;   // form-decoded query items, in order
    StandinHeaders headers;    // in order, names as sent
    QByteArray body;
    std::optional<Json> json;  // the body when it is JSON
    StandinQueryItems form;    // fields of an application/x-www-form-urlencoded body
    std::vector<StandinPart> parts; // parts of a multipart/form-data body
    QHash<QString, QString> params; // values of the route's {name} segments
    QString token;             // bearer token, when one was accepted
    qint64 userId = 0;         // signed-in user, 0 on public routes without token

    QByteArray header(const QByteArray &name) const { return standinHeaderValue(headers, name); }
    bool hasQueryItem(const QString &key) const;
    QString queryValue(const QString &key, const QString &fallback = {}) const;
    QString param(const QString &name) const { return params.value(name); }
    // The JSON body when it is an object, else an empty object.
    Json jsonObject() const;
    const StandinPart *part(const QString &name) const;
};

struct StandinResponse
{
    int status = 200;
    QByteArray contentType = "application/json";
    StandinHeaders headers; // extra headers, written after the standard ones
    QByteArray body;

    static StandinResponse json(int status, const Json &value);
    // {"message": text}, the shape of the server's errors.
    static StandinResponse message(int status, const QString &text);
    // {"success": false, "message": text}, the shape of a refused write.
    static StandinResponse failure(int status, const QString &text);
    static StandinResponse bytes(int status, const QByteArray &contentType, const QByteArray &body);

    StandinResponse &withHeader(const QByteArray &name, const QByteArray &value)
    {
        headers.append({name, value});
        return *this;
    }
};

// Text of a JSON value for the wire; invalid UTF-8 in strings is replaced
// rather than thrown on.
QByteArray standinJsonText(const Json &value);

using StandinHandler = std::function<StandinResponse(const StandinRequest &)>;
// Answers later: the handler keeps the responder and calls it once. Calls after
// the first, and calls after the client has gone, are ignored.
using StandinResponder = std::function<void(StandinResponse)>;
using StandinAsyncHandler = std::function<void(const StandinRequest &, StandinResponder)>;

} // namespace pv
