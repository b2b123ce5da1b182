#pragma once

#include "platform/tray/tray_menu_item.h"

#include <QObject>

namespace pv {

// The application's status item (its icon beside the clock) with its menu.
class TrayItem : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // Whether the desktop shows status items at all.
    virtual bool available() const = 0;
    // Replaces the menu's entries.
    virtual void setMenu(const QList<TrayMenuItem> &items) = 0;
    // A short message from the status item; false when it cannot be shown.
    virtual bool showMessage(const QString &title, const QString &body) = 0;

signals:
    // The key of the entry the user chose; "open" when the icon itself was clicked.
    void actionChosen(const QString &key);
    // The last message was clicked.
    void messageClicked();
};

} // namespace pv
