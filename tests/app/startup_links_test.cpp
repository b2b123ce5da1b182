#include "app/onboarding/onboarding_gate.h"
#include "app/startup/bank_link_watcher.h"
#include "app/startup/link_error_text.h"
#include "app_composition_fixture.h"
#include "core/bank/bank_sync_events.h"
#include "core/session/account_deletion_notice.h"
#include "platform/deep_links/deep_link_listener.h"
#include "platform/panel/panel_host.h"
#include "core/json/json_helpers.h"
#include "features/auth/auth_login_screen.h"
#include "features/auth/auth_pages.h"
#include "theme/pv_theme_host.h"
#include "app/shell/page_host.h"
#include "ui/components/auth.h"
#include "ui/components/toast.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QUrlQuery>
#include <gtest/gtest.h>

namespace pv::test {
namespace {

// The bank unit's watcher as far as start-up sees it: it takes its return
// links, shows their outcome through the start-up's presenter and records
// what start-up tells it.
class RecordingBankWatch final : public BankLinkWatcher
{
public:
    void handleReturn(const QUrl &link) override
    {
        returns << link;
        const QString outcome = QUrlQuery(link).queryItemValue(QStringLiteral("outcome"));
        BankLinkOutcome result;
        if (outcome == QLatin1String("expired"))
            result.kind = BankLinkOutcome::Kind::expired;
        else if (outcome == QLatin1String("failed"))
            result = {BankLinkOutcome::Kind::failed, QUrlQuery(link).queryItemValue(QStringLiteral("message"))};
        presented = present(result);
    }
    void setShop(std::optional<qint64> shop) override { shops << shop.value_or(0); }
    void sessionChanged() override { ++sessionChanges; }
    void start() override { ++starts; }

    QList<QUrl> returns;
    QList<qint64> shops;
    int sessionChanges = 0;
    int starts = 0;
    bool presented = false;
};

class StartupLinksTest : public AppCompositionFixture
{
protected:
    StartupUpward makeUpward() override
    {
        StartupUpward upward;
        auto watch = std::make_unique<RecordingBankWatch>();
        bank = watch.get();
        upward.bankLinkWatch = std::move(watch);
        upward.assistantLogin = [](const QUrl &link) -> std::optional<QString> {
            if (link.scheme() == QLatin1String("zumi") && link.host() == QLatin1String("authorize"))
                return QStringLiteral("/authorize?") + link.query();
            return std::nullopt;
        };
        upward.integrationReturnMatches = [](const QUrl &link) {
            return link.host() == QLatin1String("oauth") && link.path() == QLatin1String("/integrations");
        };
        upward.addIntegrationReturn = [this](const QUrl &link) { integrationReturns << link; };
        upward.openNotificationPayload = [this](Json payload) { return recordPayload(std::move(payload)); };
        return upward;
    }

    void preparePlatform(PlatformBackends &platform) override
    {
        auto listener = std::make_unique<FakeDeepLinkListener>();
        listener->initial = QUrl(QStringLiteral("pelvaro://oauth/bank-sync?outcome=linked"));
        links = listener.get();
        platform.deepLinks = std::move(listener);
    }

    // The notification centre opens invoices; anything else it leaves.
    QCoro::Task<bool> recordPayload(Json payload)
    {
        payloads.push_back(payload);
        co_return asText(field(payload, "type")) == QLatin1String("invoice_paid");
    }

    RecordingBankWatch *bank = nullptr;
    FakeDeepLinkListener *links = nullptr;
    std::vector<Json> payloads;
    QList<QUrl> integrationReturns;
};

TEST_F(StartupLinksTest, LaunchLinkAndLaterLinksReachTheHandler)
{
    ASSERT_EQ(bank->returns.size(), 1) << "the launching link";
    EXPECT_EQ(bank->returns.first(), QUrl(QStringLiteral("pelvaro://oauth/bank-sync?outcome=linked")));
    signIn();
    links->receive(QUrl(QStringLiteral("pelvaro://visite")));
    settle();
    EXPECT_EQ(app->window().location(), "/first-steps");
}

TEST_F(StartupLinksTest, EachLinkReachesItsOwnerAndNoneSignsAnybodyIn)
{
    ASSERT_EQ(BankLinkWatcher::instance(), bank);
    EXPECT_EQ(bank->starts, 1);
    bank->returns.clear();
    const QString token = server.issueToken(userId);
    struct Row
    {
        QString link;
        int bankReturns;
        int integrationReturns;
        const char *location;
    };
    const Row rows[] = {
        {QStringLiteral("pelvaro://oauth/bank-sync?token=%1").arg(token), 1, 0, "/login"},
        {QStringLiteral("pelvaro://oauth?token="), 0, 0, "/login"},
        {QStringLiteral("pelvaro://oauth/integrations?token=%1").arg(token), 0, 1, "/login"},
        {QStringLiteral("pelvaro://onboarding/done"), 0, 0, "/login"},
        {QStringLiteral("https://pelvaro.be/visite"), 0, 0, "/login"},
        {QStringLiteral("zumi://authorize?client=cli"), 0, 0, "/login"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.link.toStdString());
        bank->returns.clear();
        integrationReturns.clear();
        app->handleDeepLink(QUrl(row.link));
        settle();
        EXPECT_EQ(bank->returns.size(), row.bankReturns);
        EXPECT_EQ(integrationReturns.size(), row.integrationReturns);
        EXPECT_EQ(app->session().state(), SessionState::signedOut);
        EXPECT_EQ(app->window().location(), QString::fromLatin1(row.location));
    }
    EXPECT_EQ(server.journalFor("GET", QStringLiteral("/me")).size(), 0u);
    EXPECT_FALSE(app->onboarding()->takePendingWebReturn().has_value()) << "signed out: dropped";

    signIn();
    app->handleDeepLink(QUrl(QStringLiteral("zumi://authorize?client=cli")));
    settle();
    EXPECT_EQ(app->window().location(), "/authorize?client=cli") << "after the next frame";
    const QUrl onboarding(QStringLiteral("pelvaro://onboarding/done?shop=3"));
    app->handleDeepLink(onboarding);
    EXPECT_EQ(app->onboarding()->takePendingWebReturn(), onboarding);
}

TEST_F(StartupLinksTest, BankWatcherFollowsTheShellAndItsOutcomesShowAsToasts)
{
    signIn();
    EXPECT_GT(bank->sessionChanges, 0);
    ASSERT_FALSE(bank->shops.isEmpty());
    EXPECT_EQ(bank->shops.last(), 3);

    struct Row
    {
        const char *query;
        const char *text;
        PvToastType type;
        int durationMs;
    };
    const Row rows[] = {
        {"outcome=expired", "Le lien de connexion bancaire a expiré. Relancez la connexion.", PvToastType::warning, 6000},
        {"outcome=failed", "La connexion bancaire a échoué ou a été annulée. Réessayez.", PvToastType::error, 6000},
        {"outcome=failed&message=Banque%20indisponible", "Banque indisponible", PvToastType::error, 6000},
        {"outcome=linked", "Votre compte bancaire est connecté", PvToastType::success, 5000},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.query);
        PvToast::discardAll();
        app->handleDeepLink(QUrl(QStringLiteral("pelvaro://oauth/bank-sync?") + QString::fromLatin1(row.query)));
        EXPECT_TRUE(bank->presented);
        ASSERT_EQ(PvToast::list().size(), 1u);
        EXPECT_EQ(PvToast::list().front()->message, QString::fromUtf8(row.text));
        EXPECT_EQ(PvToast::list().front()->options.type, row.type);
        EXPECT_EQ(PvToast::list().front()->options.durationMs, row.durationMs);
    }
    PvToast::discardAll();
    EXPECT_FALSE(presentBankLinkOutcome(nullptr, {})) << "no window, nothing shown";

    // A connection that changed reloads the bank status (the shell notifies
    // once it has it) and counts a sync.
    const int synced = BankSyncEvents::synced();
    QSignalSpy shellChanged(&app->shell(), &ShellController::changed);
    emit bank->changed();
    settle();
    EXPECT_EQ(BankSyncEvents::synced(), synced + 1);
    EXPECT_TRUE(TaskRunner::waitUntil([&shellChanged] { return shellChanged.count() > 0; }));
}

TEST_F(StartupLinksTest, LoginPageShowsTheDeletionNoticeForTenMinutesUntilASignIn)
{
    const auto shown = [this] {
        for (QLabel *label : app->pageHost()->page()->findChildren<QLabel *>())
            if (label->text() == QStringLiteral("Votre compte a été supprimé."))
                return true;
        return false;
    };
    AccountDeletionNotice::record();
    struct Row
    {
        std::chrono::milliseconds after;
        bool active;
    };
    const Row rows[] = {{std::chrono::milliseconds(0), true},
                        {std::chrono::milliseconds(599'999), true},
                        {std::chrono::milliseconds(1), false}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.after.count());
        clock.advance(row.after);
        EXPECT_EQ(AccountDeletionNotice::active(), row.active);
        EXPECT_EQ(AccountDeletionNotice::message().has_value(), row.active);
        EXPECT_EQ(AccountDeletionNotice::detail().has_value(), row.active);
        app->window().navigate(QStringLiteral("/register"));
        app->window().navigate(QStringLiteral("/login"));
        EXPECT_EQ(shown(), row.active);
    }

    // A successful sign-in from the login page forgets it.
    AccountDeletionNotice::record();
    app->window().navigate(QStringLiteral("/register"));
    app->window().navigate(QStringLiteral("/login"));
    ASSERT_TRUE(shown());
    auto *login = qobject_cast<auth::AuthLoginScreen *>(app->pageHost()->page());
    ASSERT_NE(login, nullptr);
    login->emailField()->input()->setText(QStringLiteral("an@example.be"));
    login->passwordField()->input()->setText(QStringLiteral("pw"));
    QTest::keyClick(login->submitButton(), Qt::Key_Return);
    ASSERT_TRUE(TaskRunner::waitUntil([this] { return app->session().state() == SessionState::signedIn; }));
    settle();
    EXPECT_FALSE(AccountDeletionNotice::active());
}

// The login page greeting a deleted account, in both themes and widths; the
// pictures go to shots/ under the test's folder for review.
TEST_F(StartupLinksTest, DeletionNoticeShots)
{
    QDir().mkpath(QStringLiteral("shots"));
    AccountDeletionNotice::record();
    for (bool dark : {false, true}) {
        PvThemeHost::instance().apply(dark);
        for (const QSize &size : {QSize(1280, 800), QSize(390, 844)}) {
            SCOPED_TRACE(std::to_string(size.width()) + (dark ? " dark" : " light"));
            auth::AuthLoginCallbacks callbacks;
            callbacks.statusMessage = AccountDeletionNotice::message();
            callbacks.statusDetail = AccountDeletionNotice::detail();
            std::unique_ptr<QWidget> page(auth::AuthPages::login(auth::AuthDeps::fromRoot(), callbacks));
            page->resize(size);
            page->show();
            settle();
            bool detailShown = false;
            for (QLabel *label : page->findChildren<QLabel *>())
                detailShown = detailShown || label->text() == *AccountDeletionNotice::detail();
            EXPECT_TRUE(detailShown);
            EXPECT_TRUE(page->grab().toImage().save(
                QStringLiteral("shots/login_account_deleted_%1_%2.png")
                    .arg(dark ? QStringLiteral("dark") : QStringLiteral("light"),
                         size.width() > 600 ? QStringLiteral("wide") : QStringLiteral("narrow"))));
        }
    }
    PvThemeHost::instance().apply(false);
}

// Notifications tapped on the desktop or opened from the panel go to the
// notification centre's routing; what it leaves opens the list.
TEST_F(StartupLinksTest, NotificationPayloadsReachTheNotificationCentre)
{
    signIn();
    app->onPushTap(Json{{"type", "invoice_paid"}, {"document_id", "4"}});
    clock.advance(std::chrono::milliseconds(399));
    processEvents(5);
    EXPECT_TRUE(payloads.empty()) << "after the next frame and 400 ms";
    clock.advance(std::chrono::milliseconds(1));
    ASSERT_TRUE(TaskRunner::waitUntil([this] { return payloads.size() == 1; }));
    EXPECT_EQ(payloads.front()["document_id"], "4");

    struct Row
    {
        const char *type;
        const char *location;
    };
    const Row rows[] = {{"invoice_paid", "/dashboard"}, {"team_news", "/notifications"}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.type);
        app->window().navigate(QStringLiteral("/dashboard"));
        payloads.clear();
        runTask(MethodChannel(panelChannelName(), ChannelSide::Host)
                    .invokeMethod(QStringLiteral("panelOpenNotification"), Json{{"type", row.type}}));
        ASSERT_EQ(payloads.size(), 1u);
        EXPECT_EQ(app->window().location(), QString::fromLatin1(row.location));
    }
}

TEST(LinkErrorText, OneTextPerLanguageAndEnglishOtherwise)
{
    struct Row
    {
        const char *code;
        const char *text;
    };
    const Row rows[] = {
        {"fr", "Cette page n'a pas pu s'ouvrir."},
        {"nl", "Deze pagina kon niet worden geopend."},
        {"de", "Diese Seite konnte nicht geöffnet werden."},
        {"pt", "Não foi possível abrir esta página."},
        {"pl", "This page could not be opened."},
        {"", "This page could not be opened."},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.code);
        EXPECT_EQ(linkErrorText(QString::fromLatin1(row.code)), QString::fromUtf8(row.text));
    }
}

} // namespace
} // namespace pv::test
