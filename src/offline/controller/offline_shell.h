#pragma once

#include <QObject>
#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

namespace pv {

// What the offline mode follows of the application shell: the current
// company, its name for the notices, and the shell's reload after the network
// came back. The shell controller sits above the offline layer, so it reaches
// the controller through this view of itself.
class OfflineShell : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // The company the screens show; none (or 0) while unknown.
    virtual std::optional<qint64> currentShopId() const = 0;
    virtual QString shopName() const = 0;
    // Reloads what the shell shows; may fail.
    virtual QCoro::Task<void> refresh() = 0;

signals:
    // Any change of the shell; the current company may have changed.
    void changed();
};

} // namespace pv
