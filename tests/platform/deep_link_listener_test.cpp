#include "platform/deep_links/local_deep_link_listener.h"

#include <QLocalSocket>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace pv {
namespace {

TEST(DeepLinkListener, LaunchLinkIsTheFirstPelvaroArgument)
{
    struct Row
    {
        QStringList arguments;
        const char *link;
    };
    const Row rows[] = {
        {{"pelvaro"}, ""},
        {{"pelvaro", "--start-in-background"}, ""},
        {{"pelvaro", "https://pelvaro.be", "pelvaro://shop/3/dashboard"}, "pelvaro://shop/3/dashboard"},
        {{"pelvaro", "PELVARO://visite", "pelvaro://sync"}, "PELVARO://visite"},
        {{"pelvaro://sync"}, ""}, // the program's own name is not a link
        {{"pelvaro", QStringLiteral("pelvaro://x?") + QString(9000, u'a')}, ""},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.arguments.join(u' ').left(60).toStdString());
        const std::optional<QUrl> link = LocalDeepLinkListener::linkInArguments(row.arguments);
        EXPECT_EQ(link ? link->toString() : QString(), QUrl(QString::fromLatin1(row.link)).toString());
    }
}

TEST(DeepLinkListener, OneInstanceListensAndLaterLaunchesHandTheirLinkOver)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString name = dir.filePath(QStringLiteral("links"));
    LocalDeepLinkListener first(name, QUrl(QStringLiteral("pelvaro://visite")));
    ASSERT_TRUE(first.listen());
    EXPECT_EQ(first.takeInitialLink(), QUrl(QStringLiteral("pelvaro://visite")));
    EXPECT_FALSE(first.takeInitialLink().has_value()) << "taken once";

    LocalDeepLinkListener second(name, std::nullopt);
    EXPECT_FALSE(second.listen()) << "the first instance answers";

    QSignalSpy received(&first, &DeepLinkListener::linkReceived);
    struct Row
    {
        QByteArray sent;
        const char *link;
    };
    const Row rows[] = {
        {"pelvaro://shop/3/dashboard\n", "pelvaro://shop/3/dashboard"},
        {"https://evil.example/\n", ""},
        {"file:///etc/passwd\n", ""},
        {QByteArray("pelvaro://x?") + QByteArray(9000, 'a') + '\n', ""},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.sent.left(40).toStdString());
        received.clear();
        QLocalSocket socket;
        socket.connectToServer(name);
        ASSERT_TRUE(socket.waitForConnected(1000));
        socket.write(row.sent);
        ASSERT_TRUE(socket.waitForBytesWritten(1000));
        QTest::qWait(50);
        if (*row.link) {
            ASSERT_TRUE(received.wait(1000) || received.count() == 1);
            EXPECT_EQ(received.first().first().toUrl(), QUrl(QString::fromLatin1(row.link)));
        } else {
            QTest::qWait(50);
            EXPECT_EQ(received.count(), 0);
        }
    }

    received.clear();
    EXPECT_TRUE(LocalDeepLinkListener::forward(name, QUrl(QStringLiteral("pelvaro://sync"))));
    ASSERT_TRUE(received.wait(1000) || received.count() == 1);
    EXPECT_EQ(received.first().first().toUrl(), QUrl(QStringLiteral("pelvaro://sync")));
    EXPECT_FALSE(LocalDeepLinkListener::forward(dir.filePath(QStringLiteral("nobody")), QUrl(QStringLiteral("pelvaro://sync"))));
}

} // namespace
} // namespace pv
