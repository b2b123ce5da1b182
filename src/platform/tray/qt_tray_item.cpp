#include "platform/tray/qt_tray_item.h"

#include <QAction>

namespace pv {

QtTrayItem::QtTrayItem(const QIcon &icon, QObject *parent)
    : TrayItem(parent)
{
    _icon.setIcon(icon);
    _icon.setToolTip(QStringLiteral("Pelvaro"));
    _icon.setContextMenu(&_menu);
    connect(&_icon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick)
            emit actionChosen(QStringLiteral("open"));
    });
    connect(&_icon, &QSystemTrayIcon::messageClicked, this, &TrayItem::messageClicked);
    _icon.show();
}

QtTrayItem::~QtTrayItem()
{
    _icon.setContextMenu(nullptr);
}

bool QtTrayItem::available() const
{
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void QtTrayItem::setMenu(const QList<TrayMenuItem> &items)
{
    _menu.clear();
    for (const TrayMenuItem &item : items) {
        if (item.isSeparator()) {
            _menu.addSeparator();
            continue;
        }
        QAction *action = _menu.addAction(item.label);
        action->setData(item.key);
        action->setEnabled(item.enabled);
        if (item.isCheckBox()) {
            action->setCheckable(true);
            action->setChecked(item.checked);
        }
        const QString key = item.key;
        connect(action, &QAction::triggered, this, [this, key] { emit actionChosen(key); });
    }
}

bool QtTrayItem::showMessage(const QString &title, const QString &body)
{
    if (!available() || !QSystemTrayIcon::supportsMessages())
        return false;
    _icon.showMessage(title, body, QSystemTrayIcon::Information);
    return true;
}

} // namespace pv
