#include "features/auth/signup_choice_sheet.h"

#include "core/i18n/pv_i18n.h"
#include "core/links/activation_qr.h"
#include "core/links/url_launcher.h"
#include "core/links/web_addresses.h"
#include "platform/channels/method_channel.h"
#include "support/run_task.h"
#include "ui/components/motion.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace pv::auth {
namespace {

// The invitation mode scans the letter's QR code: a product activation link
// opens in the browser and closes the sheet; anything else stays in the
// sheet as an error line, which "Retour" clears.
TEST(SignupChoiceSheet, InvitationScanOutcomes)
{
    PvMotion::setReduced(true);
    ActivationQr::setProductDomain(QStringLiteral("pelvaro.be"));
    ASSERT_TRUE(WebAddresses::setWebBase(QUrl(QStringLiteral("https://app.pelvaro.be"))));
    QList<QUrl> opened;
    UrlLauncher::setBackend([&opened](const QUrl &url) {
        opened << url;
        return true;
    });
    struct Row
    {
        const char *name;
        std::optional<Json> answer; // none: no scanner; a "denied" text: the camera is refused
        QString error;
        bool opens;
    };
    const std::vector<Row> rows = {
        {"no scanner", std::nullopt, QStringLiteral("Le scanner n’est pas disponible sur cet appareil."), false},
        {"camera refused", Json("denied"), QStringLiteral("Autorisez l’appareil photo dans les réglages pour scanner le QR code."), false},
        {"other site", Json("https://evil.example/activate/AB12CD3"), QStringLiteral("Ce QR code n’est pas un QR code d’activation Pelvaro."), false},
        {"cancelled", Json(), QString(), false},
        {"activation", Json("https://pelvaro.be/activate/ab12cd3"), QString(), true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        resetMethodChannels();
        opened.clear();
        MethodChannel host(QStringLiteral("pelvaro/qr_scanner"), ChannelSide::Host);
        if (row.answer) {
            const Json answer = *row.answer;
            host.setMethodCallHandler([answer](MethodCall) -> QCoro::Task<Json> {
                if (answer == Json("denied"))
                    throw PlatformException(QStringLiteral("denied"), QStringLiteral("x"));
                co_return answer;
            });
        }
        int registered = 0;
        QWidget window;
        window.resize(800, 700);
        window.show();
        (void)showSignupChoiceSheet(&window, [&registered] { ++registered; });
        ASSERT_TRUE(QTest::qWaitFor([&] { return window.findChild<SignupChoiceSheet *>(); }, 3000));
        QPointer<SignupChoiceSheet> sheet = window.findChild<SignupChoiceSheet *>();
        EXPECT_FALSE(sheet->invited());
        sheet->setInvited(true);
        test::runTask(sheet->scan());
        test::processEvents(10);
        EXPECT_EQ(opened.size(), row.opens ? 1 : 0);
        if (row.opens) {
            EXPECT_EQ(opened.first().toString(), QStringLiteral("https://app.pelvaro.be/activate/AB12CD3"));
            EXPECT_TRUE(QTest::qWaitFor([&] { return !sheet || !sheet->isVisible(); }, 3000)) << "the sheet closes";
            continue;
        }
        ASSERT_TRUE(sheet);
        EXPECT_EQ(sheet->error(), row.error);
        sheet->setInvited(false);
        EXPECT_TRUE(sheet->error().isEmpty());
        sheet->setInvited(true);
        EXPECT_TRUE(sheet->error().isEmpty());
        sheet->chooseRegister();
        EXPECT_EQ(registered, 1);
    }
    resetMethodChannels();
    UrlLauncher::setBackend({});
}

} // namespace
} // namespace pv::auth

#include "support/fake_clock.h"
#include "theme/pv_fonts.h"
#include "ui/components/empty_state.h"
#include "theme/pv_theme_host.h"

#include <QDir>
#include <QScrollArea>
#include <QScrollBar>

namespace pv::auth {
namespace {

// Both modes of the sheet, light and dark, wide and narrow (gallery_auth/).
TEST(SignupChoiceSheet, Gallery)
{
    PvMotion::setReduced(true);
    PvFonts::loadBundled();
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/gallery_auth");
    QDir().mkpath(folder);
    for (const bool dark : {false, true}) {
        PvThemeHost::instance().apply(dark);
        for (const auto &[name, size] : {std::pair{QStringLiteral("wide"), QSize(1280, 800)}, std::pair{QStringLiteral("narrow"), QSize(390, 844)}}) {
            for (const bool invited : {false, true}) {
                QWidget window;
                window.resize(size);
                window.show();
                (void)showSignupChoiceSheet(&window, [] {});
                ASSERT_TRUE(QTest::qWaitFor([&] { return window.findChild<SignupChoiceSheet *>(); }, 3000));
                window.findChild<SignupChoiceSheet *>()->setInvited(invited);
                QTest::qWait(30);
                // Each mode's picture is a shipped drawing that loads.
                const auto arts = window.findChildren<PvFloatingArt *>();
                ASSERT_EQ(arts.size(), 2);
                for (const PvFloatingArt *art : arts)
                    EXPECT_TRUE(art->isValid());
                // The panel fits its content: nothing scrolls, the choices show whole.
                const auto fits = [&window] {
                    for (const QScrollArea *scroll : window.findChildren<QScrollArea *>())
                        if (scroll->verticalScrollBar()->isVisible())
                            return false;
                    return true;
                };
                EXPECT_TRUE(QTest::qWaitFor(fits, 2000)) << name.toStdString() << invited;
                const QString file = QStringLiteral("signup_choice_%1_%2_%3.png")
                                         .arg(invited ? QStringLiteral("invited") : QStringLiteral("start"), name,
                                              dark ? QStringLiteral("dark") : QStringLiteral("light"));
                EXPECT_TRUE(window.grab().save(QDir(folder).filePath(file)));
            }
        }
    }
    PvThemeHost::instance().apply(false);
}

// With motion, the sheet's height moves to the new mode's over 260 ms, and the
// dialog around it follows.
TEST(SignupChoiceSheet, TheHeightFollowsAChangeOfMode)
{
    const bool reduced = PvMotion::reduced();
    PvMotion::setReduced(false);
    PvFonts::loadBundled();
    test::FakeClock clock;
    QWidget window;
    window.resize(1280, 800);
    window.show();
    (void)showSignupChoiceSheet(&window, [] {});
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.findChild<SignupChoiceSheet *>(); }, 3000));
    SignupChoiceSheet *sheet = window.findChild<SignupChoiceSheet *>();
    clock.advance(std::chrono::milliseconds(400));
    QApplication::processEvents();
    const int width = sheet->width();
    const int start = sheet->heightForWidth(width);
    sheet->setInvited(true);
    const int from = sheet->heightForWidth(width);
    EXPECT_EQ(from, start) << "the change starts from the old height";
    clock.advance(std::chrono::milliseconds(130));
    QApplication::processEvents();
    const int middle = sheet->heightForWidth(width);
    clock.advance(std::chrono::milliseconds(200));
    QApplication::processEvents();
    QApplication::processEvents();
    const int end = sheet->heightForWidth(width);
    EXPECT_NE(end, start);
    EXPECT_GT(std::abs(middle - start), 0);
    EXPECT_LT(std::abs(middle - start), std::abs(end - start));
    // Ease-out: past half the way at half the time.
    EXPECT_GT(std::abs(middle - start) * 2, std::abs(end - start));
    EXPECT_EQ(sheet->height(), end) << "the dialog follows the content";
    PvMotion::setReduced(reduced);
}

// With motion, a change of mode cross-fades the two pictures over 300 ms.
TEST(SignupChoiceSheet, PicturesCrossFade)
{
    PvMotion::setReduced(false);
    test::FakeClock clock;
    SignupChoiceSheet sheet({});
    sheet.resize(460, 600);
    sheet.show();
    QApplication::processEvents();
    const auto arts = sheet.findChildren<PvFloatingArt *>();
    ASSERT_EQ(arts.size(), 2);
    PvFloatingArt *start = arts.at(0);
    PvFloatingArt *invited = arts.at(1);
    EXPECT_TRUE(start->isVisible());
    EXPECT_FALSE(invited->isVisible());
    sheet.setInvited(true);
    const struct
    {
        int after;
        qreal low, high;
        bool startShown;
    } rows[] = {{0, 0, 0.01, true}, {150, 0.45, 0.55, true}, {200, 1, 1, false}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.after);
        clock.advance(std::chrono::milliseconds(row.after));
        QApplication::processEvents();
        EXPECT_GE(sheet.artFade(), row.low);
        EXPECT_LE(sheet.artFade(), row.high);
        EXPECT_TRUE(invited->isVisible());
        EXPECT_EQ(start->isVisible(), row.startShown);
    }
    PvMotion::setReduced(true);
}

} // namespace
} // namespace pv::auth
