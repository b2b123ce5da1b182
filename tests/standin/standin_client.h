#pragma once

#include "core/json.h"
#include "standin_server.h"

#include <QByteArray>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTcpSocket>
#include <chrono>
#include <gtest/gtest.h>

namespace pv::test {

// What came back for one HTTP exchange with the stand-in.
struct HttpResult
{
    int status = 0; // 0 when no HTTP answer arrived
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    QByteArray body;
    QList<QNetworkReply::RawHeaderPair> headers;
    bool timedOut = false;

    QByteArray header(const QByteArray &name) const;
    Json json() const; // null when the body is not JSON
};

// A server on a free loopback port and a real HTTP client to talk to it.
class StandinFixture : public ::testing::Test
{
protected:
    void SetUp() override;

    QUrl url(const QString &pathAndQuery) const;
    HttpResult send(const QByteArray &method, const QString &pathAndQuery, const QByteArray &body = {},
                    const QList<QPair<QByteArray, QByteArray>> &headers = {},
                    std::chrono::milliseconds limit = std::chrono::seconds(10));
    // JSON request with the headers the application sends; with a token when given.
    HttpResult sendJson(const QByteArray &method, const QString &pathAndQuery, const Json &body = nullptr,
                        const QString &token = {});
    HttpResult sendMultipart(const QString &path, QHttpMultiPart *multipart, const QString &token);
    // Waits for `reply` to finish, at most `limit`.
    HttpResult finish(QNetworkReply *reply, std::chrono::milliseconds limit);

    // Writes raw bytes on a fresh connection and collects what the server
    // sends until it closes the connection or `limit` runs out.
    struct RawResult
    {
        QByteArray received;
        bool closedByServer = false;
    };
    RawResult sendRaw(const QByteArray &bytes, std::chrono::milliseconds limit = std::chrono::seconds(5));

    StandinServer server;
    QNetworkAccessManager network;
    QString token; // a valid token of the user added by SetUp
    qint64 userId = 0;
};

} // namespace pv::test
