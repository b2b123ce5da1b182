#include "core/api/api_fixture.h"
#include "core/session/app_session.h"
#include "core/session/offline_session.h"
#include "core/store/memory_secret_backend.h"
#include "core/store/secure_store.h"
#include "features/offline/offline_lock_page.h"
#include "offline/crypto/biometric_gate.h"
#include "theme/pv_theme_host.h"
#include "ui/components/button.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

namespace pv::test {

// A session started offline on a stored copy: locked.
class OfflineUiLock : public ApiFixture
{
protected:
    void SetUp() override
    {
        ApiFixture::SetUp();
        ASSERT_TRUE(dir.isValid());
        prefs = std::make_unique<QSettings>(dir.filePath("prefs.ini"), QSettings::IniFormat);
        SecureStore::setPreferenceStore(prefs.get());
        SecureStore::setBackend(keychain);
        SecureStore::resetRun();
        OfflineSession::setPreferenceStore(prefs.get());
        // As the application wires it: the device's authentication, of which
        // this machine has none.
        BiometricGate::setBackend(nullptr);
        AppSession::localAuthentication = [] { return BiometricGate::authenticate(); };
        const qint64 userId = server.addUser(Json{{"email", "an@example.be"}, {"first_name", "An"}, {"last_name", "Peeters"}}, "secret-pw");
        keychain->setItem(AppSession::kTokenKey, server.issueToken(userId));
        OfflineSession::save(Json{{"id", userId}, {"first_name", "An"}, {"last_name", "Peeters"}});
        installGateway()->offline = true;
        session = std::make_unique<AppSession>(*client);
        runTask(session->restore());
        ASSERT_EQ(session->state(), SessionState::locked);
        root = std::make_unique<QWidget>();
        session->provideTo(root.get());
    }
    void TearDown() override
    {
        root.reset();
        session.reset();
        AppSession::localAuthentication = nullptr;
        OfflineSession::setPreferenceStore(nullptr);
        SecureStore::setBackend(nullptr);
        SecureStore::setPreferenceStore(nullptr);
        SecureStore::resetRun();
        ApiFixture::TearDown();
    }

    QTemporaryDir dir;
    std::unique_ptr<QSettings> prefs;
    std::shared_ptr<MemorySecretBackend> keychain = std::make_shared<MemorySecretBackend>();
    std::unique_ptr<AppSession> session;
    std::unique_ptr<QWidget> root;
};

// Without local authentication on this machine the attempt that starts by
// itself, and every one asked for, says so and never unlocks.
TEST_F(OfflineUiLock, WithoutLocalAuthenticationStaysLocked)
{
    auto *page = new offline::OfflineLockPage(root.get());
    root->resize(1280, 800);
    page->resize(root->size());
    root->show();
    EXPECT_TRUE(QTest::qWaitFor([&] { return page->error().has_value() && !page->busy(); }, 3000));
    const QString notAvailable = page->error().value_or(QString());
    EXPECT_TRUE(notAvailable.contains(QStringLiteral("Aucune biométrie ni code"))) << notAvailable.toStdString();
    EXPECT_EQ(session->state(), SessionState::locked);
    EXPECT_TRUE(page->errorLabel()->isVisible());
    EXPECT_EQ(page->errorLabel()->text(), notAvailable);

    page->unlock();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !page->busy(); }, 3000));
    EXPECT_EQ(page->error(), notAvailable);
    EXPECT_EQ(session->state(), SessionState::locked);
    EXPECT_FALSE(session->offlineUnlocked());

    QDir().mkpath(QStringLiteral("shots"));
    for (bool dark : {false, true}) {
        PvThemeHost::instance().apply(dark);
        for (const QSize &size : {QSize(1280, 800), QSize(390, 844)}) {
            SCOPED_TRACE(size.width());
            root->resize(size);
            page->resize(size);
            QApplication::processEvents();
            EXPECT_TRUE(page->grab().toImage().save(
                QStringLiteral("shots/offline_lock_%1_%2.png")
                    .arg(dark ? QStringLiteral("dark") : QStringLiteral("light"),
                         size.width() > 600 ? QStringLiteral("wide") : QStringLiteral("narrow"))));
        }
    }
    PvThemeHost::instance().apply(false);
}

} // namespace pv::test
