#include "app/routing/router_gates.h"
#include "app/startup/lock_screen_syncs.h"
#include "shell_controller_fixture.h"

#include <gtest/gtest.h>

namespace pv::test {
namespace {

// The app lock as the syncs read it.
class LockState final : public RouterGates
{
public:
    bool appLockHasCode() const override { return hasCode; }
    bool appLockLocked() const override { return locked; }
    bool appLockQuickPreview() const override { return quickPreview; }
    void set(bool code, bool isLocked, bool preview)
    {
        hasCode = code;
        locked = isLocked;
        quickPreview = preview;
        emit changed();
    }
    bool hasCode = false;
    bool locked = false;
    bool quickPreview = false;
};

// The access unit's copies, as calls.
class RecordedCaches final : public LockScreenCaches
{
public:
    QCoro::Task<void> saveLastShop(qint64 shopId, QString logoUrl, QString name) override
    {
        lastShops << QStringLiteral("%1|%2|%3").arg(shopId).arg(name, logoUrl);
        co_return;
    }
    QCoro::Task<void> refreshQuickGlance(QString avatarUrl, QString displayName, QString shopName,
                                         bool figures) override
    {
        glances << QStringLiteral("%1|%2|%3|%4").arg(displayName, shopName, avatarUrl).arg(figures);
        co_return;
    }
    QStringList lastShops;
    QStringList glances;
};

class LockScreenSyncsTest : public ShellControllerFixture
{
protected:
    void install(QString demoEmail = {})
    {
        syncs = std::make_unique<LockScreenSyncs>(*session, *shell, lock, caches, std::move(demoEmail));
    }
    void TearDown() override
    {
        syncs.reset();
        ShellControllerFixture::TearDown();
    }
    LockState lock;
    RecordedCaches caches;
    std::unique_ptr<LockScreenSyncs> syncs;
};

TEST_F(LockScreenSyncsTest, LastShopSavedOncePerCompanyAndNotDuringASwitch)
{
    (*server.user(userId))["shops"][1]["icon_url"] = "https://cdn.example/conseil.png";
    install();
    start();
    EXPECT_EQ(caches.lastShops, QStringList{QStringLiteral("42|Menuiserie Dupont|")});
    runTask(shell->refresh());
    EXPECT_EQ(caches.lastShops.size(), 1) << "nothing changed for the lock screen";

    QStringList duringSwitch;
    QObject::connect(shell.get(), &ShellController::changed, shell.get(), [&] {
        if (shell->switching())
            duringSwitch = caches.lastShops;
    });
    runTask(shell->switchShop(43));
    EXPECT_EQ(duringSwitch.size(), 1) << "no save while the switch is under way";
    EXPECT_EQ(caches.lastShops.last(), QStringLiteral("43|Conseil Dupont|https://cdn.example/conseil.png"));
    EXPECT_EQ(caches.lastShops.size(), 2);
}

TEST_F(LockScreenSyncsTest, DemonstrationAccountKeepsNoLockScreenCopies)
{
    lock.set(true, false, true);
    install(QStringLiteral("AN@Example.be"));
    // Signed in as the sign-in answer gives the user: with the e-mail.
    runTask(session->adoptToken(server.issueToken(userId), Json{{"id", userId}, {"email", "an@example.be"}}));
    runTask(session->restore());
    runTask(shell->load());
    runTask(shell->switchShop(43));
    clock.advance(std::chrono::seconds(601));
    lock.set(true, false, false);
    EXPECT_TRUE(caches.lastShops.isEmpty());
    EXPECT_TRUE(caches.glances.isEmpty());
}

TEST_F(LockScreenSyncsTest, QuickGlanceOnlyBehindAnOpenLockAndAtMostEveryTenMinutesUnchanged)
{
    install();
    start();
    EXPECT_TRUE(caches.glances.isEmpty()) << "no lock code: nothing to show on a lock screen";
    struct Row
    {
        const char *what;
        std::chrono::seconds advance;
        bool code;
        bool locked;
        bool preview;
        int glances;
    };
    const Row rows[] = {
        {"a code is set", std::chrono::seconds(0), true, false, false, 1},
        {"unchanged within 600 s", std::chrono::seconds(599), true, false, false, 1},
        {"figures asked for: changed", std::chrono::seconds(0), true, false, true, 2},
        {"locked", std::chrono::seconds(700), true, true, true, 2},
        {"unchanged after 600 s", std::chrono::seconds(0), true, false, true, 3},
        {"code removed", std::chrono::seconds(700), false, false, false, 3},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        // The lock changes first; then time passes (the shell's own polls
        // notify meanwhile, and the syncs look again each time).
        lock.set(row.code, row.locked, row.preview);
        clock.advance(row.advance);
        processEvents(5);
        EXPECT_EQ(caches.glances.size(), row.glances);
    }
    EXPECT_EQ(caches.glances.last(), QStringLiteral("An|Menuiserie Dupont||1"));
}

} // namespace
} // namespace pv::test
