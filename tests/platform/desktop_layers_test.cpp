#include "platform/autostart/fake_login_item.h"
#include "platform/autostart/xdg_autostart_login_item.h"
#include "platform/channels/method_channel.h"
#include "platform/notifications/fake_desktop_notifier.h"
#include "platform/panel/panel_host.h"
#include "platform/push/push_host.h"
#include "platform/tray/fake_tray_item.h"
#include "platform/tray/qt_tray_item.h"
#include "support/run_task.h"

#include <QAction>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace pv::test {

namespace {

QList<TrayMenuItem> sampleItems(bool launchChecked)
{
    return TrayMenuItem::itemsFromJson(Json::parse(launchChecked ? R"([
        {"key": "sync_now", "label": "Synchroniser maintenant", "type": "normal", "checked": false, "enabled": false},
        {"key": "", "label": "", "type": "separator", "checked": false, "enabled": true},
        {"key": "launch_at_login", "label": "Ouvrir au démarrage", "type": "checkbox", "checked": true, "enabled": true},
        "not a map"])"
                                                                  : R"([
        {"key": "launch_at_login", "label": "Ouvrir au démarrage", "type": "checkbox", "checked": false}])"));
}

} // namespace

TEST(AutostartEntry, IsWrittenInTheConfigFolderAndRemoved)
{
    QTemporaryDir config;
    ASSERT_TRUE(config.isValid());
    const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    XdgAutostartLoginItem item(QStringLiteral("/home/an/My Apps/pel\"varo$1"));
    EXPECT_EQ(item.entryPath(), config.path() + "/autostart/pelvaro.desktop");
    EXPECT_EQ(item.status(), "disabled");
    EXPECT_EQ(item.setEnabled(true), "enabled");
    QFile file(item.entryPath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    file.close();
    EXPECT_TRUE(text.startsWith("[Desktop Entry]\nType=Application\n"));
    // Quoted as one argument: '"' and '$' escaped, and that escape's backslash escaped again.
    EXPECT_TRUE(text.contains("Exec=\"/home/an/My Apps/pel\\\\\"varo\\\\$1\" --background\n")) << text.toStdString();

    // A user who hid the entry in the desktop's settings has it off.
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write("Hidden=true\n");
    file.close();
    EXPECT_EQ(item.status(), "disabled");
    EXPECT_EQ(item.setEnabled(false), "disabled");
    EXPECT_FALSE(QFile::exists(item.entryPath()));
    qputenv("XDG_CONFIG_HOME", saved);
}

TEST(TrayMenu, IsRebuiltFromTheItems)
{
    QtTrayItem tray{QIcon()};
    tray.setMenu(sampleItems(true));
    QList<QAction *> actions = tray.menu()->actions();
    ASSERT_EQ(actions.size(), 3);
    EXPECT_EQ(actions[0]->text(), "Synchroniser maintenant");
    EXPECT_FALSE(actions[0]->isEnabled());
    EXPECT_TRUE(actions[1]->isSeparator());
    EXPECT_TRUE(actions[2]->isCheckable());
    EXPECT_TRUE(actions[2]->isChecked());

    QSignalSpy chosen(&tray, &TrayItem::actionChosen);
    actions[2]->trigger();
    ASSERT_EQ(chosen.size(), 1);
    EXPECT_EQ(chosen[0][0].toString(), "launch_at_login");

    tray.setMenu(sampleItems(false));
    actions = tray.menu()->actions();
    ASSERT_EQ(actions.size(), 1);
    EXPECT_FALSE(actions[0]->isChecked());
    EXPECT_TRUE(actions[0]->isEnabled());
}

class PushHostTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        resetMethodChannels();
        host.bind();
    }
    Json call(const QString &method, Json arguments = nullptr)
    {
        return runTask(MethodChannel(PushHost::kChannel, ChannelSide::Library).invokeMethod(method, std::move(arguments)));
    }

    FakeDesktopNotifier notifier;
    int raised = 0;
    PushHost host{notifier, [this] { ++raised; }};
};

TEST_F(PushHostTest, AnswersWithoutTokenAndKeepsTheTappedPayload)
{
    EXPECT_TRUE(call("token").is_null());
    EXPECT_EQ(call("status"), "authorized");
    EXPECT_TRUE(call("initialTap").is_null());
    Json shown = Json::parse(R"({"id": "pv-notif-4", "title": "Facture", "body": "Payée", "data": {"notification_id": 4}})");
    EXPECT_EQ(call("show", shown), true);
    ASSERT_EQ(notifier.shown.size(), 1);
    EXPECT_EQ(notifier.shown[0].title, "Facture");

    notifier.click("pv-notif-4");
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(call("initialTap").dump(), R"({"notification_id":4})");
    EXPECT_TRUE(call("initialTap").is_null()); // given once
    notifier.click("unknown");
    EXPECT_EQ(raised, 1);

    notifier.isAvailable = false;
    EXPECT_EQ(call("status"), "denied");
    EXPECT_THROW(call("badge"), MissingPluginException);
}

TEST(PanelHostTest, AnswersTheDesktopMethodsAndRefusesTheOthers)
{
    resetMethodChannels();
    FakeTrayItem tray;
    FakeLoginItem login;
    int quitAllowed = 0;
    PanelHost host(tray, login, [&] { ++quitAllowed; });
    host.bind();
    MethodChannel library(panelChannelName(), ChannelSide::Library);
    const auto call = [&](const char *method, Json arguments = nullptr) {
        return runTask(library.invokeMethod(QString::fromLatin1(method), std::move(arguments)));
    };

    EXPECT_EQ(call("loginItemStatus"), "disabled");
    EXPECT_EQ(call("setLoginItem", Json{{"enabled", true}}), "enabled");
    login.failing = true;
    try {
        call("setLoginItem", Json{{"enabled", false}});
        ADD_FAILURE() << "a refused change must fail the call";
    } catch (const PlatformException &e) {
        EXPECT_EQ(e.code(), "login_item");
    }
    EXPECT_EQ(call("loginItemStatus"), "enabled");
    call("openLoginItemsSettings");
    EXPECT_EQ(login.settingsOpened, 1);

    call("setDesktopMenu", Json{{"items", Json::parse(R"([{"key": "quit", "label": "Quitter", "type": "normal"}])")}});
    ASSERT_EQ(tray.items.size(), 1);
    EXPECT_EQ(tray.items[0].key, "quit");
    EXPECT_FALSE(host.quitAllowed());
    call("allowQuit");
    EXPECT_TRUE(host.quitAllowed());
    EXPECT_EQ(quitAllowed, 1);
    // The panel's own methods belong to other parts of the host.
    EXPECT_THROW(call("panelOpenNotification", Json::object()), MissingPluginException);
    resetMethodChannels();
}

} // namespace pv::test
