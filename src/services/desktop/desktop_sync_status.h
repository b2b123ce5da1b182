#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

namespace pv {

// What the desktop service needs of the offline mode: its sync engine's
// state and an immediate synchronisation. The offline mode provides it.
class DesktopSyncStatus : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    virtual bool running() const = 0;               // the engine is in its running phase
    virtual std::optional<double> progress() const = 0; // overall ratio 0..1 while running
    virtual bool offline() const = 0;
    virtual bool inErrorPhase() const = 0;
    virtual QString errorText() const = 0;
    virtual std::optional<QDateTime> lastIncrementalAt() const = 0;
    virtual std::optional<QDateTime> lastFullAt() const = 0;
    // Whether the store, the engine and the write queue exist.
    virtual bool canSyncNow() const = 0;
    virtual QCoro::Task<void> syncNow() = 0;

signals:
    void changed();
};

} // namespace pv
