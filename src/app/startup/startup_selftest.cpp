#include "app/startup/startup_selftest.h"

#include "app/routing/router.h"
#include "app/startup/app_composition.h"
#include "core/async/detach.h"
#include "core/session/app_session.h"
#include "core/session/offline_session.h"
#include "core/store/memory_secret_backend.h"
#include "core/store/secure_store.h"
#include "offline/crypto/offline_crypto.h"
#include "offline/store/sqlite_offline_store.h"
#include "platform/autostart/fake_login_item.h"
#include "platform/notifications/fake_desktop_notifier.h"
#include "platform/tray/fake_tray_item.h"

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

namespace pv {

namespace {

QCoro::Task<void> storeToken(QString token)
{
    co_await SecureStore::write(QString::fromLatin1(AppSession::kTokenKey), token);
}

void say(const QString &line)
{
    std::fprintf(stdout, "%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

} // namespace

int runStartupSelftest(const AppConfig &config, const QString &token, int limitMs)
{
    if (token.isEmpty()) {
        say(QStringLiteral("selftest: no token in PELVARO_SELFTEST_TOKEN"));
        return 1;
    }
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    QSettings settings(dir.filePath(QStringLiteral("prefs.ini")), QSettings::IniFormat);
    auto secrets = std::make_shared<MemorySecretBackend>();
    SecureStore::setPreferenceStore(&settings);
    SecureStore::setBackend(secrets);
    OfflineSession::setPreferenceStore(&settings);
    SqliteOfflineStore::setBaseFolder(dir.filePath(QStringLiteral("offline")));
    OfflineCrypto::setBackend(secrets);

    int code = 1;
    {
        // Nothing of the desktop is touched: no status item, notification or
        // autostart entry.
        PlatformBackends quiet;
        quiet.tray = std::make_unique<FakeTrayItem>();
        quiet.notifier = std::make_unique<FakeDesktopNotifier>();
        quiet.loginItem = std::make_unique<FakeLoginItem>();
        AppComposition composition(config, settings, std::move(quiet));
        QTimer limit;
        limit.setSingleShot(true);
        QObject::connect(&limit, &QTimer::timeout, [] {
            say(QStringLiteral("selftest: time-out"));
            QApplication::exit(1);
        });
        QObject::connect(&composition, &AppComposition::rootViewShown, [&composition] {
            Router *router = composition.router();
            say(QStringLiteral("selftest: location ") + router->currentLocation());
            QObject::connect(router, &Router::locationChanged, [](const QString &location) {
                say(QStringLiteral("selftest: location ") + location);
                if (location == QLatin1String("/dashboard"))
                    QApplication::exit(0);
                // The token was refused: the session ended signed out.
                if (location == QLatin1String("/login"))
                    QApplication::exit(1);
            });
        });
        detach(storeToken(token), QStringLiteral("selftest token"));
        detach(composition.start(), QStringLiteral("start-up"));
        limit.start(limitMs);
        code = QApplication::exec();
    }
    OfflineCrypto::setBackend(nullptr);
    SqliteOfflineStore::setBaseFolder(QString());
    OfflineSession::setPreferenceStore(nullptr);
    SecureStore::setBackend(nullptr);
    SecureStore::setPreferenceStore(nullptr);
    return code;
}

} // namespace pv
