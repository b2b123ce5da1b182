#include "app/startup/shop_alert_opener.h"
#include "app_test_support.h"
#include "shell_controller_fixture.h"
#include "ui/components/toast.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace pv::test {
namespace {

using ShopAlertOpenerTest = ShellControllerFixture;

TEST_F(ShopAlertOpenerTest, PanelKindsOpenTheirPageOnTheCurrentCompany)
{
    start();
    QWidget window;
    struct Row
    {
        const char *kind;
        const char *went;
        bool bankPrompted;
    };
    const Row rows[] = {
        {"peppol_inactive", "/peppol/inbox", false},
        {"bank_missing", "/integrations/bank-sync", true},
        {"anything else", "/integrations/bank-sync", false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.kind);
        QStringList went;
        const size_t alertReads = requests("GET", QStringLiteral("/notifications/shop-alerts"));
        runTask(openPanelShopAlert(&window, shell.get(), session.get(), QString::fromLatin1(row.kind),
                                   [&went](const QString &location) { went << location; }));
        EXPECT_EQ(went, QStringList{QString::fromLatin1(row.went)});
        EXPECT_GT(requests("GET", QStringLiteral("/notifications/shop-alerts")), alertReads)
            << "the alerts are read again";
        if (row.bankPrompted) {
            EXPECT_FALSE(shell->shouldPromptBankSetup()) << "the bank invitation counts as shown";
        }
        EXPECT_EQ(shell->currentShopId(), 42);
    }
}

TEST_F(ShopAlertOpenerTest, WithoutAWindowItWaitsFourSecondsThenLandsOnTheDashboard)
{
    start();
    QStringList went;
    TaskRunner opening(openPanelShopAlert(nullptr, shell.get(), session.get(), QStringLiteral("peppol_inactive"),
                                          [&went](const QString &location) { went << location; }));
    for (int wait = 0; wait < 39; ++wait) {
        clock.advance(std::chrono::milliseconds(100));
        processEvents(3);
    }
    EXPECT_FALSE(opening.done()) << "39 waits of 100 ms";
    clock.advance(std::chrono::milliseconds(100));
    ASSERT_TRUE(opening.wait());
    EXPECT_EQ(went, QStringList{QStringLiteral("/dashboard")});
}

TEST_F(ShopAlertOpenerTest, AnotherCompanysAlertSwitchesFirstAndSaysSo)
{
    start();
    QWidget window;
    window.resize(800, 600);
    PvToast::discardAll();
    QStringList went;
    runTask(openShopAlert(&window, shell.get(), 43, QStringLiteral("Conseil Dupont"), ShellAlertKind::peppolInactive,
                          [&went](const QString &location) { went << location; }));
    EXPECT_EQ(shell->currentShopId(), 43);
    EXPECT_EQ(went, QStringList{QStringLiteral("/peppol/inbox")});
    ASSERT_FALSE(PvToast::list().empty());
    EXPECT_EQ(PvToast::list().back()->message, QStringLiteral("Entreprise active : Conseil Dupont"));
    PvToast::discardAll();
}

} // namespace
} // namespace pv::test
