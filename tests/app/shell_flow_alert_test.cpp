#include "app/notifications/shell_flow_alert.h"
#include "app/shell/shell_banner_column.h"
#include "shell_controller_fixture.h"
#include "theme/pv_fonts.h"
#include "theme/pv_theme_host.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <gtest/gtest.h>

namespace pv {
namespace {

using Kind = ShellAlertKind;

TEST(ShellFlowAlertPlacement, WhereEachAlertShows)
{
    const QList<Kind> all{Kind::peppolInactive, Kind::bankMissing, Kind::bankReconnect};
    struct Row
    {
        const char *location;
        bool phone;
        bool immersive;
        QList<Kind> kinds;
        bool heroes;
    };
    const Row rows[] = {
        {"/dashboard", false, false, all, true},
        {"/dashboard?tab=1", false, false, all, true},
        {"/customers", false, false, all, false},
        {"/dashboard", false, true, {}, false},
        {"/notifications", false, false, {}, false},
        {"/dashboard", true, false, {}, false},
        {"/messenger/7", true, false, {}, false},
        {"/documents/invoices/new", true, false, {}, false},
        {"/customers", true, false, all, false},
        {"/bank-sync", false, false, {Kind::peppolInactive, Kind::bankMissing}, false},
        {"/integrations/bank-sync/treasury", false, false, {Kind::peppolInactive, Kind::bankMissing}, false},
        {"/peppol/inbox", false, false, {Kind::bankMissing, Kind::bankReconnect}, false},
        {"/settings/shop/edit", false, false, {Kind::bankMissing, Kind::bankReconnect}, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.location);
        const ShellAlertPlacement placement =
            shellAlertPlacement(all, QString::fromLatin1(row.location), row.phone, row.immersive);
        EXPECT_EQ(placement.kinds, row.kinds);
        EXPECT_EQ(placement.heroAlerts, row.heroes);
    }
}

TEST(ShellFlowAlertPlacement, BannerInsets)
{
    struct Row
    {
        const char *name;
        bool banners, mobile, keyboard;
        int height;
        bool full;
        int viewPadding, padding;
        bool shown;
        int top;
    };
    const Row rows[] = {
        {"no banners", false, false, false, 800, false, 0, 0, false, 0},
        {"desktop", true, false, true, 300, false, 0, 0, true, 0},
        {"phone with keyboard", true, true, true, 844, false, 47, 47, false, 0},
        {"phone too short", true, true, false, 479, false, 47, 47, false, 0},
        {"phone", true, true, false, 480, false, 47, 90, true, 47},
        {"phone tab root", true, true, false, 844, true, 47, 90, true, 90},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const ShellBannerInsets insets =
            shellBannerInsets(row.banners, row.mobile, row.keyboard, row.height, row.full, row.viewPadding, row.padding);
        EXPECT_EQ(insets.shown, row.shown);
        EXPECT_EQ(insets.top, row.top);
    }
}

// A company missing Peppol and a bank account, with one hero alert, over
// the stand-in.
class ShellFlowAlertTest : public test::ShellControllerFixture
{
protected:
    void SetUp() override
    {
        ShellControllerFixture::SetUp();
        PvFonts::loadBundled();
        route("GET", QStringLiteral("/peppol/settings"), Json{{"identity", nullptr}});
        route("GET", QStringLiteral("/hero-alerts"),
              Json{{"alerts", Json::array({Json{{"id", 7},
                                                {"title", "Nouvelle fonction"},
                                                {"text", "Les rapports arrivent."},
                                                {"cta_label", "Voir les clients"},
                                                {"cta_url", "/customers"},
                                                {"tone", "indigo"},
                                                {"dismissable", true}}})}});
        start();
        test::runTask(shell->refreshHeroAlerts());
    }
    QString cardTitle(const ShellFlowAlert &alert) const
    {
        auto *label = alert.findChild<QLabel *>(QStringLiteral("pv-alert-title"));
        return label ? label->text() : QString();
    }
};

// Company alerts first, then the hero alert; the chip steps through them and
// wraps; a dismissal keeps the step inside the shorter list; the actions
// lead to their pages.
TEST_F(ShellFlowAlertTest, StepsActsAndDismisses)
{
    QStringList went;
    ShellFlowAlert alert(*shell, [&](const QString &location) { went << location; });
    alert.resize(900, 80);
    alert.setPlace(QStringLiteral("/dashboard"), false);
    alert.show();
    QApplication::processEvents();
    ASSERT_EQ(alert.total(), 3);
    struct Step
    {
        QString key;
        QString title;
        QString chip;
    };
    const Step steps[] = {
        {QStringLiteral("peppolInactive"), QStringLiteral("Peppol non activé"), QStringLiteral("+2")},
        {QStringLiteral("bankMissing"), QStringLiteral("Compte bancaire manquant"), QStringLiteral("+2")},
        {QStringLiteral("hero:alert:7"), QStringLiteral("Nouvelle fonction"), QStringLiteral("+2")},
        {QStringLiteral("peppolInactive"), QStringLiteral("Peppol non activé"), QStringLiteral("+2")},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.key.toStdString());
        EXPECT_EQ(alert.shownKey(), step.key);
        EXPECT_EQ(cardTitle(alert), step.title);
        auto *chip = alert.findChild<QAbstractButton *>(QStringLiteral("alert-more"));
        ASSERT_NE(chip, nullptr);
        EXPECT_EQ(chip->text(), step.chip);
        chip->click();
        QApplication::processEvents();
    }
    // Now on the bank alert: its action opens the bank page.
    ASSERT_EQ(alert.shownKey(), QStringLiteral("bankMissing"));
    alert.findChild<QAbstractButton *>(QStringLiteral("pv-alert-cta"))->click();
    alert.next();
    ASSERT_EQ(alert.shownKey(), QStringLiteral("hero:alert:7"));
    alert.findChild<QAbstractButton *>(QStringLiteral("pv-alert-cta"))->click();
    EXPECT_EQ(went, QStringList({QStringLiteral("/integrations/bank-sync"), QStringLiteral("/customers")}));

    // Step 2 of 3; the Peppol banner snoozed leaves two: 2 mod 2 = 0.
    shell->dismissPeppolBanner();
    QApplication::processEvents();
    EXPECT_EQ(alert.total(), 2);
    EXPECT_EQ(alert.shownKey(), QStringLiteral("bankMissing"));
    // Elsewhere than the dashboard the hero alert is not shown: one alert, no chip.
    alert.setPlace(QStringLiteral("/customers"), false);
    QApplication::processEvents();
    EXPECT_EQ(alert.total(), 1);
    EXPECT_EQ(alert.findChild<QAbstractButton *>(QStringLiteral("alert-more")), nullptr);
    // The bank's own pages do not show it; nothing left, the strip hides.
    alert.setPlace(QStringLiteral("/peppol/inbox"), false);
    EXPECT_EQ(alert.total(), 1);
    shell->dismissBankMissingBanner();
    QApplication::processEvents();
    EXPECT_EQ(alert.total(), 0);
    EXPECT_TRUE(alert.isHidden());
    EXPECT_EQ(alert.heightForWidth(900), 0);
}

// A narrow card stacks the chip and the action under the texts; the column
// gives the page what the banners leave.
TEST_F(ShellFlowAlertTest, NarrowCardAndColumnShots)
{
    QDir().mkpath(QStringLiteral("shots"));
    for (bool dark : {false, true}) {
        PvThemeHost::instance().apply(dark);
        for (int width : {1000, 390}) {
            QWidget host;
            host.resize(width, 300);
            auto *column = new ShellBannerColumn(&host);
            auto *alert = new ShellFlowAlert(*shell, {});
            column->addBanner(alert);
            alert->setPlace(QStringLiteral("/dashboard"), false);
            auto *page = new QWidget(&host);
            host.show();
            const QRect pageRect = column->place(host.rect());
            page->setGeometry(pageRect);
            QApplication::processEvents();
            column->place(host.rect());
            QApplication::processEvents();
            EXPECT_GT(pageRect.top(), 40);
            EXPECT_EQ(pageRect.bottom(), host.rect().bottom());
            auto *cta = alert->findChild<QWidget *>(QStringLiteral("pv-alert-cta"));
            auto *title = alert->findChild<QWidget *>(QStringLiteral("pv-alert-title"));
            ASSERT_NE(cta, nullptr);
            ASSERT_NE(title, nullptr);
            // One row from 560: the action beside the texts; below, under them.
            if (width >= ShellFlowAlert::kOneRowFrom) {
                EXPECT_LT(cta->mapTo(alert, QPoint(0, 0)).y(), title->mapTo(alert, QPoint(0, title->height())).y());
            } else {
                EXPECT_GT(cta->mapTo(alert, QPoint(0, 0)).y(), title->mapTo(alert, QPoint(0, title->height())).y());
            }
            EXPECT_TRUE(host.grab().toImage().save(QStringLiteral("shots/shell_alert_%1_%2.png")
                                                       .arg(dark ? QStringLiteral("dark") : QStringLiteral("light"),
                                                            width > 600 ? QStringLiteral("wide") : QStringLiteral("narrow"))));
        }
    }
    PvThemeHost::instance().apply(false);
}

} // namespace
} // namespace pv
