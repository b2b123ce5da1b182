#include "shell_controller_fixture.h"

#include "app/notifications/shop_alert_rows.h"
#include "theme/pv_fonts.h"
#include "theme/pv_theme_host.h"
#include "ui/components/button.h"

#include <QApplication>
#include <QTest>

namespace pv::test {

// A user of three companies: 42 (current), 43 with two alerts, 44 whose
// Peppol alert may be dismissed.
class ShopAlertRows : public ShellControllerFixture
{
protected:
    void SetUp() override
    {
        ShellControllerFixture::SetUp();
        PvFonts::loadBundled();
        Json &user = *server.user(userId);
        user["shops"].push_back(Json{{"id", 44}, {"name", "Atelier Lemaire"}});
        StandinCollection &alerts = server.collection(QStringLiteral("shop-alerts"));
        alerts.insert(Json{{"id", 1}, {"shop_id", 43}, {"shop_name", "Conseil Dupont"},
                           {"alerts", Json::array({"bank_missing", "peppol_inactive"})}});
        alerts.insert(Json{{"id", 2}, {"shop_id", 44}, {"shop_name", "Atelier Lemaire"},
                           {"alerts", Json::array({"peppol_inactive"})}, {"can_dismiss", true}});
        // The current company has its bank, so that only the others list alerts.
        route("GET", QStringLiteral("/bank-sync/status"),
              Json{{"linked", true}, {"accounts", Json::array({Json{{"id", 1}}})}});
        route("GET", QStringLiteral("/peppol/settings"), Json{{"peppol_id", "0208:0123456789"}, {"is_active", true}});
        start();
        runTask(shell->refreshShopAlerts());
        processEvents();
        window.resize(720, 500);
        window.show();
    }
    QWidget window;
    QList<qint64> selected;
};

TEST_F(ShopAlertRows, FoldedPerCompanyWithAChip)
{
    NotificationAlertRows all(*shell, std::nullopt, [this](qint64 id) { selected << id; }, nullptr, &window);
    const QStringList keys = all.rowKeys();
    // Kinds keep their order: Peppol first, the bank folded under the chip.
    ASSERT_TRUE(keys.contains(QStringLiteral("shop-alert-43-peppolInactive"))) << keys.join(u',').toStdString();
    EXPECT_FALSE(keys.contains(QStringLiteral("shop-alert-43-bankMissing"))) << "folded under the chip";
    ShopAlertRow *row = all.row(QStringLiteral("shop-alert-43-peppolInactive"));
    EXPECT_EQ(row->chipText(), QStringLiteral("+1"));
    EXPECT_FALSE(row->dismissable()) << "the server did not allow it";
    all.resize(720, 300);
    QApplication::processEvents();
    for (PvButton *button : row->findChildren<PvButton *>()) {
        if (button->label() == QStringLiteral("+1"))
            QTest::mouseClick(button, Qt::LeftButton);
    }
    EXPECT_EQ(selected, QList<qint64>{43}) << "the chip narrows the centre to that company";
    ShopAlertRow *peppol = all.row(QStringLiteral("shop-alert-44-peppolInactive"));
    ASSERT_NE(peppol, nullptr);
    EXPECT_EQ(peppol->chipText(), QString());
    EXPECT_TRUE(peppol->dismissable());

    NotificationAlertRows one(*shell, 43, {}, nullptr, &window);
    EXPECT_EQ(one.rowKeys(), (QStringList{QStringLiteral("shop-alert-43-peppolInactive"), QStringLiteral("shop-alert-43-bankMissing")}));
    EXPECT_EQ(one.row(QStringLiteral("shop-alert-43-peppolInactive"))->title(), QStringLiteral("Peppol non activé"));
}

// A swipe hides the alert at once; the server's 500 brings it back.
TEST_F(ShopAlertRows, SwipeDismissRolledBackAfterA500)
{
    NotificationAlertRows all(*shell, std::nullopt, {}, nullptr, &window);
    all.resize(720, 400);
    QApplication::processEvents();
    server.addFault("POST", "/notifications/shop-alerts/peppol/dismiss", StandinFault::answer(500));
    ShopAlertRow *row = all.row(QStringLiteral("shop-alert-44-peppolInactive"));
    ASSERT_NE(row, nullptr);
    row->resize(700, 72);
    QTest::mousePress(row, Qt::LeftButton, {}, QPoint(20, 30));
    QTest::mouseRelease(row, Qt::LeftButton, {}, QPoint(600, 30));
    processEvents(1);
    EXPECT_FALSE(all.rowKeys().contains(QStringLiteral("shop-alert-44-peppolInactive"))) << "hidden at once";
    EXPECT_TRUE(QTest::qWaitFor([&] { return all.rowKeys().contains(QStringLiteral("shop-alert-44-peppolInactive")); }, 5000))
        << "back after the refusal";
    EXPECT_EQ(requests("POST", QStringLiteral("/notifications/shop-alerts/peppol/dismiss")), 1u);

    // Accepted this time: it stays away.
    server.clearFaults();
    all.row(QStringLiteral("shop-alert-44-peppolInactive"))->dismiss();
    QTest::qWait(200);
    processEvents();
    EXPECT_FALSE(all.rowKeys().contains(QStringLiteral("shop-alert-44-peppolInactive")));
}

} // namespace pv::test
