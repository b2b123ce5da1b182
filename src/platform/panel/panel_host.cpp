#include "platform/panel/panel_host.h"

#include "core/async/detach.h"
#include "core/log.h"
#include "core/json/json_helpers.h"
#include "platform/autostart/login_item.h"
#include "platform/channels/method_channel.h"
#include "platform/tray/tray_item.h"

namespace pv {

QString panelChannelName()
{
    // The application group's identifier without its team prefix, then "/glance".
    return QStringLiteral("group.be.pelvaro.desktop/glance");
}

namespace {

QCoro::Task<void> sendMenuAction(QString key)
{
    MethodChannel channel(panelChannelName(), ChannelSide::Host);
    try {
        auto pending = channel.invokeMethod(QStringLiteral("desktopMenuAction"), Json(key.toStdString()));
        co_await std::move(pending);
    } catch (...) {
        // No library handler: the choice has nobody to act on it.
    }
}

} // namespace

PanelHost::PanelHost(TrayItem &tray, LoginItem &loginItem, std::function<void()> allowQuit, QObject *parent)
    : QObject(parent)
    , _tray(&tray)
    , _loginItem(loginItem)
    , _allowQuit(std::move(allowQuit))
{
    connect(&tray, &TrayItem::actionChosen, this, &PanelHost::_onAction);
}

PanelHost::~PanelHost()
{
    MethodChannel(panelChannelName(), ChannelSide::Host).setMethodCallHandler(nullptr);
}

void PanelHost::bind()
{
    QPointer<PanelHost> self(this);
    MethodChannel(panelChannelName(), ChannelSide::Host)
        .setMethodCallHandler(
            [self](MethodCall call) -> QCoro::Task<Json> {
                const QString &method = call.method;
                if (!self)
                    throw MissingPluginException(panelChannelName(), method);
                if (method == QLatin1String("setDesktopMenu")) {
                    if (self->_tray)
                        self->_tray->setMenu(TrayMenuItem::itemsFromJson(field(call.arguments, "items")));
                    co_return Json(nullptr);
                }
                if (method == QLatin1String("loginItemStatus"))
                    co_return Json(self->_loginItem.status().toStdString());
                if (method == QLatin1String("setLoginItem")) {
                    const bool enabled = asBool(field(call.arguments, "enabled"));
                    try {
                        co_return Json(self->_loginItem.setEnabled(enabled).toStdString());
                    } catch (const std::exception &e) {
                        throw PlatformException(QStringLiteral("login_item"), QString::fromUtf8(e.what()));
                    }
                }
                if (method == QLatin1String("openLoginItemsSettings")) {
                    self->_loginItem.openSettings();
                    co_return Json(nullptr);
                }
                if (method == QLatin1String("allowQuit")) {
                    self->_quitAllowed = true;
                    if (self->_allowQuit)
                        self->_allowQuit();
                    co_return Json(nullptr);
                }
                throw MissingPluginException(panelChannelName(), method);
            },
            this);
}

void PanelHost::_onAction(const QString &key)
{
    detach(sendMenuAction(key), QStringLiteral("desktop menu action"));
}

} // namespace pv
