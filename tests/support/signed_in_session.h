#pragma once

#include "core/api/api_client.h"
#include "core/session/app_session.h"
#include "core/session/offline_session.h"
#include "core/store/memory_secret_backend.h"
#include "core/store/secure_store.h"
#include "standin_server.h"
#include "support/run_task.h"

#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace pv::test {

// A stand-in on loopback, a client on it and a session that can be signed in
// with a real token of the stand-in; preferences in a temporary folder.
class SignedInFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.listen());
        ASSERT_TRUE(dir.isValid());
        prefs = std::make_unique<QSettings>(dir.filePath("prefs.ini"), QSettings::IniFormat);
        SecureStore::setPreferenceStore(prefs.get());
        SecureStore::setBackend(keychain);
        SecureStore::resetRun();
        OfflineSession::setPreferenceStore(prefs.get());
        client = std::make_unique<ApiClient>(server.baseUrlText());
        Json user = Json::object();
        user["email"] = "an@example.be";
        user["first_name"] = "An";
        userId = server.addUser(user, "secret-pw");
        session = std::make_unique<AppSession>(*client);
    }
    void TearDown() override
    {
        session.reset();
        client.reset();
        processEvents();
    }

    void signIn()
    {
        Json user = Json::object();
        user["id"] = userId;
        runTask(session->adoptToken(server.issueToken(userId), user));
    }
    void signOut() { runTask(session->logout()); }

    // A route answering `answer` to any client, signed in or not.
    void route(const QByteArray &method, const QString &path, Json answer)
    {
        server.addRoute(method, path, [answer](const StandinRequest &) { return StandinResponse::json(200, answer); },
                        StandinAccess::Public);
    }
    size_t requests(const QByteArray &method, const QString &path) const
    {
        return server.journalFor(method, path).size();
    }

    StandinServer server;
    QTemporaryDir dir;
    std::unique_ptr<QSettings> prefs;
    std::shared_ptr<MemorySecretBackend> keychain = std::make_shared<MemorySecretBackend>();
    std::unique_ptr<ApiClient> client;
    std::unique_ptr<AppSession> session;
    qint64 userId = 0;
};

} // namespace pv::test
