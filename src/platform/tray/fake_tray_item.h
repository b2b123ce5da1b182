#pragma once

#include "platform/tray/tray_item.h"

namespace pv {

// A status item that records what it was asked to show.
class FakeTrayItem final : public TrayItem
{
    Q_OBJECT
public:
    using TrayItem::TrayItem;

    bool isAvailable = true;
    QList<TrayMenuItem> items;
    int menuUpdates = 0;
    QList<QPair<QString, QString>> messages;

    bool available() const override { return isAvailable; }
    void setMenu(const QList<TrayMenuItem> &value) override
    {
        items = value;
        ++menuUpdates;
    }
    bool showMessage(const QString &title, const QString &body) override
    {
        if (!isAvailable)
            return false;
        messages.append({title, body});
        return true;
    }
    void choose(const QString &key) { emit actionChosen(key); }
    void clickMessage() { emit messageClicked(); }
};

} // namespace pv
