#include "core/media/media_urls.h"

#include <gtest/gtest.h>

using namespace pv;

class MediaUrls : public ::testing::Test
{
protected:
    void SetUp() override
    {
        _saved = MediaSettings::instance();
        MediaSettings::instance().webServer = QStringLiteral("https://web.test");
    }
    void TearDown() override { MediaSettings::instance() = _saved; }
    MediaSettings _saved;
};

TEST_F(MediaUrls, MediaPaths)
{
    const std::pair<const char *, const char *> cases[] = {
        {"/images/enterprises/12/logo.png", "storage/images/enterprises/12/logo.png"},
        {"images/icons/x.svg", "images/icons/x.svg"},
        {"logo.png", "logo.png"},
        {"uploads/a.png", "storage/uploads/a.png"},
        {"storage//a.png", "storage/a.png"},
        {" _pdf/x.pdf ", "_pdf/x.pdf"},
    };
    for (const auto &[in, out] : cases) {
        SCOPED_TRACE(in);
        EXPECT_EQ(mediaPath(QString::fromUtf8(in)).toStdString(), out);
    }
}

TEST_F(MediaUrls, ResolveKeepsFullAddressesAndPlacesPathsOnTheWebServer)
{
    EXPECT_EQ(resolveMediaUrl("data:image/png;base64,AAA"), "data:image/png;base64,AAA");
    EXPECT_EQ(resolveMediaUrl("blob:xyz"), "blob:xyz");
    EXPECT_EQ(resolveMediaUrl("   images/x.png"), "https://web.test/images/x.png");
    EXPECT_EQ(absoluteMediaUrl(""), "");
    EXPECT_EQ(MediaSettings::webServerOfApiBase("https://a.test/api/mobile/"), "https://a.test");
}

TEST_F(MediaUrls, UserAvatarSkipsPlaceholders)
{
    const Json user = {{"profile_image", "null"}, {"avatar", "/avatars/7.jpg"}};
    EXPECT_EQ(pvUserAvatarUrl(&user), std::optional<QString>("https://web.test/storage/avatars/7.jpg"));

    const Json initials = {{"avatar_url", "https://ui-avatars.com/api/?name=A+B"}};
    EXPECT_EQ(pvUserAvatarUrl(&initials), std::nullopt);

    const Json serviceDefault = {{"avatar_url", "https://www.gravatar.com/avatar/abc?d=mp"}};
    EXPECT_EQ(pvUserAvatarUrl(&serviceDefault), std::nullopt);
    const Json serviceReal = {{"avatar_url", "https://www.gravatar.com/avatar/abc?s=80"}};
    EXPECT_EQ(pvUserAvatarUrl(&serviceReal), std::optional<QString>("https://www.gravatar.com/avatar/abc?s=80"));

    EXPECT_EQ(pvUserAvatarUrl(nullptr), std::nullopt);
    const Json notAMap = Json::array();
    EXPECT_EQ(pvUserAvatarUrl(&notAMap), std::nullopt);
}

TEST_F(MediaUrls, ImageUrlsUseTheInstalledResolver)
{
    EXPECT_EQ(ImageUrls::resolve(QStringLiteral("a.png")), std::optional<QString>("a.png"));
    ImageUrls::setResolver(resolveMediaUrl);
    EXPECT_EQ(ImageUrls::resolve(QStringLiteral("a.png")), std::optional<QString>("https://web.test/a.png"));
    EXPECT_EQ(ImageUrls::resolve(QString()), std::nullopt);
    EXPECT_EQ(ImageUrls::resolve(std::nullopt), std::nullopt);
    ImageUrls::setResolver(nullptr);
}
