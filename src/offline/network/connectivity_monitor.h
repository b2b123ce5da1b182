#pragma once

#include <QObject>
#include <QStringList>

namespace pv {

// The system's network interfaces as kinds ("wifi", "ethernet", "other"; the
// single kind "none" when no interface is up).
class ConnectivityMonitor : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~ConnectivityMonitor() override = default;

    // Throws when the system cannot be read.
    virtual QStringList interfaces() = 0;

signals:
    void changed(const QStringList &kinds);
};

// The monitor of this platform, on the network information of the toolkit.
// Throws std::runtime_error when no backend is available.
class SystemConnectivityMonitor final : public ConnectivityMonitor
{
    Q_OBJECT
public:
    explicit SystemConnectivityMonitor(QObject *parent = nullptr);
    QStringList interfaces() override;
};

} // namespace pv
