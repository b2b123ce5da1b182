#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

namespace pv {

class LoginItem;
class TrayItem;

// The panel channel between the library and the host program.
QString panelChannelName();

// The host's side of the panel channel for the status item's menu, launch at
// login and quitting; the menu entries the user chooses go back to the
// library as "desktopMenuAction". Methods it does not serve are answered as
// not implemented.
class PanelHost : public QObject
{
    Q_OBJECT
public:
    // `allowQuit` lets the next termination through instead of hiding the window.
    PanelHost(TrayItem &tray, LoginItem &loginItem, std::function<void()> allowQuit, QObject *parent = nullptr);
    ~PanelHost() override;

    void bind();
    bool quitAllowed() const { return _quitAllowed; }

private:
    void _onAction(const QString &key);

    QPointer<TrayItem> _tray;
    LoginItem &_loginItem;
    std::function<void()> _allowQuit;
    bool _quitAllowed = false;
};

} // namespace pv
