#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

namespace pv {
namespace {

#if defined(PV_APP_EXE) && defined(PV_STANDIN_EXE)

// The shipped programs end to end: the stand-in with the demonstration data
// issues a token, and the application's start-up self-test reaches the
// dashboard with it.
TEST(StartupProcess, SelftestReachesTheDashboardOnTheStandin)
{
    QProcess standin;
    standin.start(QStringLiteral(PV_STANDIN_EXE),
                  {QStringLiteral("--seed"), QStringLiteral("demo"), QStringLiteral("--issue-demo-token"),
                   QStringLiteral("--quiet")});
    ASSERT_TRUE(standin.waitForStarted(10000));
    QByteArray out;
    while (out.count('\n') < 2 && standin.waitForReadyRead(10000))
        out += standin.readAllStandardOutput();
    const QList<QByteArray> lines = out.split('\n');
    ASSERT_GE(lines.size(), 2);
    const QString base = QString::fromUtf8(lines.at(0)).trimmed();
    ASSERT_TRUE(lines.at(1).startsWith("token "));
    const QString token = QString::fromUtf8(lines.at(1).mid(6)).trimmed();

    struct Row
    {
        const char *what;
        QString token;
        int exitCode;
        bool dashboard;
    };
    const Row rows[] = {
        {"token issued by the stand-in", token, 0, true},
        {"unknown token", QStringLiteral("not-a-token"), 1, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        QProcess app;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("PELVARO_SELFTEST_TOKEN"), row.token);
        app.setProcessEnvironment(env);
        app.start(QStringLiteral("timeout"), {QStringLiteral("20"), QStringLiteral(PV_APP_EXE),
                                               QStringLiteral("--selftest-startup"), QStringLiteral("--api-base"), base});
        ASSERT_TRUE(app.waitForFinished(30000));
        const QString output = QString::fromUtf8(app.readAllStandardOutput());
        EXPECT_EQ(app.exitCode(), row.exitCode) << output.toStdString();
        EXPECT_EQ(output.contains(QStringLiteral("selftest: location /dashboard")), row.dashboard)
            << output.toStdString();
        EXPECT_FALSE(output.contains(row.token)) << "the token is never written out";
    }
    standin.terminate();
    standin.waitForFinished(5000);
}

#endif

} // namespace
} // namespace pv
