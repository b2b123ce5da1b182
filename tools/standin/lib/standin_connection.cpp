#include "standin_connection.h"

#include <QTcpSocket>

#include <sys/socket.h>

namespace pv {
namespace {

QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200: return "OK";
    case 201: return "Created";
    case 202: return "Accepted";
    case 204: return "No Content";
    case 304: return "Not Modified";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 409: return "Conflict";
    case 413: return "Content Too Large";
    case 422: return "Unprocessable Content";
    case 429: return "Too Many Requests";
    case 431: return "Request Header Fields Too Large";
    case 500: return "Internal Server Error";
    case 501: return "Not Implemented";
    case 502: return "Bad Gateway";
    case 503: return "Service Unavailable";
    case 504: return "Gateway Timeout";
    default: return "Status";
    }
}

// Bytes held in the socket's own buffer before reading pauses; the parser
// bounds what is kept beyond that.
constexpr qint64 kSocketReadBuffer = 1024 * 1024;
// How long a closing connection waits for the client to close its side.
constexpr int kLingerMs = 2000;

} // namespace

StandinConnection::StandinConnection(QTcpSocket *socket, StandinHttpParser::Limits limits,
                                     std::chrono::milliseconds idleTimeout, Dispatch dispatch,
                                     QObject *parent)
    : QObject(parent), _socket(socket), _parser(limits), _dispatch(std::move(dispatch))
{
    _socket->setParent(this);
    _socket->setReadBufferSize(kSocketReadBuffer);
    connect(_socket, &QTcpSocket::readyRead, this, &StandinConnection::onReadyRead);
    connect(_socket, &QTcpSocket::disconnected, this, &QObject::deleteLater);
    connect(_socket, &QTcpSocket::errorOccurred, this, [this] {
        // A reset by the client ends the connection; an answer still being
        // prepared for it is dropped when it arrives.
        if (_socket->state() == QAbstractSocket::UnconnectedState)
            deleteLater();
    });
    // A client that stops half-way through a request, or stays silent, does
    // not hold the connection for ever. Server-side time: the remote end does
    // not follow the application's clock.
    _idleTimer.setSingleShot(true);
    _idleTimer.setInterval(idleTimeout);
    connect(&_idleTimer, &QTimer::timeout, this, [this] {
        if (_busy)
            return;
        if (_parser.inProgress())
            refuse(408, QStringLiteral("Délai de requête dépassé."));
        else
            _socket->disconnectFromHost();
    });
    _idleTimer.start();
    if (_socket->bytesAvailable() > 0)
        QMetaObject::invokeMethod(this, &StandinConnection::onReadyRead, Qt::QueuedConnection);
}

StandinConnection::~StandinConnection() = default;

void StandinConnection::onReadyRead()
{
    if (_busy || _closing)
        return; // the socket keeps the bytes until the current answer is out
    _buffer.append(_socket->readAll());
    processBuffer();
}

void StandinConnection::processBuffer()
{
    if (_busy || _closing)
        return;
    _idleTimer.start();
    const StandinHttpParser::Result result = _parser.feed(_buffer);
    if (result == StandinHttpParser::Result::Error) {
        refuse(_parser.errorStatus(), _parser.errorMessage());
        return;
    }
    if (result == StandinHttpParser::Result::NeedMore) {
        if (_parser.wantsContinue()) {
            _socket->write("HTTP/1.1 100 Continue\r\n\r\n");
            _parser.continueSent();
        }
        return;
    }
    StandinHttpParser::Request request = _parser.takeRequest();
    const QByteArray connection = standinHeaderValue(request.headers, "Connection").toLower();
    if (request.version == "HTTP/1.0")
        _closeAfterAnswer = !connection.contains("keep-alive");
    else
        _closeAfterAnswer = connection.contains("close");
    _busy = true;
    _idleTimer.stop();
    _dispatch(this, ++_exchange, std::move(request));
}

void StandinConnection::respond(quint64 exchange, const StandinResponse &response)
{
    if (exchange != _exchange || !_busy || _closing)
        return;
    _busy = false;
    write(response, _closeAfterAnswer);
    if (!_closing) {
        // Go on with a pipelined request, outside the caller's stack.
        QMetaObject::invokeMethod(this, &StandinConnection::onReadyRead, Qt::QueuedConnection);
    }
}

void StandinConnection::drop(quint64 exchange)
{
    if (exchange != _exchange || !_busy || _closing)
        return;
    _closing = true;
    _busy = false;
    _socket->abort();
    deleteLater();
}

void StandinConnection::refuse(int status, const QString &message)
{
    write(StandinResponse::failure(status, message), true);
}

void StandinConnection::write(const StandinResponse &response, bool close)
{
    QByteArray out;
    out.reserve(response.body.size() + 256);
    out += "HTTP/1.1 " + QByteArray::number(response.status) + ' ' + reasonPhrase(response.status) + "\r\n";
    bool hasContentType = false;
    for (const auto &header : response.headers) {
        if (header.first.compare("Content-Type", Qt::CaseInsensitive) == 0)
            hasContentType = true;
    }
    if (!hasContentType && !response.contentType.isEmpty() && response.status != 204 && response.status != 304)
        out += "Content-Type: " + response.contentType + "\r\n";
    out += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
    out += close ? "Connection: close\r\n" : "Connection: keep-alive\r\n";
    for (const auto &[name, value] : response.headers)
        out += name + ": " + value + "\r\n";
    out += "\r\n";
    out += response.body;
    _socket->write(out);
    if (close)
        closeAfterWriting();
    else
        _idleTimer.start();
}

void StandinConnection::closeAfterWriting()
{
    // Closing while the client is still sending (a refused upload) would
    // reset the connection and lose the answer on its way. So: finish
    // writing, close only the sending side, and read and discard until the
    // client closes too, for a bounded time.
    _closing = true;
    _idleTimer.stop();
    disconnect(_socket, &QTcpSocket::readyRead, this, nullptr);
    connect(_socket, &QTcpSocket::readyRead, this, [this] { _socket->skip(_socket->bytesAvailable()); });
    auto halfClose = [this] {
        if (_socket->bytesToWrite() == 0 && _socket->state() == QAbstractSocket::ConnectedState)
            ::shutdown(int(_socket->socketDescriptor()), SHUT_WR);
    };
    connect(_socket, &QTcpSocket::bytesWritten, this, halfClose);
    _socket->flush();
    halfClose();
    QTimer::singleShot(kLingerMs, this, [this] {
        _socket->abort();
        deleteLater();
    });
}

} // namespace pv
