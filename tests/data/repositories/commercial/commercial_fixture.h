#pragma once

#include "core/auth/sensitive_auth.h"
#include "data/repositories/offline_writes.h"
#include "data/repositories/repositories.h"
#include "support/standin_fixture.h"

#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <vector>

namespace pv::test::commercial {

class RecordingWriter;

// A stand-in on loopback, a signed-in client pointed at it and the registry
// on that client. Routes are scripted per test.
class CommercialFixture : public ::testing::Test, protected StandinFixture
{
protected:
    void SetUp() override
    {
        startStandin();
        signIn(Json{{"id", 1}, {"email", "owner@example.be"}});
        repos = std::make_unique<Repositories>(*client);
    }
    void TearDown() override
    {
        repos.reset();
        client.reset();
    }

    // Offline mode attached: `offline` says whether the network is down now.
    std::shared_ptr<RecordingWriter> attachOffline(bool offline);

    std::unique_ptr<Repositories> repos;
};

// The offline mode's writer as the repositories see it, recording each call.
class RecordingWriter final : public OfflineWriter
{
public:
    std::vector<std::pair<QString, Json>> calls;

    QCoro::Task<ApiAck> createDocument(Json body) override { return _keep(QStringLiteral("createDocument"), body); }
    QCoro::Task<ApiAck> updateDocument(qint64 id, Json body) override { return _keep(QStringLiteral("updateDocument"), body, id); }
    QCoro::Task<ApiAck> deleteDocument(qint64 id) override { return _keep(QStringLiteral("deleteDocument"), Json::object(), id); }
    QCoro::Task<ApiAck> addPayment(qint64 id, Json body) override { return _keep(QStringLiteral("addPayment"), body, id); }
    QCoro::Task<ApiAck> createCustomer(Json body) override { return _keep(QStringLiteral("createCustomer"), body); }
    QCoro::Task<ApiAck> updateCustomer(qint64 id, Json body) override { return _keep(QStringLiteral("updateCustomer"), body, id); }
    QCoro::Task<ApiAck> deleteCustomer(qint64 id) override { return _keep(QStringLiteral("deleteCustomer"), Json::object(), id); }
    QCoro::Task<ApiAck> createSupplier(Json body) override { return _keep(QStringLiteral("createSupplier"), body); }
    QCoro::Task<ApiAck> updateSupplier(qint64 id, Json body) override { return _keep(QStringLiteral("updateSupplier"), body, id); }
    QCoro::Task<ApiAck> deleteSupplier(qint64 id) override { return _keep(QStringLiteral("deleteSupplier"), Json::object(), id); }
    QCoro::Task<ApiAck> createProduct(Json body) override { return _keep(QStringLiteral("createProduct"), body); }
    QCoro::Task<ApiAck> updateProduct(qint64 id, Json body) override { return _keep(QStringLiteral("updateProduct"), body, id); }
    QCoro::Task<ApiAck> deleteProduct(qint64 id) override { return _keep(QStringLiteral("deleteProduct"), Json::object(), id); }
    QCoro::Task<ApiAck> createBankTransaction(Json body) override { return _keep(QStringLiteral("createBankTransaction"), body); }

private:
    QCoro::Task<ApiAck> _keep(QString what, Json body, std::optional<qint64> id = std::nullopt)
    {
        if (id)
            body["_id"] = *id;
        calls.emplace_back(what, body);
        co_return ApiAck::fromJson(Json{{"success", true}, {"offline", true}, {"id", -1}});
    }
};

inline std::shared_ptr<RecordingWriter> CommercialFixture::attachOffline(bool offline)
{
    auto writer = std::make_shared<RecordingWriter>();
    std::shared_ptr<OfflineWriter> asWriter = writer;
    OfflineWrites::install([asWriter, offline]() { return offline ? asWriter : nullptr; },
                           [asWriter](const ApiException &) { return asWriter; });
    return writer;
}

} // namespace pv::test::commercial
