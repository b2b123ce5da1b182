#pragma once

#include "core/json.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <optional>

namespace pv {

class DesktopNotifier;

// The host's side of the "pelvaro/push" channel on this desktop: there is no
// remote push service, so no device token is ever given and polling covers
// notifications; local notifications go to the desktop notifier, and a click
// on one is kept for "initialTap" and announced to the library with "tap".
class PushHost : public QObject
{
    Q_OBJECT
public:
    static constexpr const char *kChannel = "pelvaro/push";
    static constexpr int kRememberedPayloads = 100;

    // `bringToFront` shows and raises the main window.
    PushHost(DesktopNotifier &notifier, std::function<void()> bringToFront, QObject *parent = nullptr);
    ~PushHost() override;

    // Binds the host's handler of the channel.
    void bind();

    const std::optional<Json> &pendingTap() const { return _pendingTap; }

private:
    void _onClicked(const QString &id);

    QPointer<DesktopNotifier> _notifier;
    std::function<void()> _bringToFront;
    QHash<QString, Json> _payloads;
    QStringList _order;
    std::optional<Json> _pendingTap;
};

} // namespace pv
