#include "support/fake_clock.h"
#include "support/run_task.h"
#include "theme/pv_theme.h"
#include "theme/pv_theme_controller.h"
#include "theme/pv_theme_host.h"
#include "theme/zeltra_tokens.h"

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QWidget>
#include <gtest/gtest.h>
#include <map>
#include <stdexcept>

using namespace pv;

namespace {

// The platform's key-value store, in memory; can be told to fail.
class MemoryPrefs : public PvThemePrefs
{
public:
    std::map<QString, QString> values;
    int writes = 0;
    bool failReads = false;
    bool failWrites = false;

    QCoro::Task<std::optional<QString>> getString(QString key) override
    {
        if (failReads)
            throw std::runtime_error("store unavailable");
        auto it = values.find(key);
        co_return it == values.end() ? std::nullopt : std::optional<QString>(it->second);
    }
    QCoro::Task<void> setString(QString key, QString value) override
    {
        ++writes;
        if (failWrites)
            throw std::runtime_error("store unavailable");
        values[key] = value;
        co_return;
    }
};

// Counts the palette changes a widget receives.
class PaletteProbe : public QWidget
{
public:
    int changes = 0;

protected:
    void changeEvent(QEvent *e) override
    {
        if (e->type() == QEvent::PaletteChange)
            ++changes;
        QWidget::changeEvent(e);
    }
};

} // namespace

TEST(PvThemeController, LoadsTheStoredMode)
{
    const struct
    {
        std::optional<QString> stored;
        PvThemeMode mode;
    } cases[] = {
        {QStringLiteral("dark"), PvThemeMode::dark},   {QStringLiteral("system"), PvThemeMode::system},
        {QStringLiteral("light"), PvThemeMode::light}, {QStringLiteral("DARK"), PvThemeMode::light},
        {std::nullopt, PvThemeMode::light},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored.value_or(QStringLiteral("<none>")).toStdString());
        MemoryPrefs prefs;
        if (c.stored)
            prefs.values[QStringLiteral("pv-theme")] = *c.stored;
        PvThemeController controller(&prefs);
        QSignalSpy spy(&controller, &PvThemeController::changed);
        test::runTask(controller.load());
        EXPECT_EQ(controller.mode(), c.mode);
        EXPECT_EQ(spy.count(), 1);
    }

    MemoryPrefs broken;
    broken.failReads = true;
    PvThemeController controller(&broken);
    QSignalSpy spy(&controller, &PvThemeController::changed);
    test::runTask(controller.load());
    EXPECT_EQ(controller.mode(), PvThemeMode::light);
    EXPECT_EQ(spy.count(), 0);
}

TEST(PvThemeController, SetModeNotifiesThenStoresAndToggleFlips)
{
    MemoryPrefs prefs;
    PvThemeController controller(&prefs);
    QSignalSpy spy(&controller, &PvThemeController::changed);

    test::runTask(controller.setMode(PvThemeMode::light)); // already active
    EXPECT_EQ(spy.count(), 0);
    EXPECT_EQ(prefs.writes, 0);

    test::runTask(controller.setMode(PvThemeMode::system));
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(prefs.values[QStringLiteral("pv-theme")], QStringLiteral("system"));

    test::runTask(controller.toggle()); // system -> dark
    EXPECT_EQ(controller.mode(), PvThemeMode::dark);
    EXPECT_TRUE(controller.resolveIsDark());
    test::runTask(controller.toggle());
    EXPECT_EQ(controller.mode(), PvThemeMode::light);
    EXPECT_EQ(prefs.values[QStringLiteral("pv-theme")], QStringLiteral("light"));

    prefs.failWrites = true;
    test::runTask(controller.setMode(PvThemeMode::dark));
    EXPECT_EQ(controller.mode(), PvThemeMode::dark); // kept for this run
}

TEST(PvThemeController, OlderKeyIsOnlyRead)
{
    MemoryPrefs prefs;
    prefs.values[QStringLiteral("zeltra_theme_mode")] = QStringLiteral("system");
    ThemeController older(&prefs);
    QSignalSpy spy(&older, &ThemeController::changed);
    test::runTask(older.load());
    EXPECT_EQ(older.mode(), PvThemeMode::system);
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(prefs.writes, 0);
}

TEST(PvThemeHost, SwitchingAtRunTimeReachesEveryOpenWidget)
{
    // Before any variant is applied, the set follows the palette's brightness.
    QWidget plain;
    QPalette darkPalette;
    darkPalette.setColor(QPalette::Window, QColor(10, 10, 20));
    plain.setPalette(darkPalette);
    if (!PvThemeHost::instance().applied()) {
        EXPECT_TRUE(PvTheme::of(&plain).isDark);
    }

    MemoryPrefs prefs;
    PvThemeController controller(&prefs);
    auto &host = PvThemeHost::instance();
    host.follow(&controller);
    EXPECT_FALSE(PvTheme::of().isDark);

    PaletteProbe probe;
    QLineEdit field(&probe);
    probe.show();
    QSignalSpy spy(&host, &PvThemeHost::themeChanged);
    const int before = probe.changes;

    test::runTask(controller.setMode(PvThemeMode::dark));
    QCoreApplication::processEvents();
    ASSERT_EQ(spy.count(), 1);
    EXPECT_TRUE(spy.at(0).at(0).toBool());
    EXPECT_TRUE(PvTheme::of(&probe).isDark);
    EXPECT_TRUE(ZeltraTokens::isDark);
    EXPECT_GT(probe.changes, before);
    EXPECT_EQ(probe.palette().color(QPalette::Window), PvTheme::dark().background);
    EXPECT_EQ(field.palette().color(QPalette::Text), PvTheme::dark().text);
    EXPECT_TRUE(qApp->styleSheet().contains(pvCssColor(PvTheme::dark().inputFill)));

    test::runTask(controller.setMode(PvThemeMode::light));
    QCoreApplication::processEvents();
    EXPECT_EQ(spy.count(), 2);
    EXPECT_EQ(probe.palette().color(QPalette::Window), PvTheme::light().background);
    host.follow(nullptr);
}

TEST(PvThemeHost, PaintedColoursBlendOverTheSwitch)
{
    test::FakeClock clock;
    auto &host = PvThemeHost::instance();
    host.setBlendDuration(std::chrono::milliseconds(200));
    host.apply(false);
    host.apply(true);
    clock.advance(std::chrono::milliseconds(400));
    ASSERT_FALSE(host.isBlending());
    const QColor from = PvTheme::dark().background;
    const QColor to = PvTheme::light().background;

    host.apply(false);
    EXPECT_TRUE(host.isBlending());
    EXPECT_FALSE(PvTheme::of().isDark); // the new variant counts at once
    EXPECT_EQ(PvTheme::of().background, from);

    clock.advance(std::chrono::milliseconds(96));
    const QColor middle = PvTheme::of().background;
    EXPECT_GT(middle.lightness(), from.lightness());
    EXPECT_LT(middle.lightness(), to.lightness());

    clock.advance(std::chrono::milliseconds(120));
    EXPECT_FALSE(host.isBlending());
    EXPECT_EQ(PvTheme::of().background, to);

    // Without a blend time the new set applies at once.
    host.setBlendDuration(std::chrono::milliseconds(0));
    host.apply(true);
    EXPECT_FALSE(host.isBlending());
    EXPECT_EQ(PvTheme::of().background, from);
    host.apply(false);
}
