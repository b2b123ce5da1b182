#include "platform/notifications/tray_message_notifier.h"

#include "platform/tray/tray_item.h"

namespace pv {

TrayMessageNotifier::TrayMessageNotifier(TrayItem &tray, QObject *parent)
    : DesktopNotifier(parent)
    , _tray(&tray)
{
    connect(&tray, &TrayItem::messageClicked, this, [this] {
        if (!_lastId.isEmpty())
            emit clicked(_lastId);
    });
}

bool TrayMessageNotifier::available() const
{
    return _tray && _tray->available();
}

QCoro::Task<bool> TrayMessageNotifier::show(QString id, QString title, QString body)
{
    if (!_tray || !_tray->showMessage(title, body))
        co_return false;
    _lastId = id;
    co_return true;
}

} // namespace pv
