#pragma once

#include "standin_request.h"

#include <QByteArray>
#include <QString>

namespace pv {

struct StandinHttpLimits
{
    qsizetype maxHeaderBytes = 64 * 1024;
    qint64 maxBodyBytes = 64LL * 1024 * 1024;
};

// Reads HTTP/1.1 requests from a byte stream, one at a time: request line,
// header fields, and a body given by Content-Length or chunked encoding.
// Everything it keeps is bounded by its limits, so hostile input ends in an
// error status instead of unbounded memory or a wait for bytes that never come.
class StandinHttpParser
{
public:
    enum class Result { NeedMore, Complete, Error };

    using Limits = StandinHttpLimits;

    explicit StandinHttpParser(Limits limits = {}) : _limits(limits) {}

    // Consumes bytes from the front of `buffer`. After Complete, the request
    // is available and the parser waits for takeRequest() before reading on.
    Result feed(QByteArray &buffer);

    // Valid after Complete; resets the parser for the next request.
    struct Request
    {
        QByteArray method;
        QByteArray target;
        QByteArray version;
        StandinHeaders headers;
        QByteArray body;
    };
    Request takeRequest();

    // True once the header section of a request that announced
    // "Expect: 100-continue" has been read and its body is still to come.
    bool wantsContinue() const { return _phase != Phase::Head && _expectContinue; }
    void continueSent() { _expectContinue = false; }
    // True while some bytes of a request have been read but not all of it.
    bool inProgress() const { return _phase != Phase::Head || _startedHead; }

    int errorStatus() const { return _errorStatus; }
    const QString &errorMessage() const { return _errorMessage; }

private:
    enum class Phase { Head, FixedBody, ChunkSize, ChunkData, ChunkDataEnd, Trailers, Done, Failed };

    Result fail(int status, const QString &message);
    Result parseHead(const QByteArray &head);

    Limits _limits;
    Phase _phase = Phase::Head;
    bool _startedHead = false;
    bool _expectContinue = false;
    qint64 _remaining = 0;
    qsizetype _trailerBytes = 0;
    Request _request;
    int _errorStatus = 0;
    QString _errorMessage;
};

} // namespace pv
