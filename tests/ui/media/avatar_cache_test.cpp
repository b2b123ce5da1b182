#include "standin_server.h"
#include "support/run_task.h"
#include "theme/pv_media.h"
#include "ui/media/avatar_cache.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace pv;

namespace {

QByteArray pngBytes(QColor colour)
{
    QImage image(4, 4, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

class AvatarCacheTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.listen());
        server.addRoute("GET", "/avatars/{name}", [this](const StandinRequest &request) {
            const QString name = request.params.value("name");
            if (name == "missing.png")
                return StandinResponse::message(404, QStringLiteral("Not found"));
            if (name == "broken.png")
                return StandinResponse::bytes(200, "image/png", "not an image");
            return StandinResponse::bytes(200, "image/png", picture);
        }, StandinAccess::Public);
        DiskCachedImage::clearMemory();
        QDir(DiskCachedImage::cacheFolder()).removeRecursively();
        PvMedia::setResolver([this](const QString &path) { return server.baseUrlText() + path; });
    }
    void TearDown() override
    {
        QDir(DiskCachedImage::cacheFolder()).removeRecursively();
    }
    std::size_t requests(const QString &name) const { return server.journalFor("GET", "/avatars/" + name).size(); }

    StandinServer server;
    QByteArray picture = pngBytes(Qt::red);
};

int failureStatus(const DiskCachedImage &image)
{
    try {
        test::runTask(image.load());
    } catch (const ImageLoadError &error) {
        return error.status();
    }
    return -1;
}

} // namespace

TEST_F(AvatarCacheTest, DownloadsOncePerAddressAndDevice)
{
    const std::optional<DiskCachedImage> avatar = pvCachedAvatar(QStringLiteral("/avatars/7.png"));
    ASSERT_TRUE(avatar.has_value());
    EXPECT_EQ(avatar->address(), server.baseUrlText() + "/avatars/7.png");
    EXPECT_EQ(test::runTask(avatar->load()).pixelColor(0, 0), QColor(Qt::red));
    EXPECT_TRUE(QFile::exists(DiskCachedImage::cacheFile(avatar->address())));
    EXPECT_EQ(QFileInfo(DiskCachedImage::cacheFile(avatar->address())).fileName().size(), 32);

    // From memory, twice: handing out the cached picture must not empty it.
    EXPECT_FALSE(test::runTask(avatar->load()).isNull());
    EXPECT_FALSE(test::runTask(avatar->load()).isNull());
    DiskCachedImage::clearMemory();
    test::runTask(cachedImage(avatar->address()).load()); // from disk
    EXPECT_EQ(requests("7.png"), 1u);

    // After a new picture was uploaded, the old one is forgotten everywhere.
    picture = pngBytes(Qt::blue);
    pvEvictAvatar(QStringLiteral("/avatars/7.png"));
    EXPECT_EQ(test::runTask(avatar->load()).pixelColor(0, 0), QColor(Qt::blue));
    EXPECT_EQ(requests("7.png"), 2u);

    EXPECT_FALSE(pvCachedAvatar(std::nullopt).has_value());
    EXPECT_FALSE(pvCachedAvatar(QString()).has_value());
    EXPECT_TRUE(avatar == cachedImage(avatar->address()));
}

TEST_F(AvatarCacheTest, FailuresLeaveNothingBehind)
{
    const DiskCachedImage missing = *pvCachedAvatar(QStringLiteral("/avatars/missing.png"));
    EXPECT_EQ(failureStatus(missing), 404);
    EXPECT_FALSE(QFile::exists(DiskCachedImage::cacheFile(missing.address())));

    // Bytes that are no picture are deleted, so that the next load asks again.
    const DiskCachedImage broken = *pvCachedAvatar(QStringLiteral("/avatars/broken.png"));
    EXPECT_EQ(failureStatus(broken), 200);
    EXPECT_FALSE(QFile::exists(DiskCachedImage::cacheFile(broken.address())));
    EXPECT_EQ(failureStatus(broken), 200);
    EXPECT_EQ(requests("broken.png"), 2u);

    // Only web addresses are fetched.
    EXPECT_EQ(failureStatus(cachedImage(QStringLiteral("file:///etc/hostname"))), 0);
}
