#include "core/files/private_temp_dir.h"
#include "features/vcard/vcard_controller.h"
#include "features/vcard/vcard_page.h"
#include "features/vcard/vcard_qr.h"
#include "features/vcard/register_vcard.h"
#include "features/vcard/vcard_records.h"
#include "features/vcard/vcard_repository.h"
#include "standin_vcard_routes.h"
#include "support/fake_handover.h"
#include "support/recording_launcher.h"
#include "support/standin_fixture.h"
#include "theme/pv_fonts.h"
#include "theme/pv_theme.h"
#include "theme/pv_theme_host.h"
#include "ui/components/motion.h"
#include "ui/components/overlay_host.h"
#include "ui/views/cards/dashboard_lists.h"
#include "core/async/detach.h"
#include "data/repositories/repositories.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QAbstractButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <ZXing/ReadBarcode.h>
#include <gtest/gtest.h>

using namespace pv;
using namespace pv::vcard;
using namespace pv::test;

namespace vcard_test {

class VcardTest : public ::testing::Test, protected StandinFixture
{
protected:
    void SetUp() override
    {
        startStandin();
        signIn(Json{{"id", 1}, {"email", "owner@example.be"}});
        repo = std::make_unique<VcardRepository>(*client);
    }
    void TearDown() override
    {
        repo.reset();
        client.reset();
    }
    std::unique_ptr<VcardRepository> repo;
};

QString decodeQr(const QImage &image)
{
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    const ZXing::ImageView view(grey.constBits(), grey.width(), grey.height(), ZXing::ImageFormat::Lum, int(grey.bytesPerLine()));
    const ZXing::Result result = ZXing::ReadBarcode(view, ZXing::DecodeHints().setFormats(ZXing::BarcodeFormat::QRCode));
    return result.isValid() ? QString::fromStdWString(result.text()) : QString();
}

TEST(VcardRecordsTest, FileNamesAreReducedToPlainNames)
{
    struct Row
    {
        const char *given;
        const char *extension;
        const char *expected;
    };
    const Row rows[] = {
        {"../x.desktop", ".vcf", "x.vcf"},
        {"claire-dubois.vcf", ".vcf", "claire-dubois.vcf"},
        {"/etc/passwd", ".vcf", "passwd.vcf"},
        {"..\\..\\evil.VCF", ".vcf", "evil.vcf"},
        {"carte $(rm).vcf", ".vcf", "carterm.vcf"},
        {"...", ".vcf", "contact.vcf"},
        {"", ".vcf", "contact.vcf"},
        {"vcard-../../k3x9", ".pkpass", "k3x9.pkpass"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.given);
        EXPECT_EQ(plainFileName(QString::fromUtf8(row.given), QString::fromLatin1(row.extension), QStringLiteral("contact") + QString::fromLatin1(row.extension)),
                  QString::fromLatin1(row.expected));
    }
}

TEST(VcardRecordsTest, ColoursAndAddresses)
{
    const QColor fallback = QColor::fromRgba(0xFF3A0F65);
    struct Row
    {
        const char *text;
        QRgb expected;
    };
    const Row rows[] = {{"#12ab34", 0xFF12AB34}, {"12AB34", 0xFF12AB34}, {"#12ab3", 0xFF3A0F65}, {"#12ab345", 0xFF3A0F65}, {"#zzzzzz", 0xFF3A0F65}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(vcardHex(QString::fromLatin1(row.text), fallback).rgba(), row.expected);
    }
    EXPECT_EQ(withoutScheme(QStringLiteral("https://app.test/c/1")), QStringLiteral("app.test/c/1"));
    EXPECT_EQ(withoutScheme(QStringLiteral("ftp://x")), QStringLiteral("ftp://x"));
    const UserVcard empty = UserVcard::fromJson(Json{{"card_url", "https://a.test/c"}, {"user", "x"}, {"wallet_url", ""}});
    EXPECT_EQ(empty.qrData, QStringLiteral("https://a.test/c"));
    EXPECT_EQ(empty.initials, QStringLiteral("?"));
    EXPECT_FALSE(empty.hasWallet());
    EXPECT_EQ(empty.vcfFilename, QStringLiteral("contact.vcf"));
}

// A contact file named by the server "../x.desktop" is written as a plain
// ".vcf" inside the private folder, then handed to the opener; when the
// opener refuses, the public address opens instead.
TEST_F(VcardTest, ContactFileStaysInThePrivateFolderUnderAVcfName)
{
    FakeHandover handover;
    RecordingLauncher launcher;
    standinVcardControl(server).vcfFilename = QStringLiteral("../x.desktop");
    VcardController controller(*repo);
    run(controller.load());
    ASSERT_TRUE(controller.card().has_value());

    run(controller.addToContacts());
    ASSERT_EQ(handover.opened.size(), 1u);
    const QFileInfo written(handover.opened[0].first);
    EXPECT_EQ(written.fileName(), QStringLiteral("x.vcf"));
    EXPECT_EQ(written.absolutePath(), QFileInfo(privateTempDir()).absoluteFilePath());
    EXPECT_EQ(handover.opened[0].second, QStringLiteral("text/vcard"));
    EXPECT_EQ(QFileInfo(privateTempDir()).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteOther), QFile::Permissions());
    QFile file(written.absoluteFilePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().startsWith("BEGIN:VCARD"));
    EXPECT_TRUE(launcher.opened.isEmpty());
    EXPECT_FALSE(controller.addingContact());

    handover.openAnswer = false;
    run(controller.addToContacts());
    ASSERT_EQ(launcher.opened.size(), 1);
    EXPECT_EQ(launcher.opened[0].toString(), QStringLiteral("https://app.pelvaro.test/c/k3x9.vcf"));

    run(controller.addToWallet());
    ASSERT_EQ(handover.opened.size(), 3u);
    EXPECT_EQ(QFileInfo(handover.opened[2].first).fileName(), QStringLiteral("vcard-k3x9.pkpass"));
}

TEST_F(VcardTest, ShareFallsBackToCopyAndBrightnessIsRestoredOnlyWhenRaised)
{
    FakeHandover handover;
    {
        VcardController controller(*repo);
        run(controller.load());
        controller.share();
        EXPECT_EQ(handover.shared, QStringList{QStringLiteral("https://app.pelvaro.test/c/k3x9")});
        EXPECT_EQ(handover.clipboard, QStringList{QStringLiteral("https://app.pelvaro.test/c/k3x9")});
        controller.raiseBrightness();
    }
    EXPECT_EQ(handover.resets, 0);
    handover.brightnessAnswer = true;
    handover.shareAnswer = true;
    {
        VcardController controller(*repo);
        controller.raiseBrightness();
        run(controller.load());
        controller.share();
        EXPECT_EQ(handover.clipboard.size(), 1);
    }
    EXPECT_EQ(handover.levels, (std::vector<double>{1.0, 1.0}));
    EXPECT_EQ(handover.resets, 1);
}

// The painted code reads back as "qr_data", or as the card's address when
// the server sends none.
TEST_F(VcardTest, QrCodeDecodesToTheCardsData)
{
    FakeHandover handover;
    PvFonts::loadBundled();
    struct Row
    {
        bool withQrData;
        const char *expected;
    };
    for (const Row &row : {Row{true, "https://app.pelvaro.test/c/k3x9?src=qr"}, Row{false, "https://app.pelvaro.test/c/k3x9"}}) {
        SCOPED_TRACE(row.expected);
        standinVcardControl(server).withQrData = row.withQrData;
        VcardPage page(*client);
        page.resize(390, 844);
        page.show();
        QTRY_VERIFY(page.qr() != nullptr);
        QTest::qWait(30);
        EXPECT_EQ(page.qr()->width(), VcardQr::sideFor(390));
        EXPECT_EQ(decodeQr(page.qr()->grab().toImage()), QString::fromLatin1(row.expected));
    }
    EXPECT_EQ(VcardQr::sideFor(300), 234);
    EXPECT_EQ(VcardQr::sideFor(200), 200);
    EXPECT_EQ(VcardQr::sideFor(800), 360);
}

TEST_F(VcardTest, LoadFailureShowsTheServersMessage)
{
    server.addFault("GET", QStringLiteral("/vcard"), StandinFault::answer(500, Json{{"message", "Carte indisponible"}}));
    VcardController controller(*repo);
    run(controller.load());
    EXPECT_EQ(controller.error(), std::optional<QString>(QStringLiteral("Carte indisponible")));
    EXPECT_FALSE(controller.loading());
}

// The card page, light and dark, wide and narrow, as PNG files beside the
// test executable (gallery_vcard/).
TEST_F(VcardTest, Gallery)
{
    FakeHandover handover;
    PvMotion::setReduced(true);
    PvFonts::loadBundled();
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/gallery_vcard");
    QDir().mkpath(dir);
    standinVcardControl(server).shopLogoUrl = server.baseUrlText() + QStringLiteral("/vcard/logo.svg");
    for (const bool dark : {false, true}) {
        PvThemeHost::instance().apply(dark);
        for (const auto &[name, size] : std::vector<std::pair<QString, QSize>>{{QStringLiteral("narrow"), QSize(390, 844)},
                                                                               {QStringLiteral("wide"), QSize(1280, 800)}}) {
            VcardPage page(*client);
            page.resize(size);
            page.show();
            QTRY_VERIFY(page.qr() != nullptr);
            QTest::qWait(250);
            const QString suffix = QLatin1Char('_') + name + (dark ? QStringLiteral("_dark") : QStringLiteral("_light"));
            EXPECT_TRUE(page.grab().save(QDir(dir).filePath(QStringLiteral("vcard_page") + suffix + QStringLiteral(".png"))));
            // The foot of the card with the shop strip and its logo.
            auto *scroll = page.findChild<QScrollArea *>();
            ASSERT_NE(scroll, nullptr);
            scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
            QTest::qWait(30);
            EXPECT_TRUE(page.grab().save(QDir(dir).filePath(QStringLiteral("vcard_page_foot") + suffix + QStringLiteral(".png"))));
        }
    }
    PvThemeHost::instance().apply(false);
    standinVcardControl(server).shopLogoUrl.clear();
}

// The user menu opens the card over the whole window, not as a route: the
// page underneath stays, the close button ends it and the brightness goes
// back; the shop strip shows the logo, or the building when it fails.
TEST_F(VcardTest, OpensOverTheWindowAndShowsTheShopLogo)
{
    FakeHandover handover;
    handover.brightnessAnswer = true;
    Repositories repos(*client);
    QWidget window;
    repos.provideTo(&window);
    window.resize(1280, 800);
    window.show();
    const QString base = server.baseUrlText();
    const struct
    {
        const char *logo;
        bool hasLogo;
        bool fallback;
    } rows[] = {
        {"", false, true},
        {"/vcard/logo.svg", true, false},
        {"/vcard/missing.svg", true, true},
        {"file:///etc/hostname", true, true},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.logo);
        const QString logo = QString::fromLatin1(row.logo);
        standinVcardControl(server).shopLogoUrl = logo.startsWith(QLatin1Char('/')) ? base + logo : logo;
        auto done = std::make_shared<bool>(false);
        detach([](QWidget *where, std::shared_ptr<bool> flag) -> QCoro::Task<void> {
            co_await showVcardQr(where);
            *flag = true;
        }(&window, done), QStringLiteral("business card test"));
        PvOverlayHost *host = PvOverlayHost::of(&window);
        ASSERT_NE(host->top(), nullptr);
        EXPECT_EQ(host->top()->objectName(), QStringLiteral("/vcard"));
        auto *page = host->top()->findChild<VcardPage *>();
        ASSERT_NE(page, nullptr);
        QTRY_VERIFY(page->qr() != nullptr);
        EXPECT_EQ(handover.levels, std::vector<double>{1.0});
        auto *strip = page->findChild<ShopStrip *>();
        ASSERT_NE(strip, nullptr);
        EXPECT_EQ(strip->logo() != nullptr, row.hasLogo);
        if (strip->logo()) {
            QTest::qWait(300);
            EXPECT_EQ(strip->logo()->showsFallback(), row.fallback);
        }
        EXPECT_FALSE(*done);
        auto *close = page->findChild<QWidget *>(QStringLiteral("pv-vcard-close"));
        ASSERT_NE(close, nullptr);
        QTest::mouseClick(close, Qt::LeftButton, {}, close->rect().center());
        QTRY_VERIFY(*done);
        QTRY_VERIFY(host->top() == nullptr);
        QTRY_COMPARE(handover.resets, 1);
        handover.levels.clear();
        handover.resets = 0;
    }
    standinVcardControl(server).shopLogoUrl.clear();
}

} // namespace vcard_test
