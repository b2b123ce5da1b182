#pragma once

#include "platform/tray/tray_item.h"

#include <QIcon>
#include <QMenu>
#include <QSystemTrayIcon>

namespace pv {

// The status item through QSystemTrayIcon: the StatusNotifierItem D-Bus
// protocol where the desktop runs a watcher, the X11 tray otherwise.
class QtTrayItem final : public TrayItem
{
    Q_OBJECT
public:
    explicit QtTrayItem(const QIcon &icon, QObject *parent = nullptr);
    ~QtTrayItem() override;

    bool available() const override;
    void setMenu(const QList<TrayMenuItem> &items) override;
    bool showMessage(const QString &title, const QString &body) override;

    QMenu *menu() { return &_menu; }
    QSystemTrayIcon *icon() { return &_icon; }

private:
    QMenu _menu;
    QSystemTrayIcon _icon;
};

} // namespace pv
