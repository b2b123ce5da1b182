#include "app/notifications/shell_alert_parts.h"
#include "app/notifications/shell_flow_alert.h"
#include "app/notifications/shell_hero_alert.h"
#include "support/run_task.h"
#include "app/shell/shell_banner_column.h"
#include "shell_controller_fixture.h"
#include "theme/pv_fonts.h"
#include "theme/pv_theme_host.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QPainter>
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

TEST(HeroAlertCodeLine, TheCodeSplitsTheSentence)
{
    struct Row
    {
        const char *what;
        QString sentence, before, code, after;
    };
    const Row rows[] = {
        {"code at the end", QStringLiteral("Votre code : AB12"), QStringLiteral("Votre code : "), QStringLiteral("AB12"), {}},
        {"code inside", QStringLiteral("Code AB12 (copié)"), QStringLiteral("Code "), QStringLiteral("AB12"), QStringLiteral(" (copié)")},
        {"translation lost it", QStringLiteral("Your code:"), QStringLiteral("Your code: "), QStringLiteral("AB12"), {}},
        {"first occurrence", QStringLiteral("AB12 = AB12"), {}, QStringLiteral("AB12"), QStringLiteral(" = AB12")},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        const HeroAlertCodeLine::Parts parts = HeroAlertCodeLine::split(row.sentence, QStringLiteral("AB12"));
        EXPECT_EQ(parts.before, row.before);
        EXPECT_EQ(parts.code, row.code);
        EXPECT_EQ(parts.after, row.after);
    }
}

// The phone dashboard's card: company alerts with their long texts and the
// photo's button looks, then a hero alert with a code to copy, no action and
// no close button when it cannot be dismissed.
TEST_F(ShellFlowAlertTest, PhoneHeroCardStepsAndCopiesTheCode)
{
    route("GET", QStringLiteral("/hero-alerts"),
          Json{{"alerts", Json::array({Json{{"id", 9},
                                            {"title", "Code d'accès"},
                                            {"text", "Donnez ce code à votre comptable."},
                                            {"code", "AB12-XY"},
                                            {"tone", "sky"},
                                            {"dismissable", false}}})}});
    test::runTask(shell->refreshHeroAlerts());
    QStringList went;
    ShellHeroAlert card(*shell, [&](const QString &location) { went << location; });
    card.resize(360, 200);
    card.show();
    QApplication::processEvents();
    ASSERT_EQ(card.total(), 3);
    const auto cta = [&card] {
        return dynamic_cast<ShellAlertCta *>(card.findChild<QAbstractButton *>(QStringLiteral("hero-alert-cta")));
    };
    const auto text = [&card] {
        auto *label = card.findChild<QLabel *>(QStringLiteral("pv-hero-alert-text"));
        return label ? label->text() : QString();
    };
    struct Step
    {
        QString key;
        QString text;
        std::optional<ShellAlertCtaStyle> style; // none: no action button
        bool close;
    };
    const Step steps[] = {
        {QStringLiteral("hero-alert-peppolInactive"), shellAlertLongText(ShellAlertKind::peppolInactive, 0),
         ShellAlertCtaStyle::white, true},
        {QStringLiteral("hero-alert-bankMissing"), shellAlertLongText(ShellAlertKind::bankMissing, 0),
         ShellAlertCtaStyle::warning, true},
        {QStringLiteral("hero-alert-generic-alert:9"), QStringLiteral("Donnez ce code à votre comptable."), std::nullopt,
         false},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.key.toStdString());
        EXPECT_EQ(card.shownKey(), step.key);
        EXPECT_EQ(text(), step.text);
        ASSERT_EQ(cta() != nullptr, step.style.has_value());
        if (step.style) {
            EXPECT_EQ(cta()->style(), *step.style);
        }
        EXPECT_EQ(card.findChild<QWidget *>(QStringLiteral("hero-alert-close")) != nullptr, step.close);
        auto *chip = card.findChild<QAbstractButton *>(QStringLiteral("alert-more"));
        ASSERT_NE(chip, nullptr);
        EXPECT_EQ(chip->text(), QStringLiteral("+2"));
        if (step.key.contains(QLatin1String("generic")))
            break;
        chip->click();
        QApplication::processEvents();
    }
    // The code line copies the code alone, not the sentence.
    auto *code = card.findChild<QAbstractButton *>(QStringLiteral("hero-alert-code-AB12-XY"));
    ASSERT_NE(code, nullptr);
    EXPECT_EQ(code->accessibleName(), QStringLiteral("Votre code : AB12-XY"));
    QGuiApplication::clipboard()->clear();
    code->click();
    QApplication::processEvents();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("AB12-XY"));

    // Shots over a picture-like gradient, light and dark, wide and narrow.
    QDir().mkpath(QStringLiteral("shots"));
    for (bool dark : {false, true}) {
        PvThemeHost::instance().apply(dark);
        for (int width : {1280, 390}) {
            QWidget host;
            host.resize(width, 360);
            host.setAutoFillBackground(true);
            QPalette palette = host.palette();
            QLinearGradient photo(0, 0, width, 360);
            photo.setColorAt(0, QColor(0x3b, 0x2a, 0x6e));
            photo.setColorAt(1, QColor(0x0e, 0x7c, 0x86));
            palette.setBrush(QPalette::Window, photo);
            host.setPalette(palette);
            auto *hero = new ShellHeroAlert(*shell, {}, width < 600, &host);
            hero->next();
            hero->next(); // the hero alert with its code
            hero->setFocusPolicy(Qt::StrongFocus);
            hero->setFocus();
            const int w = std::min(width - 32, 520);
            hero->setGeometry(16, 40, w, hero->heightForWidth(w));
            host.show();
            QApplication::processEvents();
            hero->setGeometry(16, 40, w, hero->heightForWidth(w));
            QApplication::processEvents();
            EXPECT_TRUE(host.grab().toImage().save(QStringLiteral("shots/hero_alert_%1_%2.png")
                                                       .arg(dark ? QStringLiteral("dark") : QStringLiteral("light"),
                                                            width > 600 ? QStringLiteral("wide") : QStringLiteral("narrow"))));
        }
    }
    PvThemeHost::instance().apply(false);
}

} // namespace
} // namespace pv
