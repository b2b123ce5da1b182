#include "standin_http_parser.h"

#include <charconv>

namespace pv {
namespace {

bool isTokenChar(char c)
{
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
        return true;
    return QByteArrayView("!#$%&'*+-.^_`|~").contains(c);
}

bool isToken(QByteArrayView text)
{
    if (text.isEmpty())
        return false;
    for (char c : text) {
        if (!isTokenChar(c))
            return false;
    }
    return true;
}

// Whole decimal number without sign or blanks; false on overflow.
bool parseDecimal(QByteArrayView text, qint64 &out)
{
    if (text.isEmpty())
        return false;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
    }
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

bool parseHex(QByteArrayView text, qint64 &out)
{
    if (text.isEmpty() || text.size() > 15)
        return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out, 16);
    return ec == std::errc() && end == text.data() + text.size() && out >= 0;
}

} // namespace

StandinHttpParser::Result StandinHttpParser::fail(int status, const QString &message)
{
    _phase = Phase::Failed;
    _errorStatus = status;
    _errorMessage = message;
    return Result::Error;
}

StandinHttpParser::Result StandinHttpParser::feed(QByteArray &buffer)
{
    for (;;) {
        switch (_phase) {
        case Phase::Failed:
            return Result::Error;
        case Phase::Done:
            return Result::Complete;
        case Phase::Head: {
            // Blank lines before a request line are tolerated.
            while (!_startedHead && (buffer.startsWith("\r\n") || buffer.startsWith("\n")))
                buffer.remove(0, buffer.startsWith("\r\n") ? 2 : 1);
            if (buffer.isEmpty())
                return Result::NeedMore;
            _startedHead = true;
            // A first line that cannot be a request line is refused at once,
            // without waiting for the rest of the header section.
            const qsizetype firstEnd = buffer.indexOf('\n');
            if (firstEnd >= 0) {
                QByteArray line = buffer.left(firstEnd);
                if (line.endsWith('\r'))
                    line.chop(1);
                const QList<QByteArray> words = line.split(' ');
                if (words.size() != 3 || !isToken(words[0]) || !words[2].startsWith("HTTP/1."))
                    return fail(400, QStringLiteral("Requête HTTP invalide."));
            }
            const qsizetype end = buffer.indexOf("\r\n\r\n");
            if (end < 0) {
                if (buffer.size() > _limits.maxHeaderBytes)
                    return fail(431, QStringLiteral("En-têtes trop volumineux."));
                return Result::NeedMore;
            }
            if (end + 4 > _limits.maxHeaderBytes)
                return fail(431, QStringLiteral("En-têtes trop volumineux."));
            const QByteArray head = buffer.left(end);
            buffer.remove(0, end + 4);
            const Result result = parseHead(head);
            if (result == Result::Error)
                return result;
            break;
        }
        case Phase::FixedBody: {
            const qint64 take = std::min<qint64>(_remaining, buffer.size());
            _request.body.append(buffer.constData(), take);
            buffer.remove(0, take);
            _remaining -= take;
            if (_remaining > 0)
                return Result::NeedMore;
            _phase = Phase::Done;
            break;
        }
        case Phase::ChunkSize: {
            const qsizetype end = buffer.indexOf("\r\n");
            if (end < 0) {
                if (buffer.size() > 1024)
                    return fail(400, QStringLiteral("Encodage par morceaux invalide."));
                return Result::NeedMore;
            }
            QByteArray sizeText = buffer.left(end);
            buffer.remove(0, end + 2);
            const qsizetype semicolon = sizeText.indexOf(';');
            if (semicolon >= 0)
                sizeText.truncate(semicolon);
            qint64 size = 0;
            if (!parseHex(sizeText.trimmed(), size))
                return fail(400, QStringLiteral("Encodage par morceaux invalide."));
            if (size > _limits.maxBodyBytes - _request.body.size())
                return fail(413, QStringLiteral("Corps de requête trop volumineux."));
            if (size == 0) {
                _phase = Phase::Trailers;
                _trailerBytes = 0;
            } else {
                _remaining = size;
                _phase = Phase::ChunkData;
            }
            break;
        }
        case Phase::ChunkData: {
            const qint64 take = std::min<qint64>(_remaining, buffer.size());
            _request.body.append(buffer.constData(), take);
            buffer.remove(0, take);
            _remaining -= take;
            if (_remaining > 0)
                return Result::NeedMore;
            _phase = Phase::ChunkDataEnd;
            break;
        }
        case Phase::ChunkDataEnd:
            if (buffer.size() < 2)
                return Result::NeedMore;
            if (!buffer.startsWith("\r\n"))
                return fail(400, QStringLiteral("Encodage par morceaux invalide."));
            buffer.remove(0, 2);
            _phase = Phase::ChunkSize;
            break;
        case Phase::Trailers: {
            // Trailer fields are read and dropped.
            const qsizetype end = buffer.indexOf("\r\n");
            if (end < 0) {
                if (_trailerBytes + buffer.size() > _limits.maxHeaderBytes)
                    return fail(431, QStringLiteral("En-têtes trop volumineux."));
                return Result::NeedMore;
            }
            _trailerBytes += end + 2;
            if (_trailerBytes > _limits.maxHeaderBytes)
                return fail(431, QStringLiteral("En-têtes trop volumineux."));
            buffer.remove(0, end + 2);
            if (end == 0)
                _phase = Phase::Done;
            break;
        }
        }
    }
}

StandinHttpParser::Result StandinHttpParser::parseHead(const QByteArray &head)
{
    const QList<QByteArray> lines = head.split('\n');
    QList<QByteArray> clean;
    clean.reserve(lines.size());
    for (QByteArray line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
        clean.append(line);
    }
    const QList<QByteArray> words = clean.first().split(' ');
    if (words.size() != 3 || !isToken(words[0]) || words[1].isEmpty()
        || (words[2] != "HTTP/1.1" && words[2] != "HTTP/1.0"))
        return fail(400, QStringLiteral("Requête HTTP invalide."));
    if (!words[1].startsWith('/'))
        return fail(400, QStringLiteral("Cible de requête invalide."));
    for (char c : words[1]) {
        if (uchar(c) <= 0x20 || uchar(c) >= 0x7f)
            return fail(400, QStringLiteral("Cible de requête invalide."));
    }
    _request = {};
    _request.method = words[0];
    _request.target = words[1];
    _request.version = words[2];

    QByteArray contentLength;
    bool chunked = false;
    for (qsizetype i = 1; i < clean.size(); ++i) {
        const QByteArray &line = clean[i];
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0 || !isToken(QByteArrayView(line).first(colon)))
            return fail(400, QStringLiteral("En-tête invalide."));
        const QByteArray name = line.left(colon);
        const QByteArray value = line.mid(colon + 1).trimmed();
        _request.headers.append({name, value});
        if (name.compare("Content-Length", Qt::CaseInsensitive) == 0) {
            // Two different lengths leave the body's end ambiguous.
            if (!contentLength.isNull() && contentLength != value)
                return fail(400, QStringLiteral("Content-Length invalide."));
            contentLength = value;
        } else if (name.compare("Transfer-Encoding", Qt::CaseInsensitive) == 0) {
            if (value.toLower() != "chunked")
                return fail(501, QStringLiteral("Transfer-Encoding non pris en charge."));
            chunked = true;
        } else if (name.compare("Expect", Qt::CaseInsensitive) == 0
                   && value.toLower() == "100-continue") {
            _expectContinue = true;
        }
    }
    if (chunked && !contentLength.isNull())
        return fail(400, QStringLiteral("Content-Length et Transfer-Encoding ensemble."));

    if (chunked) {
        _phase = Phase::ChunkSize;
    } else if (!contentLength.isNull()) {
        qint64 length = 0;
        if (!parseDecimal(contentLength, length))
            return fail(400, QStringLiteral("Content-Length invalide."));
        if (length > _limits.maxBodyBytes)
            return fail(413, QStringLiteral("Corps de requête trop volumineux."));
        _remaining = length;
        _phase = length > 0 ? Phase::FixedBody : Phase::Done;
    } else {
        _phase = Phase::Done;
    }
    if (_phase == Phase::Done)
        _expectContinue = false;
    return Result::NeedMore;
}

StandinHttpParser::Request StandinHttpParser::takeRequest()
{
    Request request = std::move(_request);
    _request = {};
    _phase = Phase::Head;
    _startedHead = false;
    _expectContinue = false;
    _remaining = 0;
    return request;
}

} // namespace pv
