#pragma once

#include "standin_http_parser.h"
#include "standin_request.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <chrono>
#include <functional>

class QTcpSocket;

namespace pv {

// One client connection: reads requests one after the other (a pipelined
// request waits until the one before it is answered), hands each to the
// server and writes the answers back. Keeps the connection open between
// requests unless the client asks to close it.
class StandinConnection : public QObject
{
    Q_OBJECT
public:
    using Dispatch = std::function<void(StandinConnection *, quint64, StandinHttpParser::Request)>;

    StandinConnection(QTcpSocket *socket, StandinHttpParser::Limits limits,
                      std::chrono::milliseconds idleTimeout, Dispatch dispatch, QObject *parent);
    ~StandinConnection() override;

    // Answers the request `exchange`; ignored when that request is no longer
    // the one waiting (the connection was reset or closed meanwhile).
    void respond(quint64 exchange, const StandinResponse &response);
    // Closes the connection without answering the request `exchange`.
    void drop(quint64 exchange);

private:
    void onReadyRead();
    void processBuffer();
    void refuse(int status, const QString &message);
    void write(const StandinResponse &response, bool close);
    void closeAfterWriting();

    QTcpSocket *_socket;
    StandinHttpParser _parser;
    Dispatch _dispatch;
    QByteArray _buffer;
    QTimer _idleTimer;
    quint64 _exchange = 0;
    bool _busy = false;
    bool _closing = false;
    bool _closeAfterAnswer = false;
};

} // namespace pv
