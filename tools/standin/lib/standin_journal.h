#pragma once

#include "standin_request.h"

#include <QDateTime>

namespace pv {

// One request as the stand-in received it.
struct StandinJournalEntry
{
    QByteArray method;
    QByteArray target;          // as sent: path and query
    QByteArray path;            // relative to the base path, as sent (encoded), no query;
                                // the whole path when the request was outside the base path
    bool underBasePath = true;
    QStringList segments;       // decoded segments of `path`
    QByteArray rawQuery;
    StandinQueryItems query;    // decoded, in order
    StandinHeaders headers;     // in order
    QByteArray body;
    std::vector<StandinPart> parts;
    QDateTime receivedAt;       // UTC, server time

    QByteArray header(const QByteArray &name) const { return standinHeaderValue(headers, name); }
    bool hasHeader(const QByteArray &name) const;
    QString queryValue(const QString &key) const;
};

} // namespace pv
