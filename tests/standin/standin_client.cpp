#include "standin_client.h"

#include <QEventLoop>
#include <QTimer>

namespace pv::test {

QByteArray HttpResult::header(const QByteArray &name) const
{
    for (const auto &[key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

Json HttpResult::json() const
{
    Json parsed = Json::parse(body.begin(), body.end(), nullptr, false);
    return parsed.is_discarded() ? Json() : parsed;
}

void StandinFixture::SetUp()
{
    ASSERT_TRUE(server.listen(0));
    userId = server.addUser(Json{{"email", "ann@example.be"}, {"first_name", "Ann"}}, QStringLiteral("secret-pw"));
    token = server.issueToken(userId);
}

QUrl StandinFixture::url(const QString &pathAndQuery) const
{
    return QUrl(server.baseUrlText() + pathAndQuery);
}

HttpResult StandinFixture::finish(QNetworkReply *reply, std::chrono::milliseconds limit)
{
    HttpResult result;
    if (!reply->isFinished()) {
        QEventLoop loop;
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, &loop, &QEventLoop::quit);
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        guard.start(limit);
        loop.exec();
        if (!reply->isFinished()) {
            result.timedOut = true;
            reply->abort();
        }
    }
    result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    result.error = reply->error();
    if (reply->isOpen())
        result.body = reply->readAll();
    result.headers = reply->rawHeaderPairs();
    reply->deleteLater();
    return result;
}

HttpResult StandinFixture::send(const QByteArray &method, const QString &pathAndQuery, const QByteArray &body,
                                const QList<QPair<QByteArray, QByteArray>> &headers,
                                std::chrono::milliseconds limit)
{
    QNetworkRequest request(url(pathAndQuery));
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    for (const auto &[name, value] : headers)
        request.setRawHeader(name, value);
    QNetworkReply *reply = body.isNull() ? network.sendCustomRequest(request, method)
                                         : network.sendCustomRequest(request, method, body);
    return finish(reply, limit);
}

HttpResult StandinFixture::sendJson(const QByteArray &method, const QString &pathAndQuery, const Json &body,
                                    const QString &bearer)
{
    QList<QPair<QByteArray, QByteArray>> headers{{"Accept", "application/json"},
                                                 {"Content-Type", "application/json"}};
    if (!bearer.isEmpty())
        headers.append({"Authorization", "Bearer " + bearer.toUtf8()});
    const QByteArray bytes = body.is_null() ? QByteArray() : standinJsonText(body);
    return send(method, pathAndQuery, bytes, headers);
}

HttpResult StandinFixture::sendMultipart(const QString &path, QHttpMultiPart *multipart, const QString &bearer)
{
    QNetworkRequest request(url(path));
    if (!bearer.isEmpty())
        request.setRawHeader("Authorization", "Bearer " + bearer.toUtf8());
    QNetworkReply *reply = network.post(request, multipart);
    multipart->setParent(reply);
    return finish(reply, std::chrono::seconds(10));
}

StandinFixture::RawResult StandinFixture::sendRaw(const QByteArray &bytes, std::chrono::milliseconds limit)
{
    RawResult result;
    QTcpSocket socket;
    QEventLoop loop;
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(&socket, &QTcpSocket::readyRead, &loop, [&] { result.received += socket.readAll(); });
    QObject::connect(&socket, &QTcpSocket::disconnected, &loop, [&] {
        result.closedByServer = true;
        loop.quit();
    });
    QObject::connect(&socket, &QTcpSocket::connected, &loop, [&] { socket.write(bytes); });
    socket.connectToHost(QHostAddress::LocalHost, server.port());
    guard.start(limit);
    loop.exec();
    result.received += socket.readAll();
    socket.abort();
    return result;
}

} // namespace pv::test
