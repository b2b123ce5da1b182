#pragma once

#include "core/api/api_client.h"
#include "core/api/api_exception.h"
#include "support/run_task.h"
#include "standin_server.h"

#include <QStringList>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace pv::test::business {

// A stand-in on loopback with public routes scripted by each test, and one
// client pointed at it.
class LoopbackRepoFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.listen());
        client = std::make_unique<ApiClient>(server.baseUrlText());
    }
    void TearDown() override { client.reset(); }

    // Answers `answer` (status 200) to `method` on `pattern`.
    void serve(const QByteArray &method, const QString &pattern, const Json &answer, int status = 200)
    {
        server.addRoute(method, pattern,
                        [answer, status](const StandinRequest &) { return StandinResponse::json(status, answer); },
                        StandinAccess::Public);
    }
    void serveWith(const QByteArray &method, const QString &pattern, StandinHandler handler)
    {
        server.addRoute(method, pattern, std::move(handler), StandinAccess::Public);
    }

    const StandinJournalEntry &last() const { return server.journal().back(); }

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
};

// One request whose shape is checked against the journal.
struct RequestCase
{
    const char *label;
    QByteArray method;
    QString pattern;              // route served with `answer`
    std::function<void(ApiClient &)> call;
    QByteArray path;              // as sent, relative to the API root
    QString query;                // "k=v&k=v"
    Json answer = Json::object();
};

} // namespace pv::test::business
