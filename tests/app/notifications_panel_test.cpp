#include "shell_controller_fixture.h"

#include "app/notifications/floating_actions_bar.h"
#include "app/notifications/notification_link.h"
#include "app/notifications/notifications_panel.h"
#include "core/links/web_addresses.h"
#include "standin_notification_routes.h"
#include "support/recording_launcher.h"
#include "theme/pv_fonts.h"
#include "theme/pv_theme_host.h"
#include "ui/components/motion.h"
#include "ui/components/overlay_host.h"

#include <QApplication>
#include <QDir>
#include <QTest>

namespace pv::test {

TEST(NotificationsPanelLinks, OpenTable)
{
    struct Row
    {
        const char *link;
        NotificationTarget::Kind kind;
        const char *where;
    };
    using K = NotificationTarget::Kind;
    const Row rows[] = {
        {"/documents/invoices/57?tab=1#x", K::inside, "/documents/invoices/57"},
        {"https://pelvaro.be/agenda", K::inside, "/agenda"},
        {"https://app.pelvaro.be", K::inside, "/dashboard"},
        {"https://pelvaro.be", K::inside, "/dashboard"},
        {"https://example.org/offer", K::outside, "https://example.org/offer"},
        {"https://evilpelvaro.be/login", K::outside, "https://evilpelvaro.be/login"},
        {"https://pelvaro.be.evil.org/x", K::outside, "https://pelvaro.be.evil.org/x"},
        {"file:///etc/passwd", K::none, ""},
        {"javascript:alert(1)", K::none, ""},
        {"", K::none, ""},
        {"   ", K::none, ""},
        {"http://[::1", K::none, ""},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.link);
        const NotificationTarget target = notificationTarget(QString::fromUtf8(row.link), QStringLiteral("pelvaro.be"));
        EXPECT_EQ(target.kind, row.kind);
        if (row.kind == K::inside) {
            EXPECT_EQ(target.path, QString::fromUtf8(row.where));
        }
        if (row.kind == K::outside) {
            EXPECT_EQ(target.url.toString(), QString::fromUtf8(row.where));
        }
    }
}

// The panel over the shell controller's page, on the stand-in's notification centre.
class NotificationsPanel : public ShellControllerFixture
{
protected:
    void SetUp() override
    {
        ShellControllerFixture::SetUp();
        PvFonts::loadBundled();
        PvMotion::setReduced(true);
        // The centre's own routes, over the fixture's empty page.
        installNotificationRoutes(server);
        previousBase = WebAddresses::webBase();
        WebAddresses::setWebBase(QUrl(QStringLiteral("https://pelvaro.be")));
        window = std::make_unique<QWidget>();
        window->resize(1280, 800);
    }
    void TearDown() override
    {
        window.reset();
        WebAddresses::setWebBase(previousBase);
        PvMotion::setReduced(false);
        ShellControllerFixture::TearDown();
    }
    // `count` notifications, the first `unread` of them (newest first) not read.
    void seed(int count, int unread)
    {
        StandinCollection &rows = server.collection(QStringLiteral("notifications"));
        for (int i = 1; i <= count; ++i) {
            rows.insert(Json{{"id", i}, {"title", "Facture " + std::to_string(i)}, {"text", "Payée"},
                             {"checked", i <= count - unread}, {"action_url", "/documents/invoices/" + std::to_string(i)},
                             {"created_at", "2026-03-01T10:00:00Z"}});
        }
    }
    NotificationsPanelBody *openBody()
    {
        auto *body = new NotificationsPanelBody(*shell, [this](const QString &to) { visited << to; }, [this] { ++closes; },
                                                window.get());
        body->resize(440, 800);
        window->show();
        processEvents();
        return body;
    }

    QUrl previousBase;
    std::unique_ptr<QWidget> window;
    QStringList visited;
    int closes = 0;
};

TEST_F(NotificationsPanel, CountsAndFilter)
{
    seed(10, 3);
    start();
    auto *body = openBody();
    EXPECT_EQ(body->subtitle(), QStringLiteral("3 non lue(s)"));
    EXPECT_EQ(body->unreadChipBadge(), QStringLiteral("3"));
    EXPECT_EQ(body->rowTitles().size(), 10);
    body->setUnreadOnly(true);
    processEvents();
    EXPECT_EQ(body->rowTitles(), (QStringList{QStringLiteral("Facture 10"), QStringLiteral("Facture 9"), QStringLiteral("Facture 8")}));

    QDir().mkpath(QStringLiteral("shots"));
    body->setUnreadOnly(false);
    for (bool dark : {false, true}) {
        PvThemeHost::instance().apply(dark);
        for (const QSize &size : {QSize(1280, 800), QSize(390, 844)}) {
            SCOPED_TRACE(size.width());
            window->resize(size);
            body->resize(std::min(440, size.width()), size.height());
            QApplication::processEvents();
            EXPECT_TRUE(body->grab().toImage().save(
                QStringLiteral("shots/notifications_panel_%1_%2.png")
                    .arg(dark ? QStringLiteral("dark") : QStringLiteral("light"),
                         size.width() > 600 ? QStringLiteral("wide") : QStringLiteral("narrow"))));
        }
    }
    PvThemeHost::instance().apply(false);
}

TEST_F(NotificationsPanel, ManyUnreadAndNone)
{
    seed(120, 120);
    start();
    auto *body = openBody();
    EXPECT_EQ(body->unreadChipBadge(), QStringLiteral("99+"));
    EXPECT_EQ(body->subtitle(), QStringLiteral("120 non lue(s)"));

    // Marked all read: the centre is asked to, then read again.
    server.clearJournal();
    body->markAll();
    EXPECT_TRUE(QTest::qWaitFor([&] { return shell->notificationsPage() && shell->notificationsPage()->unread == 0; }, 5000));
    const std::vector<StandinJournalEntry> journal = server.journal();
    std::vector<QString> calls;
    for (const StandinJournalEntry &entry : journal) {
        if (entry.path.startsWith("/notifications") && entry.path != "/notifications/counts")
            calls.push_back(QString::fromLatin1(entry.method + ' ' + entry.path));
    }
    EXPECT_EQ(calls, (std::vector<QString>{QStringLiteral("POST /notifications/read-all"), QStringLiteral("GET /notifications")}));
    processEvents();
    EXPECT_EQ(body->subtitle(), QStringLiteral("Tout est à jour"));
    EXPECT_EQ(body->unreadChipBadge(), QString());
    body->setUnreadOnly(true);
    EXPECT_EQ(body->emptyTitle(), QStringLiteral("Aucune notification non lue"));

    // With nothing unread the centre is still asked.
    server.clearJournal();
    body->markAll();
    EXPECT_TRUE(QTest::qWaitFor([&] { return requests("GET", QStringLiteral("/notifications")) == 1; }, 5000));
    EXPECT_EQ(requests("POST", QStringLiteral("/notifications/read-all")), 1u);
}

TEST_F(NotificationsPanel, OpeningFollowsTheLink)
{
    seed(1, 1);
    start();
    RecordingLauncher launcher;
    auto *body = openBody();
    struct Row
    {
        const char *link;
        QStringList visited;
        int closes;
        QList<QUrl> opened;
    };
    const Row rows[] = {
        {"/documents/invoices/1", {QStringLiteral("/documents/invoices/1")}, 1, {}},
        {"https://pelvaro.be", {QStringLiteral("/dashboard")}, 1, {}},
        {"https://example.org/offer", {}, 0, {QUrl(QStringLiteral("https://example.org/offer"))}},
        {"file:///etc/passwd", {}, 0, {}},
        {"", {}, 0, {}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.link);
        visited.clear();
        closes = 0;
        launcher.opened.clear();
        server.clearJournal();
        AppNotification n;
        n.id = 1;
        n.checked = false;
        n.actionUrl = QString::fromUtf8(row.link);
        body->open(n);
        EXPECT_EQ(visited, row.visited);
        EXPECT_EQ(closes, row.closes);
        EXPECT_EQ(launcher.opened, row.opened);
        EXPECT_TRUE(QTest::qWaitFor([&] { return requests("POST", QStringLiteral("/notifications/1/read")) == 1; }, 5000))
            << "an unread notification is marked read whatever its link";
    }
}

TEST_F(NotificationsPanel, BarBadgeAndHandle)
{
    seed(12, 12);
    start();
    FloatingActionsBar bar(*shell, [this](const QString &to) { visited << to; });
    EXPECT_EQ(bar.bellBadge(), QStringLiteral("9+"));
    EXPECT_EQ(bar.handleWidth(), 60);
    EXPECT_EQ(bar.handleColor(), QColor::fromRgba(0xFFEF4444));
    EXPECT_EQ(bar.barOffset(), -42);
    bar.setOpen(true);
    EXPECT_EQ(bar.barOffset(), 0);
    bar.setOpen(false);
    EXPECT_EQ(bar.barOffset(), -42);

    runTask(shell->markAllNotificationsRead());
    processEvents();
    EXPECT_EQ(bar.bellBadge(), QString());
    EXPECT_EQ(bar.handleWidth(), 50);
    EXPECT_EQ(bar.handleColor(), QColor::fromRgba(0xFF6366F1));
}

} // namespace pv::test
