#pragma once

#include "core/api/api_client.h"
#include "support/standin_fixture.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace pv::test::business {

// A stand-in on loopback with public routes scripted by each test, and one
// client pointed at it.
class LoopbackRepoFixture : public ::testing::Test, protected StandinFixture
{
protected:
    void SetUp() override { startStandin(StandinAccess::Public); }
    void TearDown() override { client.reset(); }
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
