#include "platform/notifications/freedesktop_notifier.h"
#include "platform/notifications/tray_message_notifier.h"
#include "platform/tray/qt_tray_item.h"
#include "support/run_task.h"

#include <QAction>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace pv::test {

namespace {

// A notification service on the session bus, as a desktop would run it.
class NotificationServer : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    struct Received
    {
        QString summary;
        QString body;
        uint replaces = 0;
        QStringList actions;
    };
    QList<Received> received;
    uint nextId = 100;

public slots:
    QStringList GetCapabilities() { return {QStringLiteral("body"), QStringLiteral("body-markup"), QStringLiteral("actions")}; }
    uint Notify(const QString &, uint replaces, const QString &, const QString &summary, const QString &body,
                const QStringList &actions, const QVariantMap &, int)
    {
        received.append({summary, body, replaces, actions});
        return replaces ? replaces : nextId++;
    }
};

} // namespace

// Runs under a real session bus and X server (see the test list): the
// notification layer over D-Bus and the status item's menu on xcb.
class DesktopSession : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!QDBusConnection::sessionBus().isConnected())
            GTEST_SKIP() << "no session bus";
    }
};

TEST_F(DesktopSession, NotificationsGoOverTheBusAndClicksComeBack)
{
    QtTrayItem tray{QIcon()};
    TrayMessageNotifier fallback(tray);
    FreedesktopNotifier notifier(&fallback);

    // No notification service yet: the status item's message is the fallback.
    EXPECT_EQ(runTask(notifier.show("pv-notif-1", "Facture", "Payée")), fallback.available());

    QDBusConnection serverBus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, "notification-server");
    ASSERT_TRUE(serverBus.isConnected());
    NotificationServer server;
    ASSERT_TRUE(serverBus.registerObject(FreedesktopNotifier::kPath, &server, QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(serverBus.registerService(FreedesktopNotifier::kService));
    ASSERT_TRUE(QTest::qWaitFor([] {
        return QDBusConnection::sessionBus().interface()->isServiceRegistered(FreedesktopNotifier::kService).value();
    }, 5000));

    EXPECT_TRUE(notifier.available());
    EXPECT_TRUE(runTask(notifier.show("pv-notif-2", "Facture 2", "Payée <b>vite</b> & bien")));
    ASSERT_EQ(server.received.size(), 1);
    EXPECT_EQ(server.received[0].summary, "Facture 2");
    // The server's text is never read as markup.
    EXPECT_EQ(server.received[0].body, "Payée &lt;b&gt;vite&lt;/b&gt; &amp; bien");
    EXPECT_EQ(server.received[0].actions, (QStringList{"default", "Ouvrir"}));
    // The same id replaces its bubble.
    EXPECT_TRUE(runTask(notifier.show("pv-notif-2", "Facture 2", "encore")));
    EXPECT_EQ(server.received[1].replaces, 100u);

    QSignalSpy clicked(&notifier, &DesktopNotifier::clicked);
    QDBusMessage signal = QDBusMessage::createSignal(FreedesktopNotifier::kPath, FreedesktopNotifier::kService,
                                                     "ActionInvoked");
    signal << 100u << QStringLiteral("default");
    ASSERT_TRUE(serverBus.send(signal));
    ASSERT_TRUE(clicked.wait(5000));
    EXPECT_EQ(clicked[0][0].toString(), "pv-notif-2");

    serverBus.unregisterService(FreedesktopNotifier::kService);
    serverBus.unregisterObject(FreedesktopNotifier::kPath);
    QDBusConnection::disconnectFromBus("notification-server");
}

TEST_F(DesktopSession, TheStatusItemMenuWorksOnTheDisplay)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs the X11 platform";
    QtTrayItem tray{QIcon()};
    tray.setMenu(TrayMenuItem::itemsFromJson(Json::parse(R"([
        {"key": "sync_now", "label": "Synchroniser maintenant", "type": "normal", "enabled": true},
        {"key": "quit", "label": "Quitter complètement", "type": "normal", "enabled": true}])")));
    QMenu *menu = tray.menu();
    QSignalSpy chosen(&tray, &TrayItem::actionChosen);
    menu->popup(QPoint(10, 10));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    const QList<QAction *> actions = menu->actions();
    ASSERT_EQ(actions.size(), 2);
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(actions[1]).center());
    ASSERT_TRUE(chosen.size() == 1 || chosen.wait(2000));
    EXPECT_EQ(chosen[0][0].toString(), "quit");
}

} // namespace pv::test

#include "desktop_session_test.moc"
