#include "standin_brand_routes.h"
#include "support/standin_fixture.h"
#include "theme/pv_media.h"
#include "ui/views/cards/dashboard_lists.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

namespace pv::test {

namespace {

// Pictures of the stand-in's web paths, relative media paths resolved there.
class RemoteImageTest : public ::testing::Test, public StandinFixture
{
protected:
    void SetUp() override
    {
        startStandin();
        origin = QStringLiteral("http://127.0.0.1:%1").arg(server.port());
        PvMedia::setResolver([o = origin](const QString &path) { return path.startsWith(u'/') ? o + path : path; });
    }
    void TearDown() override { PvMedia::setResolver(nullptr); }
    size_t fetched(const QString &path) const
    {
        size_t n = 0;
        for (const auto &entry : server.journal())
            if (!entry.underBasePath && QString::fromUtf8(entry.path) == path)
                ++n;
        return n;
    }
    QString origin;
};

} // namespace

// The picture comes through the shared fetcher: a good PNG or SVG shows, a
// missing file, an HTML page served as SVG and a scheme other than http(s)
// show the fallback; only http(s) addresses reach the network.
TEST_F(RemoteImageTest, ShowsThePictureOrFallsBack)
{
    struct Row
    {
        QString address;
        bool fallback;
        size_t requests;
    };
    const Row rows[] = {
        {StandinLogos::belfiusPng, false, 1},
        {StandinLogos::kbcSvg, false, 1},
        {StandinLogos::missingPng, true, 1},
        {StandinLogos::htmlAsSvg, true, 1},
        {QStringLiteral("file:///etc/hostname"), true, 0},
        {QStringLiteral("blob:abc"), true, 0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.address.toStdString());
        auto *fallback = new QWidget;
        PvRemoteImage image(row.address, 28, fallback);
        image.show();
        const QString path = row.address.startsWith(u'/') ? row.address : QString();
        if (!path.isEmpty()) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return fetched(path) >= 1; }, 5000));
        }
        // Let the answer be read before judging.
        QTest::qWait(150);
        EXPECT_EQ(image.showsFallback(), row.fallback);
        if (!path.isEmpty()) {
            EXPECT_EQ(fetched(path), row.requests);
        }
    }
}

// A picture whose widget is gone before the answer is dropped quietly.
TEST_F(RemoteImageTest, LateAnswerForAClosedWidgetIsDropped)
{
    setStandinSlowLogoDelay(server, std::chrono::milliseconds(200));
    QPointer<PvRemoteImage> image(new PvRemoteImage(StandinLogos::slowSvg, 28, new QWidget));
    image->show();
    QTest::qWait(20);
    delete image.data();
    EXPECT_TRUE(QTest::qWaitFor([&] { return fetched(StandinLogos::slowSvg) == 1; }, 3000));
    QTest::qWait(300);
    EXPECT_TRUE(image.isNull());
}

} // namespace pv::test
