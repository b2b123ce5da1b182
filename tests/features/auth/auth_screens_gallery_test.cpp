#include "features/auth/auth_login_screen.h"
#include "features/auth/auth_password_screens.h"
#include "features/auth/auth_register_controller.h"
#include "features/auth/auth_register_screen.h"
#include "features/auth/auth_verify_screen.h"
#include "features/auth/auth_two_factor_controller.h"
#include "features/auth/auth_two_factor_screen.h"
#include "features/auth/auth_login_controller.h"
#include "theme/pv_fonts.h"
#include "theme/pv_theme_host.h"
#include "ui/components/label.h"
#include "ui/components/motion.h"
#include "ui/components/select.h"

#include <QLineEdit>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QSettings>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace pv::test {
namespace {

void settle()
{
    for (int i = 0; i < 4; ++i) {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The sign-in screens, light and dark, wide and narrow, as PNG files next to
// the test executable (gallery_auth/) for the reviewer; no visible label may
// be cut at the top or bottom.
TEST(AuthScreensGallery, RendersWithoutClippedText)
{
    PvMotion::setReduced(true);
    PvFonts::loadBundled();
    QTemporaryDir dir;
    QSettings prefs(dir.filePath("prefs.ini"), QSettings::IniFormat);
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/gallery_auth");
    QDir().mkpath(folder);
    auth::AuthDeps deps{.prefs = &prefs};

    struct Page
    {
        QString name;
        std::function<QWidget *()> build;
    };
    const std::vector<Page> pages = {
        {QStringLiteral("login"), [&] {
             auto *screen = new auth::AuthLoginScreen(deps, {});
             screen->controller()->setError(QStringLiteral("Identifiants invalides."));
             return screen;
         }},
        {QStringLiteral("two_factor"), [&] { return new auth::AuthTwoFactorScreen(deps, {}, {}, {}); }},
        {QStringLiteral("two_factor_recovery"), [&] {
             auto *screen = new auth::AuthTwoFactorScreen(deps, {}, {}, {});
             screen->toggleMode();
             return screen;
         }},
        {QStringLiteral("register"), [&] {
             auto *screen = new auth::AuthRegisterScreen(deps, {}, {});
             screen->controller()->validate();
             return screen;
         }},
        {QStringLiteral("forgot_password"), [&] { return new auth::AuthForgotPasswordScreen(deps, {}, {}); }},
        {QStringLiteral("reset_password"), [&] {
             return new auth::AuthResetPasswordScreen(deps, QStringLiteral("t"), QStringLiteral("an@example.be"), {},
                                                      {});
         }},
        {QStringLiteral("verification"), [&] { return new auth::AuthVerifyEmailScreen(deps, {}, {}); }},
    };
    const std::vector<std::pair<QString, QSize>> sizes = {{QStringLiteral("wide"), QSize(1280, 800)},
                                                          {QStringLiteral("narrow"), QSize(700, 900)}};
    for (const bool dark : {false, true}) {
        PvThemeHost::instance().apply(dark);
        for (const Page &page : pages) {
            for (const auto &[sizeName, size] : sizes) {
                const QString name = page.name + QLatin1Char('_') + sizeName + (dark ? QStringLiteral("_dark")
                                                                                     : QStringLiteral("_light"));
                SCOPED_TRACE(name.toStdString());
                std::unique_ptr<QWidget> screen(page.build());
                screen->resize(size);
                screen->show();
                settle();
                for (PvLabel *label : screen->findChildren<PvLabel *>()) {
                    if (!label->isVisibleTo(screen.get()) || label->text().isEmpty())
                        continue;
                    SCOPED_TRACE(label->text().toStdString());
                    EXPECT_GE(label->height(), label->heightForWidth(label->width()) > 0
                                                   ? label->heightForWidth(label->width())
                                                   : label->minimumSizeHint().height());
                }
                const QImage image = screen->grab().toImage();
                ASSERT_FALSE(image.isNull());
                EXPECT_TRUE(image.save(QDir(folder).filePath(name + QStringLiteral(".png"))));
            }
        }
    }
    PvThemeHost::instance().apply(false);
}

} // namespace
} // namespace pv::test

namespace pv {
namespace {

// The country box of the sign-up form wears the same glass as the fields
// around it in both themes: never the light theme's white input.
TEST(AuthScreensGallery, CountrySelectMatchesTheGlassFields)
{
    PvMotion::setReduced(true);
    QTemporaryDir dir;
    QSettings prefs(dir.filePath("prefs.ini"), QSettings::IniFormat);
    auth::AuthDeps deps{.prefs = &prefs};
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        PvThemeHost::instance().apply(dark);
        auth::AuthRegisterScreen screen(deps, {}, {});
        screen.resize(1280, 800);
        screen.show();
        QApplication::processEvents();
        auto *select = screen.findChild<PvSelect *>();
        ASSERT_TRUE(select);
        const QImage image = screen.grab().toImage();
        const QPoint inside = select->mapTo(&screen, QPoint(select->width() - 60, select->height() / 2));
        const QColor box = image.pixelColor(inside);
        EXPECT_LT(box.lightnessF(), 0.5) << qPrintable(box.name());
        // The same fill as the phone field under it, within a few steps.
        QLineEdit *phone = nullptr;
        for (QLineEdit *edit : screen.findChildren<QLineEdit *>())
            if (edit->placeholderText().contains(QStringLiteral("470")))
                phone = edit;
        ASSERT_TRUE(phone);
        const QColor field = image.pixelColor(phone->mapTo(&screen, QPoint(phone->width() - 30, phone->height() / 2)));
        EXPECT_NEAR(box.lightnessF(), field.lightnessF(), 0.08) << qPrintable(box.name() + QLatin1Char(' ') + field.name());
    }
    PvThemeHost::instance().apply(false);
}

} // namespace
} // namespace pv
