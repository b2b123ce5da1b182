#pragma once

#include "features/listings/listings_api.h"
#include "support/standin_fixture.h"
#include "ui/files/save_files.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace pv::test {

// A signed-in client on the stand-in (which serves the listings) and a save
// dialog that answers for the user with a path in a temporary folder.
class ListingsFixture : public ::testing::Test, protected StandinFixture
{
protected:
    void SetUp() override
    {
        startStandin();
        signIn(Json{{"id", 1}, {"email", "owner@example.be"}});
        api = std::make_unique<listings::ListingsApi>(*client);
        ASSERT_TRUE(folder.isValid());
        pvSetSaveDialog([this](PvSaveRequest request) -> QCoro::Task<std::optional<QString>> {
            asked.append(request.suggestedName);
            if (cancelSave)
                co_return std::nullopt;
            co_return folder.filePath(request.suggestedName);
        });
    }
    void TearDown() override
    {
        pvSetSaveDialog({});
        api.reset();
        client.reset();
    }

    QTemporaryDir folder;
    QStringList asked;
    bool cancelSave = false;
    std::unique_ptr<listings::ListingsApi> api;
};

} // namespace pv::test
