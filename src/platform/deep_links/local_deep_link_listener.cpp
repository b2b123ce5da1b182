#include "platform/deep_links/local_deep_link_listener.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QStandardPaths>

namespace pv {

namespace {

bool isOurLink(const QUrl &url)
{
    return url.isValid() && url.scheme().compare(QLatin1String("pelvaro"), Qt::CaseInsensitive) == 0;
}

} // namespace

std::optional<QUrl> LocalDeepLinkListener::linkInArguments(const QStringList &arguments)
{
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (arguments[i].size() > kMaxLinkBytes)
            continue;
        const QUrl url(arguments[i], QUrl::StrictMode);
        if (isOurLink(url))
            return url;
    }
    return std::nullopt;
}

QString LocalDeepLinkListener::defaultServerName()
{
    // The runtime folder is private to the user (0700), so no other account
    // can pose as the running instance or send it links.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return QDir(folder).filePath(QStringLiteral("pelvaro-links"));
}

LocalDeepLinkListener::LocalDeepLinkListener(QString serverName, std::optional<QUrl> initialLink, QObject *parent)
    : DeepLinkListener(parent)
    , _name(std::move(serverName))
    , _initial(std::move(initialLink))
{
}

LocalDeepLinkListener::~LocalDeepLinkListener() = default;

bool LocalDeepLinkListener::listen()
{
    if (_server)
        return _server->isListening();
    // A socket nobody answers on is left over from a process that died.
    QLocalSocket probe;
    probe.connectToServer(_name);
    if (probe.waitForConnected(200))
        return false;
    QLocalServer::removeServer(_name);
    _server = new QLocalServer(this);
    _server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(_server, &QLocalServer::newConnection, this, &LocalDeepLinkListener::_accept);
    return _server->listen(_name);
}

void LocalDeepLinkListener::_accept()
{
    while (QLocalSocket *socket = _server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        QPointer<LocalDeepLinkListener> self(this);
        connect(socket, &QLocalSocket::readyRead, socket, [self, socket] {
            if (socket->bytesAvailable() > kMaxLinkBytes + 1) {
                socket->abort();
                return;
            }
            if (!socket->canReadLine())
                return;
            const QByteArray line = socket->readLine(kMaxLinkBytes + 1).trimmed();
            socket->disconnectFromServer();
            const QUrl url(QString::fromUtf8(line), QUrl::StrictMode);
            if (self && isOurLink(url))
                emit self->linkReceived(url);
        });
    }
}

bool LocalDeepLinkListener::forward(const QString &serverName, const QUrl &link)
{
    QLocalSocket socket;
    socket.connectToServer(serverName);
    if (!socket.waitForConnected(1000))
        return false;
    socket.write(link.toEncoded() + '\n');
    const bool written = socket.waitForBytesWritten(1000);
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(1000);
    return written;
}

} // namespace pv
