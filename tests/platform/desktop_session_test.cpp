#include "platform/autostart/xdg_autostart_login_item.h"
#include "platform/badge/launcher_entry_badge.h"
#include "platform/channels/method_channel.h"
#include "platform/notifications/freedesktop_notifier.h"
#include "platform/notifications/tray_message_notifier.h"
#include "platform/panel/panel_host.h"
#include "platform/push/push_host.h"
#include "platform/tray/qt_tray_item.h"
#include "support/run_task.h"
#include "theme/pv_fixed_colors.h"

#include <QAction>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#include <QMutex>
#include <QPixmap>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>
#include <memory>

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

// The desktop's status-notifier watcher: the panel that shows status items.
// It answers from its own thread, as another process would, so that the
// toolkit's blocking questions to it do not wait on this test's thread.
class StatusNotifierWatcher : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
    Q_PROPERTY(bool IsStatusNotifierHostRegistered READ hostRegistered)
    Q_PROPERTY(int ProtocolVersion READ protocolVersion)
    Q_PROPERTY(QStringList RegisteredStatusNotifierItems READ items)
public:
    bool hostRegistered() const { return true; }
    int protocolVersion() const { return 0; }
    QStringList items() const
    {
        QMutexLocker lock(&_mutex);
        return _items;
    }

public slots:
    void RegisterStatusNotifierItem(const QString &service)
    {
        QMutexLocker lock(&_mutex);
        _items.append(service);
    }
    void RegisterStatusNotifierHost(const QString &) {}

private:
    mutable QMutex _mutex;
    QStringList _items;
};

// One node of a menu as the dbusmenu protocol lays it out.
struct MenuNode
{
    int id = 0;
    QVariantMap properties;
    QList<MenuNode> children;
};

MenuNode readNode(const QDBusArgument &argument)
{
    MenuNode node;
    argument.beginStructure();
    argument >> node.id >> node.properties;
    argument.beginArray();
    while (!argument.atEnd()) {
        QDBusVariant child;
        argument >> child;
        node.children.append(readNode(child.variant().value<QDBusArgument>()));
    }
    argument.endArray();
    argument.endStructure();
    return node;
}

// A status item needs a picture to be shown.
QIcon statusIcon()
{
    QPixmap pixmap(16, 16);
    pixmap.fill(PvFixed::color(PvFixed::slate500));
    return QIcon(pixmap);
}

// A call answered by an object of this process: waits while the event loop runs.
QDBusMessage callAndWait(QDBusConnection bus, const QDBusMessage &message)
{
    QDBusPendingCallWatcher watcher(bus.asyncCall(message, 5000));
    (void)QTest::qWaitFor([&] { return watcher.isFinished(); }, 6000); // a time-out answers with an error
    return watcher.reply();
}

// The library's side of the push channel, as the push service does it: a
// "tap" makes it fetch the tapped payload.
QCoro::Task<Json> fetchTappedPayload(std::vector<Json> *taps, MethodCall call)
{
    if (call.method == QLatin1String("tap")) {
        MethodChannel channel(PushHost::kChannel, ChannelSide::Library);
        auto asking = channel.invokeMethod(QStringLiteral("initialTap"));
        Json payload = co_await std::move(asking);
        taps->push_back(std::move(payload));
    }
    co_return Json(nullptr);
}

// The library's side of the panel channel: the entries the user chose.
QCoro::Task<Json> recordMenuAction(QStringList *chosen, MethodCall call)
{
    if (call.method == QLatin1String("desktopMenuAction"))
        chosen->append(QString::fromStdString(call.arguments.get<std::string>()));
    co_return Json(nullptr);
}

} // namespace

// Runs under a real session bus and X server (see the test list): the
// notification layer over D-Bus, and the status item whose menu a desktop
// panel reads and clicks over D-Bus.
class DesktopSession : public ::testing::Test
{
protected:
    // Only inside the private bus and display that the test list starts:
    // never on a developer's own desktop, whose panel would show the items.
    static bool privateSession()
    {
        return qEnvironmentVariableIsSet("PV_PRIVATE_DESKTOP_SESSION") && QDBusConnection::sessionBus().isConnected();
    }
    static void SetUpTestSuite()
    {
        if (!privateSession())
            return;
        // Before any status item exists: the toolkit looks for the watcher once.
        watcherThread = new QThread;
        watcherThread->start();
        watcher = new StatusNotifierWatcher;
        watcher->moveToThread(watcherThread);
        QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, "status-notifier-watcher");
        bus.registerObject("/StatusNotifierWatcher", watcher,
                           QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllProperties);
        bus.registerService("org.kde.StatusNotifierWatcher");
    }
    static void TearDownTestSuite()
    {
        if (!watcherThread)
            return;
        QDBusConnection::disconnectFromBus("status-notifier-watcher");
        watcherThread->quit();
        watcherThread->wait();
        delete watcher;
        delete watcherThread;
        watcher = nullptr;
        watcherThread = nullptr;
    }
    void SetUp() override
    {
        if (!privateSession())
            GTEST_SKIP() << "needs the private session bus and display of the desktop-session test run";
        resetMethodChannels();
    }

    // The service name of the status item registered last with the watcher.
    static QString lastStatusItem()
    {
        QString service;
        (void)QTest::qWaitFor([&] {
            const QStringList items = watcher->items();
            if (!items.isEmpty())
                service = items.last();
            return !service.isEmpty();
        }, 5000);
        return service;
    }

    static inline QThread *watcherThread = nullptr;
    static inline StatusNotifierWatcher *watcher = nullptr;
};

TEST_F(DesktopSession, NotificationsGoOverTheBusAndClicksComeBack)
{
    QtTrayItem tray{statusIcon()};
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

    // The library shows a notification through the host's push channel.
    PushHost host(notifier, [] {});
    host.bind();
    std::vector<Json> taps;
    MethodChannel library(PushHost::kChannel, ChannelSide::Library);
    library.setMethodCallHandler([&taps](MethodCall call) { return fetchTappedPayload(&taps, std::move(call)); });
    Json shown = Json::parse(R"({"id": "pv-notif-2", "title": "Facture 2", "body": "Payée <b>vite</b> & bien",
                                "data": {"notification_id": 2, "route": "/documents/invoices/2"}})");
    EXPECT_EQ(runTask(library.invokeMethod("show", shown)), true);
    ASSERT_EQ(server.received.size(), 1);
    EXPECT_EQ(server.received[0].summary, "Facture 2");
    // The server's text is never read as markup.
    EXPECT_EQ(server.received[0].body, "Payée &lt;b&gt;vite&lt;/b&gt; &amp; bien");
    EXPECT_EQ(server.received[0].actions, (QStringList{"default", "Ouvrir"}));
    // The same id replaces its bubble.
    EXPECT_TRUE(runTask(notifier.show("pv-notif-2", "Facture 2", "encore")));
    EXPECT_EQ(server.received[1].replaces, 100u);

    // The desktop reports the click: the host keeps the payload and tells the library.
    QDBusMessage signal = QDBusMessage::createSignal(FreedesktopNotifier::kPath, FreedesktopNotifier::kService,
                                                     "ActionInvoked");
    signal << 100u << QStringLiteral("default");
    ASSERT_TRUE(serverBus.send(signal));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !taps.empty(); }, 5000));
    EXPECT_EQ(taps[0].dump(), R"({"notification_id":2,"route":"/documents/invoices/2"})");

    serverBus.unregisterService(FreedesktopNotifier::kService);
    serverBus.unregisterObject(FreedesktopNotifier::kPath);
    QDBusConnection::disconnectFromBus("notification-server");
}

TEST_F(DesktopSession, TheStatusItemMenuIsReadAndClickedByTheDesktopPanel)
{
    QTemporaryDir config;
    ASSERT_TRUE(config.isValid());
    const QByteArray savedConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    XdgAutostartLoginItem loginItem(QStringLiteral("/opt/pelvaro/bin/pelvaro"));
    QtTrayItem tray{statusIcon()};
    ASSERT_TRUE(tray.available()) << "the status item did not find the desktop's watcher";
    PanelHost host(tray, loginItem, [] {});
    host.bind();

    // The library's side: sends the menu and receives the chosen entries.
    QStringList chosen;
    MethodChannel library(panelChannelName(), ChannelSide::Library);
    library.setMethodCallHandler([&chosen](MethodCall call) { return recordMenuAction(&chosen, std::move(call)); });
    EXPECT_EQ(runTask(library.invokeMethod("setLoginItem", Json{{"enabled", true}})), "enabled");
    Json menu = Json::parse(R"({"items": [
        {"key": "sync_status", "label": "Synchronisation : non connecté", "type": "normal", "checked": false, "enabled": false},
        {"key": "", "label": "", "type": "separator", "checked": false, "enabled": true},
        {"key": "launch_at_login", "label": "Ouvrir au démarrage de la session", "type": "checkbox", "checked": true, "enabled": true},
        {"key": "quit", "label": "Quitter complètement", "type": "normal", "checked": false, "enabled": true}]})");
    runTask(library.invokeMethod("setDesktopMenu", menu));

    const QString item = lastStatusItem();
    ASSERT_FALSE(item.isEmpty()) << "the status item never registered with the watcher";
    QDBusConnection panel = QDBusConnection::connectToBus(QDBusConnection::SessionBus, "desktop-panel");
    QDBusMessage getLayout = QDBusMessage::createMethodCall(item, "/MenuBar", "com.canonical.dbusmenu", "GetLayout");
    getLayout << 0 << -1 << QStringList();
    const QDBusMessage layout = callAndWait(panel, getLayout);
    ASSERT_EQ(layout.type(), QDBusMessage::ReplyMessage) << layout.errorMessage().toStdString();
    ASSERT_EQ(layout.arguments().size(), 2);
    const MenuNode root = readNode(layout.arguments().at(1).value<QDBusArgument>());
    ASSERT_EQ(root.children.size(), 4);
    EXPECT_EQ(root.children[0].properties.value("label").toString(), "Synchronisation : non connecté");
    EXPECT_FALSE(root.children[0].properties.value("enabled", true).toBool());
    EXPECT_EQ(root.children[1].properties.value("type").toString(), "separator");
    EXPECT_EQ(root.children[2].properties.value("toggle-type").toString(), "checkmark");
    EXPECT_EQ(root.children[2].properties.value("toggle-state").toInt(), 1);

    // The user clicks "Ouvrir au démarrage de la session" in the desktop's panel.
    QDBusMessage click = QDBusMessage::createMethodCall(item, "/MenuBar", "com.canonical.dbusmenu", "Event");
    click << root.children[2].id << QStringLiteral("clicked") << QVariant::fromValue(QDBusVariant(0)) << 0u;
    EXPECT_EQ(callAndWait(panel, click).type(), QDBusMessage::ReplyMessage);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !chosen.isEmpty(); }, 5000));
    EXPECT_EQ(chosen, QStringList{"launch_at_login"});

    // A click on the icon itself opens the window.
    QDBusMessage activate =
        QDBusMessage::createMethodCall(item, "/StatusNotifierItem", "org.kde.StatusNotifierItem", "Activate");
    activate << 10 << 10;
    callAndWait(panel, activate);
    ASSERT_TRUE(QTest::qWaitFor([&] { return chosen.size() == 2; }, 5000));
    EXPECT_EQ(chosen[1], "open");

    // The next menu replaces the entries the panel reads.
    menu["items"][2]["checked"] = false;
    runTask(library.invokeMethod("setDesktopMenu", menu));
    const QDBusMessage relaid = callAndWait(panel, getLayout);
    ASSERT_EQ(relaid.type(), QDBusMessage::ReplyMessage);
    const MenuNode again = readNode(relaid.arguments().at(1).value<QDBusArgument>());
    ASSERT_EQ(again.children.size(), 4);
    EXPECT_EQ(again.children[2].properties.value("toggle-state").toInt(), 0);

    QDBusConnection::disconnectFromBus("desktop-panel");
    qputenv("XDG_CONFIG_HOME", savedConfig);
}

TEST_F(DesktopSession, TheStatusItemMenuWorksOnTheDisplay)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs the X11 platform";
    QtTrayItem tray{statusIcon()};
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

// The icon badge follows the listeners of the session bus.
class LauncherListener : public QObject
{
    Q_OBJECT
public:
    QList<QVariantMap> updates;
    QStringList uris;

public slots:
    void Update(const QString &uri, const QVariantMap &properties)
    {
        uris.append(uri);
        updates.append(properties);
    }
};

TEST_F(DesktopSession, TheIconBadgeIsSentOnlyWhereADockListens)
{
    LauncherEntryBadge badge;
    EXPECT_FALSE(badge.supported());

    QDBusConnection dock = QDBusConnection::connectToBus(QDBusConnection::SessionBus, "dock");
    LauncherListener listener;
    ASSERT_TRUE(dock.connect(QString(), QString(), LauncherEntryBadge::kInterface, "Update", &listener,
                             SLOT(Update(QString, QVariantMap))));
    ASSERT_TRUE(dock.registerService("com.canonical.Unity"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return badge.supported(); }, 5000));
    badge.setCount(7);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !listener.updates.isEmpty(); }, 5000));
    EXPECT_EQ(listener.uris[0], "application://pelvaro.desktop");
    EXPECT_EQ(listener.updates[0].value("count").toLongLong(), 7);
    EXPECT_TRUE(listener.updates[0].value("count-visible").toBool());
    badge.setCount(0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return listener.updates.size() == 2; }, 5000));
    EXPECT_FALSE(listener.updates[1].value("count-visible").toBool());
    dock.unregisterService("com.canonical.Unity");
    QDBusConnection::disconnectFromBus("dock");
}

} // namespace pv::test

#include "desktop_session_test.moc"
