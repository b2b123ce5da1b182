#include "core/links/storage_url.h"
#include "core/links/web_addresses.h"

#include <gtest/gtest.h>

namespace pv {
namespace {

TEST(StorageUrl, StoredPathsBecomeWebAddresses)
{
    const QUrl previous = WebAddresses::webBase();
    ASSERT_TRUE(WebAddresses::setWebBase(QUrl(QStringLiteral("https://app.pelvaro.be/"))));
    struct Row
    {
        std::optional<QString> path;
        std::optional<QString> address;
    };
    const Row rows[] = {
        {std::nullopt, std::nullopt},
        {QString(), std::nullopt},
        {QStringLiteral("shops/7/logo.png"), QStringLiteral("https://app.pelvaro.be/storage/shops/7/logo.png")},
        {QStringLiteral("/shops/7/logo.png"), QStringLiteral("https://app.pelvaro.be/storage/shops/7/logo.png")},
        {QStringLiteral("https://cdn.example.org/a.png"), QStringLiteral("https://cdn.example.org/a.png")},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.path.value_or(QStringLiteral("<none>")).toStdString());
        EXPECT_EQ(storageUrl(row.path), row.address);
    }
    WebAddresses::setWebBase(previous);
}

} // namespace
} // namespace pv
