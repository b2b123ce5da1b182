#pragma once

#include "core/api/api_client.h"
#include "core/api/api_exception.h"
#include "support/run_task.h"
#include "standin_server.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace pv::test {

// The stand-in on loopback and one client pointed at it, with the scripting
// and journal helpers that the tests over HTTP share. Fixtures derive from it
// next to their ::testing::Test base and call startStandin() in SetUp().
class StandinFixture
{
protected:
    // Starts the stand-in and the client. Routes served through serve() and
    // serveWith() ask for `access` (Public: answered without a token).
    void startStandin(StandinAccess access = StandinAccess::Token)
    {
        _access = access;
        ASSERT_TRUE(server.listen());
        client = std::make_unique<ApiClient>(server.baseUrlText());
    }
    // Adds `user` to the stand-in and signs the client in as that user.
    qint64 signIn(const Json &user)
    {
        const qint64 id = server.addUser(user, QStringLiteral("pw"));
        client->setToken(server.issueToken(id));
        return id;
    }

    // Answers `answer` with `status` to `method` on `pattern`.
    void serve(const QByteArray &method, const QString &pattern, const Json &answer, int status = 200)
    {
        server.addRoute(
            method, pattern, [answer, status](const StandinRequest &) { return StandinResponse::json(status, answer); },
            _access);
    }
    void serveWith(const QByteArray &method, const QString &pattern, StandinHandler handler)
    {
        server.addRoute(method, pattern, std::move(handler), _access);
    }

    // Requests received for `method` on `pattern`.
    size_t count(const QByteArray &method, const QString &pattern) const
    {
        return server.journalFor(method, pattern).size();
    }
    const StandinJournalEntry &last() const { return server.journal().back(); }
    std::size_t journalSize() const { return server.journal().size(); }

    // "key=value&key=value" of the decoded query, in the order sent.
    static QString queryOf(const StandinJournalEntry &entry)
    {
        QStringList parts;
        for (const auto &item : entry.query)
            parts.append(item.first + QLatin1Char('=') + item.second);
        return parts.join(QLatin1Char('&'));
    }
    // The JSON body as sent, keys in their order.
    static std::string bodyOf(const StandinJournalEntry &entry)
    {
        return Json::parse(entry.body.toStdString()).dump();
    }

    template<typename T>
    static T run(QCoro::Task<T> task)
    {
        return pv::test::runTask(std::move(task));
    }

    // The ApiException a task raises (fails the test when it raises none).
    template<typename T>
    static ApiException failure(QCoro::Task<T> task)
    {
        try {
            pv::test::runTask(std::move(task));
        } catch (const ApiException &error) {
            return error;
        }
        ADD_FAILURE() << "no ApiException raised";
        return ApiException(-1, QString());
    }

    StandinServer server;
    std::unique_ptr<ApiClient> client;

private:
    StandinAccess _access = StandinAccess::Token;
};

} // namespace pv::test
