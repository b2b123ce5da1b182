#include "core/api/api_fixture.h"
#include "core/i18n/pv_i18n.h"
#include "core/update/app_update_service.h"
#include "support/fake_clock.h"

#include <QCryptographicHash>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

namespace pv::test {

namespace {

// The host's update framework, scripted (a platform service).
class ScriptedHost final : public HostUpdater
{
public:
    bool installs = false;
    int calls = 0;
    QCoro::Task<bool> install(Progress onProgress) override
    {
        ++calls;
        onProgress(0.5);
        co_return installs;
    }
    void configureFeed(const QString &, std::chrono::seconds) override {}
};

QByteArray packageBytes() { return QByteArray(4096, 'p'); }

QString sha256Of(const QByteArray &bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

} // namespace

class AppUpdateInstallTest : public ApiFixture
{
protected:
    void SetUp() override
    {
        ApiFixture::SetUp();
        prefs = std::make_unique<QSettings>(dir.filePath("prefs.ini"), QSettings::IniFormat);
        service.setPreferenceStore(prefs.get());
        service.start(*client);
        service.dispose();
        service.setInstalled(QStringLiteral("2.4.0"), 800);
        service.installer().folder = dir.path();
        service.installer().openUrl = [this](const QUrl &url) {
            opened.append(url);
            return true;
        };
        route("GET", "/packages/Setup.DMG", StandinResponse::bytes(200, "application/octet-stream", packageBytes()));
    }

    // Offers release 2.4.1 build 812 with the given package address and checksum.
    void offer(const QString &address, const std::optional<QString> &sha256)
    {
        Json manifest{{"latest_version", "2.4.1"}, {"build", 812}, {"url", address.toStdString()}};
        if (sha256)
            manifest["package_sha256"] = sha256->toStdString();
        route("GET", "/app-version", StandinResponse::json(200, manifest));
        ASSERT_TRUE(runTask(service.check()));
    }
    QString packageAddress(const QString &name = QStringLiteral("Setup.DMG")) const
    {
        return server.baseUrlText() + QStringLiteral("/packages/") + name;
    }
    QString expectedPath() const { return dir.filePath(QStringLiteral("Pelvaro-2.4.1-812.dmg")); }
    size_t downloads(const QString &name = QStringLiteral("/packages/Setup.DMG")) const
    {
        return server.journalFor("GET", name).size();
    }

    FakeClock clock;
    QTemporaryDir dir;
    std::unique_ptr<QSettings> prefs;
    AppUpdateService service;
    QList<QUrl> opened;
};

TEST_F(AppUpdateInstallTest, TheHostInstallsWithoutADownload)
{
    auto host = std::make_shared<ScriptedHost>();
    host->installs = true;
    service.installer().host = host;
    offer(packageAddress(), sha256Of(packageBytes()));
    std::vector<std::optional<double>> seen;
    QObject::connect(&service, &AppUpdateService::changed, [&] {
        if (service.installing())
            seen.push_back(service.progress());
    });
    runTask(service.update());
    EXPECT_EQ(host->calls, 1);
    EXPECT_EQ(downloads(), 0u);
    EXPECT_FALSE(service.packagePath());
    EXPECT_FALSE(service.installing());
    EXPECT_FALSE(service.progress());
    EXPECT_NE(std::find(seen.begin(), seen.end(), std::optional<double>(0.5)), seen.end());
}

TEST_F(AppUpdateInstallTest, AVerifiedPackageIsDownloadedOpenedAndNotFetchedTwice)
{
    service.installer().host = std::make_shared<ScriptedHost>(); // answers "not installed"
    offer(packageAddress(), sha256Of(packageBytes()).toUpper());
    runTask(service.update());
    EXPECT_EQ(service.installError(), std::nullopt);
    EXPECT_EQ(service.packagePath(), expectedPath());
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.front(), QUrl::fromLocalFile(expectedPath()));
    EXPECT_EQ(downloads(), 1u);

    runTask(service.update());
    EXPECT_EQ(downloads(), 1u);
    EXPECT_EQ(opened.size(), 2);
}

TEST_F(AppUpdateInstallTest, PackagesWithoutAValidOrMatchingChecksumAreRefusedAndDeleted)
{
    struct Case
    {
        std::optional<QString> sha256;
        size_t downloadsAfter;
    };
    const QString wrong = QString(64, QLatin1Char('a'));
    const std::vector<Case> cases = {
        {std::nullopt, 0},
        {sha256Of(packageBytes()).left(63), 0},
        {wrong, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sha256.value_or(QStringLiteral("<none>")).toStdString());
        server.clearJournal();
        QFile stale(expectedPath());
        EXPECT_TRUE(stale.open(QIODevice::WriteOnly));
        stale.write("left over");
        stale.close();
        offer(packageAddress(), c.sha256);
        runTask(service.update());
        EXPECT_TRUE(service.installError().has_value());
        EXPECT_FALSE(service.packagePath());
        EXPECT_FALSE(QFile::exists(expectedPath()));
        EXPECT_EQ(downloads(), c.downloadsAfter);
        EXPECT_TRUE(opened.isEmpty());
    }
    EXPECT_EQ(service.installError(),
              pv::tr("Paquet corrompu (empreinte SHA-256 différente). Réessayez plus tard."));
}

TEST_F(AppUpdateInstallTest, DownloadFailuresSayWhatWentWrong)
{
    route("GET", "/packages/small.dmg", StandinResponse::bytes(200, "application/octet-stream", QByteArray(1000, 's')));
    route("GET", "/packages/gone.dmg", StandinResponse::message(404, QStringLiteral("Not found")));
    const QString anyHash = sha256Of(packageBytes());
    offer(packageAddress(QStringLiteral("small.dmg")), anyHash);
    runTask(service.update());
    EXPECT_EQ(service.installError(), pv::tr("Téléchargement incomplet."));

    offer(packageAddress(QStringLiteral("gone.dmg")), anyHash);
    runTask(service.update());
    EXPECT_EQ(service.installError(),
              pv::tr("Le fichier de mise à jour est introuvable sur le serveur (HTTP {code}).", {{"code", "404"}}));
    EXPECT_FALSE(QFile::exists(expectedPath()));
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(AppUpdateInstallTest, OnlySecureAddressesAreUsed)
{
    offer(QStringLiteral("http://downloads.example.be/Setup.dmg"), sha256Of(packageBytes()));
    runTask(service.update());
    EXPECT_TRUE(service.installError().has_value());
    EXPECT_TRUE(opened.isEmpty());

    offer(QStringLiteral("file:///usr/bin/something.html"), std::nullopt);
    runTask(service.update());
    EXPECT_TRUE(service.installError().has_value());
    EXPECT_TRUE(opened.isEmpty());

    offer(QStringLiteral("https://www.example.be/release/notes.html"), std::nullopt);
    runTask(service.update());
    EXPECT_EQ(service.installError(), std::nullopt);
    EXPECT_FALSE(service.packagePath());
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.front(), QUrl("https://www.example.be/release/notes.html"));
}

TEST_F(AppUpdateInstallTest, ReopeningAVanishedPackageExplainsAndForgetsIt)
{
    offer(packageAddress(), sha256Of(packageBytes()));
    runTask(service.update());
    ASSERT_TRUE(service.packagePath());
    QFile::remove(*service.packagePath());
    runTask(service.reopenPackage());
    EXPECT_FALSE(service.packagePath());
    EXPECT_EQ(service.installError(), pv::tr("Le fichier de mise à jour n'existe plus. Relancez l'installation."));
}

TEST(UpdatePackageName, IsPlainAndKeepsTheLowerCasedExtension)
{
    AppUpdateInfo info;
    info.version = QStringLiteral("2.4.1");
    info.build = 812;
    EXPECT_EQ(UpdateInstaller::packageFileName(info, "https://x.be/dl/Setup.DMG?sig=1"), "Pelvaro-2.4.1-812.dmg");
    EXPECT_EQ(UpdateInstaller::packageExtension("https://x.be/a/b.tar.gz"), "tar.gz");
    EXPECT_EQ(UpdateInstaller::packageExtension("https://x.be/v1.2/download"), "dmg");
    info.version = QStringLiteral("../../etc/passwd");
    const QString name = UpdateInstaller::packageFileName(info, "https://x.be/Setup.pkg");
    EXPECT_FALSE(name.contains('/'));
    EXPECT_TRUE(name.endsWith(".pkg"));
}

} // namespace pv::test
