#pragma once

#include "platform/notifications/desktop_notifier.h"

#include <QPointer>

namespace pv {

class TrayItem;

// Notifications as messages of the status item, where no notification
// service runs. A click opens the last message shown.
class TrayMessageNotifier final : public DesktopNotifier
{
    Q_OBJECT
public:
    explicit TrayMessageNotifier(TrayItem &tray, QObject *parent = nullptr);

    bool available() const override;
    QCoro::Task<bool> show(QString id, QString title, QString body) override;

private:
    QPointer<TrayItem> _tray;
    QString _lastId;
};

} // namespace pv
