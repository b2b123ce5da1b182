// pelvaro-standin: serves the local stand-in of the mobile API until it is
// stopped. The first line written to standard output is the base URL.
#include "standin_app_status_routes.h"
#include "standin_demo_seed.h"
#include "standin_server.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QSocketNotifier>
#include <csignal>
#include <cstdio>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int signalPipe[2] = {-1, -1};

void onSignal(int)
{
    const char byte = 1;
    // Only async-signal-safe work here: wake the event loop.
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
}

// SIGTERM and SIGINT end the event loop, so that the process exits cleanly.
void installQuitSignals(QCoreApplication &app)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signalPipe) != 0)
        return;
    auto *notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, [&app] {
        char byte;
        [[maybe_unused]] const ssize_t got = ::read(signalPipe[0], &byte, 1);
        app.quit();
    });
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("pelvaro-standin"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Local stand-in of the mobile API."));
    parser.addHelpOption();
    const QCommandLineOption portOption(QStringLiteral("port"),
                                        QStringLiteral("Port on 127.0.0.1 (0: any free port)."),
                                        QStringLiteral("port"), QStringLiteral("0"));
    const QCommandLineOption seedOption(QStringLiteral("seed"),
                                        QStringLiteral("Data to load at start: demo."),
                                        QStringLiteral("name"));
    const QCommandLineOption passwordOption(QStringLiteral("demo-password"),
                                            QStringLiteral("Password of the demonstration account."),
                                            QStringLiteral("password"), pv::StandinDemo::defaultPassword());
    const QCommandLineOption quietOption(QStringLiteral("quiet"),
                                         QStringLiteral("Do not log requests on standard error."));
    const QCommandLineOption tokenOption(QStringLiteral("issue-demo-token"),
                                         QStringLiteral("With the demo seed: write a bearer token of the "
                                                        "demonstration account as the second line (for tests)."));
    const QCommandLineOption statusOption(QStringLiteral("app-status"),
                                          QStringLiteral("What /app-status answers: ok, maintenance, maintenance-blocking, "
                                                         "disruption, force-update, not-found, no-status, slow."),
                                          QStringLiteral("name"), QStringLiteral("ok"));
    const QCommandLineOption versionOption(QStringLiteral("app-version"),
                                           QStringLiteral("What /app-version offers: none, optional, mandatory."),
                                           QStringLiteral("name"), QStringLiteral("none"));
    parser.addOptions({portOption, seedOption, passwordOption, quietOption, tokenOption, statusOption, versionOption});
    parser.process(app);

    bool portOk = false;
    const uint port = parser.value(portOption).toUInt(&portOk);
    if (!portOk || port > 65535) {
        std::fprintf(stderr, "pelvaro-standin: invalid port\n");
        return 2;
    }

    pv::StandinServer server;
    qint64 demoUser = 0;
    // Nobody reads the journal of the program; keep its memory bounded.
    server.setJournalLimit(200);
    if (parser.isSet(seedOption)) {
        if (parser.value(seedOption) != QLatin1String("demo")) {
            std::fprintf(stderr, "pelvaro-standin: unknown seed (known: demo)\n");
            return 2;
        }
        demoUser = pv::standinSeedDemo(server, parser.value(passwordOption));
    }
    const auto status = pv::standinAppStatusNamed(parser.value(statusOption));
    const auto version = pv::standinAppVersionNamed(parser.value(versionOption));
    if (!status || !version) {
        std::fprintf(stderr, "pelvaro-standin: unknown --app-status or --app-version\n");
        return 2;
    }
    // A maintenance or disruption announced to end in two hours.
    pv::scriptAppStatus(server, *status, QDateTime::currentDateTimeUtc().addSecs(7200));
    pv::scriptAppVersion(server, *version);
    if (!server.listen(quint16(port))) {
        std::fprintf(stderr, "pelvaro-standin: cannot listen on 127.0.0.1:%u\n", port);
        return 1;
    }
    if (!parser.isSet(quietOption)) {
        // Method and path only: queries and bodies may carry personal data
        // and credentials.
        QObject::connect(&server, &pv::StandinServer::requestRecorded, &server,
                         [](const pv::StandinJournalEntry &entry) {
                             std::fprintf(stderr, "%s %s\n", entry.method.constData(),
                                          entry.target.left(entry.target.indexOf('?') < 0
                                                                ? entry.target.size()
                                                                : entry.target.indexOf('?'))
                                              .constData());
                         });
    }
    installQuitSignals(app);

    std::printf("%s\n", server.baseUrlText().toUtf8().constData());
    if (parser.isSet(tokenOption) && demoUser > 0)
        std::printf("token %s\n", server.issueToken(demoUser).toUtf8().constData());
    std::fflush(stdout);
    return app.exec();
}
