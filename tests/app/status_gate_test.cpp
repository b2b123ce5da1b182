#include "app/routing/splash_gate.h"
#include "app/status/app_status_gate.h"
#include "app/status/status_format.h"
#include "app/status/status_screens.h"
#include "app_test_support.h"
#include "core/clock.h"
#include "core/status/app_status_service.h"
#include "core/update/app_update_service.h"
#include "support/fake_clock.h"
#include "support/recording_launcher.h"
#include "support/standin_fixture.h"
#include "theme/pv_theme_host.h"
#include "ui/components/button.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace pv {
namespace {

using namespace std::chrono_literals;

QCoro::Task<void> answered()
{
    co_return;
}

class StatusGate : public ::testing::Test, public test::StandinFixture
{
protected:
    void SetUp() override
    {
        Clock::setInstance(&clock);
        startStandin(StandinAccess::Public);
        status.setApiRoot(server.baseUrlText());
        pages = new QWidget;
        auto *layout = new QVBoxLayout(pages);
        button = new QPushButton(QStringLiteral("page"), pages);
        layout->addWidget(button);
        QObject::connect(button, &QPushButton::clicked, [this] { ++pageClicks; });
        splash = std::make_unique<SplashGate>(answered());
        gate = std::make_unique<AppStatusGate>(pages, status, updates, [this] { return splash->ready(); },
                                               splash.get());
        gate->resize(1280, 800);
        gate->show();
    }
    void TearDown() override
    {
        EXPECT_TRUE(QTest::qWaitFor([&] { return !status.checking(); }, 5000));
        gate.reset();
        splash.reset();
        status.dispose();
        Clock::setInstance(nullptr);
    }
    void answer(const Json &body, int code = 200)
    {
        serve("GET", QStringLiteral("/app-status"), body, code);
        test::runTask(status.check());
        QApplication::processEvents();
    }
    void makeReady()
    {
        clock.advance(SplashGate::kMinimum);
        QApplication::processEvents();
        ASSERT_TRUE(splash->ready());
    }
    void settleFade()
    {
        for (int i = 0; i < 40; ++i)
            clock.advance(16ms);
        QApplication::processEvents();
    }

    test::FakeClock clock;
    AppStatusService status;
    AppUpdateService updates;
    QWidget *pages = nullptr;
    QPushButton *button = nullptr;
    int pageClicks = 0;
    std::unique_ptr<SplashGate> splash;
    std::unique_ptr<AppStatusGate> gate;
};

// What covers the pages for each answer of "/app-status"; an update beats a
// maintenance, a maintenance that does not block logins is only a banner.
TEST_F(StatusGate, ScreenForEachStatus)
{
    makeReady();
    using Screen = AppStatusGate::Screen;
    struct Row
    {
        const char *what;
        Json body;
        Screen screen;
        bool banner;
    };
    const Row rows[] = {
        {"ok", Json{{"status", "ok"}}, Screen::none, false},
        {"blocking maintenance", Json{{"status", "maintenance"}, {"block_login", true}}, Screen::maintenance, false},
        {"maintenance without block", Json{{"status", "maintenance"}, {"title", "Travaux"}}, Screen::none, true},
        {"disruption", Json{{"status", "disruption"}, {"message", "Lenteurs"}}, Screen::none, true},
        {"update and maintenance",
         Json{{"status", "maintenance"}, {"block_login", true}, {"force_update", true}}, Screen::update, false},
        {"back to ok", Json{{"status", "ok"}}, Screen::none, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        answer(row.body);
        settleFade();
        EXPECT_EQ(gate->screen(), row.screen);
        EXPECT_EQ(gate->blockingScreen() != nullptr, row.screen != Screen::none);
        EXPECT_EQ(gate->bannerShown(), row.banner);
        EXPECT_EQ(pages->isEnabled(), row.screen == Screen::none);
        EXPECT_EQ(pages->isVisible(), row.screen == Screen::none);
        EXPECT_EQ(gate->pages(), pages); // never rebuilt
    }
}

// Before the splash is ready nothing shows, whatever the service holds.
TEST_F(StatusGate, NothingBeforeTheSplashIsReady)
{
    answer(Json{{"status", "maintenance"}, {"block_login", true}});
    EXPECT_EQ(gate->screen(), AppStatusGate::Screen::none);
    EXPECT_TRUE(pages->isEnabled());
    clock.advance(1000ms);
    QApplication::processEvents();
    EXPECT_EQ(gate->screen(), AppStatusGate::Screen::none);
    makeReady();
    EXPECT_EQ(gate->screen(), AppStatusGate::Screen::maintenance);
}

// Under a blocking screen a click on a page button is not delivered and the
// screen holds the focus; Enter retries, which sets the countdown back to 30.
TEST_F(StatusGate, BlockingScreenEatsInputAndEnterRetries)
{
    makeReady();
    answer(Json{{"status", "maintenance"}, {"block_login", true}});
    settleFade();
    auto *screen = qobject_cast<MaintenanceScreen *>(gate->blockingScreen());
    ASSERT_NE(screen, nullptr);
    const QPoint onButton = button->mapTo(gate.get(), button->rect().center());
    QWidget *hit = gate->childAt(onButton);
    EXPECT_TRUE(hit == screen || screen->isAncestorOf(hit));
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(pageClicks, 0);
    EXPECT_FALSE(button->hasFocus());

    // Countdown 30 → 1 → 30 on the fake clock.
    EXPECT_EQ(screen->countdown(), 30);
    for (int second = 1; second <= 29; ++second)
        clock.advance(1s);
    EXPECT_EQ(screen->countdown(), 1);
    clock.advance(1s);
    EXPECT_EQ(screen->countdown(), 30);
    clock.advance(18s);
    EXPECT_EQ(screen->countdown(), 12);
    EXPECT_EQ(screen->countdownLabel()->text(), QStringLiteral("Nouvelle vérification automatique dans 12 s"));

    const size_t before = count("GET", QStringLiteral("/app-status"));
    QTest::keyClick(screen, Qt::Key_Return);
    EXPECT_EQ(screen->countdown(), 30);
    EXPECT_TRUE(QTest::qWaitFor([&] { return count("GET", QStringLiteral("/app-status")) == before + 1; }, 5000));
}

// The update screen's action and Enter open only an http or https address.
TEST_F(StatusGate, UpdateScreenOpensOnlyWebAddresses)
{
    makeReady();
    struct Row
    {
        const char *what;
        const char *storeUrl;
        bool opens;
    };
    const Row rows[] = {
        {"https release page", "https://pelvaro.be/telecharger", true},
        {"file link", "file:///etc/passwd", false},
        {"script link", "javascript:alert(1)", false},
        {"no address", "", false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        test::RecordingLauncher launcher;
        answer(Json{{"status", "ok"}, {"force_update", true}, {"store_url", row.storeUrl}});
        auto *screen = qobject_cast<UpdateRequiredScreen *>(gate->blockingScreen());
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->primary()->isActive(), row.opens);
        QTest::keyClick(screen, Qt::Key_Enter);
        ASSERT_EQ(launcher.opened.size(), row.opens ? 1 : 0);
        if (row.opens) {
            EXPECT_EQ(launcher.opened.front(), QUrl(QString::fromLatin1(row.storeUrl)));
        }
    }
}

// An end time today shows the time alone, another day adds day and month.
TEST(StatusEnd, TodayOrAnotherDay)
{
    const QDateTime now(QDate(2026, 12, 17), QTime(9, 0));
    EXPECT_FALSE(formatStatusEnd(std::nullopt, now));
    EXPECT_EQ(formatStatusEnd(QDateTime(QDate(2026, 12, 17), QTime(14, 30)), now), QStringLiteral("14:30"));
    const auto other = formatStatusEnd(QDateTime(QDate(2026, 12, 18), QTime(14, 30)), now);
    ASSERT_TRUE(other);
    EXPECT_TRUE(other->startsWith(QStringLiteral("18 "))) << other->toStdString();
    EXPECT_TRUE(other->endsWith(QStringLiteral(" · 14:30"))) << other->toStdString();
}

// The three screens in both themes and widths, for review.
TEST_F(StatusGate, Shots)
{
    makeReady();
    QDir().mkpath(QStringLiteral("shots"));
    struct Row
    {
        const char *name;
        Json body;
    };
    const Row rows[] = {
        {"maintenance", Json{{"status", "maintenance"}, {"block_login", true}, {"ends_at", "2026-12-18T14:30:00Z"},
                             {"url_info", "https://status.pelvaro.be"}}},
        {"update", Json{{"status", "ok"}, {"force_update", true}, {"store_url", "https://pelvaro.be/telecharger"}}},
        {"disruption", Json{{"status", "disruption"}, {"title", "Lenteurs de synchronisation"},
                            {"message", "Les envois Peppol peuvent prendre jusqu'à une heure."},
                            {"ends_at", "2026-12-18T14:30:00Z"}}},
    };
    for (const Row &row : rows) {
        answer(row.body);
        settleFade();
        for (bool dark : {false, true}) {
            PvThemeHost::instance().apply(dark);
            for (const QSize &size : {QSize(1280, 800), QSize(390, 844)}) {
                SCOPED_TRACE(std::string(row.name) + (dark ? " dark " : " light ") + std::to_string(size.width()));
                gate->resize(size);
                QApplication::processEvents();
                EXPECT_TRUE(gate->grab().toImage().save(
                    QStringLiteral("shots/status_%1_%2_%3.png")
                        .arg(QLatin1String(row.name), dark ? QStringLiteral("dark") : QStringLiteral("light"),
                             size.width() > 600 ? QStringLiteral("wide") : QStringLiteral("narrow"))));
            }
        }
    }
    PvThemeHost::instance().apply(false);
}

} // namespace
} // namespace pv
